/*
 * Decides where the puzzle's exit buttons lead and which button the truth page offers. Nothing is
 * loaded here: the functions work from the load mode, the chapter table and the saved record, and
 * return a description of the load or the labels. An absent load means the button changes no
 * scene.
 */
#include "puzzle/ZuroExit.h"

#include "state/GlobalData.h"
#include "state/SheetConfig/ChapterConfig.h"
#include "state/UIStrings.h"

namespace {

constexpr const char* mobileFades = "loading:2.5;fadein_dur:0.5;fadeout_dur:0.5";

ZuroSceneLoad BackToTitle() {
    return {"Title", SceneLoadMode::ReturnFromZuro, "loading:2.5"};
}

} // namespace

// Quotes and backslashes inside the id get a backslash, so they cannot end the quoted part early:
// the id a"b becomes :"a\"b".
std::string IdLoadArg(const std::string& id) {
    std::string quoted = ":\"";
    for (const char c : id) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::optional<ZuroSceneLoad> ZuroExitLoad(ZuroExitButton button, SceneLoadMode mode, const std::string& id,
                                          bool chapterComplete) {
    const bool workshop =
        mode == SceneLoadMode::Ugc || mode == SceneLoadMode::UgcTest || mode == SceneLoadMode::MobileUgc;
    switch (button) {
    case ZuroExitButton::Continue:
        switch (mode) {
        case SceneLoadMode::Ugc: return ZuroSceneLoad{"UGC", SceneLoadMode::None, std::nullopt};
        case SceneLoadMode::UgcTest: return ZuroSceneLoad{"ZuroUGC", SceneLoadMode::None, IdLoadArg(id)};
        case SceneLoadMode::MobileUgc: return ZuroSceneLoad{"MobileUGC", SceneLoadMode::None, mobileFades};
        // Modes outside the workshop share this branch; only here does chapterComplete matter.
        default: return chapterComplete ? std::optional(BackToTitle()) : std::nullopt;
        }
    case ZuroExitButton::Title:
        switch (mode) {
        case SceneLoadMode::Ugc: return ZuroSceneLoad{"UGC", SceneLoadMode::None, IdLoadArg(id)};
        case SceneLoadMode::UgcTest: return ZuroSceneLoad{"ZuroUGC", SceneLoadMode::None, IdLoadArg(id)};
        case SceneLoadMode::MobileUgc:
            // The id comes first and the fade options follow after a semicolon, while Continue
            // passes the fades alone.
            return ZuroSceneLoad{"MobileUGC", SceneLoadMode::None, IdLoadArg(id) + ";" + mobileFades};
        default: return BackToTitle();
        }
    case ZuroExitButton::StopTest:
        if (!workshop)
            return std::nullopt;
        if (mode == SceneLoadMode::UgcTest)
            return ZuroSceneLoad{"ZuroUGC", SceneLoadMode::None, IdLoadArg(id)};
        // With UgcTest handled above, only Ugc and MobileUgc are left here.
        return ZuroSceneLoad{mode == SceneLoadMode::Ugc ? "UGC" : "MobileUGC", SceneLoadMode::None, std::nullopt};
    }
    return std::nullopt;
}

TruthPageButtons ChooseTruthPageButtons(SceneLoadMode mode, const ChapterConfig* chapters, const std::string& storyId) {
    switch (mode) {
    case SceneLoadMode::UgcTest: return {UIStrings::结束测试, std::nullopt};
    case SceneLoadMode::Ugc:
    case SceneLoadMode::MobileUgc: return {std::nullopt, UIStrings::返回工坊};
    default: break;
    }
    if (chapters) {
        const auto [chapterId, place] = chapters->GetChapterAndInd(storyId);
        // The place counts from zero, so place + 1 is the next story's index. In a chapter of
        // five, place 3 gives 4 < 5 and continues; place 4 gives 5 < 5, which fails, and falls
        // through to the attic label.
        if (chapterId)
            if (const ChapterConfigDB* chapter = chapters->TryGetValue(*chapterId);
                chapter && static_cast<std::size_t>(place + 1) < chapter->storyRef.size())
                return {UIStrings::继续, std::nullopt};
    }
    return {std::nullopt, UIStrings::返回阁楼};
}

// With no chapter table or no chapter for the story there is nothing left to finish, so both count
// as complete.
bool IsStoryChapterComplete(GlobalData& record, const ChapterConfig* chapters, const std::string& storyId) {
    if (!chapters)
        return true;
    const auto [chapterId, place] = chapters->GetChapterAndInd(storyId);
    if (!chapterId)
        return true;
    const auto [cleared, total] = record.GetChapterClearCount(*chapterId);
    return cleared >= total;
}
