/*
 * Turns the battle's layout file and the game content into a full scene: cameras, lane, gear
 * field, managers, interface and the final wiring. One builder does this in six steps and keeps
 * pointers to what it has made in its members, which is how a later step reaches the objects of an
 * earlier one. That makes the order binding: the services take the bucket, the interface fills
 * fields of the managers, and the installer collects the managers at the end. The steps can run in
 * one go or be handed out as a list for a loader to run one at a time.
 */
#include "game/scene/BattleScene.h"

#include <algorithm>
#include <memory>

#include "engine/content/JsonReader.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/app/ButtonAttention.h"
#include "game/app/GameContent.h"
#include "game/app/Window.h"
#include "game/audio/DisplaySettings.h"
#include "game/audio/SettingsManager.h"
#include "game/audio/SoundDirector.h"
#include "game/combat/UnitTemplates.h"
#include "game/combat/VFXManager.h"
#include "game/economy/DonutManager.h"
#include "game/gears/FieldReadability.h"
#include "game/gears/GearPlaceBucket.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearPlaceField.h"
#include "game/gears/GearTemplates.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/MainGearMechanism.h"
#include "game/level/BackKeyRouter.h"
#include "game/level/BackgroundSwitcher.h"
#include "game/level/BattleClock.h"
#include "game/level/BattleStats.h"
#include "game/level/BossMessage.h"
#include "game/level/CamerasDirector.h"
#include "game/level/FinishWindow.h"
#include "game/level/FirstBattleHints.h"
#include "game/level/FloorMessage.h"
#include "game/level/GameManager.h"
#include "game/level/HomeNotify.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerSide.h"
#include "game/level/StartWaveAttention.h"
#include "game/level/WaveManager.h"
#include "game/scene/BattleControls.h"
#include "game/scene/BattleGuidance.h"
#include "game/scene/EntryPoint.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/SceneInstaller.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "game/scene/SpawnManager.h"
#include "game/scene/UiKit.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The length is checked before an element is touched, so [1.5, -2] gives {1.5, -2}, while a list
// of one or three numbers goes to Fail.
Vec2 ReadVec2(const engine::JsonReader& r) {
    auto items = r.Array();
    if (items.size() != 2) r.Fail("expected two numbers");
    return {items[0].AsFloat(), items[1].AsFloat()};
}

// Half of the 0.8 asked for as the bucket's sprite size, so the circle reaches the edges of a
// picture of that size.
constexpr float kBucketCollider = 0.4f;
// With the offers 1.2 units apart, two circles of this radius leave 0.4 between them, so a point
// lies in one offer at most.
constexpr float kOfferCollider = 0.4f;
constexpr float kPriceBelowSlot = -0.47f;  // under the offered gear's teeth

// Carries results from step to step. A pointer member is null until the step that fills it has
// run, and later steps mostly dereference it directly, so a new step must come after those whose
// members it reads.
class Builder {
public:
    // The scene and the content are kept as references. Both must outlive the last step, which may
    // run long after this constructor has returned.
    Builder(engine::Scene& scene, const GameContent& content)
        : _scene(scene), _content(content), _layout(content.battleLayout(), content.FileName("scenes/battle.json")) {}

    // The scene in build steps, in the order of the objects they make (creation order is execution
    // order among equals, so it must not change between a load at once and one in the background).
    std::vector<engine::SceneLoader::Step> Steps() {
        // These lambdas hold a bare pointer to the builder. The wrappers made in
        // BattleScene::Steps are what keep it alive, so code that runs this list directly has to
        // keep the builder itself.
        return {[this] { BuildViewAndSounds(); }, [this] { BuildLaneAndField(); }, [this] { BuildBucketAndLevel(); },
                [this] { BuildServices(); },      [this] { BuildInterfaces(); },   [this] { BuildWiring(); }};
    }

private:
    void BuildViewAndSounds() {
        BuildCameras();
        GameObject& sounds = _scene.CreateObject("Sounds");
        _soundDirector = &SoundDirector::BuildFromDefinitions(sounds, _content.sounds());
    }

    void BuildLaneAndField() {
        BuildLane();
        _fieldManager = &BuildField();
    }

    // BuildLevel also leaves the lane's red band in _laneEdgeFlash; the player manager that uses
    // it does not exist yet, so the band is handed over in BuildLevelInterface.
    void BuildBucketAndLevel() {
        _bucket = &BuildBucket();
        _levelManager = &BuildLevel();
    }

    // Creates the managers before any interface, because the interface builders write labels and
    // buttons straight into their fields. It needs the bucket from the step before, which the game
    // manager takes here.
    void BuildServices() {
        _donuts = &_scene.CreateObject("DonutManager").AddComponent<DonutManager>();
        _player = &_scene.CreateObject("PlayerManager").AddComponent<PlayerManager>();
        _spawn = &_scene.CreateObject("SpawnManager").AddComponent<SpawnManager>();
        _spawn->_MaxUnitsPerSide = _content.maxUnitsPerSide();
        _stats = &_scene.CreateObject("BattleStats").AddComponent<BattleStats>();
        _offers = &BuildOffers();
        _vfx = &_scene.CreateObject("VFXManager").AddComponent<VFXManager>();
        _vfx->_VFXs = AuthoredVfxList(_content);
        // Only kept when the battle is the first scene of the run (tests, the autoplay); otherwise the
        // start-up's instance is already there and this one removes itself.
        _settings = &SettingsWindowBuilder::Build(_scene, _content);
        _gameManager = &_scene.CreateObject("GameManager").AddComponent<GameManager>();
        _gameManager->_GearPlaceBucket = _bucket;
        _clock = &BattleControls::BuildClock(_scene);
    }

