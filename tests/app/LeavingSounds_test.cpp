// Leaving an activity screen stops the sound effects still playing, looped
// ones included, whatever the screen; the music plays on. Leaving the menu or
// a selection screen stops nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Navigation.h"
#include "engine/audio/Audio.h"
#include "support/ScreenTest.h"

namespace {

using Op = engine::RecordingAudio::Op;

// Each row names a screen change and whether it must stop the sound effects. The test starts
// music, a looped effect and a single one, makes the change, then looks for a stop-all event and
// for loops left over. Music must go on in every case.
struct LeaveCase {
    const char* from;
    const char* to;  // a screen name, or "activity 3"
    engine::Transition transition;
    bool stops;
};

TEST(LeavingSounds, AnActivityScreenTakesItsEffectsWithItAndTheMusicPlaysOn) {
    const LeaveCase cases[] = {
        {"BathScene", "SceneSelection", engine::Transition::SlideInFromLeft, true},
        {"FeedingScene", "SceneSelection", engine::Transition::None, true},
        {"SceneSelection", "activity 1", engine::Transition::None, false},
        {"SelectionScene", "activity 3", engine::Transition::None, false},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        // A new harness for each row keeps sounds and events from one case out of the next.
        support::ScreenHarness h;
        ASSERT_TRUE(h.hasAssetPack());
        support::StubActivityScreens stubs;
        ASSERT_TRUE(h.start(c.from));
        engine::AudioBackend& audio = engine::Audio::get();
        audio.playMusic("sounds/bgmusic.mp3", true);
        audio.playEffect("sounds/soap.mp3", true);
        audio.playEffect("sounds/duck.mp3", false);
        // Clears what start-up recorded, so a stop-all found later comes from the change itself.
        h.clearRecords();

        const std::string to = c.to;
        // The prefix is 9 characters long, so "activity 3" gives "3" and then the number 3.
        if (to.rfind("activity ", 0) == 0) {
            ASSERT_TRUE(app::replaceWithActivity(std::stoi(to.substr(9))));
        } else {
            ASSERT_TRUE(app::replaceWith(to, c.transition, 1.0));
        }
        const auto& events = h.audio().events();
        const bool stopped = std::any_of(events.begin(), events.end(), [](const auto& e) { return e.op == Op::StopAll; });
        EXPECT_EQ(stopped, c.stops);
        EXPECT_EQ(h.audio().loopingEffects().empty(), c.stops);
        // Runs past the 1.0 s transition, so music cut at its end would be noticed too.
        h.advance(1.5);
        EXPECT_TRUE(audio.isMusicPlaying());
        EXPECT_EQ(h.audio().musicFile(), "sounds/bgmusic.mp3");
    }
}

}  // namespace
