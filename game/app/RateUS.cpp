#include "game/app/RateUS.h"

namespace game {

void RateUS::PressRateUS() { StartRoutine(ShowReviewDialog()); }

engine::Routine RateUS::ShowReviewDialog() {
    if (!s_service) co_return;
    // Held here as well: a later press replaces _reviewManager while this request is still under way.
    std::shared_ptr<engine::ReviewClient> client(s_service->CreateClient());
    _reviewManager = client;
    std::shared_ptr<engine::ReviewRequestOperation> request = client->RequestReviewFlow();
    // Polled a frame at a time: a co_await on a temporary holding a capturing lambda is miscompiled by
    // g++ 12 (its captures are destroyed twice).
    while (!request->isDone) co_await engine::NextFrame();
    if (request->error != engine::ReviewErrorCode::NoError) co_return;
    _playReviewInfo = request->info;
    std::shared_ptr<engine::ReviewLaunchOperation> launch = client->LaunchReviewFlow(request->info);
    while (!launch->isDone) co_await engine::NextFrame();
    _playReviewInfo.reset();
}

}  // namespace game
