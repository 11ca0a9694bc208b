/*
 * Makes the guidance canvas and puts two separate pieces on it: the offer line with its price, and
 * the first battle's bubble and finger. Each builder adds the logic component to the canvas itself
 * and the visible parts to a child, then gives the component pointers to those parts. The scene
 * owns what is made here; the returned struct carries bare pointers back to the caller.
 */
#include "game/scene/BattleGuidance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameContent.h"
#include "game/gears/OfferInfo.h"
#include "game/level/FirstBattleHints.h"
#include "game/scene/UiKit.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {

// The offer line over the field's lowest row, just above the offer bar it is about; the lessons above the
// field, where they hide nothing the finger points at.
constexpr Vec2 kLineAt{360, 900};
// At a height of 104 the lesson box covers 210 to 314 down the screen.
constexpr Vec2 kLessonAt{360, 262};
constexpr Vec2 kLineSize{660, 104};  // two lines: a long line wraps rather than leave its box
constexpr Vec2 kFingerSize{110, 110};

// Returns the image it was given, so the call can wrap AddPanel or stand before a sprite
// assignment.
engine::Image& Passive(engine::Image& image) {
    image.raycastTarget = false;  // a hint never takes the press it asks for
    return image;
}

FirstBattleHints& BuildHints(GameObject& canvas, const GameContent& content, GameObject& startButton) {
    // Sits on the canvas and not on the part it hides, so switching _Vis off leaves this component
    // active.
    auto& hints = canvas.AddComponent<FirstBattleHints>();
    GameObject& vis = UiKit::Object(canvas, "Hint", {0, 0}, {360, 640}, {720, 1280});
    GameObject& bubble = UiKit::Object(vis, "Bubble", {0, 0}, kLessonAt, kLineSize);
    Passive(UiKit::AddPanel(bubble, {1, 0.93f, 0.55f, 0.97f}, 30));
    hints._TextLine = &UiKit::AddLabel(bubble, "", 30, UiKit::kInk);
    GameObject& finger = UiKit::Object(vis, "Finger", {0, 0}, {0, 0}, kFingerSize);
    Passive(finger.AddComponent<engine::Image>()).sprite = content.SpriteOr("hint_finger", {0.6f, 0.6f});
    hints._Finger = finger.GetComponent<engine::RectTransform>();
    hints._Vis = &vis;
    hints._StartButton = &startButton;
    return hints;
}

// The price has a root of its own inside the line's panel, so it can be hidden while the text
// stays.
OfferInfo& BuildOfferInfo(GameObject& canvas, const GameContent& content) {
    auto& info = canvas.AddComponent<OfferInfo>();
    GameObject& vis = UiKit::Object(canvas, "OfferInfo", {0, 0}, kLineAt, kLineSize);
    Passive(UiKit::AddPanel(vis, UiKit::kPaper, 30));
    info._TextLine = &UiKit::AddLabel(UiKit::Object(vis, "Line", {0, 0.5f}, {232, 0}, {440, 96}), "", 30, UiKit::kInk);
    GameObject& price = UiKit::Object(vis, "Price", {1, 0.5f}, {-110, 0}, {204, 64});
    Passive(UiKit::AddPanel(price, {0.1f, 0.12f, 0.18f, 0.9f}, 24));
    GameObject& icon = UiKit::Object(price, "Donut", {0, 0.5f}, {30, 0}, {44, 44});
    Passive(icon.AddComponent<engine::Image>()).sprite = content.SpriteOr("donut", {0.4f, 0.4f});
    info._TextPrice =
        &UiKit::AddLabel(UiKit::Object(price, "Amount", {0, 0.5f}, {124, 0}, {148, 56}), "", 34, engine::Color::White());
    info._Price = &price;
    info._Vis = &vis;
    return info;
}

}  // namespace

BattleGuidance::Built BattleGuidance::Build(engine::Scene& scene, const GameContent& content, GameObject& startButton) {
    GameObject& canvas = UiKit::ScreenCanvas(scene, "GuidanceCanvas", kCanvasOrder);
    Built built;
    built.offerInfo = &BuildOfferInfo(canvas, content);
    // The hints store the start button's address, so the button must exist by now.
    built.hints = &BuildHints(canvas, content, startButton);
    return built;
}

}  // namespace game
