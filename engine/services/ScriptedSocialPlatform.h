#pragma once
// A platform a test steers: initialisation that succeeds or fails, at once or when the test says, and
// window visibility changes on demand. It counts what the game asked of it.
#include "engine/services/SocialPlatform.h"

namespace engine {

class ScriptedSocialPlatform : public SocialPlatform {
public:
    enum class InitOutcome { Succeed, Fail };

    InitOutcome outcome = InitOutcome::Succeed;
    // Held: the initialisation waits for CompleteInit instead of ending inside Init.
    bool holdInit = false;

    // Ends a held initialisation with `outcome`; false when none is waiting.
    bool CompleteInit();
    void ActivateApp() override;

    int initCalls() const { return _initCalls; }
    // Activations reported while initialised; those made before count in ignoredActivations.
    int activations() const { return _activations; }
    int ignoredActivations() const { return _ignored; }

protected:
    void StartInit() override;

private:
    int _initCalls = 0;
    int _activations = 0;
    int _ignored = 0;
};

}  // namespace engine