    // The order of the calls matters. BuildInterface makes the canvas that the donut counter draws
    // on and the start button that the guidance points at; BuildLevelInterface makes the home and
    // settings buttons hidden at the level's end, and the HomeNotify that the battle controls
    // need.
    void BuildInterfaces() {
        BuildInterface(*_gameManager);
        BuildDonutCounter(*_donuts);
        HomeNotify& home = BuildLevelInterface(*_levelManager, *_player);
        BattleControls::Built controls = BattleControls::Build(_scene, *_clock, *_gameManager, home);
        // The battle is over once the results are due: nothing is left to pause, and leaving "pays nothing"
        // would no longer be true.
        _gameManager->_HiddenWhenLevelEnds = {_homeButton, _settingsButton, controls.buttons};
        // _StartButton is dereferenced here, which holds because BuildInterface set it at the
        // start of this step.
        BattleGuidance::Built guidance = BattleGuidance::Build(_scene, _content, *_gameManager->_StartButton);
        // Copied to a local so the two lambdas capture the component's address and not the
        // guidance struct, which ends with this function. The first lambda tells whether a hint is
        // open and the second closes it. The new layer goes in before the last one: [A, B, C]
        // becomes [A, B, hint, C], so the list must already hold a layer.
        FirstBattleHints* hints = guidance.hints;
        // A hint lies under the panels and over the notice.
        controls.back->_Layers.insert(
            controls.back->_Layers.end() - 1,
            {[hints] { return hints->Showing() != FirstBattleHints::Hint::None; }, [hints] { hints->Dismiss(); }});
    }

    // Hands each manager to the installer by assignment, so a member still null at this point
    // would be passed on as null. A new manager needs a member, a step that fills it and a line
    // here.
    void BuildWiring() {
        auto& installer = _scene.CreateObject("SceneInstaller").AddComponent<SceneInstaller>();
        installer._GameManager = _gameManager;
        installer._SpawnManager = _spawn;
        installer._SoundDirector = _soundDirector;
        // In the battle this field holds the donut manager, since donuts are what is earned and
        // spent here.
        installer._MoneyManager = _donuts;
        installer._PlayerManager = _player;
        installer._GearChoise = _offers;
        installer._LevelManager = _levelManager;
        installer._CamerasDirector = _cameras;
        installer._SettingsManager = _settings;
        installer._GearsFieldManager = _fieldManager;
        installer._VFXManager = _vfx;
        installer._BattleClock = _clock;
        installer._BattleStats = _stats;

        // Last, so the camera director has chosen its camera before the level starts.
        auto& entry = _scene.CreateObject("EntryPoint").AddComponent<EntryPoint>();
        // Holds game objects, not components. Being known to the installer does not put a manager
        // on this list: the offers, the effects and the clock, for example, are installed but not
        // listed.
        entry._EntryPoints = {&_levelManager->gameObject(), &_gameManager->gameObject(), &_donuts->gameObject(),
                              &_player->gameObject(), &_spawn->gameObject()};
    }

    // Adds the renderer and returns it so that the caller can tint it. The order counts within one
    // layer: on "Field" the place plates at -10 lie under the bucket at 0, and the world labels at
    // 50 lie over both.
    engine::SpriteRenderer& AddSprite(GameObject& obj, const std::string& sprite, Vec2 size, const char* layer,
                                      int order = 0) {
        auto& sr = obj.AddComponent<engine::SpriteRenderer>();
        sr.sprite = _content.SpriteOr(sprite, size);
        sr.sortingLayer = engine::SortingLayers::NameToID(layer);
        sr.sortingOrder = order;
        return sr;
    }

    // The main camera and the virtual ones all stand at z -10, in front of the scene, whose
    // objects lie between about -0.2 and 1. A larger z is therefore farther back.
    void BuildCameras() {
        auto cam = _layout.Field("camera");
        GameObject& main = _scene.CreateObject("Main Camera");
        main.transform().SetPosition({0, 0, -10});
        auto& camera = main.AddComponent<engine::Camera>();
        camera.orthographicSize = cam.Float("orthographicSize", 5);
        camera.blendTime = cam.Float("blendTime", 0);
        // Read when this step runs: with reduced motion on, the camera cuts from view to view and
        // does not glide for blendTime.
        camera.cutBlends = DisplaySettings::ReduceMotion();

        GameObject& director = _scene.CreateObject("Cameras");
        // Filled before the director wakes: it enables the first camera of its list.
        _cameras = &director.AddComponent<CamerasDirector>();
        // The layout's order becomes the list's order, so the first entry of "virtualCameras" is
        // the view the battle opens with. Moving entries in the file changes that view.
        for (const auto& v : _layout.ArrayField("virtualCameras")) {
            GameObject& obj = director.CreateChild(v.String("name"));
            Vec2 p = ReadVec2(v.Field("position"));
            obj.transform().SetPosition({p.x, p.y, -10});
            auto& vc = obj.AddComponent<engine::VirtualCamera>();
            vc.orthographicSize = v.Float("orthographicSize", 5);
            _cameras->CineCams.push_back(&vc);
        }
    }

    // World y grows upward and gravity here is positive, so loose bodies fall up. At the default
    // 9.81 a body starting at rest moves up at 9.81 units a second after one second, until it
    // meets the ground from below.
    void BuildLane() {
        auto lane = _layout.Field("lane");
        // The lane lies above the gear field, so released employees rise from their gears to the floor
        // they work on; enemies enter from below the lane's right end the same way.
        _scene.physics().SetGravity({0, lane.Float("gravity", 9.81f)});
        GameObject& ground = _scene.CreateObject("Ground");
        ground.SetTag("Ground");
        // Falling units land when their trigger meets this.
        ground.AddComponent<engine::BoxCollider2D>().size = {12, 0.5f};
        // The box is 0.5 high and centred on groundY: at a groundY of 3 it covers 2.75 to 3.25,
        // and units rising from the field meet its lower face at 2.75. Order 5 keeps the ground in
        // front of the workbench, which has order 1 on the same layer.
        ground.transform().SetPosition({0, lane.Float("groundY"), 0.5f});
        AddSprite(ground, "lane_ground", {12, 0.5f}, "Background", 5).color = {0.55f, 0.45f, 0.38f, 1};
        GameObject& bench = _scene.CreateObject("Workbench");
        // At the 6 units of height asked for, the backdrop covers y from -6.2 to -0.2, behind the
        // gear field.
        bench.transform().SetPosition({0, -3.2f, 1});
        AddSprite(bench, "field_backdrop", {7, 6}, "Background", 1).color = {0.36f, 0.42f, 0.5f, 1};
    }

