// Connects the trace to the engine's observers (scene replacements, screen
// builds, stored settings, log lines) for as long as it lives.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Director.h"

namespace engine {
class Scene;
}

namespace desktop {

class Trace;

// The screen class a scene shows: the name of its first named child (a
// screen's layer), else the scene's own name, else "Scene".
std::string screenNameOf(engine::Scene* scene);
const char* transitionName(engine::Transition t);

class TraceHooks {
public:
    // `trace` may be null: the hooks then only keep `onScreen` informed.
    explicit TraceHooks(Trace* trace, std::function<void(std::string_view screen)> onScreen = {});
    ~TraceHooks();
    TraceHooks(const TraceHooks&) = delete;
    TraceHooks& operator=(const TraceHooks&) = delete;

private:
    Trace* trace_;
    std::function<void(std::string_view)> onScreen_;
    int replaceId_ = 0;
    int screenId_ = 0;
    int logId_ = 0;
    std::function<void(std::string_view, bool)> previousOnSet_;
    std::function<void(bool)> previousOnFlush_;
};

}  // namespace desktop
