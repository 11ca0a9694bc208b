#pragma once
// The game's analytics vocabulary: one operation per event, each with its fixed name and parameter keys.
#include <cstdint>
#include <string>

namespace engine {
class AnalyticsReporter;
}

namespace game {

class AnalyticsEvents {
public:
    // The shared reporter; without one, reports go nowhere.
    static void SetReporter(engine::AnalyticsReporter* reporter) { s_reporter = reporter; }
    static engine::AnalyticsReporter* Reporter() { return s_reporter; }

    static void StartGame(const std::string& unit1, const std::string& unit2, const std::string& unit3);
    static void CompletetGame(std::int32_t waves);
    static void StartWave(std::int32_t waveID);
    static void CompleteWave(std::int32_t waveID);
    static void BuyEmployer(const std::string& unitName);
    static void UpgradeEmployer(const std::string& unitName, std::int32_t level);
    static void ShowRateUs();
    static void ShowInter(const std::string& id);
    static void ShowReward(const std::string& id);

private:
    static inline engine::AnalyticsReporter* s_reporter = nullptr;
};

}  // namespace game
