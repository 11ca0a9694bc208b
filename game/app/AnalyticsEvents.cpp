/*
 * Maps each call to a fixed event name and parameter keys, then hands them to Send, which passes
 * them to the current reporter.
 */
#include "game/app/AnalyticsEvents.h"

#include "engine/services/AnalyticsReporter.h"

namespace game {

namespace {
// The reporter is looked up on each call; without one the event is dropped, not kept for later.
void Send(const std::string& name, engine::AnalyticsParams params = {}) {
    if (auto* reporter = AnalyticsEvents::Reporter()) reporter->Report(name, params);
}
}  // namespace

// The unit names are part of the call but not of the event.
void AnalyticsEvents::StartGame(const std::string&, const std::string&, const std::string&) { Send("start_game"); }
void AnalyticsEvents::CompletetGame(std::int32_t waves) { Send("complete_game", {{"waves", waves}}); }
void AnalyticsEvents::StartWave(std::int32_t waveID) { Send("start_wave", {{"wave_id", waveID}}); }
void AnalyticsEvents::CompleteWave(std::int32_t waveID) { Send("complete_wave", {{"wave_id", waveID}}); }
// The strings are what the reporter receives, so renaming a method leaves the reports as they
// were, while editing a string changes them.
void AnalyticsEvents::BuyEmployer(const std::string& unitName) {
    Send("buy_employer", {{"employer_name", unitName}});
}
void AnalyticsEvents::UpgradeEmployer(const std::string& unitName, std::int32_t level) {
    Send("upgrade_employer", {{"employer_name", unitName}, {"employer_level", level}});
}
void AnalyticsEvents::ShowRateUs() { Send("show_rateus"); }
// Shares the "place" key with ShowReward, so only the event name tells the two apart.
void AnalyticsEvents::ShowInter(const std::string& id) { Send("int_viewed", {{"place", id}}); }
void AnalyticsEvents::ShowReward(const std::string& id) { Send("rv_viewed", {{"place", id}}); }

}  // namespace game
