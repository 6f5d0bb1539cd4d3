// Trace lines of scene changes, screen builds, settings and log lines.
#include "desktop/TraceHooks.h"

#include "app/ScreenRegistry.h"
#include "desktop/Trace.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace desktop {

// Ties the trace to the process-wide observers for the lifetime of one object. The constructor
// registers a screen listener and, given a trace, also replace and log listeners and wrappers
// around the two settings callbacks; each turns its arguments into one trace event. These
// callbacks capture `this`, so the destructor takes them all out again.
std::string screenNameOf(engine::Scene* scene) {
    if (!scene) return "Scene";
    for (engine::Node* child : scene->children())
        if (!child->name().empty()) return child->name();
    return scene->name().empty() ? "Scene" : scene->name();
}

const char* transitionName(engine::Transition t) {
    switch (t) {
        case engine::Transition::None: return "none";
        case engine::Transition::SlideInFromLeft: return "slide-in-left";
        case engine::Transition::MoveInFromLeft: return "move-in-left";
    }
    return "none";
}

TraceHooks::TraceHooks(Trace* trace, std::function<void(std::string_view)> onScreen)
    : trace_(trace), onScreen_(std::move(onScreen)) {
    // Registered even without a trace, since `onScreen` is wanted either way. The trace line comes
    // first, so whatever `onScreen` writes follows it.
    screenId_ = app::addScreenBuiltListener([this](std::string_view name) {
        if (trace_) trace_->event("screen", {{"name", name}});
        if (onScreen_) onScreen_(name);
    });
    if (!trace_) return;

    replaceId_ = engine::Director::instance().addReplaceListener([this](const engine::Director::ReplaceInfo& r) {
        trace_->event("replace", {{"to", screenNameOf(r.scene)},
                                  {"transition", transitionName(r.transition)},
                                  {"duration", traceNumber(r.duration)}});
    });
    logId_ = engine::addLogListener([this](std::string_view line) { trace_->event("log", {{"msg", line}}); });

    auto& settings = engine::Settings::instance();
    // Settings has a single slot per callback, so the earlier ones are kept here and called after
    // the trace line.
    previousOnSet_ = settings.onSet;
    previousOnFlush_ = settings.onFlush;
    settings.onSet = [this](std::string_view key, bool value) {
        trace_->event("setting", {{"key", key}, {"value", value}});
        if (previousOnSet_) previousOnSet_(key, value);
    };
    settings.onFlush = [this](bool ok) {
        trace_->event("setting", {{"op", "flush"}, {"ok", ok}});
        if (previousOnFlush_) previousOnFlush_(ok);
    };
}

TraceHooks::~TraceHooks() {
    app::removeScreenBuiltListener(screenId_);
    // Mirrors the constructor's early return: without a trace the settings callbacks were never
    // saved, and restoring them would clear the ones in place.
    if (!trace_) return;
    engine::Director::instance().removeReplaceListener(replaceId_);
    engine::removeLogListener(logId_);
    auto& settings = engine::Settings::instance();
    settings.onSet = previousOnSet_;
    settings.onFlush = previousOnFlush_;
}

}  // namespace desktop