    // The manager and the readability helper share the root object, and each place becomes a child
    // named after its index. The main gear is a separate object of the scene, and the manager gets
    // a pointer to it.
    GearsFieldManager& BuildField() {
        auto field = _layout.Field("field");
        GameObject& root = _scene.CreateObject("GearsField");
        auto& manager = root.AddComponent<GearsFieldManager>();
        root.AddComponent<FieldReadability>()._GlowSprite = _content.SpriteOr("place_glow", {0.75f, 0.75f});
        // No default is given for the index. Its range reaches 1000 whatever the number of places,
        // so the code below compares it with real indexes and clamps it before using it as a
        // subscript.
        int mainIndex = field.Int("mainGearPlaceIndex", std::nullopt, {0, 1000});
        float colliderRadius = field.Float("placeCollider", 0.36f);
        // This layer goes into each place's component. The plate's own sprite does not follow it
        // and stays on "Field" at -10.
        int layer = engine::SortingLayers::NameToID(field.String("placeSortingLayer", "Field"));
        auto places = field.ArrayField("places");
        for (std::size_t i = 0; i < places.size(); ++i) {
            GameObject& place = root.CreateChild("Place " + std::to_string(i));
            Vec2 p = ReadVec2(places[i]);
            place.transform().SetPosition({p.x, p.y, 0});
            // With index 4, "Place 4" gets the large main gear picture and the others the ordinary
            // plate. The collider radius is the same for all of them.
            bool isMain = static_cast<int>(i) == mainIndex;
            AddSprite(place, isMain ? "main_gear_place" : "gear_place", isMain ? Vec2{1.6f, 1.6f} : Vec2{0.75f, 0.75f},
                      "Field", -10);
            auto& placeComponent = place.AddComponent<GearPlaceField>();
            placeComponent._SortingLayer = layer;
            place.AddComponent<engine::CircleCollider2D>().radius = colliderRadius;
        }
        GameObject& gear = _scene.CreateObject("MainGear");
        auto gearLayout = _layout.Field("mainGear");
        // Starts with the struct's own defaults, and each read below passes the current value as
        // its fallback, so the layout has to name just the values it changes.
        MainGearLayout mechanism;
        // A tick per tooth passing: hundreds a second would release units faster than any frame can show.
        mechanism.rpm = gearLayout.Float("rpm", mechanism.rpm, {1, 600});
        // The ticks in a second are rpm times teeth over 60: 30 rpm with 12 teeth gives 6. More
        // teeth therefore speed up the release just as a higher rpm does.
        mechanism.teeth = gearLayout.Int("teeth", mechanism.teeth, {1, 64});
        mechanism.toothRadius = gearLayout.Float("toothRadius", mechanism.toothRadius);
        mechanism.toothSize = gearLayout.Float("toothSize", mechanism.toothSize);
        auto& mainGear = BuildMainGearMechanism(gear, mechanism);
        AddSprite(gear, "main_gear_plate", {1.4f, 1.4f}, "Default", 0);
        // The rotor's picture goes on the mechanism's own _Rotor object and the plate's on the
        // gear itself, so the two can move apart. Order 1 draws the rotor over the plate.
        AddSprite(mainGear._Rotor->gameObject(), "main_gear_rotor", {1.4f, 1.4f}, "Default", 1).color = {0.86f, 0.62f,
                                                                                                         0.3f, 1};
        manager._MainGear = &mainGear;
        // The transmitters' multiplier, on the main gear's hub where every player looks.
        GameObject& coefficient = root.CreateChild("Coeficient");
        // The clamp keeps the subscript inside the list: with 9 places, index 4 stays 4 and index
        // 12 becomes 8.
        Vec2 at =
            ReadVec2(places[static_cast<std::size_t>(std::clamp(mainIndex, 0, static_cast<int>(places.size()) - 1))]);
        coefficient.transform().SetPosition({at.x, at.y, -0.05f});
        manager._TextCoeficient = &AddWorldText(coefficient, "x1.00", 0.2f, {1, 0.95f, 0.75f, 1}, "Field");
        // What the number is: the transmitters' boost to every employee gear.
        GameObject& caption = coefficient.CreateChild("Caption");
        // As a child of the number, the caption moves and hides with it; the offset puts it 0.22
        // above.
        caption.transform().SetLocalPosition({0, 0.22f, 0});
        AddWorldText(caption, "boost", 0.172f, {1, 0.95f, 0.75f, 1}, "Field");
        return manager;
    }

    // Returns the object and not its GearPlaceBucket component, because the game manager's
    // _GearPlaceBucket field takes a game object.
    GameObject& BuildBucket() {
        GameObject& bucket = _scene.CreateObject("Bucket");
        Vec2 p = ReadVec2(_layout.Field("bucket"));
        bucket.transform().SetPosition({p.x, p.y, 0});
        AddSprite(bucket, "bucket", {0.8f, 0.8f}, "Field", 0);
        bucket.AddComponent<engine::CircleCollider2D>().radius = kBucketCollider;
        auto& place = bucket.AddComponent<GearPlaceBucket>();
        // On a child: the bucket hides the label without hiding itself.
        GameObject& refund = bucket.CreateChild("Refund");
        // The bucket reaches 0.4 above its centre at the size asked for, so 0.55 puts the label's
        // centre 0.15 clear of it. The small negative z brings it nearer to the camera.
        refund.transform().SetLocalPosition({0, 0.55f, -0.05f});
        place._TextCost = &AddWorldText(refund, "", 0.24f, {0.35f, 1, 0.45f, 1}, "FrontSort");
        return bucket;
    }

