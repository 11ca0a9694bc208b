/*
 * Holds three balances in memory, in one instance that outlives scene loads, and mirrors them to
 * EncryptedPrefs. Awake loads them; AddMoney and SpendMoney both go through ApplyDelta, and only a
 * balance that really changed is saved and then announced through UpdateMoneyEvent. Reload goes
 * the other way, replacing the balances in memory with the stored ones.
 */
#include "game/economy/MoneyManager.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "game/economy/EncryptedPrefs.h"

namespace game {

namespace {
// The clamp to 0..2000000000 comes before the cast, so narrowing a 64-bit sum loses nothing.
std::int32_t ClampBalance(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, MoneyManager::_MinBalance, MoneyManager::_MaxBalance));
}
}  // namespace

void MoneyManager::Awake() {
    // A later copy returns before Load, leaving the surviving instance and its balances as they
    // are.
    if (Instance()) {
        scene().Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine().DontDestroyOnLoad(gameObject());
    Load();
}

std::int32_t* MoneyManager::Balance(MoneyType type) {
    switch (type) {
        case MoneyType::GoldCoins: return &_papperClips;
        case MoneyType::Diamonds: return &_coffeePoints;
        case MoneyType::GoldenBriefcase: return &_goldenBriefcase;
    }
    return nullptr;
}

std::int32_t MoneyManager::GetAmount(MoneyType type) const {
    const std::int32_t* b = const_cast<MoneyManager*>(this)->Balance(type);
    return b ? *b : 0;
}

bool MoneyManager::CheckMoneyEnought(MoneyType type, std::int32_t amount) const {
    return amount <= 0 || GetAmount(type) >= amount;
}

bool MoneyManager::ApplyDelta(MoneyType type, std::int64_t delta) {
    std::int32_t* b = Balance(type);
    if (!b) return false;
    // Summed in 64 bits, so a huge delta saturates instead of wrapping.
    std::int32_t updated = ClampBalance(static_cast<std::int64_t>(*b) + delta);
    // At a limit nothing moves: 2000000000 plus 5 clamps back to 2000000000, and AddMoney then
    // skips both the save and the event.
    if (updated == *b) return false;
    *b = updated;
    return true;
}

void MoneyManager::AddMoney(MoneyType type, std::int32_t amount) {
    if (amount == 0) return;
    if (!ApplyDelta(type, amount)) return;
    Save();
    UpdateMoneyEvent.Invoke();
}

bool MoneyManager::SpendMoney(MoneyType type, std::int32_t amount) {
    if (amount <= 0) return true;
    // Must come before ApplyDelta, which would clamp an overdraft and report success: spending 30
    // out of 20 would leave 0.
    if (GetAmount(type) < amount) return false;
    if (!ApplyDelta(type, -static_cast<std::int64_t>(amount))) return false;
    Save();
    UpdateMoneyEvent.Invoke();
    return true;
}

void MoneyManager::Reload() {
    Load();
    UpdateMoneyEvent.Invoke();
}

void MoneyManager::Load() {
    _papperClips = ClampBalance(EncryptedPrefs::GetEncryptedInt(_KeyPapperClips, 0));
    _coffeePoints = ClampBalance(EncryptedPrefs::GetEncryptedInt(_KeyCoffeePoints, 0));
    _goldenBriefcase = ClampBalance(EncryptedPrefs::GetEncryptedInt(_KeyGoldenBriefcase, 0));
}

void MoneyManager::Save() const {
    EncryptedPrefs::SetEncryptedInt(_KeyPapperClips, _papperClips);
    EncryptedPrefs::SetEncryptedInt(_KeyCoffeePoints, _coffeePoints);
    EncryptedPrefs::SetEncryptedInt(_KeyGoldenBriefcase, _goldenBriefcase);
}

}  // namespace game
