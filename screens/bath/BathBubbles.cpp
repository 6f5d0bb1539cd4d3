// Lather on the baby (from the soap and from rubbing shampoo) and its rinsing,
// and the coloured bubbles that rise from the bottom every 2 s and burst
// into the explosion when touched.
#include <algorithm>

#include "engine/media/ParticleSystem.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Random.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/RandomIdioms.h"
#include "kit/Sound.h"
#include "screens/bath/BathLayout.h"
#include "screens/bath/BathScene.h"

using namespace bath;
using engine::Sprite;

namespace {
constexpr const char* kBubble = "BathScene/bubble.png";
constexpr const char* kPopSound = "sounds/baby bath_bubble pop %d.mp3";
constexpr double kLatherGrowSeconds = 0.5;
constexpr double kRinseSeconds = 0.5;
constexpr double kPopSeconds = 0.2;
constexpr float kPopGrowth = 0.25f;
constexpr float kFloatStartScale = 0.2f;
constexpr int kDarkColourMinSum = 250;  // a colour counts once its channels add up to more
constexpr int kLightenBy = 30;
}  // namespace

// --- lather -----------------------------------------------------------------

Sprite* BathScene::makeLatherBubble(Vec2 point) {
    const float size = 0.3f + static_cast<float>(kit::random01()) * 0.3f;
    Sprite* bubble = kit::put(this, kBubble, point, 0).scale(0).run(kit::scaleTo(kLatherGrowSeconds, size));
    soapBubbles_.emplace_back(bubble);
    return bubble;
}

void BathScene::createbubble(Vec2 point) {
    makeLatherBubble(point);
    ++state_.soapBubbleCount;
}

// Shampoo foam shares the soap's cap, so rubbing after every pour cannot pile
// up lather without end; the shampoo itself still rubs in.
void BathScene::CreateShampooBubble(Vec2 point) {
    if (soapBubbles_.size() >= static_cast<size_t>(kMaxLatherBubbles)) return;
    makeLatherBubble(point);
}

void BathScene::removesoapbuble(Vec2) {
    const engine::Rect spray = nodes_.sprayBox->boundingBox();
    auto rinsed = [&](const engine::RefPtr<Sprite>& bubble) {
        if (!bubble->boundingBox().intersects(spray)) return false;
        // Gone from the screen once it has shrunk away.
        bubble->runAction(kit::seq({kit::scaleTo(kRinseSeconds, 0), engine::RemoveSelf::create()}));
        // Shampoo foam never counted, so the soap's count stops at nothing.
        state_.soapBubbleCount = std::max(0, state_.soapBubbleCount - 1);
        return true;
    };
    std::erase_if(soapBubbles_, rinsed);
}

// --- floating bubbles ---------------------------------------------------------

void BathScene::SpawnBubble() {
    const float h = state_.winSize.height;
    const Vec2 at = getrandompoint();
    const engine::Color3B colour = generateLightColorFrom(generateDarkColor());
    Sprite* bubble = kit::put(this, kBubble, at, 2).scale(kFloatStartScale).color(colour);
    floatingBubbles_.emplace_back(bubble);
    bubble->runAction(kit::seq({kit::together({kit::scaleTo(kFloatSeconds, GetRandomScale()),
                                               kit::moveTo(kFloatSeconds, {at.x, at.y + h + kFloatRise})}),
                                kit::callN([this](engine::Node* node) { DestroyBubble(node); })}));
    runAction(kit::seq({kit::wait(kBubbleTimer), kit::call([this] { SpawnBubble(); })}));
}

Vec2 BathScene::getrandompoint() {
    const float w = state_.winSize.width;
    const engine::Texture* picture = engine::TextureCache::instance().get(kBubble);
    const float height = picture ? picture->size().height : 0.f;
    return {0.1f * w + static_cast<float>(kit::random01()) * 0.9f * w, -height};
}

float BathScene::GetRandomScale() { return 0.5f + static_cast<float>(kit::random01()) * 1.5f; }

engine::Color3B BathScene::generateDarkColor() {
    engine::Color3B c;
    do {
        c = kit::randomColor();
    } while (c.r + c.g + c.b <= kDarkColourMinSum);
    return c;
}

engine::Color3B BathScene::generateLightColorFrom(engine::Color3B colour) {
    auto lighten = [](uint8_t v) { return static_cast<uint8_t>(std::min(255, v + kLightenBy)); };
    return {lighten(colour.r), lighten(colour.g), lighten(colour.b)};
}

// A popping bubble leaves the floating list at once, so it pops only once:
// more taps during its 0.2 s neither grow it again nor put off its sound.
void BathScene::popBubble(Sprite* bubble, Vec2 at) {
    const engine::RefPtr<Sprite> keep = bubble;
    std::erase_if(floatingBubbles_, [bubble](const engine::RefPtr<Sprite>& b) { return b.get() == bubble; });
    bubble->stopAllActions();
    const engine::Color3B c = bubble->color();
    const engine::Color4F colour{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
    engine::ParticleSystem* explosion = nodes_.explosion;
    explosion->setStartColor(colour);
    explosion->setEndColor(colour);
    explosion->setPosition(at);
    explosion->resetSystem();
    bubble->runAction(kit::seq({kit::scaleTo(kPopSeconds, bubble->scale() + kPopGrowth),
                                kit::call([this] { PlayBubbleDestroySound(); }),
                                kit::callN([this](engine::Node* node) { DestroyBubble(node); })}));
}

void BathScene::PlayBubbleDestroySound() {
    const long n = engine::random::lrand48();
    kit::sound::play(kit::pic(kPopSound, kit::variantOfTwo(n % 99)));
}

void BathScene::DestroyBubble(engine::Node* bubble) {
    std::erase_if(floatingBubbles_, [bubble](const engine::RefPtr<Sprite>& b) { return b.get() == bubble; });
    bubble->removeFromParent();
}
