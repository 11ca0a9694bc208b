#include "game/app/RateUS.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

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
    // A launch that is over at once showed nothing (the service shows its panel once in a while): the
    // press still gets an answer.
    if (launch->isDone) ShowThanks();
    while (!launch->isDone) co_await engine::NextFrame();
    _playReviewInfo.reset();
}

void RateUS::Start() {
    if (_Thanks) _Thanks->SetActive(false);
}

bool RateUS::thanksShown() const { return _Thanks && _Thanks->activeSelf(); }

void RateUS::ShowThanks() {
    if (!_Thanks) return;
    _Thanks->SetActive(true);
    _thanksLeft = kThanksSeconds;
}

void RateUS::Update() {
    if (_thanksLeft <= 0) return;
    _thanksLeft -= time().unscaledDeltaTime;
    if (_thanksLeft <= 0 && _Thanks) _Thanks->SetActive(false);
}

}  // namespace game
