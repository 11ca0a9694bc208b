/*
 * Builds the lobby in code: services, bars, three screens and the loading cover, with many
 * positions and sizes read from the lobby layout. The steps of Builder run in a fixed order and
 * share its fields: BuildServices sets the manager, the sounds and the parent of the screens, and
 * later steps wire labels and buttons to them. Components receive plain pointers to other objects
 * of the same scene, and press handlers capture components rather than the Builder, which is gone
 * once the steps are dropped. LobbyScene runs the steps at once or hands them out one by one.
 */
#include "game/lobby/LobbyScene.h"

#include <memory>

#include "engine/content/JsonReader.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayout.h"
#include "game/app/GameContent.h"
#include "game/app/RateUS.h"
#include "game/audio/SettingsManager.h"
#include "game/audio/SoundDirector.h"
#include "game/economy/BestWaves.h"
#include "game/economy/MoneyManager.h"
#include "game/lobby/EmployerPlace.h"
#include "game/lobby/FloorPlace.h"
#include "game/lobby/FloorSelector.h"
#include "game/lobby/LobbyButton.h"
#include "game/lobby/LobbyInstaller.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyScreenEmployers.h"
#include "game/lobby/LobbyScreenFloors.h"
#include "game/lobby/LobbyScreenPlay.h"
#include "game/lobby/SquadPickBanner.h"
#include "game/lobby/UnitLobby.h"
#include "game/lobby/UnitPlace.h"
#include "game/lobby/UnitReplaceButton.h"
#include "game/scene/FloorSO.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "game/scene/UiKit.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Only the name under which the reader knows the layout; the JSON itself comes from GameContent.
constexpr const char* kFile = "scenes/lobby.json";
constexpr float kScreenWidth = 720;
constexpr float kCardTextLeft = 200;  // right of the card's picture
constexpr float kMinTabWidth = 80;

constexpr Color kInk = UiKit::kInk;
constexpr Color kPaper = UiKit::kPaper;
constexpr Color kBlue = UiKit::kBlue;
constexpr Color kGreen = UiKit::kGreen;
const Color kBar{0.12f, 0.15f, 0.22f, 1};
const Color kOrange{0.86f, 0.52f, 0.2f, 1};
const Color kLight{1, 0.97f, 0.9f, 1};
const Color kSignInk{0.95f, 0.76f, 0.19f, 1};

// Reads a pair such as [360, 900] as x and y. The length is checked before the two items are
// indexed.
Vec2 ReadVec2(const engine::JsonReader& r) {
    auto items = r.Array();
    if (items.size() != 2) r.Fail("expected two numbers");
    return {items[0].AsFloat(), items[1].AsFloat()};
}

// Scene and content are held by reference, so both must stay alive until the last step has run.
class Builder {
public:
    Builder(engine::Scene& scene, const GameContent& content)
        : _scene(scene), _content(content), _layout(content.lobbyLayout(), content.FileName(kFile)) {}

    // In the order of the objects they make: the currency store first, then the lobby manager, so they
    // wake first; the screens in the order the lobby sets them up.
    std::vector<engine::SceneLoader::Step> Steps() {
        // These lambdas capture this without owning it. Whoever keeps the list must also keep the
        // Builder, as LobbyScene::Steps does.
        return {[this] { BuildServices(); },     [this] { BuildBars(); },
                [this] { BuildPlayScreen(); },   [this] { BuildEmployersScreen(); },
                [this] { BuildFloorsScreen(); }, [this] { BuildLoadingAndWiring(); }};
    }

private:
    // The shared interface pieces, and the two the lobby adds: icons and sprites from the art.
    GameObject& ScreenCanvas(const std::string& name, int order) { return UiKit::ScreenCanvas(_scene, name, order); }
    // The anchor is a point of the parent, {0, 0} its top left and {1, 1} its bottom right. The
    // position is the offset from there to the object's centre, y downwards, unless the caller
    // changes the pivot. A button 88 wide at anchor x 1 and offset -50 ends 6 short of the right
    // edge.
    static GameObject& UiObject(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        return UiKit::Object(parent, name, anchor, pos, size);
    }
    static engine::Label& AddLabel(GameObject& obj, const std::string& text, float size, Color color) {
        return UiKit::AddLabel(obj, text, size, color);
    }
    static engine::Image& AddPanel(GameObject& obj, Color color, float cornerRadius) {
        return UiKit::AddPanel(obj, color, cornerRadius);
    }
    static engine::Button& AddButton(GameObject& obj, const std::string& text, Color color, float fontSize) {
        return UiKit::AddButton(obj, text, color, fontSize);
    }
    engine::Image& AddIcon(GameObject& obj, const std::string& sprite) {
        auto& image = obj.AddComponent<engine::Image>();
        image.sprite = _content.SpriteOr(sprite, {0.4f, 0.4f});
        return image;
    }
    // World sprites are ordered by layer and then by order within it, so both are set here
    // together.
    engine::SpriteRenderer& AddSprite(GameObject& obj, const std::string& sprite, Vec2 size, const char* layer,
                                      int order) {
        auto& sr = obj.AddComponent<engine::SpriteRenderer>();
        sr.sprite = _content.SpriteOr(sprite, size);
        sr.sortingLayer = engine::SortingLayers::NameToID(layer);
        sr.sortingOrder = order;
        return sr;
    }

