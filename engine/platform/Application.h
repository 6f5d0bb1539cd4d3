// The application object the engine creates once its window exists, and the
// life-cycle events it receives from the host.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // The window exists: set up the director and run the first scene. False aborts start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app goes to the background.
    virtual void applicationDidEnterBackground() = 0;
    // The app comes back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
