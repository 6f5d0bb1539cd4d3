// Activity selection: eight rocking activity tiles, a pulsing rate tile with
// its small dialogue, and the back button to the main menu.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

class SceneSelection : public engine::Layer {
public:
    // The chosen activity: 1 Mom care, 2 Bath time, 3 Sleep time, 4 Doctor care,
    // 5 Room decoration, 6 Dress-up, 7 First birthday, 8 Feed time; 0 before any.
    static int levelselected;

    static engine::Scene* scene();
    static SceneSelection* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;

    // Starts Mom care when the chosen activity is 1, else character selection.
    // The argument is not used.
    void LoadScreen(int unused);

    static constexpr int kRateTile = 9;
    static constexpr double kLoadDelay = 1.2;
    static constexpr double kDialogueSeconds = 0.5;

    bool tilesEnabled() const { return tilesEnabled_; }

private:
    void chooseActivity(engine::Sprite* tile);
    // The rate dialogue counts as closed while its scale is 0 or less.
    bool dialogueClosed() const;

    engine::Size winSize_;
    engine::RefVector<engine::Sprite> tiles_;  // tags 1..9, in tag order
    bool tilesEnabled_ = true;
    engine::Sprite* backButton_ = nullptr;  // nodes owned by the node tree
    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* dialogue_ = nullptr;
    engine::Sprite* nowButton_ = nullptr;
    engine::Sprite* laterButton_ = nullptr;
};