    engine::WorldText& AddWorldText(GameObject& obj, const std::string& text, float size, engine::Color color,
                                    const char* layer) {
        auto& label = obj.AddComponent<engine::WorldText>();
        label.text = text;
        label.fontSize = size;
        label.color = color;
        label.sortingLayer = engine::SortingLayers::NameToID(layer);
        // One order for every world label: on a shared layer it is above the sprites built here
        // and above the offers' price canvases at 30.
        label.sortingOrder = 50;
        return label;
    }

    // The offer bar: three offer places with their prices; the places are children so the bar hides them.
    GearsChoise& BuildOffers() {
        GameObject& bar = _scene.CreateObject("GearsChoise");
        auto& offers = bar.AddComponent<GearsChoise>();
        int layer = engine::SortingLayers::NameToID("Field");
        // Addresses of the three named fields, so that one loop can build the places and store
        // each in its own field. Entry 0 is _Place_1, and its object is named "Offer 1".
        GearPlaceChoise** slots[] = {&offers._Place_1, &offers._Place_2, &offers._Place_3};
        auto places = _layout.Field("offers").ArrayField("places");
        // Checked before the loop, since the table above has exactly three entries: a fourth place
        // would write past it, and with two the last field would stay unset.
        if (places.size() != 3) _layout.Field("offers").Field("places").Fail("the offer bar has exactly three places");
        for (std::size_t i = 0; i < places.size(); ++i) {
            GameObject& slot = bar.CreateChild("Offer " + std::to_string(i + 1));
            Vec2 p = ReadVec2(places[i]);
            slot.transform().SetPosition({p.x, p.y, 0});
            AddSprite(slot, "offer_slot", {0.95f, 0.95f}, "Field", -10);
            slot.AddComponent<engine::CircleCollider2D>().radius = kOfferCollider;
            auto& place = slot.AddComponent<GearPlaceChoise>();
            place._SortingLayer = layer;
            // The price sits under the offered gear, clear of its art, on a dark pill with the donut icon;
            // a small world canvas so it follows the camera.
            GameObject& price = slot.CreateChild("Price");
            price.transform().SetLocalPosition({0, kPriceBelowSlot, -0.05f});
            auto& canvas = price.AddComponent<engine::Canvas>();
            canvas.mode = engine::Canvas::Mode::World;
            canvas.sortingLayer = layer;
            canvas.sortingOrder = 30;
            // Wide enough for the largest price at a readable size; the offers stand 1.2 units apart.
            price.AddComponent<engine::RectTransform>().size = {1.1f, 0.24f};
            // The pill, like the donut on it, takes no presses, so it does not catch one meant for
            // the offer it partly covers.
            AddPanel(price, {0.1f, 0.12f, 0.18f, 0.92f}, 0.1f).raycastTarget = false;
            // On a world canvas a child stands at its offset from the pill's centre.
            GameObject& donut = UiObject(price, "Donut", {0, 0.5f}, {-0.43f, 0}, {0.17f, 0.17f});
            auto& donutImage = donut.AddComponent<engine::Image>();
            donutImage.sprite = _content.SpriteOr("donut", {0.4f, 0.4f});
            donutImage.raycastTarget = false;
            // Measured from the pill's centre, the amount runs from -0.32 to 0.52. The donut ends
            // at -0.345 and the pill at 0.55, so both fit side by side without touching; a wider
            // number box needs a wider pill.
            GameObject& amount = UiObject(price, "Amount", {0, 0.5f}, {0.1f, 0}, {0.84f, 0.22f});
            place._TextCost = &AddLabel(amount, "", 0.2f, engine::Color::Green());
            place._PriceRoot = &price;
            *slots[i] = &place;
        }
        // Bare pointers are stored, so the templates have to stay alive in the content for as long
        // as the offers can spawn gears from them.
        offers._SpawnGearPrefab = _content.templates().Find(kSpawnGearTemplate).get();
        offers._TransGearPrefab = _content.templates().Find(kTransGearTemplate).get();
        // Takes every employee definition in its given order, with no filter here for who has been
        // hired.
        for (const PlayerUnitSO* unit : _content.defs().Employees()) offers._AllUnits.push_back(unit);
        return offers;
    }

    // The donut counter at the top of the screen; earned donuts fly to its icon.
    void BuildDonutCounter(DonutManager& donuts) {
        // Without the canvas from BuildInterface the counter is left out and the donut manager's
        // interface fields stay as they were.
        if (!_canvas) return;
        Vec2 at = ReadVec2(_layout.Field("ui").Field("donuts"));
        // The layout's point lies between the icon and the number. For x 100 the icon is centred
        // at 56 and covers 24 to 88, and the number is centred at 156 and covers 91 to 221.
        GameObject& icon = UiObject(*_canvas, "DonutIcon", {0, 0}, {at.x - 44, at.y}, {64, 64});
        icon.AddComponent<engine::Image>().sprite = _content.SpriteOr("donut", {0.4f, 0.4f});
        GameObject& count = UiObject(*_canvas, "DonutCount", {0, 0}, {at.x + 56, at.y}, {130, 64});
        donuts._TextDonutMoney = &AddLabel(count, "", 48, engine::Color::White());
        donuts._TextDonutMoney->align = engine::TextAlign::Left;
        // The target is the icon's transform and not a fixed point, so the flight's end follows
        // the layout.
        donuts._EndDonutPos = &icon.transform();
        donuts._InGameCanvas = _canvas->GetComponent<engine::Canvas>();
        donuts._MoneyUiPrefab = _content.templates().Find(kDonutIconTemplate).get();
    }

