/*
 * Ends initialisation inside StartInit, or leaves it pending for CompleteInit when held. `outcome`
 * is read when the attempt ends, so a test can still change it during the hold.
 */
#include "engine/services/ScriptedSocialPlatform.h"

namespace engine {

void ScriptedSocialPlatform::StartInit() {
    ++_initCalls;
    if (!holdInit) FinishInit(outcome == InitOutcome::Succeed);
}

bool ScriptedSocialPlatform::CompleteInit() {
    if (!initPending()) return false;
    FinishInit(outcome == InitOutcome::Succeed);
    return true;
}

void ScriptedSocialPlatform::ActivateApp() {
    if (IsInitialized())
        ++_activations;
    else
        ++_ignored;
}

}  // namespace engine
