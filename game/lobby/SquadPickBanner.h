#pragma once
// Over the employee list while a squad slot waits for its pick: which place the next card fills, and a
// way back that fills nothing.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class LobbyManager;
class UnitPlace;

class SquadPickBanner : public engine::Component {
public:
    engine::GameObject* _Vis = nullptr;
    engine::Label* _TextLine = nullptr;

    void Inject(engine::DiContainer& container) override;
    void PressButtonCancel();
    static std::string LineFor(int placeId);

protected:
    void Update() override;

private:
    UnitPlace* Waiting() const;

    LobbyManager* _lobbyManager = nullptr;
    int _shownFor = 0;  // the place the line names
};

}  // namespace game
