#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextTypewriter.h"

#include <chrono>
#include <string>

/// The popup that cheers a good question: the bowl hops in beside the typed words, then runs off across them.
class GoodQuestionBehavior : public engine::Component {
public:
    /// The entrances, one picked at random for each show.
    static constexpr const char* Surprised = "出场惊讶";
    static constexpr const char* Wink = "出场wink";
    /// The exit: the bowl running off.
    static constexpr const char* Moving = "移动";

    engine::Handle<engine::SkeletonGraphic> goodQuestion;
    engine::Handle<engine::TextTypewriter> typewriter;
    /// The rectangle of the typewriter's parent, which folds away on the exit.
    engine::Handle<engine::RectTransform> typewriterParent;
    engine::Handle<engine::RectTransform> goodQuestionRect;
    /// The entrance of the current show.
    std::string animName = Surprised;

    void Awake() override;

    /// Plays the popup and completes once it has gone again.
    engine::Task<> ShowAnim();
    /// The exit half of the popup.
    engine::Task<> SwapGoodQuestion();

    /// How long the entrance holds: its whole seconds and one more, so it has played and rests a moment; one second
    /// for an entrance that never ends.
    static std::chrono::milliseconds EntranceHold(float trackEnd);
};
