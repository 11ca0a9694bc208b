#pragma once
// The battle's own money, the donuts: the balance, its counter, and the icons that fly to the counter when
// donuts are earned, each adding one donut as it arrives.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/scene/IEntryPointable.h"

namespace engine {
class Canvas;
class DiContainer;
class Label;
class ObjectTemplate;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
class LevelManager;

class DonutManager : public engine::Component, public IEntryPointable {
public:
    static constexpr const char* kSoftMoneyKey = "soft_money";
    static constexpr int kStartingDonuts = 25;
    static constexpr int kMaxDonuts = 2000000000;
    static constexpr int kMinIcons = 3;
    static constexpr int kMaxIcons = 10;

    engine::Label* _TextDonutMoney = nullptr;
    engine::Transform* _EndDonutPos = nullptr;
    const engine::ObjectTemplate* _MoneyUiPrefab = nullptr;
    engine::Canvas* _InGameCanvas = nullptr;

    engine::Event<int> OnUpdateSoftMoneyEvent;

    void Inject(engine::DiContainer& container) override;
    void Init() override;

    int SoftMoney() const { return _softMoney; }
    void AddDonuts(int amount, bool visualize, engine::Vec3 startPos);
    bool SpendSoftMoney(int amount);

protected:
    void OnDestroy() override;

private:
    void Load();
    void Save();
    void UpdateUI();
    void FlyIcon(engine::Vec3 startPos, std::shared_ptr<int> toLand);

    GameManager* _gameManager = nullptr;
    LevelManager* _levelManager = nullptr;
    engine::DiContainer* _diContainer = nullptr;
    int _softMoney = 0;
    engine::Event<>::Subscription _saveGame;
};

}  // namespace game
