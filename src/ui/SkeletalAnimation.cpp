#include "ui/SkeletalAnimation.h"

#include <algorithm>
#include <cmath>

namespace SkeletalUI {

RenderTarget RenderTargetFor(glm::vec2 boundsCenter, glm::vec2 boundsExtents, float renderTargetScale) {
    const glm::vec2 size = boundsExtents * 2.0f;
    const glm::vec2 margin = boundsExtents * (renderTargetScale - 1);
    // A scale such as 1.2 is no exact float, so 200 × 1.2 comes out a hair above 240: that hair is no pixel.
    auto pixels = [&](float length) {
        return std::max(1, static_cast<int>(std::ceil(length * renderTargetScale - 1e-3f)));
    };
    return {{pixels(size.x), pixels(size.y)},
            {boundsCenter.x - boundsExtents.x - margin.x, boundsCenter.x + boundsExtents.x + margin.x,
             boundsCenter.y - boundsExtents.y - margin.y, boundsCenter.y + boundsExtents.y + margin.y}};
}

PlayChoice ChoosePlay(const std::optional<TrackEntry>& current, std::string_view name, bool forceRestart) {
    if (!current || current->name != name)
        return PlayChoice::Restart;
    if (current->timeScale == 0)
        return PlayChoice::Resume;
    if (!current->completed && !forceRestart)
        return PlayChoice::Keep;
    return PlayChoice::Restart;
}

std::optional<std::string> EventSoundName(std::string_view audioPath) {
    if (audioPath.empty())
        return std::nullopt;
    return std::string(audioPath.substr(0, audioPath.find('.')));
}

} // namespace SkeletalUI
