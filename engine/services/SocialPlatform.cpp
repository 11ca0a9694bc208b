/*
 * Runs one initialisation attempt at a time: completions handed in while it is pending queue up
 * and run together when FinishInit ends it. A failed attempt leaves the platform uninitialised, so
 * a later Init starts another.
 */
#include "engine/services/SocialPlatform.h"

#include <utility>

namespace engine {

void SocialPlatform::Init(InitCallback onComplete, VisibilityCallback onVisibility) {
    if (onVisibility) _visibility = std::move(onVisibility);
    if (_initialized) {
        if (onComplete) onComplete();
        return;
    }
    if (onComplete) _pendingCompletions.push_back(std::move(onComplete));
    if (_initPending) return;
    // Raised before StartInit, which may call FinishInit at once; FinishInit does nothing unless
    // an attempt is pending.
    _initPending = true;
    StartInit();
}

void SocialPlatform::FinishInit(bool succeeded) {
    if (!_initPending) return;
    _initPending = false;
    _initialized = succeeded;
    std::vector<InitCallback> completions;
    // Swapped out first, so a completion that calls Init again adds to a fresh list and not to the
    // one being walked.
    completions.swap(_pendingCompletions);
    for (auto& completion : completions) completion();
}

void SocialPlatform::SetGameShown(bool shown) {
    if (shown == _shown) return;
    _shown = shown;
    if (_visibility) _visibility(shown);
}

}  // namespace engine
