/*
 * Drives one lobby tab through the events of LobbyManager. A press only announces the screen's
 * name; each tab hears that announcement and raises or lowers its own icon, so no tab needs to
 * know the others. The unlocked state is stored under the tab's name.
 */
#include "game/lobby/LobbyButton.h"

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/lobby/LobbyManager.h"

namespace game {

void LobbyButton::Inject(engine::DiContainer& container) {
    Component::Inject(container);
    _lobbyManager = container.TryResolve<LobbyManager>();
}

void LobbyButton::Init() {
    if (_ImageNotify) _ImageNotify->gameObject().SetActive(false);
    // The resting height is read once, before any move, so later targets never start from a
    // half-moved icon.
    if (_ImageIcon) _iconOriginPos = _ImageIcon->transform().localPosition().y;
    if (_lobbyManager) {
        _screenSubscription =
            _lobbyManager->OnChangeScreenEvent.Subscribe([this](const std::string& name) { OnChangeScreen(name); });
        _notifySubscription =
            _lobbyManager->OnShowButtonNotifyEvent.Subscribe([this](const std::string& name) { OnShowNotify(name); });
    }
    _button = GetComponent<engine::Button>();
    Load();
    // Either the stored unlock or the authored _Unlocked flag is enough to open the tab.
    SetStateLocked(_unlocked || _Unlocked);
}

// Despite the name, true means unlocked.
void LobbyButton::SetStateLocked(bool unlocked) {
    if (_Vis) _Vis->SetActive(unlocked);
    if (_Lock) _Lock->SetActive(!unlocked);
    if (_button) _button->interactable = unlocked;
}

void LobbyButton::UnlockButton() {
    _unlocked = true;
    SetStateLocked(true);
    Save();
}

void LobbyButton::PressButton() {
    if (_lobbyManager) _lobbyManager->OnChangeScreenEvent.Invoke(_ButtonName);
    if (_ImageNotify) _ImageNotify->gameObject().SetActive(false);
}

void LobbyButton::OnChangeScreen(const std::string& screenName) {
    if (!_ImageIcon) return;
    engine::Transform& icon = _ImageIcon->transform();
    // With a resting y of 120 the tab of the open screen goes to 70, and the others return to 120.
    float target = screenName == _ButtonName ? _iconOriginPos - kIconRaise : _iconOriginPos;
    // A tab pressed twice quickly must not have two moves fighting over its icon.
    engine().tweens().Kill(&icon);
    engine::DOLocalMoveY(icon, target, kIconMoveSeconds);
}

void LobbyButton::OnShowNotify(const std::string& screen) {
    if (screen == _ButtonName && _ImageNotify) _ImageNotify->gameObject().SetActive(true);
}

void LobbyButton::Load() { _unlocked = EncryptedPrefs::GetEncryptedInt(Key(), 0) == 1; }

void LobbyButton::Save() const { EncryptedPrefs::SetEncryptedInt(Key(), _unlocked ? 1 : 0); }

// Both lambdas capture this, so they are dropped with the tab.
void LobbyButton::OnDestroy() {
    _screenSubscription.Reset();
    _notifySubscription.Reset();
}

}  // namespace game
