#pragma once
// A gear field with everything around it but no art: a game manager, the donuts, the offer bar with three
// offer places, field places, the bucket and a spawn manager whose employees are plain counted items. The
// gears are the real kinds, made from templates with the real parts; the pointer is scripted in screen
// pixels through the main camera, as a player's would be.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Label.h"
#include "game/economy/DonutManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/gears/GearPlaceBucket.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearPlaceField.h"
#include "game/gears/GearTemplates.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/MainGearMechanism.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/gears/SlaveGearTrans.h"
#include "game/level/GameManager.h"
#include "game/scene/GameItemBase.h"
#include "game/scene/GearSpawnSO.h"
#include "game/scene/GearTransmitterSO.h"
#include "game/scene/LevelWaveSO.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/SpawnManager.h"
#include "support/ScriptedInput.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

namespace gears_testing {

// What a spawn gear releases here: an item that only counts itself.
class ReleasedItem : public game::GameItemBase {};

// The real spawn kind, with a way to start from any level.
class LevelledSpawn : public game::SlaveGearSpawn {
public:
    void SetLevel(int level) {
        _level = level;
        UpdateUI();
    }
};

class LevelledTrans : public game::SlaveGearTrans {
public:
    void SetLevel(int level) {
        _level = level;
        UpdateUI();
    }
};

inline game::GearLook BareLook(bool withIcon) {
    game::GearLook look;
    look.parts.push_back({"rotor", nullptr, {0.7f, 0.7f}, engine::Color::White(), 0, false});
    look.parts.push_back({"grade", nullptr, {0.7f, 0.7f}, engine::Color::White(), 1, true});
    if (withIcon) look.parts.push_back({"icon", nullptr, {0.3f, 0.3f}, engine::Color::White(), 2, false});
    if (withIcon) look.labels.push_back({"energy", {0, 0.36f}, 0.17f, engine::Color::White()});
    look.labels.push_back({"level", {0.2f, -0.2f}, 0.16f, engine::Color::White()});
    return look;
}

class GearEconomy : public ::testing::Test {
protected:
    static constexpr float kFieldSpacing = 0.7f;  // as on the battle field: neighbours mesh
    static constexpr const char* kPrefsKey = "abcdefghijklmnop";

    GearEconomy() : e(Options()) {}

    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.fixedFrameTime = 1.0f / 60.0f;
        return o;
    }

    // Field places the test wants, in creation order (which is also the order circle queries return).
    virtual std::vector<engine::Vec2> FieldPlaces() const {
        return {{-1.4f, 0}, {-0.7f, 0}, {0, 0}, {0.7f, 0}, {1.4f, 0}, {2.1f, 0}};
    }

    void SetUp() override {
        prefs = std::make_unique<engine::Preferences>(dataDir / "prefs.json");
        game::EncryptedPrefs::Configure(prefs.get(), kPrefsKey);
        MakeDefinitions();
        SetUpSquad();
        scene = &testing_support::LoadScene(e, [this](engine::Scene& s) { Build(s); });
        donuts->Init();
        field->Init(0);
        offers->Init();
        e.Step();
    }

    void TearDown() override { game::EncryptedPrefs::Unconfigure(); }

    // Runs before the scene is built and the offer bar reads the squad: tests of the squad write it here.
    virtual void SetUpSquad() {}

    void MakeDefinitions() {
        releasedTemplate = std::make_shared<engine::ObjectTemplate>(
            "Released", [](engine::GameObject& root) { root.AddComponent<ReleasedItem>(); });
        for (auto [name, cost] : {std::pair{"Clerk", 12}, std::pair{"Intern", 10}, std::pair{"Manager", 18}}) {
            auto unit = std::make_unique<game::PlayerUnitSO>();
            unit->Id = unit->ItemName = name;
            unit->Cost = cost;
            unit->ItemPrefab = releasedTemplate;
            units.push_back(std::move(unit));
        }
        transmitterSO.Id = "transmitter";
        transmitterSO.Cost = 10;
        squadGear.SpawnLobbySelectedUnit = true;
        clerkGear.Unit = &Unit("Clerk");
        spawnTemplate = std::make_shared<engine::ObjectTemplate>("Spawn Gear", [](engine::GameObject& root) {
            game::AddGearParts(root, root.AddComponent<LevelledSpawn>(), BareLook(true));
        });
        transTemplate = std::make_shared<engine::ObjectTemplate>("Transmitter Gear", [this](engine::GameObject& root) {
            auto& gear = root.AddComponent<LevelledTrans>();
            gear.ItemSO = &transmitterSO;
            game::AddGearParts(root, gear, BareLook(false));
        });
    }

