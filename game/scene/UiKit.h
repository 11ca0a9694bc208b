#pragma once
// Small builders for screen interface pieces: full-screen canvases, anchored objects, labels, rounded
// panels, buttons, and the backdrop that makes a panel modal.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Scene;
}  // namespace engine

namespace game {

class UiKit {
public:
    static constexpr engine::Color kInk{0.17f, 0.18f, 0.26f, 1};
    static constexpr engine::Color kPaper{0.98f, 0.95f, 0.86f, 0.98f};
    static constexpr engine::Color kBlue{0.25f, 0.45f, 0.8f, 1};
    static constexpr engine::Color kGreen{0.2f, 0.62f, 0.36f, 1};
    static constexpr engine::Color kRed{0.78f, 0.3f, 0.25f, 1};

    // A screen canvas covering the logical screen, drawn in `sortingOrder`.
    static engine::GameObject& ScreenCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);
    static engine::GameObject& Object(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                                      engine::Vec2 position, engine::Vec2 size);
    static engine::Label& AddLabel(engine::GameObject& obj, const std::string& text, float size, engine::Color color);
    static engine::Image& AddPanel(engine::GameObject& obj, engine::Color color, float cornerRadius);
    // A coloured button with a white caption; it squeezes and clicks when pressed.
    static engine::Button& AddButton(engine::GameObject& obj, const std::string& text, engine::Color color,
                                     float fontSize = 44);
    // Makes a pressable control of obj, which has its own look, with the press squeeze.
    static engine::Button& MakePressable(engine::GameObject& obj);
    // A full-screen dimmed backdrop under `canvas`: it takes every press, so what lies beneath cannot be
    // touched while the panel built on it shows. Show and hide the backdrop to show and hide the panel.
    static engine::GameObject& ModalBackdrop(engine::GameObject& canvas, const std::string& name, float dim = 0.45f);
};

}  // namespace game
