/*
 * Fits pictures to the stage by setting their scale again on each LateUpdate. The stage is the
 * rect of the object that holds the component, and Add centres a picture once so that only size
 * and scale remain to be kept up.
 */
#include "novel/actors/BackgroundMatcher.h"

#include "engine/widgets/RectTransform.h"

#include <algorithm>

namespace novel {

float BackgroundMatcher::Scale(BackgroundMatchMode mode, float customMatchRatio, glm::vec2 content, glm::vec2 stage) {
    // Guards the divisions below against an empty size.
    if (content.x <= 0 || content.y <= 0 || stage.x <= 0 || stage.y <= 0)
        return 1;
    const float width = stage.x / content.x;
    const float height = stage.y / content.y;
    switch (mode) {
    // A 1920x1080 picture on a 1600x1200 stage has ratios of 0.83 and 1.11: Crop takes 1.11 and
    // overflows sideways, Fit takes 0.83 and leaves bands.
    case BackgroundMatchMode::Crop: return std::max(width, height);
    case BackgroundMatchMode::Fit: return std::min(width, height);
    case BackgroundMatchMode::Custom: return width + (height - width) * customMatchRatio;
    case BackgroundMatchMode::None: break;
    }
    return 1;
}

void BackgroundMatcher::Add(Target target) {
    if (target.rect) {
        target.rect->SetAnchors({{0.5f, 0.5f}, {0.5f, 0.5f}});
        target.rect->pivot = {0.5f, 0.5f};
        target.rect->localPosition = {0, 0};
    }
    targets.push_back(std::move(target));
}

void BackgroundMatcher::LateUpdate() {
    auto* stage = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (!stage)
        return;
    const glm::vec2 stageSize = stage->Size();
    for (auto& target : targets) {
        if (!target.rect)
            continue;
        auto natural = target.naturalSize ? target.naturalSize() : std::optional(target.rect->sizeDelta);
        // While the picture shows nothing, its last size and scale stay.
        if (!natural)
            continue;
        if (target.naturalSize)
            target.rect->sizeDelta = *natural;
        const float scale = Scale(mode, customMatchRatio, *natural, stageSize);
        target.rect->localScale = {scale, scale};
    }
}

} // namespace novel
