/*
 * Builds interface pieces by adding engine components to game objects. A canvas comes first,
 * Object places children with a rectangle under it, and the Add functions then dress such a child.
 * The returned references let the caller adjust a piece or attach its action.
 */
#include "game/scene/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/app/ButtonPressAnim.h"
#include "game/scene/TextFit.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {
Vec2 ScreenSize(const engine::Scene& scene) {
    return {static_cast<float>(scene.engine().screenWidth()), static_cast<float>(scene.engine().screenHeight())};
}
}  // namespace

GameObject& UiKit::ScreenCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& obj = scene.CreateObject(name);
    obj.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& root = obj.AddComponent<engine::RectTransform>();
    root.anchor = {0, 0};
    root.pivot = {0, 0};
    root.size = ScreenSize(scene);
    return obj;
}

GameObject& UiKit::Object(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& obj = parent.CreateChild(name);
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.anchor = anchor;
    rt.size = size;
    rt.SetAnchoredPosition(position);
    return obj;
}

// The given size is an upper bound: TextFit may write a smaller one back into the label. It looks
// up the label and the rectangle on its own object in Awake, so both belong there before it is
// added.
engine::Label& UiKit::AddLabel(GameObject& obj, const std::string& text, float size, engine::Color color) {
    auto& label = obj.AddComponent<engine::Label>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    obj.AddComponent<TextFit>();
    return label;
}

engine::Image& UiKit::AddPanel(GameObject& obj, engine::Color color, float cornerRadius) {
    auto& image = obj.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Button& UiKit::AddButton(GameObject& obj, const std::string& text, engine::Color color, float fontSize) {
    AddPanel(obj, color, 28);
    AddLabel(obj, text, fontSize, engine::Color::White());
    return MakePressable(obj);
}

engine::Button& UiKit::MakePressable(GameObject& obj) {
    auto& button = obj.AddComponent<engine::Button>();
    auto& press = obj.AddComponent<ButtonPressAnim>();
    // Callers add their own action to the returned button beside this one. The handler keeps a
    // reference to the animation, so that component must live as long as the button can be
    // clicked.
    button.onClick.Add([&press] { press.Press(); });
    return button;
}

GameObject& UiKit::ModalBackdrop(GameObject& canvas, const std::string& name, float dim) {
    Vec2 size = ScreenSize(canvas.scene());
    // Placed at half the screen size from the corner anchor: a screen of 720 by 1280 gives 360,
    // 640.
    GameObject& backdrop = Object(canvas, name, {0, 0}, {size.x / 2, size.y / 2}, size);
    // Drawn and hit-tested like any image: being first under its own panel, it catches every press the
    // panel does not.
    AddPanel(backdrop, {0.05f, 0.06f, 0.1f, dim}, 0);
    return backdrop;
}

}  // namespace game
