// Frame animation: an Animation is a list of sprite frames shown for a delay
// each; Animate is the action that plays it on a sprite (inside sequences and
// repeat-forever like any other action). With restore-original-frame on, the
// sprite shows again the frame it had before, when the animation ends or is stopped.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    // Delays are kept to the microsecond, so a delay given as a float (0.1f)
    // still ends on the tick it means.
    static Animation* create(std::span<SpriteFrame* const> frames, double delayPerUnit, int loops = 1);
    // Frames taken from the frame cache by name; missing names are skipped with one log line each.
    static Animation* createWithFrameNames(std::span<const std::string> names, double delayPerUnit, int loops = 1);

    void addFrame(SpriteFrame* frame);
    // False (and one log line) when the name is not in the frame cache.
    bool addFrameWithName(std::string_view name);

    const RefVector<SpriteFrame>& frames() const { return frames_; }
    double delayPerUnit() const { return delay_; }
    void setDelayPerUnit(double seconds);
    int loops() const { return loops_; }
    void setLoops(int n) { loops_ = n < 1 ? 1 : n; }
    bool restoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    // Seconds for every frame of every loop.
    double duration() const { return delay_ * static_cast<double>(frames_.size()) * loops_; }

    Animation(double delayPerUnit, int loops);

private:
    RefVector<SpriteFrame> frames_;
    double delay_ = 0;
    int loops_;
    bool restore_ = false;
};

class Animate : public IntervalAction {
public:
    // The duration is fixed when made: frames added to the animation later are
    // shown in the same time.
    static Animate* create(Animation* animation);
    Animation* animation() const { return animation_.get(); }

    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Animate(Animation* animation);
    void restore();

    RefPtr<Animation> animation_;
    int shown_ = -1;
    bool restored_ = false;
    // What the sprite showed before.
    RefPtr<Texture> originalTexture_;
    Rect originalRect_;
    bool originalRotated_ = false;
    std::string originalName_;
    Size originalSize_;
    Vec2 originalOffset_;
};

}  // namespace engine
