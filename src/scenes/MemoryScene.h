#pragma once

#include "scenes/SequenceDirector.h"

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextTypewriter.h"

#include <string>

/// One memory on the strip: a short sequence and its title, shown as "已删除" until the memory has been seen.
class MemoryScene : public engine::Component {
public:
    static inline std::string 已删除 = "已删除";

    engine::Handle<SequenceDirector> sequenceDirector;
    engine::Handle<engine::Label> titleAnimator;
    /// The switch cell that marks the memory as seen.
    std::string switchVar = "memory";
    int offset = 0;
    std::string memoryTitle;

    bool IsEnded() const { return isEnded; }
    void SetToFirstFrame();
    void SetToLastFrame();
    /// Seen memories stand on their last frame with their title; the others on their first.
    void InitializeState();
    void OnSequenceEnd();
    /// Plays the sequence, then erases the placeholder title and types the real one.
    engine::Task<> PlayAndWait();

    void Awake() override;

private:
    void setTitle(const std::string& text);

    engine::Handle<engine::TextTypewriter> typewriter;
    bool isEnded = false;
};
