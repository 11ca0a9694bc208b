/*
 * Builds the settings screen in code: a canvas with a dimmed backdrop, a main panel of stacked
 * rows with a footer, and a second panel that shows long texts. Build creates the objects and the
 * SettingsManager first, because the row and footer helpers reach the panel through its _Vis
 * pointer. Each added row takes the next free slot and stretches the panel, so call order is
 * screen order. Presses go to SettingsManager, DisplaySettings, RateUS or ProgressTransfer through
 * captured references and pointers. Both panels are left inactive at the end.
 */
#include "game/scene/SettingsWindowBuilder.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/content/JsonReader.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextWrap.h"
#include "game/app/GameContent.h"
#include "game/app/ProgressTransfer.h"
#include "game/app/RateUS.h"
#include "game/app/RotateObj.h"
#include "game/app/Window.h"
#include "game/audio/CheckBox.h"
#include "game/audio/DisplaySettings.h"
#include "game/audio/SettingsManager.h"
#include "game/scene/UiKit.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr float kInfoWidth = 640;
constexpr float kInfoHeight = 1040;
// Used for the info label and for measuring its text when wrapping; the two must agree or wrapped
// lines would miss the intended width.
constexpr float kInfoFont = 30;
constexpr float kInfoTextWidth = 540;

GameObject& Panel(GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& panel = UiKit::Object(parent, name, {0.5f, 0.5f}, {0, 0}, size);
    UiKit::AddPanel(panel, UiKit::kPaper, 36);
    return panel;
}

// A small gear either side of the title, turning as meshed gears do (on real time, like the window).
void AddTitleGear(GameObject& panel, const GameContent& content, const std::string& name, float x, float turn) {
    // The picture ignores presses, and the sign of turn sets the direction of rotation: the two
    // callers pass -360 and 360, so the gears run against each other.
    GameObject& gear = UiKit::Object(panel, name, {0.5f, 0}, {x, 70}, {56, 56});
    auto& image = gear.AddComponent<engine::Image>();
    image.sprite = content.SpriteOr("deco_gear", {0.6f, 0.6f});
    image.color = {0.85f, 0.62f, 0.3f, 1};
    image.raycastTarget = false;
    auto& rotate = gear.AddComponent<RotateObj>();
    rotate._Speed = 6;
    rotate._RotateAxe = {0, 0, turn};
}

// Height comes from the number of children under Rows, not from their sizes, so whatever is
// parented there counts as one full pitch. Without a panel or a Rows object the result is 0.
float RowsHeight(const SettingsManager& settings) {
    auto* rows = settings._Vis ? settings._Vis->FindChild("Rows") : nullptr;
    return rows ? static_cast<float>(rows->transform().childCount()) * SettingsWindowBuilder::kRowPitch : 0;
}

// Recomputes the height from scratch, so repeated calls do not accumulate. With two rows it is
// kRowsTop + 2 * kRowPitch + kFooterHeight. The footer buttons are anchored to the bottom edge and
// therefore move down as the panel grows.
void FitPanel(SettingsManager& settings) {
    if (!settings._Vis) return;
    auto* rect = settings._Vis->GetComponent<engine::RectTransform>();
    rect->size.y = SettingsWindowBuilder::kRowsTop + RowsHeight(settings) + SettingsWindowBuilder::kFooterHeight;
}
}  // namespace

// Returns the SettingsManager that sits on the canvas. The handlers hold references to it and to
// other components in the same hierarchy, not to locals of this function, so they stay usable
// after it returns.
SettingsManager& SettingsWindowBuilder::Build(engine::Scene& scene, const GameContent& content) {
    GameObject& canvas = UiKit::ScreenCanvas(scene, "SettingsManager", kSortingOrder);
    GameObject& fade = UiKit::ModalBackdrop(canvas, "Fade", 0.6f);
    fade.SetActive(false);
    // Starts at the height for no rows; FitPanel raises it as rows arrive.
    GameObject& panel = Panel(canvas, "SettingsWindow", {kPanelWidth, kRowsTop + kFooterHeight});
    UiKit::AddLabel(UiKit::Object(panel, "Title", {0.5f, 0}, {0, 70}, {540, 80}), "Settings", 58, UiKit::kInk);
    AddTitleGear(panel, content, "GearLeft", -170, -360);
    AddTitleGear(panel, content, "GearRight", 170, 360);
    // Has zero height itself and serves as the parent and origin of the rows. AddRow and
    // RowsHeight look it up by this exact name.
    UiKit::Object(panel, "Rows", {0.5f, 0}, {0, kRowsTop}, {kPanelWidth - 80, 0});

    auto& settings = canvas.AddComponent<SettingsManager>();
    // Must be set before the first row is added, since AddRow dereferences it unchecked.
    settings._Vis = &panel;
    settings._Window = &Window::Attach(canvas, panel, &fade);

    settings._CheckBoxMusic =
        &AddSwitchRow(settings, content, "Music", "Music", [&settings] { settings.PressCheckBoxMusic(); });
    settings._CheckBoxSound =
        &AddSwitchRow(settings, content, "Sound", "Sound", [&settings] { settings.PressCheckBoxSound(); });
    AddDisplayRows(settings, content);
    auto& rate = canvas.AddComponent<RateUS>();
    // Runs the same handler as the Done button before asking for the rating.
    AddButtonRow(settings, "Rate", "Enjoying it?", "Rate us", [&settings, &rate] {
        settings.PressButtonSave();
        rate.PressRateUS();
    });
    AddProgressRows(settings);
    BuildFooter(settings);
    BuildInfoWindow(settings, canvas, content);
    // Comes after all building steps, when the rows, footer and info window are in place.
    panel.SetActive(false);
    return settings;
}