    // The lower edge of the top bar, measured from the top of the screen; the screens' titles and
    // lists are placed from it.
    float Top() const { return static_cast<float>(_layout.Field("topBar").Int("height")); }
    // The upper edge of the tab bar. On a screen 1280 high with a bar of 160 it is 1120.
    float Bottom() const {
        return static_cast<float>(_scene.engine().screenHeight() - _layout.Field("tabBar").Int("height"));
    }

    // Has to be the first step: it fills _manager, _sounds and _screens, which the later steps use
    // without a null check.
    void BuildServices() {
        _scene.CreateObject("MoneyManager").AddComponent<MoneyManager>();
        // LobbyManager::Awake collects the tabs, cards and squad places that later steps make, so
        // it finds them only if it runs after those steps.
        _manager = &_scene.CreateObject("LobbyManager").AddComponent<LobbyManager>();
        GameObject& cam = _scene.CreateObject("Main Camera");
        // The camera stands at z -10, the squad at 0 and the room at 1, which puts the room
        // farthest from the camera.
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = _layout.Field("camera").Float("orthographicSize", 5);
        auto backdrop = _layout.Field("backdrop");
        GameObject& room = _scene.CreateObject("Backdrop");
        room.transform().SetPosition({0, 0, 1});
        AddSprite(room, backdrop.String("sprite"), ReadVec2(backdrop.Field("size")), "Background", 0);
        GameObject& sounds = _scene.CreateObject("Sounds");
        // Kept for the last step, which hands it to the installer.
        _sounds = &SoundDirector::BuildFromDefinitions(sounds, _content.sounds());
        // Kept only when the lobby is the run's first scene (tests); otherwise the start-up's instance is
        // there already and this one removes itself.
        SettingsWindowBuilder::Build(_scene, _content);
        _screens = &ScreenCanvas("Screens", 0);
    }

    // The balances and the settings button on top, the tabs at the bottom: above the screens, so a list
    // scrolled under them is covered.
    void BuildBars() {
        GameObject& bars = ScreenCanvas("Bars", 10);
        float top = Top();
        // Anchored to the top edge, so the centre lies half a bar lower; the tab bar mirrors this
        // with -height / 2 from the bottom edge.
        GameObject& topBar = UiObject(bars, "TopBar", {0.5f, 0}, {0, top / 2}, {kScreenWidth, top});
        AddPanel(topBar, kBar, 0);
        // The manager gets the labels themselves and writes each new balance into them; the "0"
        // they are made with stands only until its first UpdateUI.
        _manager->_TextPapperClips = &AddBalance(topBar, "PapperClips", "icon_paper_clips", 0);
        _manager->_TextCoffeePoints = &AddBalance(topBar, "CoffeePoints", "icon_coffee_points", 1);
        _manager->_TextGoldenBriefcase = &AddBalance(topBar, "GoldenBriefcase", "icon_golden_briefcase", 2);
        GameObject& settings = UiObject(topBar, "Settings", {1, 0.5f}, {-50, 0}, {88, 88});
        AddPanel(settings, kBlue, 22);
        AddIcon(UiObject(settings, "Icon", {0.5f, 0.5f}, {0, 0}, {60, 60}), "icon_settings");
        // A local copy for the lambda to capture. Capturing this instead would tie the button to
        // the Builder, which does not live as long as the scene.
        LobbyManager* manager = _manager;
        UiKit::MakePressable(settings).onClick.Add([manager] { manager->PressButtonSettings(); });

        float height = static_cast<float>(_layout.Field("tabBar").Int("height"));
        GameObject& tabBar = UiObject(bars, "TabBar", {0.5f, 1}, {0, -height / 2}, {kScreenWidth, height});
        AddPanel(tabBar, kBar, 0);
        auto tabs = _layout.ArrayField("tabs");
        // Each tab is a button at least kMinTabWidth wide; a bar of thousands once took most of a minute.
        constexpr auto kMaxTabs = static_cast<std::size_t>(kScreenWidth / kMinTabWidth);
        // 720 / 80 allows 9 tabs. An empty list has to be refused too, because the width below is
        // divided by the count.
        if (tabs.empty() || tabs.size() > kMaxTabs)
            _layout.Field("tabs").Fail("expected 1 to " + std::to_string(kMaxTabs) + " tabs, got " +
                                       std::to_string(tabs.size()));
        float width = kScreenWidth / static_cast<float>(tabs.size());
        for (std::size_t i = 0; i < tabs.size(); ++i) BuildTab(tabBar, tabs[i], width, static_cast<float>(i));
    }

