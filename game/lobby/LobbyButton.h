#pragma once
// A tab of the lobby: opens its screen, raises its icon while that screen shows, can be locked, and
// carries a notification mark.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class LobbyManager;

class LobbyButton : public engine::Component {
public:
    static constexpr const char* kKeyPrefix = "button_unlocked_";
    // Screen canvases count y downwards, so a raised icon sits this much higher: a smaller y.
    static constexpr float kIconRaise = 50;
    static constexpr float kIconMoveSeconds = 0.2f;

    std::string _ButtonName;
    engine::GameObject* _Lock = nullptr;
    engine::GameObject* _Vis = nullptr;
    engine::Image* _ImageIcon = nullptr;
    bool _Unlocked = false;
    engine::Image* _ImageNotify = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Init();
    void SetStateLocked(bool unlocked);
    void UnlockButton();
    void PressButton();
    bool IsUnlocked() const { return _unlocked || _Unlocked; }

protected:
    void OnDestroy() override;

private:
    void OnChangeScreen(const std::string& screenName);
    void OnShowNotify(const std::string& screen);
    void Load();
    void Save() const;
    std::string Key() const { return kKeyPrefix + _ButtonName; }

    bool _unlocked = false;
    engine::Button* _button = nullptr;
    float _iconOriginPos = 0;
    LobbyManager* _lobbyManager = nullptr;
    engine::Event<const std::string&>::Subscription _screenSubscription;
    engine::Event<const std::string&>::Subscription _notifySubscription;
};

}  // namespace game
