#pragma once
// One of the lobby's screens: its content shows exactly while its name is the one last announced.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class LobbyManager;

class LobbyScreen : public engine::Component {
public:
    std::string _ScreenName;
    engine::GameObject* _Vis = nullptr;

    void Inject(engine::DiContainer& container) override;
    virtual void Init();
    virtual void OnShowScreen(const std::string& screenName);

protected:
    void OnDestroy() override { _screenSubscription.Reset(); }

    LobbyManager* _lobbyManager = nullptr;

private:
    engine::Event<const std::string&>::Subscription _screenSubscription;
};

}  // namespace game