    // Each balance takes a column 205 wide from x 10. For index 0 the icon spans 12 to 72 and the
    // label 80 to 210; for index 2 the label ends at 620, just short of the settings button at
    // 626.
    engine::Label& AddBalance(GameObject& bar, const std::string& name, const std::string& icon, int index) {
        float start = 10 + 205.0f * static_cast<float>(index);
        AddIcon(UiObject(bar, name + "Icon", {0, 0.5f}, {start + 32, 0}, {60, 60}), icon);
        auto& label = AddLabel(UiObject(bar, name, {0, 0.5f}, {start + 135, 0}, {130, 56}), "0", 38, kLight);
        label.align = engine::TextAlign::Left;
        return label;
    }

    void BuildTab(GameObject& bar, const engine::JsonReader& tab, float width, float index) {
        std::string name = tab.String("name");
        // With four tabs the width is 180, so tab 0 is centred at 90 and tab 1 at 270. Taking 8
        // off the width leaves that gap between neighbours.
        GameObject& obj = UiObject(bar, "Tab " + name, {0, 0.5f}, {width * (index + 0.5f), 0}, {width - 8, 140});
        AddPanel(obj, {0.2f, 0.24f, 0.34f, 1}, 24);
        auto& button = obj.AddComponent<LobbyButton>();
        // The name also ends the key under which the tab's unlocked state is kept, so a renamed
        // tab in the layout gets a different key.
        button._ButtonName = name;
        // A tab marked unlocked in the layout is open whatever the save holds, since IsUnlocked
        // accepts either flag. Without the entry it depends on the save.
        button._Unlocked = tab.Bool("unlocked", false);
        // Icon and caption hang under Vis, while the lock and the notification mark are its
        // siblings, so switching Vis leaves those two alone.
        GameObject& vis = UiObject(obj, "Vis", {0.5f, 0.5f}, {0, 0}, {width - 8, 140});
        button._Vis = &vis;
        GameObject& icon = UiObject(vis, "Icon", {0.5f, 0.5f}, {0, -14}, {92, 92});
        button._ImageIcon = &AddIcon(icon, tab.String("icon"));
        AddLabel(UiObject(vis, "Caption", {0.5f, 1}, {0, -22}, {width - 20, 40}), tab.String("caption"), 32, kLight);
        GameObject& lock = UiObject(obj, "Lock", {0.5f, 0.5f}, {0, 0}, {80, 80});
        AddIcon(lock, "icon_lock");
        GameObject& notify = UiObject(obj, "Notify", {1, 0}, {-30, 26}, {36, 36});
        button._ImageNotify = &AddPanel(notify, {0.9f, 0.2f, 0.2f, 1}, 18);
        // The capture refers to the component itself, not to the local name, so it holds after
        // this method returns for as long as the component exists.
        UiKit::MakePressable(obj).onClick.Add([&button] { button.PressButton(); });
        button._Lock = &lock;
    }

    // The content goes into a child of the screen's object. Switching that child off hides the
    // screen but leaves the object that carries the component active.
    GameObject& ScreenObject(const std::string& name, LobbyScreen& screen) {
        GameObject& vis = UiObject(screen.gameObject(), "Vis", {0, 0}, {0, 0}, {kScreenWidth, 1280});
        // With the pivot at the top left and no offset, a child anchored at {0, 0} can be placed
        // in plain screen coordinates.
        vis.GetComponent<engine::RectTransform>()->pivot = {0, 0};
        // The same strings travel through OnChangeScreenEvent: "Employers" from the manager and
        // "Floors" from the floor selector. A screen renamed here needs those senders changed too.
        screen._ScreenName = name;
        screen._Vis = &vis;
        return vis;
    }

    template <class T>
    T& AddScreen(const std::string& name) {
        // The screens all fill the same area under _screens and lie over one another, so they are
        // told apart only by which one is shown.
        GameObject& obj = UiObject(*_screens, name, {0, 0}, {0, 0}, {kScreenWidth, 1280});
        obj.GetComponent<engine::RectTransform>()->pivot = {0, 0};
        return obj.AddComponent<T>();
    }

    // 0 gives "No record yet", 1 gives "Best: 1 wave" and 12 gives "Best: 12 waves".
    static std::string BestWavesText(int best) {
        return best > 0 ? "Best: " + std::to_string(best) + (best == 1 ? " wave" : " waves") : "No record yet";
    }