    // Builds what the waves need around the level manager: the wave manager and the enemy spawn
    // point as its children, the player's side at the lane's left bound, and the switcher for the
    // floor's pictures. The labels come later, in BuildLevelInterface.
    LevelManager& BuildLevel() {
        GameObject& obj = _scene.CreateObject("LevelManager");
        auto& level = obj.AddComponent<LevelManager>();
        level._Level = _content.defs().FirstLevel();
        level._WaveManager = &obj.CreateChild("WaveManager").AddComponent<WaveManager>();
        auto lane = _layout.Field("lane");
        GameObject& spawnPoint = obj.CreateChild("EnemySpawnPoint");
        Vec2 spawnAt = ReadVec2(lane.Field("enemySpawn"));
        spawnPoint.transform().SetPosition({spawnAt.x, spawnAt.y, 0});
        level._WaveManager->_EnemySpawnPoint = &spawnPoint.transform();
        GameObject& side = _scene.CreateObject("PlayerSide");
        // Enemies enter at the spawn point and get through here, so leftBoundX and enemySpawn
        // together set the length of their way.
        side.transform().SetPosition({lane.Float("leftBoundX"), lane.Float("groundY"), 0});
        side.AddComponent<PlayerSide>();
        // Where enemies get through: a red band over the lane's left end, clear until a heart is lost.
        GameObject& edge = side.CreateChild("LossFlash");
        // The band is 1.9 high and centred 0.9 above the ground line, so it covers from 0.05 below
        // that line to 1.85 above it.
        edge.transform().SetLocalPosition({-0.1f, 0.9f, -0.2f});
        _laneEdgeFlash = &AddSprite(edge, "lane_edge_flash", {0.7f, 1.9f}, "FrontSort", 90);
        // Alpha 0 hides the band while its object stays active, so showing it takes no more than a
        // change of colour.
        _laneEdgeFlash->color = {0.95f, 0.1f, 0.1f, 0};
        // The floor's pictures are children of the switcher, behind the lane.
        auto background = _layout.Field("background");
        GameObject& backdrop = _scene.CreateObject("Backgrounds");
        backdrop.transform().SetPosition({0, 0, 1});
        auto& switcher = backdrop.AddComponent<BackgroundSwitcher>();
        // The component's own value is the fallback here and for the duration below, so a missing
        // entry leaves its default in place.
        switcher._BottomY = background.Float("bottomY", switcher._BottomY);
        switcher._SwitchDuration = background.Float("switchDuration", switcher._SwitchDuration);
        level._BGSwitcher = &switcher;
        return level;
    }

    // The wave and enemy counters, the hearts, the boss and floor announcements, and the home button with
    // its confirmation panel on a canvas above everything else.
    HomeNotify& BuildLevelInterface(LevelManager& level, PlayerManager& player) {
        auto ui = _layout.Field("ui");
        // Set by BuildLevel two steps earlier; the counters and messages below are written into
        // this manager's fields.
        WaveManager& waves = *level._WaveManager;
        GameObject& hud = BuildHudCanvas();
        engine::Color light{1, 0.97f, 0.9f, 1};
        Vec2 wavesAt = ReadVec2(ui.Field("waves"));
        waves._TextWaves = &AddLabel(UiObject(hud, "WavesCount", {0, 0}, wavesAt, {320, 52}), "", 42, light);
        Vec2 enemiesAt = ReadVec2(ui.Field("enemies"));
        // The caption is a label of its own with fixed text, so the wave manager has just the bare
        // number to rewrite.
        AddLabel(UiObject(hud, "EnemiesCaption", {0, 0}, {enemiesAt.x - 50, enemiesAt.y}, {200, 44}), "Enemies:", 32,
                 light);
        waves._TextEnemyCount =
            &AddLabel(UiObject(hud, "EnemiesCount", {0, 0}, {enemiesAt.x + 80, enemiesAt.y}, {80, 44}), "", 36, light);

        Vec2 heartsAt = ReadVec2(ui.Field("hearts"));
        GameObject& heart = UiObject(hud, "HeartIcon", {0, 0}, {heartsAt.x - 26, heartsAt.y}, {60, 60});
        heart.AddComponent<engine::Image>().sprite = _content.SpriteOr("icon_heart", {0.4f, 0.4f});
        GameObject& hearts = UiObject(hud, "HeartsCount", {0, 0}, {heartsAt.x + 40, heartsAt.y}, {80, 60});
        player._TextLifeCount = &AddLabel(hearts, "", 48, engine::Color::White());
        player._HeartIcon = &heart.transform();
        // This closes the path of the band: BuildLevel made it, the builder kept it, and the
        // player manager now has it next to the heart icon and the life count.
        player._LaneEdgeFlash = _laneEdgeFlash;

        engine::Color ink{0.17f, 0.18f, 0.26f, 1};
        // The component sits on the outer object and its picture on the child "Vis". The message
        // can then hide the picture while its own object stays active. The floor message below is
        // split the same way.
        GameObject& bossObj = UiObject(hud, "BossMessage", {0, 0}, {360, 440}, {580, 200});
        auto& boss = bossObj.AddComponent<BossMessage>();
        GameObject& bossVis = UiObject(bossObj, "Vis", {0.5f, 0.5f}, {0, 0}, {580, 200});
        auto& bossPanel = AddPanel(bossVis, {0.55f, 0.12f, 0.12f, 0.92f}, 30);
        bossPanel.raycastTarget = false;  // announcements never stand in the way of a press
        // The three lines share the panel's height of 200: the title covers 14 to 70, the name 76
        // to 132 and the warning 140 to 180.
        AddLabel(UiObject(bossVis, "Title", {0.5f, 0}, {0, 42}, {520, 56}), "Boss wave!", 44, {1, 0.85f, 0.4f, 1});
        boss._TextBossName = &AddLabel(UiObject(bossVis, "Name", {0.5f, 0}, {0, 104}, {520, 56}), "", 46, light);
        AddLabel(UiObject(bossVis, "Warning", {0.5f, 0}, {0, 160}, {540, 40}), BossMessage::kWarning, 28,
                 {1, 0.8f, 0.75f, 1});
        boss._Vis = &bossVis;
        waves._BossMessage = &boss;

        // Over the top of the gear field, below the lane, so the lane it announces stays in view.
        GameObject& floorObj = UiObject(hud, "FloorMessage", {0, 0}, {360, 470}, {480, 124});
        auto& floor = floorObj.AddComponent<FloorMessage>();
        GameObject& floorVis = UiObject(floorObj, "Vis", {0.5f, 0.5f}, {0, 0}, {480, 124});
        auto& floorPanel = AddPanel(floorVis, {0.98f, 0.95f, 0.86f, 0.94f}, 30);
        floorPanel.raycastTarget = false;
        // The caption covers 12 to 56 and the name 56 to 112 of the panel's 124, so a larger size
        // for either needs a taller panel.
        floor._TextCaption = &AddLabel(UiObject(floorVis, "Caption", {0.5f, 0}, {0, 34}, {440, 44}), "", 32, ink);
        floor._TextFloorName = &AddLabel(UiObject(floorVis, "Name", {0.5f, 0}, {0, 84}, {440, 56}), "", 44, ink);
        floor._Vis = &floorVis;
        waves._FloorMessage = &floor;

        return BuildHome(ReadVec2(ui.Field("home")), ReadVec2(ui.Field("settings")));
    }

