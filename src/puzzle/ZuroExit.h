#pragma once

#include "state/SceneLoadMode.h"

#include <optional>
#include <string>

class ChapterConfig;

/// A scene load that leaves the puzzle.
struct ZuroSceneLoad {
    std::string sceneName;
    SceneLoadMode mode = SceneLoadMode::None;
    std::optional<std::string> loadArg;
    friend bool operator==(const ZuroSceneLoad&, const ZuroSceneLoad&) = default;
};

/// The buttons that lead out of the puzzle.
enum class ZuroExitButton { Continue, Title, StopTest };

/// The default argument that names `id`, quoted so that its own separators stay part of it.
std::string IdLoadArg(const std::string& id);

/// Where a button leads by the scene's load mode; `id` is the puzzle's. A built-in story's continue button leads
/// to the title only once its chapter is complete, and to the story selection otherwise (absent here), as does a
/// mode the button does not serve.
std::optional<ZuroSceneLoad> ZuroExitLoad(ZuroExitButton button, SceneLoadMode mode, const std::string& id,
                                          bool chapterComplete);

/// The truth page's way on: the continue button with its label, or the title button with its label.
struct TruthPageButtons {
    std::optional<std::string> continueLabel;
    std::optional<std::string> titleLabel;
    friend bool operator==(const TruthPageButtons&, const TruthPageButtons&) = default;
};

/// A built-in story goes on to the next one of its chapter; the last one, and a story in no chapter, return to
/// the attic.
TruthPageButtons ChooseTruthPageButtons(SceneLoadMode mode, const ChapterConfig* chapters, const std::string& storyId);

class GlobalData;

/// Whether leaving a built-in story's truth page returns to the title: its chapter is complete, or it has none.
bool IsStoryChapterComplete(GlobalData& record, const ChapterConfig* chapters, const std::string& storyId);