// Adds a captioned row below the existing ones and refits the panel. The label lives on a child
// named Caption, which AddProgressRows later looks up to restyle.
GameObject& SettingsWindowBuilder::AddRow(SettingsManager& settings, const std::string& name,
                                          const std::string& caption) {
    GameObject* rows = settings._Vis->FindChild("Rows");
    // The count is read before the new row is parented, so it is the row's zero-based index. The
    // half pitch gives the centre: the first row lands at 0.5 and the third at 2.5 pitches below
    // the origin.
    float y = static_cast<float>(rows->transform().childCount()) * kRowPitch + kRowPitch * 0.5f;
    GameObject& row = UiKit::Object(*rows, name, {0.5f, 0}, {0, y}, {kPanelWidth - 80, kRowPitch - 10});
    auto& label =
        UiKit::AddLabel(UiKit::Object(row, "Caption", {0, 0.5f}, {170, 0}, {340, 80}), caption, 46, UiKit::kInk);
    label.align = engine::TextAlign::Left;
    FitPanel(settings);
    return row;
}

// A press travels from the box's button to CheckBox::PressCheckBox, while onPress is subscribed to
// the box's CheckBoxEvent rather than to the button. The returned reference lets the caller keep
// the box or set its state.
CheckBox& SettingsWindowBuilder::AddSwitchRow(SettingsManager& settings, const GameContent& content,
                                              const std::string& name, const std::string& caption,
                                              std::function<void()> onPress) {
    GameObject& row = AddRow(settings, name, caption);
    GameObject& box = UiKit::Object(row, "CheckBox", {1, 0.5f}, {-50, 0}, {84, 84});
    UiKit::AddPanel(box, {1, 1, 1, 1}, 18);
    GameObject& frame = UiKit::Object(box, "Frame", {0.5f, 0.5f}, {0, 0}, {72, 72});
    auto& inner = UiKit::AddPanel(frame, {0.88f, 0.9f, 0.94f, 1}, 14);
    // The frame and the tick lie over the box, so neither may take the press meant for the button
    // beneath.
    inner.raycastTarget = false;
    GameObject& tick = UiKit::Object(box, "Check", {0.5f, 0.5f}, {0, 0}, {70, 70});
    auto& tickImage = tick.AddComponent<engine::Image>();
    tickImage.sprite = content.SpriteOr("icon_check", {0.4f, 0.4f});
    tickImage.raycastTarget = false;
    auto& check = box.AddComponent<CheckBox>();
    check._ImageCheck = &tickImage;
    check.CheckBoxEvent.Add(std::move(onPress));
    UiKit::MakePressable(box).onClick.Add([&check] { check.PressCheckBox(); });
    return check;
}

// The button is returned so that a caller can add handlers that need the finished button, as the
// frame rate row does.
engine::Button& SettingsWindowBuilder::AddButtonRow(SettingsManager& settings, const std::string& name,
                                                    const std::string& caption, const std::string& buttonText,
                                                    std::function<void()> onPress) {
    GameObject& row = AddRow(settings, name, caption);
    GameObject& obj = UiKit::Object(row, "Button", {1, 0.5f}, {-110, 0}, {200, 80});
    auto& button = UiKit::AddButton(obj, buttonText, UiKit::kBlue);
    button.onClick.Add(std::move(onPress));
    return button;
}

std::string SettingsWindowBuilder::FrameRateText(int framesPerSecond) {
    return std::to_string(framesPerSecond) + " fps";
}