    void BuildPlayScreen() {
        auto& screen = AddScreen<LobbyScreenPlay>("Play");
        GameObject& vis = ScreenObject("Play", screen);
        auto play = _layout.Field("play");
        BuildFloorSelector(vis, ReadVec2(play.Field("floorSelector")));
        LobbyManager* manager = _manager;
        GameObject& change = UiObject(vis, "ChangeEmployer", {0, 0}, ReadVec2(play.Field("changeEmployer")), {420, 84});
        AddButton(change, "Hire & upgrade", kBlue, 38).onClick.Add([manager] { manager->PressButtonChangeEmployer(); });
        auto start = play.Field("start");
        GameObject& startObj =
            UiObject(vis, "Start", {0, 0}, ReadVec2(start.Field("position")), ReadVec2(start.Field("size")));
        AddButton(startObj, "Start", kGreen, 56).onClick.Add([manager] { manager->PressButtonStartLevel(); });
        BuildRateUs(vis, ReadVec2(play.Field("rateUs")));
        // The record to beat, just above the start button; read when the lobby is built, after each battle.
        Vec2 startAt = ReadVec2(start.Field("position"));
        Vec2 startSize = ReadVec2(start.Field("size"));
        // The panel's lower edge stays 6 above the button whatever the button's size. A button at
        // y 1000 and 120 high begins at 940; the panel's centre is 1000 - 60 - 28 = 912 and its
        // lower edge 934.
        GameObject& best = UiObject(vis, "BestWaves", {0, 0}, {startAt.x, startAt.y - startSize.y / 2 - 28}, {340, 44});
        // Only something to read, so it is kept from catching taps.
        AddPanel(best, kPaper, 24).raycastTarget = false;
        AddLabel(best, BestWavesText(BestWaves::Get()), 32, kInk);
        // The company's name on the sign of the backdrop's wall, behind the squad.
        AddLabel(UiObject(vis, "Sign", {0, 0}, {360, 555}, {280, 60}), "Cogwork Office", 30, kSignInk);
        BuildSquad(vis);
    }

    // A round star beside Start: asks the review service for its rating panel.
    void BuildRateUs(GameObject& parent, Vec2 at) {
        GameObject& obj = UiObject(parent, "RateUs", {0, 0}, at, {100, 100});
        // A radius of half the side turns the 100 by 100 panel into a disc.
        AddPanel(obj, kOrange, 50);
        GameObject& star = UiObject(obj, "Icon", {0.5f, 0.5f}, {0, -2}, {64, 64});
        auto& icon = star.AddComponent<engine::Image>();
        icon.sprite = _content.SpriteOr("icon_star", {0.4f, 0.4f});
        // The star lies over the button and must not take the taps meant for it.
        icon.raycastTarget = false;
        auto& rate = obj.AddComponent<RateUS>();
        UiKit::MakePressable(obj).onClick.Add([&rate] { rate.PressRateUS(); });
        // Above the star, kept inside the screen.
        GameObject& thanks = UiObject(parent, "RateThanks", {0, 0}, {at.x - 120, at.y - 96}, {300, 64});
        // The note is centred 120 to the left of the button, so it reaches from at.x - 270 to at.x
        // + 30. Its lower edge is 14 above the button's top.
        AddPanel(thanks, kPaper, 24).raycastTarget = false;
        AddLabel(thanks, "Thanks for rating!", 30, kInk);
        rate._Thanks = &thanks;
    }

    void BuildFloorSelector(GameObject& parent, Vec2 at) {
        GameObject& obj = UiObject(parent, "FloorSelector", {0, 0}, at, {460, 96});
        AddPanel(obj, kPaper, 28);
        auto& selector = obj.AddComponent<FloorSelector>();
        // The selector reads floor N from entry N - 1, so the definitions have to come in building
        // order.
        for (const FloorSO* floor : _content.defs().Floors()) selector._FloorNames.push_back(floor->FloorName);
        selector._TextFloor = &AddLabel(UiObject(obj, "Floor", {0.5f, 0.5f}, {0, -16}, {280, 50}), "FLOOR 1", 40, kInk);
        selector._TextFloorName =
            &AddLabel(UiObject(obj, "FloorName", {0.5f, 0.5f}, {0, 26}, {280, 34}), "", 26, kInk);
        // The whole panel opens the "Floors" screen; the two arrows are buttons of their own on
        // top of it.
        UiKit::MakePressable(obj).onClick.Add([&selector] { selector.PressButtonOpenFloorScreen(); });
        // One parent for both arrows lets FloorSelector::Init hide them together when a single
        // floor is reached. It is as large as the panel, so the arrows' anchors are the panel's
        // edges: the left one spans 4 to 88, and the floor label begins at 90.
        GameObject& arrows = UiObject(obj, "Arrows", {0.5f, 0.5f}, {0, 0}, {460, 96});
        AddButton(UiObject(arrows, "Down", {0, 0.5f}, {46, 0}, {84, 88}), "<", kOrange, 48).onClick.Add([&selector] {
            selector.PressButtonFloorDown();
        });
        AddButton(UiObject(arrows, "Up", {1, 0.5f}, {-46, 0}, {84, 88}), ">", kOrange, 48).onClick.Add([&selector] {
            selector.PressButtonFloorUp();
        });
        selector._Vis = &arrows;
    }

