/*
 * Plays battles one after another by stepping the engine, with a visit to the lobby after each.
 * Play runs a battle, keeps its report, then calls LeaveBattle and VisitLobby; both wait in
 * RunUntil, whose hook moves the pointer before each frame reads it. The next battle relies on
 * VisitLobby having waited for the battle scene. One counter gathers the frames of battles and
 * transitions, and Report lays the run's totals over the last battle's report.
 */
#include "game/app/AutoplayCampaign.h"

#include <chrono>

#include "engine/input/ScriptedPointer.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/app/LobbyBot.h"
#include "game/economy/MoneyManager.h"
#include "game/level/FinishWindow.h"
#include "game/level/GameManager.h"
#include "game/level/HomeNotify.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/scene/BattleScene.h"

namespace game {

using Json = GameTrace::Json;

namespace {

// The first shown button under an object, or nullptr.
engine::Button* ShownButton(engine::GameObject* root, const std::string& child) {
    // An empty child name means the root itself. A null root or a hidden object gives nullptr, so
    // the caller can look again on a later frame.
    engine::GameObject* obj = root ? (child.empty() ? root : root->FindChild(child)) : nullptr;
    return obj && obj->activeInHierarchy() ? obj->GetComponent<engine::Button>() : nullptr;
}

engine::Vec2 Centre(const engine::Button& button) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    engine::Rect r = rect ? rect->CanvasRect() : engine::Rect{};
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

AutoplayCampaign::AutoplayCampaign(engine::Engine& engine, Settings settings)
    : _engine(engine), _settings(settings), _lobbyTrace(engine, settings.battle.trace) {}

bool AutoplayCampaign::ActiveSceneIs(const char* name) const {
    engine::Scene* scene = _engine.activeScene();
    return scene && scene->name() == name;
}

bool AutoplayCampaign::RunUntil(const std::function<bool()>& done, const std::function<void()>& move) {
    _engine.SetBeforeInputHook(move);
    // Unscaled: the leave panel stops the battle's clock.
    double until = _engine.time().unscaledTime + kMaxTransitionSeconds;
    // Asked before the first frame, so a condition that already holds costs no frame. It is asked
    // again after each step, so a goal reached in the very frame that passes the deadline still
    // counts.
    bool reached = done();
    while (!reached && _engine.time().unscaledTime < until && !_engine.quitRequested()) {
        _engine.Step();
        ++_frames;
        reached = done();
    }
    // The hook refers to locals of the calling method, such as its pointer or bot, so it must be
    // gone before that method returns.
    _engine.SetBeforeInputHook({});
    return reached;
}

bool AutoplayCampaign::Play() {
    auto start = std::chrono::steady_clock::now();
    for (int battle = 1; battle <= _settings.battles; ++battle) {
        _lobbyTrace.Write("battle", {{"battle", battle}});
        Autoplay autoplay(_engine, _settings.battle);
        if (!autoplay.Play()) {
            // Without a first battle there is nothing to report and Play fails. Later on, the
            // battles already played are kept and Play still returns true.
            if (battle == 1) return false;
            _endReason = "no_battle";
            break;
        }
        _lastReport = autoplay.Report();
        _frames += _lastReport["frames"].get<long long>();
        Json entry = {{"battle", battle},
                      {"end", autoplay.endReason()},
                      {"waves_reached", _lastReport["waves_reached"]},
                      {"floor", _lastReport["floor"]},
                      {"floor_reached", _lastReport["floor_reached"]},
                      {"sim_seconds", autoplay.BattleSeconds()},
                      {"hearts_lost_waves", _lastReport["hearts_lost_waves"]},
                      {"paper_clips", _lastReport["reward"]["paper_clips"]},
                      {"coffee_points", _lastReport["reward"]["coffee_points"]}};
        _endReason = autoplay.endReason();
        if (_endReason == "frames" || _endReason == "quit") {
            _battles.push_back(std::move(entry));
            break;
        }
        // With three battles, visits 1 and 2 start the next battle and visit 3 only spends.
        // VisitLobby adds to the entry, so the entry is stored after the call; when LeaveBattle
        // fails, it is stored without those fields.
        bool onward = LeaveBattle(_endReason) && VisitLobby(battle < _settings.battles, entry);
        _battles.push_back(std::move(entry));
        if (!onward) {
            _endReason = _engine.quitRequested() ? "quit" : "lobby_stuck";
            break;
        }
    }
    _wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

// From the end of a battle to the open lobby, through the results window's button, or through the home
// panel when the battle was cut short.
bool AutoplayCampaign::LeaveBattle(const std::string& battleEnd) {
    engine::ScriptedPointer pointer(_engine.pointer());
    bool completed = battleEnd == "level_completed";
    auto* window = _engine.FindObjectOfType<FinishWindow>(true);
    auto* home = _engine.FindObjectOfType<HomeNotify>(true);
    engine::GameObject* windowObj = window ? &window->gameObject() : nullptr;
    engine::GameObject* homeObj = home ? &home->gameObject() : nullptr;
    auto move = [&] {
        pointer.Advance();
        // A new target is chosen only when the last tap has finished. The lobby check also comes
        // before any use of the window and panel, which were found in the battle scene.
        if (!pointer.Idle() || ActiveSceneIs(LobbyScene::kName)) return;
        engine::Button* target = nullptr;
        if (completed) {
            target = ShownButton(windowObj, "ToLobby");
        } else if (!(target = ShownButton(homeObj, "Leave"))) {
            // Until Leave is shown the tap goes to HomeButton; once it shows, the condition above
            // finds it first.
            target = ShownButton(_engine.activeScene()->Find("HomeButton"), "");
        }
        if (target) pointer.Tap(Centre(*target));
    };
    bool arrived = RunUntil([this] { return ActiveSceneIs(LobbyScene::kName); }, move);
    if (arrived) _lobbyTrace.Write("lobby_opened", Balances());
    return arrived;
}

bool AutoplayCampaign::VisitLobby(bool startBattle, Json& entry) {
    LobbyBot bot(_engine, &_lobbyTrace, startBattle);
    bot.SetLastBattle({entry["floor"].get<int>(), entry["waves_reached"].get<int>()});
    if (!bot.Attach()) return false;
    bool spent = RunUntil([&bot] { return bot.Done(); }, [&bot] { bot.BeforeInput(); });
    // Read even when the time ran out, so the entry still tells what was done up to then.
    LobbyBot::Visit visit = bot.Summary();
    entry["hired"] = visit.hired;
    entry["upgrades"] = visit.upgrades;
    entry["squad"] = visit.squad;
    entry["balances"] = Balances();
    if (!spent || !startBattle) return spent;
    // The bot's tap reaches the Start button in the next frames; the battle then loads behind the cover.
    return RunUntil([this] { return ActiveSceneIs(BattleScene::kName) && _engine.FindObjectOfType<GameManager>(); },
                    [&bot] { bot.BeforeInput(); });
}

Json AutoplayCampaign::Balances() const {
    MoneyManager* money = MoneyManager::Instance();
    if (!money) return Json::object();
    return {{"paper_clips", money->PapperClips()},
            {"coffee_points", money->CoffeePoints()},
            {"golden_briefcase", money->GoldenBriefcase()}};
}

Json AutoplayCampaign::Report() const {
    Json report = _lastReport;
    report["end"] = _endReason;
    report["frames"] = _frames;
    report["sim_seconds"] = _engine.time().time;
    report["wall_seconds"] = _wallSeconds;
    report["battles"] = _battles;
    return report;
}

}  // namespace game