    // The counters and announcements, on their own canvas below the rest of the interface so the results
    // window covers them; a dark strip at the top keeps light backgrounds from swallowing the white numbers.
    GameObject& BuildHudCanvas() {
        GameObject& canvasObj = _scene.CreateObject("HudCanvas");
        // The canvases of the battle stack from back to front: -1 here, 0 for the start button,
        // notice and results, 10 for the corner buttons, 12 for the guidance, 15 for the pause
        // panel and 20 for the leave panel.
        canvasObj.AddComponent<engine::Canvas>().sortingOrder = -1;
        auto& root = canvasObj.AddComponent<engine::RectTransform>();
        // With anchor and pivot at zero and the screen's size, children anchored at {0, 0} are
        // placed in screen units from the top left corner. The size is read once, when the canvas
        // is built.
        root.anchor = {0, 0};
        root.pivot = {0, 0};
        root.size = {static_cast<float>(_scene.engine().screenWidth()),
                     static_cast<float>(_scene.engine().screenHeight())};
        // Centred 62 down and 124 high, the strip covers 0 to 124 and so meets the top edge
        // exactly.
        GameObject& strip = UiObject(canvasObj, "Strip", {0.5f, 0}, {0, 62}, {720, 124});
        auto& image = strip.AddComponent<engine::Image>();
        image.color = {0.1f, 0.12f, 0.18f, 1};
        image.raycastTarget = false;
        return canvasObj;
    }

    // Splits the feature over two canvases: the HomeNotify and its panel at order 20, the buttons
    // that open it and the settings lower down. The buttons reach the component through the
    // reference their lambdas capture, so it must live as long as they do.
    HomeNotify& BuildHome(Vec2 buttonAt, Vec2 settingsAt) {
        GameObject& canvasObj = _scene.CreateObject("HomeCanvas");
        canvasObj.AddComponent<engine::Canvas>().sortingOrder = 20;
        auto& root = canvasObj.AddComponent<engine::RectTransform>();
        root.anchor = {0, 0};
        root.pivot = {0, 0};
        root.size = {static_cast<float>(_scene.engine().screenWidth()),
                     static_cast<float>(_scene.engine().screenHeight())};
        auto& home = canvasObj.AddComponent<HomeNotify>();

        // On its own canvas under the panels, so the pause panel covers it too.
        GameObject& buttonCanvas = UiKit::ScreenCanvas(_scene, "HomeButtonCanvas", BattleControls::kButtonsCanvasOrder);
        GameObject& button = UiObject(buttonCanvas, "HomeButton", {0, 0}, buttonAt, {96, 96});
        // Kept, like the settings button below, so that BuildInterfaces can list both among the
        // things hidden when the level ends.
        _homeButton = &button;
        AddPanel(button, {0.25f, 0.45f, 0.8f, 1}, 24);
        GameObject& icon = UiObject(button, "Icon", {0.5f, 0.5f}, {0, 0}, {56, 56});
        icon.AddComponent<engine::Image>().sprite = _content.SpriteOr("icon_home", {0.4f, 0.4f});
        UiKit::MakePressable(button).onClick.Add([&home] { home.PressButtonGoHome(); });

        GameObject& settings = UiObject(buttonCanvas, "SettingsButton", {0, 0}, settingsAt, {96, 96});
        _settingsButton = &settings;
        AddPanel(settings, {0.25f, 0.45f, 0.8f, 1}, 24);
        GameObject& gearIcon = UiObject(settings, "Icon", {0.5f, 0.5f}, {0, 0}, {60, 60});
        gearIcon.AddComponent<engine::Image>().sprite = _content.SpriteOr("icon_settings", {0.4f, 0.4f});
        // Looks the manager up at each press and captures nothing. The one built with this scene
        // removes itself when an earlier instance exists, so a pointer captured here could be left
        // dangling. Without an instance the press does nothing.
        UiKit::MakePressable(settings).onClick.Add([] {
            if (SettingsManager* manager = SettingsManager::Instance()) manager->PressButtonOpenSettings();
        });

        engine::Color ink{0.17f, 0.18f, 0.26f, 1};
        GameObject& backdrop = UiKit::ModalBackdrop(canvasObj, "HomeNotify");
        GameObject& vis = UiObject(backdrop, "Panel", {0, 0}, {360, 600}, {560, 320});
        AddPanel(vis, {0.98f, 0.95f, 0.86f, 0.98f}, 30);
        AddLabel(UiObject(vis, "Text", {0.5f, 0}, {0, 100}, {520, 130}),
                 "Leave for the lobby?\r\nThis battle pays nothing.", 40, ink);
        // On the panel of width 560 this button covers 40 to 260 and "Leave" 300 to 520, which
        // leaves 40 between them and at each side.
        AddButton(UiObject(vis, "Stay", {0.5f, 1}, {-130, -70}, {220, 90}), "Stay", {0.2f, 0.62f, 0.36f, 1})
            .onClick.Add([&home] { home.PressButtonCancel(); });
        AddButton(UiObject(vis, "Leave", {0.5f, 1}, {130, -70}, {220, 90}), "Leave", {0.78f, 0.3f, 0.25f, 1})
            .onClick.Add([&home] { home.PressButtonConfirm(); });
        // The panel is built in full and then switched off at its backdrop, which _Vis points to,
        // so the dimming and the panel appear and vanish together.
        backdrop.SetActive(false);
        home._Vis = &backdrop;
        home._Window = &Window::Attach(canvasObj, vis, &backdrop);
        return home;
    }