    // The slots stand in the room (world sprites, so figures sort by height); their replace buttons are
    // on the "Play" screen.
    void BuildSquad(GameObject& vis) {
        auto squad = _layout.Field("squad");
        float scale = squad.Float("figureScale", 3);
        GameObject& root = _scene.CreateObject("Squad");
        for (const auto& slotLayout : squad.ArrayField("slots")) {
            // LobbyManager compares this id with the number of bought employees: id 1 opens with
            // the first, id 2 with the second. The ids should therefore run from 1 without gaps,
            // or a hire would open no place.
            int id = slotLayout.Int("id");
            Vec2 p = ReadVec2(slotLayout.Field("position"));
            GameObject& slotObj = root.CreateChild("UnitPlace " + std::to_string(id));
            slotObj.transform().SetPosition({p.x, p.y, 0});
            auto& slot = slotObj.AddComponent<UnitPlace>();
            slot._PlaceID = id;
            GameObject& shadow = slotObj.CreateChild("Shadow");
            // Set below the middle of the slot, at the figure's feet, and slightly farther from
            // the camera than the figures.
            shadow.transform().SetLocalPosition({0, -1.15f, 0.1f});
            shadow.transform().SetLocalScale({scale, scale, 1});
            // The order of -1000 keeps the shadow under the figures, which share its layer at
            // order 0.
            AddSprite(shadow, "unit_shadow", {0.5f, 0.125f}, "Default", -1000).color = {0, 0, 0, 0.35f};
            // Each slot gets a figure of each employee, so the objects multiply: 3 slots and 8
            // employees make 24 figures.
            for (const PlayerUnitSO* unit : _content.defs().Employees()) BuildFigure(slotObj, *unit, squad, scale);
            BuildReplaceButton(vis, slot, ReadVec2(slotLayout.Field("replaceButton")));
        }
    }

    void BuildFigure(GameObject& slot, const PlayerUnitSO& unit, const engine::JsonReader& squad, float scale) {
        GameObject& figure = slot.CreateChild("Figure " + unit.Id);
        figure.transform().SetLocalScale({scale, scale, 1});
        auto& lobbyUnit = figure.AddComponent<UnitLobby>();
        // Points at the definition instead of copying it, as the employee and floor cards do, so
        // the definitions must outlive the scene.
        lobbyUnit.UnitSO = &unit;
        auto art = squad.Field("figureArt");
        // The layout can name a special picture for an employee. Without an entry, an id of
        // "clerk" leads to the sprite "unit_clerk".
        std::string sprite = art.Has(unit.Id) ? art.String(unit.Id) : "unit_" + unit.Id;
        AddSprite(figure, sprite, {0.6f, 0.8f}, "Default", 0);
    }

    void BuildReplaceButton(GameObject& vis, UnitPlace& slot, Vec2 at) {
        GameObject& obj = UiObject(vis, "Replace " + std::to_string(slot._PlaceID), {0, 0}, at, {200, 88});
        auto& replace = obj.AddComponent<UnitReplaceButton>();
        // The button shares its slot's id, so LobbyManager opens both at the same count.
        replace._PlaceID = slot._PlaceID;
        // The press goes to the slot in the room, not to the button's own component: the slot is
        // what gets a different unit.
        AddButton(obj, "Replace", kOrange, 34).onClick.Add([&slot] { slot.PressButtonChangeUnit(); });
        // Where a slot not yet open stands: an outline with how it opens, a press away from the staff.
        GameObject& empty = UiObject(vis, "Empty " + std::to_string(slot._PlaceID), {0, 0}, {at.x, at.y - 150},
                                     {200, 300});
        AddPanel(empty, {1, 1, 1, 0.35f}, 30);
        AddLabel(UiObject(empty, "Caption", {0.5f, 0.5f}, {0, -40}, {180, 150}),
                 "Empty place: hire one more employee", 28, kInk)
            .bold = false;
        LobbyManager* manager = _manager;
        AddButton(UiObject(empty, "Hire", {0.5f, 1}, {0, -60}, {180, 88}), "Hire", kGreen, 34)
            .onClick.Add([manager] { manager->PressButtonChangeEmployer(); });
        // Starts hidden. UnitReplaceButton gets the object through _EmptyPlace, and the manager's
        // call to its Init tells it whether the place is open.
        empty.SetActive(false);
        replace._EmptyPlace = &empty;
    }

    GameObject& ScreenBackground(GameObject& vis, const std::string& title) {
        // The background fills exactly the space between the bars. With a top of 100 and a bottom
        // of 1100 it is 1000 high and centred at 600.
        float top = Top(), bottom = Bottom();
        GameObject& back =
            UiObject(vis, "Background", {0.5f, 0}, {0, (top + bottom) / 2}, {kScreenWidth, bottom - top});
        AddPanel(back, {0.87f, 0.9f, 0.94f, 1}, 0);
        // The title spans top + 15 to top + 75, which keeps it clear of the lists that start at
        // top + 90.
        AddLabel(UiObject(vis, "Title", {0.5f, 0}, {0, top + 45}, {600, 60}), title, 48, kInk);
        return back;
    }

