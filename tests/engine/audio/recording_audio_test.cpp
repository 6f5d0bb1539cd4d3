// The recording backend: the state a real backend would have, and a record of
// the latest calls that stays bounded however long the run.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudio.h"

using engine::RecordingAudio;

namespace {

TEST(RecordingAudio, KeepsOnlyTheLatestCallsButAllTheState) {
    RecordingAudio audio;
    EXPECT_EQ(audio.eventLimit(), RecordingAudio::kDefaultEventLimit);
    audio.setEventLimit(3);
    const engine::EffectId loop = audio.playEffect("sounds/loop.mp3", true);
    for (int i = 0; i < 10; ++i) audio.playEffect("sounds/" + std::to_string(i) + ".mp3", false);
    audio.playMusic("sounds/bgmusic.mp3", true);
    ASSERT_EQ(audio.events().size(), 3u);
    EXPECT_EQ(audio.events()[0].file, "sounds/8.mp3");
    EXPECT_EQ(audio.events()[2].op, RecordingAudio::Op::PlayMusic);
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"sounds/8.mp3", "sounds/9.mp3"}));
    // What is sounding does not depend on the record.
    EXPECT_EQ(audio.loopingEffects(), std::vector<std::string>{"sounds/loop.mp3"});
    EXPECT_EQ(audio.musicFile(), "sounds/bgmusic.mp3");
    audio.stopEffect(loop);
    EXPECT_TRUE(audio.loopingEffects().empty());

    audio.setEventLimit(1);
    EXPECT_EQ(audio.events().size(), 1u);
    audio.setEventLimit(0);
    audio.playEffect("sounds/x.mp3", false);
    EXPECT_TRUE(audio.events().empty());
    int heard = 0;
    audio.onEvent = [&](const RecordingAudio::Event&) { ++heard; };
    audio.pauseAllEffects();
    EXPECT_EQ(heard, 1);  // observers hear every call, recorded or not
    EXPECT_TRUE(audio.effectsPaused());
}

}  // namespace
