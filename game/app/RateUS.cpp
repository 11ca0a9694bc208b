#include "game/app/RateUS.h"

namespace game {

void RateUS::PressRateUS() { StartRoutine(ShowReviewDialog()); }

engine::Routine RateUS::ShowReviewDialog() {
    if (!s_service) co_return;
    // Held here as well: a later press replaces _reviewManager while this request is still under way.
    std::shared_ptr<engine::ReviewClient> client(s_service->CreateClient());
    _reviewManager = client;
    std::shared_ptr<engine::ReviewRequestOperation> request = client->RequestReviewFlow();
    co_await engine::WaitUntil([request] { return request->isDone; });
    if (request->error != engine::ReviewErrorCode::NoError) co_return;
    _playReviewInfo = request->info;
    std::shared_ptr<engine::ReviewLaunchOperation> launch = client->LaunchReviewFlow(request->info);
    co_await engine::WaitUntil([launch] { return launch->isDone; });
    _playReviewInfo.reset();
}

}  // namespace game
