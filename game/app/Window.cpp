/*
 * Builds popup windows and switches their parts together. Opening activates the panel, sets the
 * bool that drives its animator, plays a sound, shows the cover and hides the listed objects;
 * closing reverses this. Attach wires it up, with the animator on the panel and the window on the
 * host. References are checked before use, so a window without an animator, cover or sound still
 * does the rest.
 */
#include "game/app/Window.h"

#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "game/audio/SoundDirector.h"
#include "game/audio/SoundManager.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* obj = ref.Get()) obj->SetActive(shown);
}
}  // namespace

Window& Window::Attach(engine::GameObject& host, engine::GameObject& panel, engine::GameObject* fade) {
    auto& animator = panel.AddComponent<engine::Animator>();
    animator.unscaledTime = true;
    animator.SetController(PopController());
    auto& window = host.AddComponent<Window>();
    window.Anim = &animator;
    if (fade) window.FadeObj = fade;
    window.SoundShowName = "Sound_WindowShow";
    window.SoundHideName = "Sound_WindowHide";
    return window;
}

void Window::ShowWindow() {
    _open = true;
    engine::Animator* anim = Anim.Get();
    if (anim) {
        anim->gameObject().SetActive(true);
        anim->SetBool(kShowParameter, true);
    }
    // An assigned sound wins; the name is looked up only when this reference is empty.
    if (SoundManager* sound = SoundShow.Get())
        sound->PlaySound();
    else
        PlayNamed(SoundShowName, false);
    SetShown(FadeObj, true);
    for (auto& obj : HidedObjects) SetShown(obj, false);
}

// Called twice in a row, or before any opening, this makes no sound but still hides the panel and
// cover and activates everything in HidedObjects.
void Window::HideWindow() {
    engine::Animator* anim = Anim.Get();
    if (anim) anim->SetBool(kShowParameter, false);
    if (_open) {
        // Three arguments pick the volume overload: volume 1, no timed destruction, pitch 1.
        if (SoundManager* sound = SoundHide.Get())
            sound->PlaySound(1, 0, 1);
        else
            PlayNamed(SoundHideName, true);
    }
    _open = false;
    SetShown(FadeObj, false);
    if (anim) {
        // A hidden panel does not animate, so it is put back at rest now; the next opening plays afresh.
        anim->Play("Hidden");
        anim->gameObject().SetActive(false);
    }
    for (auto& obj : HidedObjects) SetShown(obj, true);
}

bool Window::shown() const {
    engine::Animator* anim = Anim.Get();
    return anim && anim->gameObject().activeInHierarchy();
}

void Window::PlayNamed(const std::string& name, bool hide) {
    if (name.empty()) return;
    auto* sounds = engine().FindObjectOfType<SoundDirector>();
    if (!sounds) return;
    SoundManager* sound = sounds->GetSound(name);
    if (!sound) return;
    if (hide)
        sound->PlaySound(1, 0, 1);
    else
        sound->PlaySound();
}

// Built on the first call and then shared by every window, so a change to it would reach them all.
// Both scale axes go from 0.86 to 1.04 at 0.14 s and settle at 1.0 at 0.22 s, the clip's length.
engine::AnimatorControllerPtr Window::PopController() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto pop = std::make_shared<engine::AnimationClip>();
        pop->name = "WindowShow";
        pop->length = 0.22f;
        for (auto property : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY})
            pop->curves.push_back({"", property, {{0, 0.86f}, {0.14f, 1.04f}, {0.22f, 1.0f}}});
        auto c = std::make_shared<engine::AnimatorController>();
        c->parameters.push_back({kShowParameter, engine::AnimatorParameterType::Bool});
        c->states.push_back({"Hidden", nullptr});
        c->states.push_back({"Shown", pop});
        engine::AnimatorTransition open;
        open.to = "Shown";
        open.conditions.push_back({kShowParameter, engine::AnimatorConditionMode::If});
        // The bool stays true while the window is open, so a self-transition would keep restarting
        // the clip.
        open.canTransitionToSelf = false;
        engine::AnimatorTransition close;
        close.to = "Hidden";
        close.conditions.push_back({kShowParameter, engine::AnimatorConditionMode::IfNot});
        close.canTransitionToSelf = false;
        c->transitions = {open, close};
        c->defaultState = "Hidden";
        return c;
    }();
    return controller;
}

}  // namespace game
