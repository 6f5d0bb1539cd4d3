// The host's audio: the library hands every music and sound-effect call to
// these static methods. Paths are the game's relative asset paths; an effect
// carries the id the library gave it. This stand-in records the calls; an app
// plays the music with MediaPlayer and the effects with SoundPool.
package com.mossbell.plume;

public final class NestlingAudio {
    private NestlingAudio() {}

    public static void playMusic(String path, boolean loop) {
        HostCalls.record("playMusic", path, Boolean.toString(loop));
    }

    public static void pauseMusic() {
        HostCalls.record("pauseMusic");
    }

    public static void resumeMusic() {
        HostCalls.record("resumeMusic");
    }

    public static void stopMusic() {
        HostCalls.record("stopMusic");
    }

    public static void setMusicVolume(float volume) {
        HostCalls.record("setMusicVolume", Float.toString(volume));
    }

    public static void playEffect(String path, boolean loop, int id) {
        HostCalls.record("playEffect", path, Boolean.toString(loop), Integer.toString(id));
    }

    public static void stopEffect(int id) {
        HostCalls.record("stopEffect", Integer.toString(id));
    }

    public static void pauseAllEffects() {
        HostCalls.record("pauseAllEffects");
    }

    public static void resumeAllEffects() {
        HostCalls.record("resumeAllEffects");
    }

    public static void stopAllEffects() {
        HostCalls.record("stopAllEffects");
    }

    public static void setEffectsVolume(float volume) {
        HostCalls.record("setEffectsVolume", Float.toString(volume));
    }
}
