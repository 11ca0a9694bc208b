/*
 * Hands out review clients whose launches show a rating panel through the presenter callback. A
 * client first issues a numbered request, then passes its info to a launch, which reaches Launch
 * on the service. The returned operation is done once the panel reports its stars, or at once when
 * nothing is shown. Clients share the service's state by reference, so the service must outlive
 * them.
 */
#include "engine/services/LocalReviewService.h"

#include <chrono>
#include <fstream>

#include "engine/prefs/Preferences.h"

namespace engine {

class LocalReviewService::Client : public ReviewClient {
public:
    explicit Client(LocalReviewService& service) : _service(service) {}

    std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() override {
        auto op = std::make_shared<ReviewRequestOperation>();
        // Ids start at 1, which leaves 0 for LaunchReviewFlow to reject as an invalid request.
        op->info.id = _service._nextRequest++;
        op->isDone = true;
        return op;
    }
    std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(const ReviewInfo& info) override {
        if (info.id == 0) {
            auto op = std::make_shared<ReviewLaunchOperation>();
            op->error = ReviewErrorCode::InvalidRequest;
            op->isDone = true;
            return op;
        }
        return _service.Launch();
    }

private:
    LocalReviewService& _service;
};

LocalReviewService::LocalReviewService(Preferences& prefs, std::filesystem::path ratingLog, Presenter presenter,
                                       Clock today)
    : _prefs(prefs), _ratingLog(std::move(ratingLog)), _presenter(std::move(presenter)), _today(std::move(today)) {}

std::unique_ptr<ReviewClient> LocalReviewService::CreateClient() { return std::make_unique<Client>(*this); }

std::int32_t LocalReviewService::SystemDay() {
    using namespace std::chrono;
    return static_cast<std::int32_t>(duration_cast<hours>(system_clock::now().time_since_epoch()).count() / 24);
}

// Shown on day 100, the panel is held back up to day 129 and allowed again from day 130.
bool LocalReviewService::MayShowToday() const {
    if (!_prefs.HasKey(kShownDayKey)) return true;
    std::int32_t shown = _prefs.GetInt(kShownDayKey, 0);
    std::int32_t today = _today();
    // A day in the future (a clock set back) must not lock the prompt away for years.
    return today < shown || today - shown >= kQuotaDays;
}

std::shared_ptr<ReviewLaunchOperation> LocalReviewService::Launch() {
    auto op = std::make_shared<ReviewLaunchOperation>();
    // One panel at a time: a second launch while it is up completes with nothing shown.
    if (_showing || !_presenter || !MayShowToday()) {
        op->isDone = true;
        return op;
    }
    // Set before the presenter runs, since it may call back straight away; set afterwards, the
    // flag would stay true and block later launches.
    _showing = true;
    // Saved at showing, so an answer of "not now" uses up the quota too.
    _prefs.SetInt(kShownDayKey, _today());
    // Held weakly so the callback does not keep the operation alive; a rating is still recorded if
    // the caller has dropped it.
    std::weak_ptr<ReviewLaunchOperation> pending = op;
    _presenter([this, pending](int stars) {
        _showing = false;
        if (stars > 0) RecordRating(stars);
        if (auto launch = pending.lock()) launch->isDone = true;
    });
    return op;
}

void LocalReviewService::RecordRating(int stars) {
    std::ofstream out(_ratingLog, std::ios::app);
    if (!out) return;
    out << "{\"stars\": " << stars << ", \"day\": " << _today() << "}\n";
}

}  // namespace engine
