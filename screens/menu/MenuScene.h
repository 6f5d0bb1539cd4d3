// The main menu: title, play button, volume toggle, rate and more-games
// buttons, and Lola who blinks, follows the finger and smiles every 5 s.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "kit/BabyRig.h"

class MenuScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static MenuScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    void BabyGetshappy();
    void rotatehead();
    void PlayPopUpSound();

    static constexpr int kBaby = 3;  // the menu always shows Lola
    static constexpr double kHappyInterval = 5.0;
    static constexpr float kMusicVolume = 0.2f;
    static constexpr kit::EyeFollow kEyes{30.f, 20.f, 0.25};

    const kit::BabyRig& rig() const { return rig_; }

private:
    void buildMoreGamesDialogue();
    // The more-games dialogue counts as closed while its scale is below 1.
    bool dialogueClosed() const;

    engine::Size winSize_;
    kit::BabyRig rig_;
    engine::Sprite* title_ = nullptr;  // nodes owned by the node tree
    engine::Sprite* playButton_ = nullptr;
    engine::Sprite* volumeOn_ = nullptr;
    engine::Sprite* volumeOff_ = nullptr;
    engine::Sprite* rateButton_ = nullptr;
    engine::Sprite* moreGamesButton_ = nullptr;
    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* dialogue_ = nullptr;
    engine::Sprite* closeButton_ = nullptr;
    engine::RefVector<engine::Sprite> promotionTiles_;
    engine::RefVector<engine::Sprite> popIn_;
};