    // The anchor is a fraction of the parent and pos an offset from that point, with y growing
    // downward. Anchor {0.5, 1} with pos {0, -70} in a panel 320 high puts the centre in the
    // middle, 250 from the top.
    GameObject& UiObject(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        return UiKit::Object(parent, name, anchor, pos, size);
    }

    engine::Label& AddLabel(GameObject& obj, const std::string& text, float size, engine::Color color) {
        return UiKit::AddLabel(obj, text, size, color);
    }

    // The rewards are bare numbers ("x63"); the currency's picture beside them says what they are.
    engine::Label& AddRewardRow(GameObject& window, const std::string& name, const std::string& icon, float y,
                                engine::Color ink) {
        // The icon's object takes the row's name with "Icon" added, as in "ClipsIcon" beside
        // "Clips". The returned label starts empty for the results window to fill.
        UiObject(window, name + "Icon", {0.5f, 0}, {-70, y}, {76, 76}).AddComponent<engine::Image>().sprite =
            _content.SpriteOr(icon, {0.4f, 0.4f});
        return AddLabel(UiObject(window, name, {0.5f, 0}, {30, y}, {300, 70}), "", 48, ink);
    }

    engine::Image& AddPanel(GameObject& obj, engine::Color color, float cornerRadius) {
        return UiKit::AddPanel(obj, color, cornerRadius);
    }

    engine::Button& AddButton(GameObject& obj, const std::string& text, engine::Color color) {
        return UiKit::AddButton(obj, text, color);
    }