    void Build(engine::Scene& s) {
        engine::GameObject& cam = s.CreateObject("Main Camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
        engine::DiContainer& c = s.container();
        gameManager = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
        c.BindInstance(*gameManager);
        donuts = &s.CreateObject("DonutManager").AddComponent<game::DonutManager>();
        c.BindInstance(*donuts);
        spawnManager = &s.CreateObject("SpawnManager").AddComponent<game::SpawnManager>();
        c.BindInstance(*spawnManager);

        engine::GameObject& fieldObj = s.CreateObject("GearsField");
        field = &fieldObj.AddComponent<game::GearsFieldManager>();
        c.BindInstance(*field);
        // The main gear stands far off, so its teeth tick nothing unless a test means them to.
        AddPlace<game::GearPlaceField>(fieldObj, {-6, 4});
        engine::GameObject& mainObj = s.CreateObject("MainGear");
        field->_MainGear = &game::BuildMainGearMechanism(mainObj, {});
        field->_TextCoeficient = &fieldObj.CreateChild("Coeficient").AddComponent<engine::WorldText>();
        for (engine::Vec2 p : FieldPlaces()) fieldPlaces.push_back(&AddPlace<game::GearPlaceField>(fieldObj, p));

        engine::GameObject& bar = s.CreateObject("GearsChoise");
        offers = &bar.AddComponent<game::GearsChoise>();
        c.BindInstance(*offers);
        game::GearPlaceChoise** slots[] = {&offers->_Place_1, &offers->_Place_2, &offers->_Place_3};
        for (int i = 0; i < 3; ++i) {
            auto& place = AddPlace<game::GearPlaceChoise>(bar, {-1.4f + 1.4f * static_cast<float>(i), -2});
            place._TextCost = &place.gameObject().CreateChild("Price").AddComponent<engine::Label>();
            *slots[i] = &place;
            offerPlaces.push_back(&place);
        }
        offers->_SpawnGearPrefab = spawnTemplate.get();
        offers->_TransGearPrefab = transTemplate.get();
        for (auto& unit : units) offers->_AllUnits.push_back(unit.get());

        bucketObj = &s.CreateObject("Bucket");
        bucket = &AddPlaceOn<game::GearPlaceBucket>(*bucketObj, kBucketAt);
        bucket->_TextCost = &bucketObj->CreateChild("Refund").AddComponent<engine::WorldText>();
    }

    template <class Place>
    Place& AddPlace(engine::GameObject& parent, engine::Vec2 at) {
        return AddPlaceOn<Place>(parent.CreateChild("Place"), at);
    }
    template <class Place>
    Place& AddPlaceOn(engine::GameObject& obj, engine::Vec2 at) {
        obj.transform().SetPosition({at.x, at.y, 0});
        obj.AddComponent<engine::CircleCollider2D>().radius = 0.36f;
        return obj.AddComponent<Place>();
    }

    const game::PlayerUnitSO& Unit(const std::string& name) const {
        for (auto& unit : units)
            if (unit->ItemName == name) return *unit;
        throw std::logic_error("no such test unit");
    }

    // ---- Making gears

    // A squad offer for the given employee.
    LevelledSpawn& OfferSpawn(int slot, const std::string& unit = "Clerk") {
        offers->SpawnGear(&squadGear, offerPlaces[static_cast<std::size_t>(slot)], &Unit(unit));
        return OfferedOn<LevelledSpawn>(slot, unit);
    }

    template <class Kind>
    Kind& OfferedOn(int slot, const std::string& what = "") {
        auto* gear = dynamic_cast<Kind*>(offerPlaces[static_cast<std::size_t>(slot)]->PlacedGear());
        if (!gear) throw std::logic_error("nothing of that kind was offered: " + what);
        return *gear;
    }

    LevelledSpawn& SpawnFor(const std::string& unit, int slot = 0) {
        game::GearSpawnSO def;
        def.Unit = &Unit(unit);
        offers->SpawnGear(&def, offerPlaces[static_cast<std::size_t>(slot)], nullptr);
        return OfferedOn<LevelledSpawn>(slot, unit);
    }

    LevelledTrans& OfferTrans(int slot) {
        offers->SpawnGear(&transmitterSO, offerPlaces[static_cast<std::size_t>(slot)], nullptr);
        return OfferedOn<LevelledTrans>(slot, "transmitter");
    }

    // Buys whatever stands on an offer slot by dragging it onto a field place, paying for it first.
    template <class Kind>
    Kind& BuyOnto(Kind& gear, int fieldPlace) {
        donuts->AddDonuts(gear.GetCost(), false, {});
        Drag(gear, Pos(*fieldPlaces[static_cast<std::size_t>(fieldPlace)]));
        Settle();
        return gear;
    }

    LevelledSpawn& FieldSpawn(int fieldPlace, const std::string& unit = "Clerk", int level = 1) {
        LevelledSpawn& gear = BuyOnto(SpawnFor(unit), fieldPlace);
        if (level != 1) gear.SetLevel(level);
        return gear;
    }

    // The drop itself, at an exact point: for ties that a pointer's rounding could break.
    void DropAt(game::SlaveGear& gear, engine::Vec2 at) {
        engine::Vec3 p = gear.transform().position();
        gear.transform().SetPosition({at.x, at.y, p.z});
        static_cast<engine::Component&>(gear).OnPointerUp();
    }

    LevelledTrans& FieldTrans(int fieldPlace, int level = 1) {
        LevelledTrans& gear = BuyOnto(OfferTrans(0), fieldPlace);
        if (level != 1) gear.SetLevel(level);
        return gear;
    }

    void SetDonuts(int amount) {
        donuts->SpendSoftMoney(donuts->SoftMoney());
        donuts->AddDonuts(amount, false, {});
    }

    // ---- The pointer

    static engine::Vec2 Pos(const engine::Component& c) {
        engine::Vec3 p = c.transform().position();
        return {p.x, p.y};
    }
    engine::Vec2 Screen(engine::Vec2 world) const { return e.mainCamera()->WorldToScreen({world.x, world.y, 0}); }

    // Presses on the gear's centre, drags it to a world point and lets go there.
    void Drag(const game::SlaveGear& gear, engine::Vec2 to) {
        input.script().Drag(Screen(Pos(gear)), Screen(to), kDragFrames);
        e.RunFrames(kDragFrames + 2);
    }
    // Presses on the gear's centre and holds it over a world point, without letting go.
    void HoldOver(const game::SlaveGear& gear, engine::Vec2 at) {
        input.script().Press(Screen(Pos(gear))).MoveTo(Screen(at), 1);
        e.RunFrames(3);
    }
    // Moves the held gear to a world point and lets go there.
    void Release(engine::Vec2 at) {
        input.script().MoveTo(Screen(at), 0).Release(Screen(at), 1);
        e.RunFrames(3);
    }

    void RunSeconds(float seconds) { e.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    void Settle() { RunSeconds(0.3f); }

    bool Shown(const engine::Component* label) const { return label && label->gameObject().activeInHierarchy(); }
    int Released() const { return static_cast<int>(scene->FindObjectsOfType<ReleasedItem>(true).size()); }

    static constexpr int kDragFrames = 6;
    static constexpr engine::Vec2 kBucketAt{2.4f, -3.2f};

    testing_support::TempDir dataDir{"cogwork-gears"};
    std::unique_ptr<engine::Preferences> prefs;
    engine::Engine e;
    testing_support::ScriptedInput input{e};
    engine::Scene* scene = nullptr;

    std::vector<std::unique_ptr<game::PlayerUnitSO>> units;
    game::GearTransmitterSO transmitterSO;
    game::GearSpawnSO squadGear;
    game::GearSpawnSO clerkGear;
    engine::TemplatePtr releasedTemplate, spawnTemplate, transTemplate;

    game::GameManager* gameManager = nullptr;
    game::DonutManager* donuts = nullptr;
    game::SpawnManager* spawnManager = nullptr;
    game::GearsFieldManager* field = nullptr;
    game::GearsChoise* offers = nullptr;
    game::GearPlaceBucket* bucket = nullptr;
    engine::GameObject* bucketObj = nullptr;
    std::vector<game::GearPlaceField*> fieldPlaces;
    std::vector<game::GearPlaceChoise*> offerPlaces;
};

}  // namespace gears_testing
