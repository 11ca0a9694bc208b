#pragma once
// The social platform the game reports to: it is initialised once (completion callback, and a visibility
// callback that hears whether the game is shown), and it is told each time the application becomes
// active. Window events reach it through SetGameShown. Every callback runs on the main thread, from a
// call into the platform or from Update.
#include <functional>
#include <vector>

namespace engine {

class SocialPlatform {
public:
    using InitCallback = std::function<void()>;
    using VisibilityCallback = std::function<void(bool isGameShown)>;

    virtual ~SocialPlatform() = default;

    bool IsInitialized() const { return _initialized; }
    // The completion runs once the attempt ends, whether it succeeded or not (ask IsInitialized). A
    // visibility callback given here replaces the earlier one; none keeps it. Calling while initialised
    // completes at once.
    void Init(InitCallback onComplete, VisibilityCallback onVisibility = {});
    // Reports that the application became active; ignored while not initialised.
    virtual void ActivateApp() = 0;
    // The window was shown or hidden. The game must stop even when the platform failed to start, so
    // the visibility callback hears it either way.
    void SetGameShown(bool shown);
    bool gameShown() const { return _shown; }
    // Once a frame, by the owner: where work the platform finishes later is delivered.
    virtual void Update() {}

protected:
    // Begins an initialisation; the implementation calls FinishInit when it ends.
    virtual void StartInit() = 0;
    void FinishInit(bool succeeded);
    bool initPending() const { return _initPending; }

private:
    bool _initialized = false;
    bool _initPending = false;
    bool _shown = true;
    std::vector<InitCallback> _pendingCompletions;
    VisibilityCallback _visibility;
};

}  // namespace engine
