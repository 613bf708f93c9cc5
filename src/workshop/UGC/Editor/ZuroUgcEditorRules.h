#pragma once

#include "state/SheetConfig/KeywordConfig.h"
#include "state/SheetConfig/StoryConfig.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The editor's rules on a puzzle's texts and keyword tree, free of widgets: what a tap may add, what a drop swaps,
/// which names a lock or key connects, and how the story's alignment travels inside its text.
class PersistentUgcInfo;

namespace ZuroUgcEditor {

/// A centred story starts with this tag, which the puzzle scene honours.
inline constexpr std::string_view CenterAlignmentRichLabel = "<align=center>";
/// A list holds at most this many entries: the page has that many tiles.
inline constexpr std::size_t MaxListEntries = 8;
/// The dialog removes an entry only while its list holds more than this.
inline constexpr std::size_t MinListEntries = 4;

/// The lock and key colours; option i (from 1) of a lock or key list is colour i, option 0 is none.
inline constexpr std::array<std::string_view, 7> AvailableColors{"red",  "orange", "yellow", "green",
                                                                 "cyan", "blue",   "purple"};

/// Every leading tag taken off, however often it repeats.
std::string StripCenterAlignmentRichLabel(std::string_view text);
/// The story as it is stored: with exactly one leading tag when `centred`, with none otherwise.
std::string StoredStory(std::string_view story, bool centred);
/// Typed text keeps its line feeds and loses every carriage return.
std::string WithoutCarriageReturns(std::string_view text);

/// A new main keyword as the add tile makes it: the default text, no lock, four default sub keywords.
MainKeywordData NewMainKeyword();
SubKeywordData NewSubKeyword();
/// Appends a new entry unless the list already holds `MaxListEntries`; true when it did.
bool TryAddMainKeyword(StoryKeywordsDB& keywords);
bool TryAddSubKeyword(MainKeywordData& main);

/// Swaps two entries of the list shown; false, changing nothing, when either index is outside it.
template <class T>
bool SwapEntries(std::vector<T>& list, int from, int to) {
    const auto size = static_cast<int>(list.size());
    if (from < 0 || to < 0 || from >= size || to >= size)
        return false;
    if (from != to)
        std::swap(list[static_cast<std::size_t>(from)], list[static_cast<std::size_t>(to)]);
    return true;
}

/// The tip of a main keyword's lock: its text, then "=>" and the sub keyword that holds the key, when one does.
/// Empty for an index outside the list.
std::string LockTipText(const StoryKeywordsDB& keywords, int mainIndex);
/// The tip of a sub keyword's key: the main keyword its key opens, empty when it opens none.
std::string KeyTipText(const StoryKeywordsDB& keywords, int mainIndex, int subIndex);

/// The option of `name` in a lock or key list: its colour's place plus 1, or 0 for none or an unknown name.
int ColorOption(const std::optional<std::string>& name);
/// The colour of an option; absent for option 0 and anything outside the list.
std::optional<std::string> OptionColor(int option);
/// The labels of the lock list: "空" for none, then for each colour the locked keyword, followed by "=>" and the
/// sub keyword of that same keyword holding the key when it has one, or "空" when no keyword uses the colour.
std::vector<std::string> LockOptionLabels(const StoryKeywordsDB& keywords);
/// The labels of the key list: "无解锁" for none, then for each colour the keyword locked with it, or "空".
std::vector<std::string> KeyOptionLabels(const StoryKeywordsDB& keywords);
/// The avatar option of an id among `count` options (0 is none): the id as a number clamped to the list, 0 when
/// the id is no number.
int AvatarOption(const std::optional<std::string>& avatarId, int count);

/// What the keyword dialog confirms for a sub keyword; texts are trimmed by the caller.
struct SubKeywordEdit {
    std::string name;
    std::string statement;
    std::string remark;
    int keyOption = 0;
    int avatarOption = 0;
    int avatarCount = 0;
    AnswerResult answer = AnswerResult::Unrelated;
    bool good = false;
};
/// Writes the edit; a key colour moves to this sub keyword from whichever other one held it.
void ApplySubKeywordEdit(StoryKeywordsDB& keywords, SubKeywordData& sub, const SubKeywordEdit& edit);
/// Writes a main keyword's name and lock; a lock colour moves to it from whichever other main keyword carried it.
void ApplyMainKeywordEdit(StoryKeywordsDB& keywords, MainKeywordData& main, std::string name, int lockOption);

/// "Q{n}.{text}" with the question's number counted from 1.
std::string QuestionLabel(int index, const StoryQuestion& question);
/// Valid when the question and its first four options hold more than blanks.
bool IsQuestionInputValid(std::string_view question, const std::vector<std::string>& options);
/// Whether the trimmed inputs say what the question says already, option for option. The number of inputs counts:
/// the dialog offers as many inputs as it stores answers.
bool IsQuestionUnchanged(const StoryQuestion& stored, std::string_view question,
                         const std::vector<std::string>& options);
/// The question as the inputs give it, every option trimmed and kept, empty ones included.
StoryQuestion QuestionFromInputs(std::string_view question, const std::vector<std::string>& options);

/// Writes a puzzle's file.
using UgcWriter = std::function<void(const std::shared_ptr<PersistentUgcInfo>&)>;
/// Puts the story into its stored form (the tag exactly when `centred`) and writes the record; the record keeps
/// that form. A failed write answers the error's message, and the record keeps every edit.
std::optional<std::string> WriteWithAlignment(const std::shared_ptr<PersistentUgcInfo>& info, bool centred,
                                              const UgcWriter& write);

/// The difficulty the title dialog's toggles give: the first one on counts from 1, none on gives 0.
int DifficultyFromToggles(const std::vector<bool>& on);

} // namespace ZuroUgcEditor
