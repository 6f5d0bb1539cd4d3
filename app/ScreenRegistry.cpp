// The screen registry: screens by name and activity, and the screen-built listeners.
#include "app/ScreenRegistry.h"

#include <map>

#include "app/ScreenPictures.h"
#include "engine/media/TextureCache.h"

namespace app {
namespace {
// Pointers given by findScreen point into this vector, so adding or removing a screen can leave
// them dangling.
std::vector<ScreenInfo>& screens() {
    static std::vector<ScreenInfo> s;
    return s;
}
// Ids count up from 1 and are not reused, so 0 is never a listener's id; the map calls listeners
// in the order they were added.
struct Listeners {
    std::map<int, std::function<void(std::string_view)>> fns;
    int next = 1;
};
Listeners& listeners() {
    static Listeners l;
    return l;
}

// The screens `built` may lead to first (the change the player waits for),
// then its own pictures not loaded yet (those its play loads later).
void decodeAheadAfter(std::string_view built) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    const ScreenInfo* info = findScreen(built);
    if (cache.decodeThreads() == 0 || !info) return;
    // `info` stays in use after this call, so a NextScreens function must not register or
    // unregister screens.
    if (info->next)
        for (std::string_view name : info->next())
            if (const ScreenInfo* next = findScreen(name)) cache.decodeAhead(picturesNamedIn(next->folder));
    cache.decodeAhead(picturesNamedIn(info->folder));
}
}  // namespace

// A known name is overwritten whole, in its old place, so names stay unique. That drops its `next`
// too unless `info` carries one: setNextScreens comes after registering.
void registerScreen(const ScreenInfo& info) {
    for (auto& s : screens()) {
        if (s.name == info.name) {
            s = info;
            return;
        }
    }
    screens().push_back(info);
}

void registerScreen(std::string_view name, int activity, SceneFactory scene) {
    registerScreen(ScreenInfo{std::string(name), activity, scene, false, {}, nullptr});
}

void setNextScreens(std::string_view name, NextScreens next) {
    for (auto& s : screens())
        if (s.name == name) s.next = next;
}

void unregisterScreen(std::string_view name) {
    std::erase_if(screens(), [&](const ScreenInfo& s) { return s.name == name; });
}

const ScreenInfo* findScreen(std::string_view name) {
    for (const auto& s : screens())
        if (s.name == name) return &s;
    return nullptr;
}

const ScreenInfo* findScreenForActivity(int activity) {
    // 0 marks screens without an activity; searching for it would return the first of those. For a
    // number shared by several screens, the earliest entry wins.
    if (activity == 0) return nullptr;
    for (const auto& s : screens())
        if (s.activity == activity) return &s;
    return nullptr;
}

const std::vector<ScreenInfo>& registeredScreens() { return screens(); }

engine::Scene* sceneFor(std::string_view name) {
    const ScreenInfo* s = findScreen(name);
    return s && s->scene ? s->scene() : nullptr;
}

int addScreenBuiltListener(std::function<void(std::string_view)> fn) {
    const int id = listeners().next++;
    listeners().fns[id] = std::move(fn);
    return id;
}

void removeScreenBuiltListener(int id) { listeners().fns.erase(id); }

// Calls a copy, so a listener may add or remove listeners while it runs; the change counts from
// the next build, and one removed midway is still called this time. Decoding ahead starts after
// every listener has returned.
void notifyScreenBuilt(std::string_view name) {
    auto copy = listeners().fns;
    for (auto& [id, fn] : copy) fn(name);
    decodeAheadAfter(name);
}

}  // namespace app
