#pragma once

#include "engine/async/Task.h"

#include <string>

/// The page of a chapter's stories, as the puzzle scene opens it after a clear to offer the next story.
class IStorySelectionPage {
public:
    virtual ~IStorySelectionPage() = default;
    /// Builds the page for `chapterId`; ends once the host has come in and begun to speak.
    virtual engine::Task<> ShowStoryPage(std::string chapterId) = 0;
};