    void BuildEmployersScreen() {
        auto& screen = AddScreen<LobbyScreenEmployers>("Employers");
        GameObject& vis = ScreenObject("Employers", screen);
        ScreenBackground(vis, "Employees");
        // The 90 leaves room for the title, so the list scrolls below it.
        float top = Top() + 90, bottom = Bottom();
        GameObject& viewport = UiObject(vis, "Viewport", {0.5f, 0}, {0, top}, {kScreenWidth, bottom - top});
        // The pivot moves to the top edge, so the position gives where the list begins and the
        // height runs down from there to the tab bar.
        viewport.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
        auto& scroll = viewport.AddComponent<engine::ScrollRect>();
        // Made with no height of its own; VerticalLayout stacks the cards inside it. With its
        // pivot on the top edge, a change of height leaves the start of the list in place.
        GameObject& content = UiObject(viewport, "Content", {0.5f, 0}, {0, 0}, {kScreenWidth, 0});
        auto& rect = *content.GetComponent<engine::RectTransform>();
        rect.pivot = {0.5f, 0};
        scroll.content = &rect;
        auto employers = _layout.Field("employers");
        auto& layout = content.AddComponent<engine::VerticalLayout>();
        layout.spacing = employers.Float("spacing", 16);
        layout.paddingTop = layout.paddingBottom = 10;
        Vec2 size = ReadVec2(employers.Field("cardSize"));
        for (const PlayerUnitSO* unit : _content.defs().Employees()) BuildCard(content, *unit, size);
        BuildPickBanner(vis);
    }

    // Over the screen's title, while a squad place waits for a card.
    void BuildPickBanner(GameObject& vis) {
        // The component sits on the screen's content and not on the panel, so it stays active
        // while the panel is hidden.
        auto& banner = vis.AddComponent<SquadPickBanner>();
        // Spans from the top bar's edge to 92 below it, which covers the title. Inside its 700,
        // the text ends at 470 and the cancel button begins at 490.
        GameObject& panel = UiObject(vis, "PickBanner", {0.5f, 0}, {0, Top() + 46}, {kScreenWidth - 20, 92});
        AddPanel(panel, kOrange, 24).raycastTarget = false;
        banner._TextLine = &AddLabel(UiObject(panel, "Line", {0, 0.5f}, {240, 0}, {460, 84}), "", 30, kInk);
        AddButton(UiObject(panel, "Cancel", {1, 0.5f}, {-110, 0}, {200, 84}), "Cancel", kBlue, 34)
            .onClick.Add([&banner] { banner.PressButtonCancel(); });
        panel.SetActive(false);
        banner._Vis = &panel;
    }

    void BuildCard(GameObject& list, const PlayerUnitSO& unit, Vec2 size) {
        // The position is left at zero because the list's VerticalLayout places the card.
        GameObject& card = UiObject(list, "Card " + unit.Id, {0.5f, 0}, {0, 0}, size);
        AddPanel(card, kPaper, 30);
        auto& place = card.AddComponent<EmployerPlace>();
        place._UnitSO = &unit;
        // A card that cannot be picked yet is still read: no grey, its price says what is short.
        engine::Button& pick = UiKit::MakePressable(card);
        pick.disabledTint = engine::Color::White();
        pick.onClick.Add([&place] { place.PressButtonSelect(); });
        // A radius of 80 on a side of 160 makes a disc. It shares its centre with the picture,
        // which is 140 wide, so a rim of 10 remains; it ends at x 180, before the text column at
        // 200.
        AddPanel(UiObject(card, "Frame", {0, 0}, {100, 115}, {160, 160}), {0.8f, 0.86f, 0.95f, 1}, 80);
        // A unit may have no ItemIcon, so the pointer is tested before its name is read.
        place._ImageIcon = &AddIcon(UiObject(card, "Picture", {0, 0}, {100, 115}, {140, 140}),
                                    unit.ItemIcon ? unit.ItemIcon->name : "");
        place._ImageAttackType = &AddIcon(UiObject(card, "AttackType", {0, 0}, {160, 180}, {60, 60}), "");
        // Beside the progress at the top, beside the hire or upgrade button below.
        place._TextUnitName = &CardText(card, "Name", {0, 42}, 42, 340);
        place._TextUnitLevel = &CardText(card, "Level", {0, 92}, 32, 340);
        // These three lines are narrower than the name because the price button stands beside
        // them. They end at 448; on a card 680 wide the button begins at 466.
        place._TextPower = &CardText(card, "Power", {0, 138}, 28, 248);
        place._TextAttack = &CardText(card, "Attack", {0, 174}, 28, 248);
        place._TextArmor = &CardText(card, "Armor", {0, 210}, 28, 248);
        place._TextProgress = &AddLabel(UiObject(card, "Progress", {1, 0}, {-60, 42}, {100, 44}), "", 32, kInk);
        // PriceButton returns the button and also fills the label pointer passed last, so the card
        // holds both. Hire and Upgrade take the same corner, so the card needs one of them hidden.
        place._ButtonBuy = &PriceButton(card, "Buy", "Hire", "icon_coffee_points", kGreen, place._TextBuyCost);
        place._ButtonBuy->onClick.Add([&place] { place.PressButtonBuy(); });
        place._ButtonUpgrade =
            &PriceButton(card, "Upgrade", "Upgrade", "icon_paper_clips", kBlue, place._TextUpgradeCost);
        place._ButtonUpgrade->onClick.Add([&place] { place.PressButtonUpgrade(); });
        // The mark in the corner, and under the picture what it means; shown and hidden together.
        GameObject& checked = UiObject(card, "Checked", {0, 0}, {100, 125}, {200, 250});
        // The parent covers the card's left 200 by 250, so these offsets from its centre put the
        // mark at {36, 36} and the caption at y 222, below the picture's disc.
        AddIcon(UiObject(checked, "Icon", {0.5f, 0.5f}, {-64, -89}, {56, 56}), "icon_check");
        AddLabel(UiObject(checked, "Caption", {0.5f, 0.5f}, {0, 97}, {190, 30}), "In the squad", 24, kInk);
        place._Checked = &checked;
    }

