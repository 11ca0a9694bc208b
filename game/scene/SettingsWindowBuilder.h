#pragma once
// Builds the settings manager with its window: a title, one row per switch, the terms and privacy
// buttons, the home button and the save button, and the panel that shows the terms and privacy texts.
// Every scene that may come first builds one; the first survives and later ones destroy themselves.
//
// More rows: call AddSwitchRow (or AddButtonRow) in Build after the sound row; the panel grows to fit
// and the buttons below move down with it.
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class CheckBox;
class GameContent;
class SettingsManager;

class SettingsWindowBuilder {
public:
    static constexpr int kSortingOrder = 50;
    static constexpr float kPanelWidth = 600;
    static constexpr float kRowsTop = 150;
    static constexpr float kRowPitch = 100;
    static constexpr float kFooterHeight = 300;
    static constexpr float kStatusFont = 24;

    static SettingsManager& Build(engine::Scene& scene, const GameContent& content);

    // A row with a caption and a check box; pressing the box calls onPress, which sets the box's state.
    static CheckBox& AddSwitchRow(SettingsManager& settings, const GameContent& content, const std::string& name,
                                  const std::string& caption, std::function<void()> onPress);
    // A row with a caption and a wide button.
    static engine::Button& AddButtonRow(SettingsManager& settings, const std::string& name, const std::string& caption,
                                        const std::string& buttonText, std::function<void()> onPress);

    // The frame rate (30 or 60) and the less-motion switch, stored and put into force at each press.
    static void AddDisplayRows(SettingsManager& settings, const GameContent& content);
    static std::string FrameRateText(int framesPerSecond);
    // "Back up progress" and "Restore progress", and a line below them saying how it went.
    static void AddProgressRows(SettingsManager& settings);

private:
    static engine::GameObject& AddRow(SettingsManager& settings, const std::string& name, const std::string& caption);
    static void BuildFooter(SettingsManager& settings);
    static void BuildInfoWindow(SettingsManager& settings, engine::GameObject& canvas, const GameContent& content);
};

}  // namespace game