// Both rows store the new value in DisplaySettings first and then call Apply, which hands the
// running engine over for the change.
void SettingsWindowBuilder::AddDisplayRows(SettingsManager& settings, const GameContent& content) {
    engine::Button& rate =
        AddButtonRow(settings, "FrameRate", "Frame rate", FrameRateText(DisplaySettings::TargetFrameRate()), [] {});
    // The handler has to rewrite this label, which exists only once the row is built; that is why
    // the row is created with an empty handler and the real one is added afterwards.
    engine::Label* rateText = rate.GetComponent<engine::Label>();
    rate.onClick.Add([&settings, rateText] {
        // Switches between two rates. A current value that is neither of them counts as not high,
        // so the first press selects the high one.
        int next = DisplaySettings::TargetFrameRate() == DisplaySettings::kHighFrameRate
                       ? DisplaySettings::kLowFrameRate
                       : DisplaySettings::kHighFrameRate;
        DisplaySettings::SetTargetFrameRate(next);
        DisplaySettings::Apply(settings.engine());
        if (rateText) rateText->text = FrameRateText(next);
    });
    // The box is made by the row; its press handler finds it through this holder.
    auto box = std::make_shared<CheckBox*>(nullptr);
    // The handler is passed into the very call that returns the box, so it cannot capture the box
    // directly. The shared pointer is copied into the handler and filled in right after the call;
    // until then it holds null, which the handler checks.
    CheckBox& motion = AddSwitchRow(settings, content, "ReduceMotion", "Less motion", [&settings, box] {
        bool reduce = !DisplaySettings::ReduceMotion();
        DisplaySettings::SetReduceMotion(reduce);
        DisplaySettings::Apply(settings.engine());
        if (*box) (*box)->SetState(reduce);
    });
    *box = &motion;
    // Shows the stored choice from the start, before any press.
    motion.SetState(DisplaySettings::ReduceMotion());
}

// Adds two full-width buttons and, beneath them, a line that reports how each transfer went. The
// row captions of the buttons stay empty because the button covers the row.
void SettingsWindowBuilder::AddProgressRows(SettingsManager& settings) {
    constexpr Vec2 kButtonSize{kPanelWidth - 120, 84};
    auto wide = [&settings, kButtonSize](const std::string& name, const std::string& text) -> engine::Button& {
        GameObject& row = AddRow(settings, name, "");
        GameObject& obj = UiKit::Object(row, "Button", {0.5f, 0.5f}, {0, 0}, kButtonSize);
        return UiKit::AddButton(obj, text, UiKit::kBlue);
    };
    engine::Button& backUp = wide("BackUpProgress", "Back up progress");
    engine::Button& restore = wide("RestoreProgress", "Restore progress");
    GameObject& statusRow = AddRow(settings, "ProgressStatus", "");
    // The status line reuses the row's own caption, re-anchored from the left edge to the centre
    // and widened to the whole row.
    auto* status = statusRow.FindChild("Caption")->GetComponent<engine::Label>();
    auto* caption = statusRow.FindChild("Caption")->GetComponent<engine::RectTransform>();
    caption->anchor = {0.5f, 0.5f};
    caption->size = {kPanelWidth - 80, 80};
    caption->SetAnchoredPosition({0, 0});
    status->fontSize = kStatusFont;
    status->bold = false;
    status->align = engine::TextAlign::Center;
    // The line is shortened to the panel's width: a long path must not leave its box.
    auto show = [status](const std::string& line) {
        // The limit includes the dots: a line of 44 passes unchanged, while one of 50 keeps its
        // first 41 and gains three dots, again 44.
        constexpr std::size_t kMaxChars = 44;
        status->text = line.size() <= kMaxChars ? line : line.substr(0, kMaxChars - 3) + "...";
    };
    backUp.onClick.Add([show] { ProgressTransfer::BackUp(show); });
    // Taken as a pointer so the handler can copy it; capturing the local by reference would leave
    // it dangling after this function returns.
    engine::RunningEngine* engine = &settings.engine();
    restore.onClick.Add([engine, show] { ProgressTransfer::Restore(*engine, show); });
}

