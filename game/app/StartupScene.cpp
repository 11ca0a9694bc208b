/*
 * Puts the opening screen on one canvas: a backdrop, two faint gears, the logo with its texts and
 * the load slider. It then builds the settings window and creates InitApp, which receives the
 * slider, the social platform and the preferences as plain pointers. Nothing moves or loads here:
 * RotateObj and RotateImage start their own tweens, and the rest is left to InitApp.
 */
#include "game/app/StartupScene.h"

#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/app/GameContent.h"
#include "game/app/InitApp.h"
#include "game/app/RotateImage.h"
#include "game/app/RotateObj.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "game/scene/UiKit.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {
const engine::Color kBackdrop{0.16f, 0.22f, 0.33f, 1};
const engine::Color kCream{1, 0.96f, 0.86f, 1};

// A slowly turning gear in the background; the two turn opposite ways, as meshed gears do.
void AddDecorGear(GameObject& canvas, const GameContent& content, const std::string& name, Vec2 at, float size,
                  float secondsPerTurn, float turn) {
    GameObject& gear = UiKit::Object(canvas, name, {0, 0}, at, {size, size});
    auto& image = gear.AddComponent<engine::Image>();
    image.sprite = content.SpriteOr("deco_gear", {0.6f, 0.6f});
    image.color = {1, 1, 1, 0.08f};
    // Pure decoration, so it must not catch taps meant for a control.
    image.raycastTarget = false;
    auto& rotate = gear.AddComponent<RotateObj>();
    // RotateObj reads both fields in its Start, so they are set as soon as it is added. _Random
    // stays false, or the axis given here would be overwritten by a drawn one.
    rotate._Speed = secondsPerTurn;
    rotate._RotateAxe = {0, 0, turn};
}
}  // namespace

void StartupScene::Build(engine::Scene& scene, const GameContent& content, engine::SocialPlatform* social,
                         engine::Preferences* prefs) {
    GameObject& canvas = UiKit::ScreenCanvas(scene, "StartupCanvas", 0);
    // Sized from the screen as it is at this moment; the backdrop does not follow a later change
    // of size by itself.
    GameObject& backdrop = UiKit::Object(
        canvas, "Backdrop", {0.5f, 0.5f}, {0, 0},
        {static_cast<float>(scene.engine().screenWidth()), static_cast<float>(scene.engine().screenHeight())});
    UiKit::AddPanel(backdrop, kBackdrop, 0);
    // One turn in 14 seconds is about 26 degrees a second; the larger gear below takes 18 seconds,
    // or 20 degrees a second, the other way.
    AddDecorGear(canvas, content, "DecorGearTop", {90, 170}, 420, 14, -360);
    AddDecorGear(canvas, content, "DecorGearBottom", {640, 1130}, 520, 18, 360);

    GameObject& logo = UiKit::Object(canvas, "Logo", {0.5f, 0}, {0, 500}, {300, 300});
    auto& gear = logo.AddComponent<engine::Image>();
    gear.sprite = content.SpriteOr("logo_gear", {1, 1});
    gear.raycastTarget = false;
    logo.AddComponent<RotateImage>();
    UiKit::AddLabel(UiKit::Object(canvas, "Title", {0.5f, 0}, {0, 740}, {680, 100}), "Cogwork Office", 80, kCream);
    UiKit::AddLabel(UiKit::Object(canvas, "Subtitle", {0.5f, 0}, {0, 820}, {680, 50}), "Gears turn. The office holds.",
                    34, {0.78f, 0.82f, 0.9f, 1})
        .bold = false;

    GameObject& sliderObj = UiKit::Object(canvas, "LoadSlider", {0.5f, 0}, {0, 1060}, {480, 30});
    auto& slider = sliderObj.AddComponent<engine::Slider>();
    slider.color = {0.09f, 0.12f, 0.2f, 1};
    slider.fillColor = {0.85f, 0.62f, 0.3f, 1};
    UiKit::AddLabel(UiKit::Object(canvas, "Loading", {0.5f, 0}, {0, 1010}, {480, 44}), "Loading", 32, kCream).bold =
        false;

    SettingsWindowBuilder::Build(scene, content);

    auto& init = scene.CreateObject("InitApp").AddComponent<InitApp>();
    // The slider belongs to this scene's canvas, so the pointer is good only as long as that
    // object is.
    init._LoadSlider = &slider;
    init._social = social;
    init._prefs = prefs;
}

}  // namespace game