    // Builds the main canvas with the start button, the empty office notice and the results
    // window, and stores each in the game manager, whose press methods the buttons call. It must
    // run before the donut counter and the guidance are built.
    void BuildInterface(GameManager& gameManager) {
        auto ui = _layout.Field("ui");
        GameObject& canvasObj = _scene.CreateObject("Canvas");
        _canvas = &canvasObj;
        canvasObj.AddComponent<engine::Canvas>().sortingOrder = 0;
        auto& root = canvasObj.AddComponent<engine::RectTransform>();
        root.anchor = {0, 0};
        root.pivot = {0, 0};
        root.size = {static_cast<float>(_scene.engine().screenWidth()),
                     static_cast<float>(_scene.engine().screenHeight())};

        auto start = ui.Field("startButton");
        GameObject& startObj = UiObject(canvasObj, "StartButton", {0, 0}, ReadVec2(start.Field("position")),
                                        ReadVec2(start.Field("size")));
        // The captured reference names the game manager component itself and not this function's
        // parameter, so it stays valid after the function returns, for as long as the component
        // lives.
        AddButton(startObj, "Start wave", {0.2f, 0.62f, 0.36f, 1}).onClick.Add([&gameManager] {
            gameManager.PressButtonStartWave();
        });
        gameManager._StartButton = &startObj;
        // Pulses while the field is ready and nothing stands in the wave's way.
        auto& attention = startObj.AddComponent<ButtonAttention>();
        // Starts switched off, so the button stays still until StartWaveAttention, which gets both
        // this pulse and the game manager, turns it on.
        attention.SetEnabled(false);
        auto& startAttention = startObj.AddComponent<StartWaveAttention>();
        startAttention._Attention = &attention;
        startAttention._GameManager = &gameManager;

        auto notice = ui.Field("notice");
        GameObject& noticeBackdrop = UiKit::ModalBackdrop(canvasObj, "Notice", 0.3f);
        GameObject& noticeObj = UiObject(noticeBackdrop, "Panel", {0, 0}, ReadVec2(notice.Field("position")),
                                         ReadVec2(notice.Field("size")));
        AddPanel(noticeObj, {0.98f, 0.95f, 0.86f, 0.97f}, 30);
        // Anchored at 0.4 of the panel's height, a little above the middle, which leaves room for
        // the button at the bottom.
        GameObject& noticeText = UiObject(noticeObj, "Text", {0.5f, 0.4f}, {0, 0}, {520, 150});
        gameManager._TextMessage = &AddLabel(noticeText, "", 46, {0.17f, 0.18f, 0.26f, 1});
        // Its centre is 10 above the panel's lower edge and it is 80 high, so it reaches 50 into
        // the panel and hangs 30 below it.
        GameObject& closeObj = UiObject(noticeObj, "Close", {0.5f, 1}, {0, -10}, {200, 80});
        AddButton(closeObj, "OK", {0.25f, 0.45f, 0.8f, 1}).onClick.Add([&gameManager] {
            gameManager.PressButtonCloseEmptyOfficeNotify();
        });
        gameManager._MessageNotify = &noticeBackdrop;

        auto results = ui.Field("results");
        GameObject& windowBackdrop = UiKit::ModalBackdrop(canvasObj, "CompleteWindow");
        // The component is on the backdrop itself, so the results' logic and their dimming are one
        // object. The pointer to it goes to the game manager once the labels below are filled in.
        auto& window = windowBackdrop.AddComponent<FinishWindow>();
        GameObject& windowObj = UiObject(windowBackdrop, "Panel", {0, 0}, ReadVec2(results.Field("position")),
                                         ReadVec2(results.Field("size")));
        window._Window = &Window::Attach(windowBackdrop, windowObj, &windowBackdrop);
        AddPanel(windowObj, {0.98f, 0.95f, 0.86f, 0.98f}, 36);
        engine::Color ink{0.17f, 0.18f, 0.26f, 1};
        AddLabel(UiObject(windowObj, "Title", {0.5f, 0}, {0, 70}, {560, 80}), "Office closed!", 58, ink);
        window._TextWavesCount = &AddLabel(UiObject(windowObj, "Waves", {0.5f, 0}, {0, 150}, {560, 64}), "", 46, ink);
        window._TextBest =
            &AddLabel(UiObject(windowObj, "Best", {0.5f, 0}, {0, 204}, {560, 48}), "", 36, {0.8f, 0.45f, 0.1f, 1});
        // The two reward rows are 78 apart and their icons 76 high, so 2 is left between them; a
        // third row would need the columns below moved down.
        window._TextPapperClips = &AddRewardRow(windowObj, "Clips", "icon_paper_clips", 278, ink);
        window._TextCoffeePoints = &AddRewardRow(windowObj, "Coffee", "icon_coffee_points", 356, ink);
        // What the battle did, in three columns.
        struct Column {
            const char* name;
            const char* caption;
            float x;
            // The address of the results window's field for this column. The loop writes the new
            // label through it, so a table row is all that ties a column to its field.
            engine::Label** value;
        };
        // Each column is 180 wide and they are centred 190 apart: -280 to -100, -90 to 90 and 100
        // to 280. Together they span 560, the same width as the title.
        const Column columns[] = {{"Kills", "Beaten", -190, &window._TextKills},
                                  {"Employees", "Sent", 0, &window._TextEmployees},
                                  {"Donuts", "Donuts", 190, &window._TextDonuts}};
        // Each pass makes a fixed caption at 424 and, 40 lower, an empty number label under the
        // column's plain name.
        for (const Column& c : columns) {
            AddLabel(UiObject(windowObj, std::string(c.name) + "Caption", {0.5f, 0}, {c.x, 424}, {180, 36}), c.caption,
                     28, {0.4f, 0.42f, 0.5f, 1});
            *c.value = &AddLabel(UiObject(windowObj, c.name, {0.5f, 0}, {c.x, 464}, {180, 48}), "", 40, ink);
        }
        GameObject& lobbyObj = UiObject(windowObj, "ToLobby", {0.5f, 1}, {0, -70}, {360, 100});
        AddButton(lobbyObj, "To the lobby", {0.25f, 0.45f, 0.8f, 1}).onClick.Add([&gameManager] {
            gameManager.PressButtonNextLevel();
        });
        gameManager._CompleteWindow = &window;
    }

    engine::Scene& _scene;
    const GameContent& _content;
    engine::JsonReader _layout;
    // None of these are owned: the objects belong to the scene, and the builder just remembers
    // them between steps. They start as null so that a step not yet run can be told from one that
    // has.
    CamerasDirector* _cameras = nullptr;
    GameObject* _canvas = nullptr;
    GameObject* _homeButton = nullptr;
    GameObject* _settingsButton = nullptr;
    engine::SpriteRenderer* _laneEdgeFlash = nullptr;
    SoundDirector* _soundDirector = nullptr;
    GearsFieldManager* _fieldManager = nullptr;
    GameObject* _bucket = nullptr;
    LevelManager* _levelManager = nullptr;
    DonutManager* _donuts = nullptr;
    PlayerManager* _player = nullptr;
    SpawnManager* _spawn = nullptr;
    GearsChoise* _offers = nullptr;
    VFXManager* _vfx = nullptr;
    SettingsManager* _settings = nullptr;
    GameManager* _gameManager = nullptr;
    BattleClock* _clock = nullptr;
    BattleStats* _stats = nullptr;
};

}  // namespace

// Goes through the same list a background load would use, so both ways create the objects in the
// same order. The scene is complete when this returns.
void BattleScene::Build(engine::Scene& scene, const GameContent& content) {
    for (auto& step : Steps(scene, content)) step();
}

// Makes no scene objects itself; they appear as the returned steps are run. Each step must run
// once and in list order: a second run would create its objects again, and an early one would find
// members still null.
std::vector<engine::SceneLoader::Step> BattleScene::Steps(engine::Scene& scene, const GameContent& content) {
    // One builder is shared by all the steps, because its members carry the objects from each step
    // to the next.
    auto builder = std::make_shared<Builder>(scene, content);
    std::vector<engine::SceneLoader::Step> steps;
    // Each step keeps the builder alive; it goes with the last of them.
    for (auto& step : builder->Steps()) steps.push_back([builder, step] { step(); });
    return steps;
}

}  // namespace game
