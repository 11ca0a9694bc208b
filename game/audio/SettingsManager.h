#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The music and sound switches and their window; one instance for the whole run.
class SettingsManager : public engine::Component {
public:
    engine::GameObject* _Vis = nullptr;
    engine::GameObject* _Home = nullptr;

    static SettingsManager* Instance() { return s_instance.Get(); }
    void PressButtonOpenSettings();
    void PressButtonSave();

protected:
    void Awake() override;

private:
    static inline engine::Ref<SettingsManager> s_instance;
};

}  // namespace game