// Places two rows of two buttons, measured up from the panel's bottom edge. The upper pair is
// centred 236 up and 88 high, so it reaches 280 above the edge; kFooterHeight has to cover that or
// the last row would be overlapped. At 250 wide and 135 off centre, the pairs leave a gap of 20.
void SettingsWindowBuilder::BuildFooter(SettingsManager& settings) {
    GameObject& panel = *settings._Vis;
    auto small = [](GameObject& obj) {
        if (auto* label = obj.GetComponent<engine::Label>()) label->fontSize = 38;
    };
    GameObject& terms = UiKit::Object(panel, "Terms", {0.5f, 1}, {-135, -236}, {250, 88});
    UiKit::AddButton(terms, "Terms", {0.45f, 0.5f, 0.6f, 1}).onClick.Add([&settings] { settings.PressButtonTOS(); });
    small(terms);
    GameObject& privacy = UiKit::Object(panel, "Privacy", {0.5f, 1}, {135, -236}, {250, 88});
    UiKit::AddButton(privacy, "Privacy", {0.45f, 0.5f, 0.6f, 1}).onClick.Add([&settings] {
        settings.PressButtonPrivacy();
    });
    small(privacy);
    GameObject& home = UiKit::Object(panel, "Home", {0.5f, 1}, {-135, -100}, {250, 96});
    UiKit::AddButton(home, "Home", UiKit::kRed).onClick.Add([&settings] { settings.PressButtonHome(); });
    settings._Home = &home;
    GameObject& done = UiKit::Object(panel, "Save", {0.5f, 1}, {135, -100}, {250, 96});
    UiKit::AddButton(done, "Done", UiKit::kGreen).onClick.Add([&settings] { settings.PressButtonSave(); });
}

// Builds one shared panel for both long texts. The title and body start empty; the wrapped texts
// are stored on the SettingsManager, alongside pointers to the labels and scroll area that display
// them.
void SettingsWindowBuilder::BuildInfoWindow(SettingsManager& settings, GameObject& canvas, const GameContent& content) {
    GameObject& panel = Panel(canvas, "InfoWindow", {kInfoWidth, kInfoHeight});
    settings._InfoTitle =
        &UiKit::AddLabel(UiKit::Object(panel, "Title", {0.5f, 0}, {0, 64}, {560, 70}), "", 50, UiKit::kInk);
    // Ends above the hint under it, so scrolled text never runs over the hint.
    GameObject& viewport = UiKit::Object(panel, "Viewport", {0.5f, 0}, {0, 130 + 360}, {kInfoTextWidth + 40, 720});
    UiKit::AddPanel(viewport, {1, 1, 1, 0.7f}, 20);
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    // Is 40 narrower than the viewport, leaving a margin of 20 on either side of the text.
    GameObject& body = UiKit::Object(viewport, "Body", {0.5f, 0}, {0, 0}, {kInfoTextWidth, 720});
    auto& label = UiKit::AddLabel(body, "", kInfoFont, UiKit::kInk);
    label.align = engine::TextAlign::Left;
    label.bold = false;
    scroll.content = body.GetComponent<engine::RectTransform>();
    settings._InfoBody = &label;
    settings._InfoScroll = &scroll;
    GameObject& hint = UiKit::Object(panel, "Hint", {0.5f, 1}, {0, -150}, {560, 40});
    UiKit::AddLabel(hint, "Drag the text to read on", 26, {0.4f, 0.42f, 0.5f, 1}).bold = false;
    settings._InfoHint = &hint;
    GameObject& close = UiKit::Object(panel, "Close", {0.5f, 1}, {0, -76}, {300, 96});
    UiKit::AddButton(close, "Close", UiKit::kBlue).onClick.Add([&settings] { settings.PressButtonCloseInfo(); });

    // Attached to the info panel itself, since the canvas already carries the main panel's Window,
    // and given no backdrop of its own.
    auto& window = Window::Attach(panel, panel, nullptr);
    window.HidedObjects.push_back(settings._Vis);
    settings._InfoWindow = &window;

    engine::RenderBackend& backend = canvas.scene().engine().backend();
    // Passes false for bold to match the label, whose bold flag is cleared above; changing one
    // requires changing the other.
    auto measure = [&backend](const std::string& line) { return backend.MeasureText(line, kInfoFont, false); };
    // Reads one entry of the texts file and wraps its body to the text width. This happens once,
    // at build time, so the stored text already contains its line breaks and a new width or font
    // needs a new wrap.
    auto text = [&](const char* which, std::string& title, std::string& body) {
        engine::JsonReader reader(content.texts(), content.FileName("texts.json"));
        auto entry = reader.Field(which);
        title = entry.String("title");
        body = engine::TextWrap::Wrap(entry.String("body"), kInfoTextWidth, measure);
    };
    text("terms", settings._TermsTitle, settings._TermsText);
    text("privacy", settings._PrivacyTitle, settings._PrivacyText);
    panel.SetActive(false);
}

}  // namespace game