    // A line of the card's text from its left column, `width` wide so it keeps clear of what is to its right.
    engine::Label& CardText(GameObject& card, const std::string& name, Vec2 at, float size, float width) {
        // The x of the centre is worked out from the width so that the left edge stays at 200: a
        // width of 340 gives 370 and one of 248 gives 324. Only at.y is used; at.x has no effect.
        auto& label = AddLabel(UiObject(card, name, {0, 0}, {kCardTextLeft + width / 2, at.y}, {width, size + 6}), "",
                               size, kInk);
        label.align = engine::TextAlign::Left;
        return label;
    }

    // A hire or upgrade button: what it does over the currency's icon and the price. A price the balance
    // does not cover turns red, but the button keeps its colour: the card is not out of use, only the money.
    engine::Button& PriceButton(GameObject& card, const std::string& name, const std::string& caption,
                                const std::string& icon, Color color, engine::Label*& price) {
        // Measured from the card's bottom right corner, the button ends 10 from the right edge and
        // 6 from the bottom, whatever the card's size.
        GameObject& obj = UiObject(card, name, {1, 1}, {-112, -54}, {204, 96});
        AddPanel(obj, color, 26);
        AddLabel(UiObject(obj, "Caption", {0.5f, 0}, {0, 22}, {190, 34}), caption, 28, engine::Color::White());
        AddIcon(UiObject(obj, "Icon", {0, 1}, {32, -28}, {40, 40}), icon);
        // The price on a light pill: dark when the balance covers it, red when it does not.
        GameObject& pill = UiObject(obj, "PricePill", {0, 1}, {124, -28}, {140, 42});
        AddPanel(pill, {1, 1, 1, 0.95f}, 21).raycastTarget = false;
        // Written through the reference, so the caller's own pointer is set to the new label.
        price = &AddLabel(UiObject(pill, "Price", {0.5f, 0.5f}, {0, 0}, {132, 40}), "", 32, kInk);
        engine::Button& button = UiKit::MakePressable(obj);
        // A disabled button is tinted white, which leaves its colours as they are.
        button.disabledTint = engine::Color::White();
        return button;
    }

    void BuildFloorsScreen() {
        auto& screen = AddScreen<LobbyScreenFloors>("Floors");
        GameObject& vis = ScreenObject("Floors", screen);
        ScreenBackground(vis, "Floors");
        auto floors = _layout.Field("floors");
        // Eight floors and more: the cards scroll like the employee list.
        float top = Top() + 90, bottom = Bottom();
        // The same arrangement as the employee list: a viewport between title and tab bar, and a
        // content object whose top edge stays put.
        GameObject& viewport = UiObject(vis, "Viewport", {0.5f, 0}, {0, top}, {kScreenWidth, bottom - top});
        viewport.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
        auto& scroll = viewport.AddComponent<engine::ScrollRect>();
        GameObject& list = UiObject(viewport, "List", {0.5f, 0}, {0, 0}, {kScreenWidth, 0});
        auto& rect = *list.GetComponent<engine::RectTransform>();
        rect.pivot = {0.5f, 0};
        scroll.content = &rect;
        auto& layout = list.AddComponent<engine::VerticalLayout>();
        layout.spacing = floors.Float("spacing", 20);
        layout.paddingTop = layout.paddingBottom = 10;
        Vec2 size = ReadVec2(floors.Field("cardSize"));
        auto pictures = floors.Field("pictures");
        for (const FloorSO* floor : _content.defs().Floors()) {
            // Pictures are listed by floor id; a floor without an entry is passed on with an empty
            // picture name.
            std::string picture = pictures.Has(floor->Id) ? pictures.String(floor->Id) : "";
            BuildFloorCard(list, *floor, size, picture);
        }
    }

