#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

/// A small "good" banner kept with the keyword chips: two lines draw themselves under its word, then the banner
/// wipes itself away. Its parts are found by their places under it: "Line1", "Line2" and "Text".
class KeywordGoodBehavior : public engine::Component {
public:
    /// The banner's full size; the wipe folds its width to nothing.
    static constexpr glm::vec2 BannerSize{482, 221};

    engine::Handle<engine::Image> line1Img;
    engine::Handle<engine::Image> line2Img;
    engine::Handle<engine::Label> textText;
    engine::Handle<engine::RectTransform> rect;

    void Awake() override;

    /// Starts the banner once: it stands half a second, draws its lines, holds, and wipes away with "wipeout".
    void Show();

private:
    engine::Task<> play();
};
