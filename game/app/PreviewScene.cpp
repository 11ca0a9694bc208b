/*
 * Builds a scene with an orthographic camera, a strip of floor and a MakeScreenShotsPreview, then
 * adds one figure for each employee that has an ItemPrefab. The caption is a child of its figure,
 * so the preview shows and hides both by switching one object. Build only prepares the figures and
 * queues them in Dragons; the preview component takes the pictures once it starts.
 */
#include "game/app/PreviewScene.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/app/GameContent.h"
#include "game/app/MakeScreenShotsPreview.h"
#include "game/combat/HealthController.h"
#include "game/combat/UnitBase.h"
#include "game/scene/PlayerUnitSO.h"

namespace game {

using engine::GameObject;

namespace {
constexpr float kCameraSize = 0.85f;  // half the picture's height in world units: a figure fills it

// The figure as the battle builds it, standing still: it neither falls, fights nor walks.
GameObject& StillFigure(engine::Scene& scene, const engine::ObjectTemplate& figure, const std::string& name) {
    GameObject& obj = figure.Build(scene, nullptr);
    obj.SetName(name);
    for (auto* unit : obj.GetComponentsInChildren<UnitBase>(true)) unit->SetEnabled(false);
    for (auto* health : obj.GetComponentsInChildren<HealthController>(true)) health->SetEnabled(false);
    for (auto* body : obj.GetComponentsInChildren<engine::Rigidbody2D>(true)) body->SetSimulated(false);
    // The figure and its shadow only: the level stars and the health bar belong to the battle.
    for (const char* battleOnly : {"Stars", "HealthBar"})
        if (GameObject* part = obj.FindChild(battleOnly)) part->SetActive(false);
    return obj;
}
}  // namespace

MakeScreenShotsPreview& PreviewScene::Build(engine::Scene& scene, const GameContent& content,
                                            const std::filesystem::path& outputDir) {
    GameObject& cameraObj = scene.CreateObject("Main Camera");
    // At y 0.1 with a half height of 0.85 the view spans y from -0.75 to 0.95, which has to hold
    // both the figure and the caption below it.
    cameraObj.transform().SetPosition({0, 0.1f, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.background = {0.93f, 0.89f, 0.8f, 1};

    GameObject& floor = scene.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.62f, 1});
    auto& floorSprite = floor.AddComponent<engine::SpriteRenderer>();
    floorSprite.sprite = content.SpriteOr("lane_ground", {3, 0.5f});
    floorSprite.sizeOverride = {3, 0.5f};
    floorSprite.sortingLayer = engine::SortingLayers::NameToID("Background");

    GameObject& shooter = scene.CreateObject("MakeScreenShotsPreview");
    auto& preview = shooter.AddComponent<MakeScreenShotsPreview>();
    preview._OutputDir = outputDir;
    for (const PlayerUnitSO* employee : content.defs().Employees()) {
        const engine::TemplatePtr& figure = employee->ItemPrefab;
        // An employee without a figure gets no entry in Dragons, so no round is spent on it.
        if (!figure) continue;
        // The object's name ends up in the picture's file name through FileNameFor, so two
        // employees with the same ItemName would write to the same file.
        GameObject& obj = StillFigure(scene, *figure, employee->ItemName);
        obj.transform().SetPosition({0, -0.25f, 0});
        GameObject& caption = obj.CreateChild("Caption");
        // Relative to the figure at y -0.25, so an unscaled figure has its caption at -0.65, just
        // inside the lower edge of the view at -0.75.
        caption.transform().SetLocalPosition({0, -0.4f, -0.1f});
        auto& text = caption.AddComponent<engine::WorldText>();
        text.text = employee->ItemName;
        text.fontSize = 0.11f;
        text.color = {0.17f, 0.18f, 0.26f, 1};
        text.sortingLayer = engine::SortingLayers::NameToID("FrontSort");
        obj.SetActive(false);
        preview.Dragons.push_back(&obj);
    }
    return preview;
}

}  // namespace game