    // An open card is paper with dark text and the floor's picture; a locked one is covered by a dark
    // panel that says, in light text, what opens it.
    void BuildFloorCard(GameObject& list, const FloorSO& floor, Vec2 size, const std::string& picture) {
        GameObject& card = UiObject(list, "Floor " + floor.Id, {0.5f, 0}, {0, 0}, size);
        AddPanel(card, kPaper, 30);
        auto& place = card.AddComponent<FloorPlace>();
        place._FloorSO = &floor;
        UiKit::MakePressable(card).onClick.Add([&place] { place.PressButtonFloor(); });
        // The picture is 30 lower than the card, so 15 stays free above and below. It ends at x
        // 220, and the text lines begin at 250.
        AddIcon(UiObject(card, "Picture", {0, 0.5f}, {120, 0}, {200, size.y - 30}), picture);
        // Made once because the open card and the cover over it both show it.
        std::string number = "Floor " + std::to_string(floor.FloorID);
        CardLine(card, "Number", {440, 60}, number, 34, kInk);
        CardLine(card, "Name", {440, 108}, floor.FloorName, 36, kInk);
        // Takes the same spot near the bottom edge as the cover's requirement line, so a card has
        // room for one or the other.
        GameObject& chosen = UiObject(card, "Chosen", {0, 0}, {440, size.y - 38}, {380, 44});
        AddPanel(chosen, kGreen, 22).raycastTarget = false;
        AddLabel(chosen, "Next battle starts here", 26, engine::Color::White()).raycastTarget = false;
        place._Chosen = &chosen;
        GameObject& lock = UiObject(card, "Lock", {0.5f, 0.5f}, {0, 0}, size);
        // The cover lets taps through to the card's button, so it does not itself keep a locked
        // floor from being chosen. That check belongs to FloorPlace.
        AddPanel(lock, {0.12f, 0.15f, 0.22f, 0.94f}, 30).raycastTarget = false;
        AddIcon(UiObject(lock, "Icon", {0, 0.5f}, {120, 0}, {100, 100}), "icon_lock").raycastTarget = false;
        // Number and name are written again in light text, because the cover is nearly opaque and
        // hides the dark lines beneath.
        CardLine(lock, "Number", {440, 60}, number, 34, kLight);
        CardLine(lock, "Name", {440, 108}, floor.FloorName, 36, kLight);
        // Left empty here; FloorPlace holds the label and has the wording in LockText.
        place._TextLock = &CardLine(lock, "Requirement", {440, size.y - 38}, "", 32, {0.98f, 0.8f, 0.35f, 1});
        place._Lock = &lock;
    }

    engine::Label& CardLine(GameObject& card, const std::string& name, Vec2 at, const std::string& text, float size,
                            Color color) {
        auto& label = AddLabel(UiObject(card, name, {0, 0}, at, {380, size + 8}), text, size, color);
        label.align = engine::TextAlign::Left;
        label.raycastTarget = false;
        return label;
    }

    void BuildLoadingAndWiring() {
        // The order of 100 lifts the cover above the screens at 0 and the bars at 10.
        GameObject& loading = ScreenCanvas("Loading", 100);
        // The cover is built switched on. LobbyManager::Awake hides it and LoadSceneAsync shows it
        // again when a battle starts loading.
        _manager->_CanvasLoading = loading.GetComponent<engine::Canvas>();
        GameObject& cover = UiObject(loading, "Cover", {0, 0}, {0, 0}, {kScreenWidth, 1280});
        cover.GetComponent<engine::RectTransform>()->pivot = {0, 0};
        AddPanel(cover, kBar, 0);
        AddLabel(UiObject(loading, "Title", {0.5f, 0}, {0, 520}, {640, 90}), "Cogwork Office", 72, kLight);
        AddLabel(UiObject(loading, "Caption", {0.5f, 0}, {0, 640}, {640, 60}), "To the office floor...", 40, kLight);
        GameObject& bar = UiObject(loading, "Slider", {0.5f, 0}, {0, 740}, {520, 40});
        auto& slider = bar.AddComponent<engine::Slider>();
        slider.color = {0.25f, 0.3f, 0.42f, 1};
        slider.fillColor = {0.95f, 0.76f, 0.2f, 1};
        // LoadSceneAsync moves this slider from 0 to 1 as the load goes on.
        _manager->_LoadSlider = &slider;

        // The installer's two pointers are set only after the component is added, so its bindings
        // must be installed after this step.
        auto& installer = _scene.CreateObject("LobbyInstaller").AddComponent<LobbyInstaller>();
        installer._SoundDirector = _sounds;
        installer._LobbyManager = _manager;
    }

    engine::Scene& _scene;
    const GameContent& _content;
    engine::JsonReader _layout;
    // These three are null until BuildServices has run. They point at objects of the scene and do
    // not own them.
    LobbyManager* _manager = nullptr;
    SoundDirector* _sounds = nullptr;
    GameObject* _screens = nullptr;
};

}  // namespace

// Runs the same steps as a loader that takes them one at a time, so both ways give the same scene.
void LobbyScene::Build(engine::Scene& scene, const GameContent& content) {
    for (auto& step : Steps(scene, content)) step();
}

std::vector<engine::SceneLoader::Step> LobbyScene::Steps(engine::Scene& scene, const GameContent& content) {
    // Each returned step holds a share of the Builder, which keeps the raw this in the inner steps
    // valid and its fields alive between calls. It is freed when the last step is dropped.
    auto builder = std::make_shared<Builder>(scene, content);
    std::vector<engine::SceneLoader::Step> steps;
    // The order is kept as given: a caller has to run the steps from first to last, each once,
    // since later ones use what earlier ones made.
    for (auto& step : builder->Steps()) steps.push_back([builder, step] { step(); });
    return steps;
}

}  // namespace game
