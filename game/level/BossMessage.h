#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

// Announces a boss wave by the boss's name; the panel stays until the wave starts.
class BossMessage : public engine::Component {
public:
    static constexpr const char* kWarning = "If it gets through, all hearts are lost!";

    engine::Label* _TextBossName = nullptr;
    engine::GameObject* _Vis = nullptr;

    void Init() { CloseMessage(); }
    void ShowMessage(const std::string& bossName);
    void CloseMessage();
    bool IsShown() const;
};

}  // namespace game
