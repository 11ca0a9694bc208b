#pragma once
// The three meta currencies the player carries between levels. The first store created lives for the
// rest of the run across scene loads; later copies destroy themselves.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/scene/MoneyType.h"

namespace game {

class MoneyManager : public engine::Component {
public:
    // The names the balances are stored under, spelling included: with a changed key, Load would
    // no longer find the old entry and would fall back to 0.
    static constexpr const char* _KeyPapperClips = "PapperClipsCount";
    static constexpr const char* _KeyCoffeePoints = "CoffeePointsCount";
    static constexpr const char* _KeyGoldenBriefcase = "GoldenBriefcaseCount";
    static constexpr std::int32_t _MinBalance = 0;
    // Below the int32 limit of 2,147,483,647, so a clamped balance fits its field.
    static constexpr std::int32_t _MaxBalance = 2000000000;

    static MoneyManager* Instance() { return s_instance.Get(); }

    std::int32_t PapperClips() const { return _papperClips; }
    std::int32_t CoffeePoints() const { return _coffeePoints; }
    std::int32_t GoldenBriefcase() const { return _goldenBriefcase; }
    engine::Event<> UpdateMoneyEvent;

    std::int32_t GetAmount(MoneyType type) const;
    bool CheckMoneyEnought(MoneyType type, std::int32_t amount) const;
    void AddMoney(MoneyType type, std::int32_t amount);
    bool SpendMoney(MoneyType type, std::int32_t amount);

    int ExecutionOrder() const override { return -2; }
    // Reads the balances from the save again (after a restore replaced it) and tells the displays.
    void Reload();

protected:
    void Awake() override;

private:
    bool ApplyDelta(MoneyType type, std::int64_t delta);
    std::int32_t* Balance(MoneyType type);
    void Load();
    void Save() const;

    static inline engine::Ref<MoneyManager> s_instance;
    std::int32_t _papperClips = 0;
    std::int32_t _coffeePoints = 0;
    std::int32_t _goldenBriefcase = 0;
};

}  // namespace game
