#pragma once
// Behind the rate-us button: asks the review service for a review flow and, when it grants one, launches
// it. The service alone decides whether a rating panel appears; nothing here looks at the outcome.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/services/ReviewService.h"

namespace game {

class RateUS : public engine::Component {
public:
    // The run's review service; without one the button does nothing.
    static void UseService(engine::ReviewService* service) { s_service = service; }
    static engine::ReviewService* Service() { return s_service; }

    static constexpr float kThanksSeconds = 2.5f;  // real seconds

    // Shown when a press asks for a rating the service will not show again (the player rated already).
    engine::GameObject* _Thanks = nullptr;

    // Each press runs its own request with its own client, however many are under way.
    void PressRateUS();
    bool thanksShown() const;

    bool waitingForLaunch() const { return _playReviewInfo.has_value(); }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine ShowReviewDialog();
    void ShowThanks();

    static inline engine::ReviewService* s_service = nullptr;
    std::shared_ptr<engine::ReviewClient> _reviewManager;
    std::optional<engine::ReviewInfo> _playReviewInfo;
    float _thanksLeft = 0;
};

}  // namespace game
