#pragma once
// Our own review service: a launch shows an in-game rating panel (drawn by whoever the game names as the
// presenter), at most once in kQuotaDays days. The day it was last shown is kept in the preferences, so
// the quota holds across runs; each rating given is appended as a JSON line to a log file. A launch
// inside the quota completes at once with nothing shown, as a store's does.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/services/ReviewService.h"

namespace engine {

class Preferences;

class LocalReviewService : public ReviewService {
public:
    static constexpr int kQuotaDays = 30;
    static constexpr const char* kShownDayKey = "ReviewPromptDay";

    // Shows the panel; `closed` must be called once, with the stars given (1 to 5) or 0 for "not now".
    using Presenter = std::function<void(std::function<void(int stars)> closed)>;
    // Days since 1970-01-01 (UTC); tests pass their own.
    using Clock = std::function<std::int32_t()>;

    LocalReviewService(Preferences& prefs, std::filesystem::path ratingLog, Presenter presenter,
                       Clock today = SystemDay);

    std::unique_ptr<ReviewClient> CreateClient() override;
    void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }
    // False within kQuotaDays of the last showing.
    bool MayShowToday() const;
    static std::int32_t SystemDay();

private:
    class Client;
    std::shared_ptr<ReviewLaunchOperation> Launch();
    void RecordRating(int stars);

    Preferences& _prefs;
    std::filesystem::path _ratingLog;
    Presenter _presenter;
    Clock _today;
    std::uint64_t _nextRequest = 1;
    bool _showing = false;
};

}  // namespace engine
