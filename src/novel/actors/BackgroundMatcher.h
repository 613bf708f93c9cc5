#pragma once

#include "novel/actors/ActorMetadata.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace engine {
class RectTransform;
}

namespace novel {

/// Keeps a background's pictures fitted to the stage its object fills, by the rule of its metadata, as the window
/// changes shape. Each picture is centred on the stage at its own size times the match's scale.
class BackgroundMatcher : public engine::Component {
public:
    struct Target {
        engine::Handle<engine::RectTransform> rect;
        /// The picture's own size in design units; absent while it shows nothing. Without a getter the rect's size
        /// is taken as it is.
        std::function<std::optional<glm::vec2>()> naturalSize;
    };

    BackgroundMatchMode mode = BackgroundMatchMode::Crop;
    float customMatchRatio = 0;

    /// Centres the picture on the stage and keeps it matched from now on.
    void Add(Target target);
    void LateUpdate() override;

    /// The scale that matches a picture of `content` to a stage of `stage`; 1 for `None` or an empty size.
    static float Scale(BackgroundMatchMode mode, float customMatchRatio, glm::vec2 content, glm::vec2 stage);

private:
    std::vector<Target> targets;
};

} // namespace novel
