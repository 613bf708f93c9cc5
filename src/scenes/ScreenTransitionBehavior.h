#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>

/// A base for full-screen transitions that a scene makes for itself: each fade runs over the frames and calls
/// `onComplete` when it has ended.
class ScreenTransitionBehavior : public engine::Component {
public:
    virtual engine::Task<> FadeIn(float duration, std::function<void()> onComplete) = 0;
    virtual engine::Task<> FadeOut(float duration, std::function<void()> onComplete) = 0;
    virtual bool IsTransitioning() const = 0;
};
