#pragma once

#include "novel/spawn/SpawnManager.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

/// Diagonal strips across the screen that fill one after another, as a wipe between scenes. Spawned with
/// `params:startX,endX,interval,direction`: the strips from startX to endX (0 at the right, 1 at the left) fill,
/// each `interval` seconds after the one before, slanting "Top" or "Bottom". Bad parameters are logged, never
/// thrown.
class BandageExchange : public engine::Component, public novel::ISpawnParameters, public novel::ISpawnAwaitable {
public:
    struct BandageItem {
        engine::Handle<engine::Image> image;
        engine::Handle<engine::RectTransform> rectTransform;
        float targetX = 0;
    };

    /// One strip: a rectangle with an image that fills.
    std::string partTemplate = "Templates/BandageStrip";
    /// The band the strips cross; the object's own rectangle when not set.
    engine::Handle<engine::RectTransform> container;
    float bandageLength = 1280;
    float topRotateZ = 20;
    float bottomRotateZ = 200;
    /// Added to the pitch between strips: below 0 they overlap.
    float extraSpacing = -10;
    float testStartX = 0, testEndX = 0.5f, testInterval = 0.5f;
    std::string testDirection = "Top";
    /// Builds a strip below the parent; by default from `partTemplate`.
    std::function<engine::GameObject&(engine::GameObject& parent)> makePart;

    void OnDestroy() override;
    void SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) override;
    engine::Task<> AwaitSpawn(engine::CancellationToken token) override;
    /// Runs the test values, for trying the template out.
    void TestBandageAnimation();
    engine::Task<> PlayBandageAnimation(engine::CancellationToken token);

    const std::vector<BandageItem>& Items() const { return bandageItems; }
    float StartX() const { return startX; }
    float EndX() const { return endX; }
    float Interval() const { return interval; }
    const std::string& Direction() const { return direction; }

private:
    void instantiateBandages();
    void turnStrips();
    bool selected(const BandageItem& item) const { return startX <= item.targetX && item.targetX <= endX; }
    float angle() const { return direction == "Top" ? topRotateZ : bottomRotateZ; }
    engine::Task<> animateFillWithDelay(engine::Handle<engine::Image> image, float delay,
                                        engine::CancellationToken token);
    engine::Task<> animateFill(engine::Handle<engine::Image> image, engine::CancellationToken token);

    std::vector<BandageItem> bandageItems;
    float startX = 0;
    float endX = 0;
    float interval = 0;
    std::string direction;
    std::map<const engine::Image*, engine::Tween> imageTweeners;
};
