// Character selection: the four babies pop in as bobbing, blinking tiles; the
// chosen one flies to the centre flipping and the chosen activity starts.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

class SelectionScene : public engine::Layer {
public:
    // The chosen baby: 1 William, 2 Jimmy, 3 Lola, 4 Sophia; 1 before any choice.
    static int characterseleted;

    static engine::Scene* scene();
    static SelectionScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;

    // Starts a tile's endless bobbing; the last tile's start makes touch ready.
    void StartButtonMove(engine::Node* node);
    // Starts the screen of the chosen activity (2..8); any other value does nothing.
    void LoadLevel();
    void PlayPopUpSound();

    static constexpr double kPopInStep = 0.7;
    static constexpr double kLoadDelay = 2.25;

    bool touchReady() const { return touchReady_; }

private:
    void chooseBaby(engine::Sprite* tile);

    engine::Size winSize_;
    engine::RefVector<engine::Sprite> tiles_;  // babies 1..4, tags 1..4
    engine::RefVector<engine::Sprite> popIn_;
    bool touchReady_ = false;
    // Set by the first choice: a second tap on the flying tile would send its
    // event again and start a second flight past the centre.
    bool babyChosen_ = false;
};
