#include "app/Navigation.h"

#include "app/ScreenRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Log.h"

namespace app {
namespace {

bool activityScreenRuns() {
    const engine::Scene* running = engine::Director::instance().runningScene();
    if (!running || running->children().empty()) return false;
    const ScreenInfo* info = findScreen(running->children().front()->name());
    return info && info->activity > 0;
}

bool replaceWithInfo(const ScreenInfo* info, engine::Transition transition, double duration) {
    if (!info || !info->scene) return false;
    leaveRunningScreen();
    engine::Scene* scene = info->scene();
    if (!scene) return false;
    engine::Director::instance().replaceScene(scene, transition, duration);
    return true;
}
}  // namespace

void leaveRunningScreen() {
    // An activity screen takes its sound effects with it, looped tool sounds
    // held by a finger included; the music plays on. Before the next screen
    // is built, so whatever its build starts is heard.
    if (activityScreenRuns()) engine::Audio::get().stopAllEffects();
}

bool replaceWith(std::string_view screen, engine::Transition transition, double duration) {
    if (replaceWithInfo(findScreen(screen), transition, duration)) return true;
    engine::logf("navigation: no screen named %.*s", static_cast<int>(screen.size()), screen.data());
    return false;
}

bool replaceWithActivity(int activity) {
    if (replaceWithInfo(findScreenForActivity(activity), engine::Transition::None, 0)) return true;
    engine::logf("navigation: no screen for activity %d", activity);
    return false;
}

}  // namespace app
