/*
 * Holds the editor's text and keyword rules as free functions that work on the puzzle data passed
 * in and keep no state of their own. Locks (depend) and keys (unlock) are linked only by carrying
 * the same colour name, so tips and option labels are found by searching the tree for that name.
 * The two Apply functions keep a colour on one holder per kind by clearing it elsewhere. Dialog
 * options and colours convert both ways through ColorOption and OptionColor. An absent colour and
 * an empty one both mean none.
 */
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"

#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcInfo.h"

#include "engine/text/Unicode.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <fmt/format.h>

namespace ZuroUgcEditor {

namespace {

constexpr int ColorCount = static_cast<int>(AvailableColors.size());

bool Blank(std::string_view text) {
    return engine::TrimUnicode(text).empty();
}

} // namespace

std::string StripCenterAlignmentRichLabel(std::string_view text) {
    // Only leading tags go: two tags before "Hi" leave "Hi", while a tag after other text stays.
    while (text.starts_with(CenterAlignmentRichLabel))
        text.remove_prefix(CenterAlignmentRichLabel.size());
    return std::string(text);
}

std::string StoredStory(std::string_view story, bool centred) {
    // Stripping before adding makes the function repeatable: a stored story passed in again does
    // not gain a second tag.
    std::string bare = StripCenterAlignmentRichLabel(story);
    return centred ? std::string(CenterAlignmentRichLabel) + bare : bare;
}

std::string WithoutCarriageReturns(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != '\r'; });
    return kept;
}

SubKeywordData NewSubKeyword() {
    SubKeywordData sub;
    sub.OnRequired();
    return sub;
}

MainKeywordData NewMainKeyword() {
    MainKeywordData main;
    main.OnRequired();
    return main;
}

bool TryAddMainKeyword(StoryKeywordsDB& keywords) {
    if (keywords.mainKeywords.size() >= MaxListEntries)
        return false;
    // Growing the vector can move its entries, so references to main keywords taken before this
    // call may dangle afterwards.
    keywords.mainKeywords.push_back(NewMainKeyword());
    return true;
}

bool TryAddSubKeyword(MainKeywordData& main) {
    if (main.subKeys.size() >= MaxListEntries)
        return false;
    main.subKeys.push_back(NewSubKeyword());
    return true;
}

std::string LockTipText(const StoryKeywordsDB& keywords, int mainIndex) {
    if (mainIndex < 0 || mainIndex >= static_cast<int>(keywords.mainKeywords.size()))
        return {};
    const MainKeywordData& main = keywords.mainKeywords[static_cast<std::size_t>(mainIndex)];
    std::string tip = main.mainKey.value_or("");
    // Without this test an absent or cleared lock would match the first sub keyword that has no
    // key.
    if (!main.depend || main.depend->empty())
        return tip;
    // Searches the sub keywords of the whole tree, and the first match in list order wins.
    // LockOptionLabels differs: it looks only under the locked keyword itself.
    for (const MainKeywordData& each : keywords.mainKeywords)
        for (const SubKeywordData& sub : each.subKeys)
            if (sub.unlock == main.depend)
                return tip + "=>" + sub.subKey.value_or("");
    return tip;
}

std::string KeyTipText(const StoryKeywordsDB& keywords, int mainIndex, int subIndex) {
    if (mainIndex < 0 || mainIndex >= static_cast<int>(keywords.mainKeywords.size()))
        return {};
    const auto& subs = keywords.mainKeywords[static_cast<std::size_t>(mainIndex)].subKeys;
    if (subIndex < 0 || subIndex >= static_cast<int>(subs.size()))
        return {};
    const std::optional<std::string>& key = subs[static_cast<std::size_t>(subIndex)].unlock;
    // A cleared key is stored as "", which would otherwise equal the cleared lock of an unrelated
    // main keyword.
    if (!key || key->empty())
        return {};
    for (const MainKeywordData& main : keywords.mainKeywords)
        if (main.depend == key)
            return main.mainKey.value_or("");
    return {};
}

int ColorOption(const std::optional<std::string>& name) {
    if (!name)
        return 0;
    const auto found = std::find(AvailableColors.begin(), AvailableColors.end(), *name);
    // "red" gives 1 and "purple" gives 7; the empty text of a cleared colour is not in the list
    // and gives 0.
    return found == AvailableColors.end() ? 0 : static_cast<int>(found - AvailableColors.begin()) + 1;
}

std::optional<std::string> OptionColor(int option) {
    if (option < 1 || option > ColorCount)
        return std::nullopt;
    return std::string(AvailableColors[static_cast<std::size_t>(option - 1)]);
}

std::vector<std::string> LockOptionLabels(const StoryKeywordsDB& keywords) {
    std::vector<std::string> labels{UIStrings::空};
    // A label is added even for an unused colour, so that a label's index equals its option
    // number: eight labels, options 0 to 7.
    for (std::string_view colour : AvailableColors) {
        std::string label = UIStrings::空;
        for (const MainKeywordData& main : keywords.mainKeywords) {
            if (main.depend != colour)
                continue;
            label = main.mainKey.value_or("");
            for (const SubKeywordData& sub : main.subKeys)
                if (sub.unlock == colour) {
                    label += "=>" + sub.subKey.value_or("");
                    break;
                }
            // The first main keyword with this colour decides the label; later ones are not looked
            // at.
            break;
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

std::vector<std::string> KeyOptionLabels(const StoryKeywordsDB& keywords) {
    std::vector<std::string> labels{UIStrings::无解锁};
    for (std::string_view colour : AvailableColors) {
        std::string label = UIStrings::空;
        for (const MainKeywordData& main : keywords.mainKeywords)
            if (main.depend == colour) {
                label = main.mainKey.value_or("");
                break;
            }
        labels.push_back(std::move(label));
    }
    return labels;
}

int AvatarOption(const std::optional<std::string>& avatarId, int count) {
    if (!avatarId || count <= 0)
        return 0;
    int number = 0;
    const char* end = avatarId->data() + avatarId->size();
    const auto [at, error] = std::from_chars(avatarId->data(), end, number);
    // The whole id must be a number. With a count of 10, "3" gives 3, "12" is clamped to 9, and
    // "3x", an empty id or a number too large for int gives 0.
    if (error != std::errc() || at != end)
        return 0;
    return std::clamp(number, 0, count - 1);
}

// The sub keyword has to be an element of this tree, not a copy: the holder of the key is told
// apart by address, so a copy would get the colour while its original lost it.
void ApplySubKeywordEdit(StoryKeywordsDB& keywords, SubKeywordData& sub, const SubKeywordEdit& edit) {
    sub.subKey = edit.name;
    sub.optionDesc = edit.remark;
    sub.answerStatement = edit.statement;
    sub.unlock = OptionColor(edit.keyOption);
    // Choosing no key skips the search, so the keys of the other sub keywords stay as they are.
    if (sub.unlock)
        for (MainKeywordData& main : keywords.mainKeywords)
            for (SubKeywordData& other : main.subKeys)
                if (&other != &sub && other.unlock == sub.unlock)
                    other.unlock = "";
    // Option 0 and options outside the avatar list store an empty id, which AvatarOption reads
    // back as 0.
    sub.avatarId = edit.avatarOption >= 1 && edit.avatarOption < edit.avatarCount
                       ? std::optional<std::string>(std::to_string(edit.avatarOption))
                       : std::optional<std::string>("");
    sub.answerResult = edit.answer;
    sub.good = edit.good;
}

void ApplyMainKeywordEdit(StoryKeywordsDB& keywords, MainKeywordData& main, std::string name, int lockOption) {
    main.mainKey = std::move(name);
    main.depend = OptionColor(lockOption);
    // Works like the key in ApplySubKeywordEdit, again by address: giving this keyword option 2
    // clears "orange" from another main keyword. Keys of that colour stay, so they now open this
    // keyword.
    if (main.depend)
        for (MainKeywordData& other : keywords.mainKeywords)
            if (&other != &main && other.depend == main.depend)
                other.depend = "";
}

std::string QuestionLabel(int index, const StoryQuestion& question) {
    return fmt::format("Q{}.{}", index + 1, question.question.value_or(""));
}

bool IsQuestionInputValid(std::string_view question, const std::vector<std::string>& options) {
    // The size test must come before the range of four below, which would run past the end of a
    // shorter list. Options after the fourth may be blank.
    if (Blank(question) || options.size() < 4)
        return false;
    return std::none_of(options.begin(), options.begin() + 4, [](const std::string& each) { return Blank(each); });
}

bool IsQuestionUnchanged(const StoryQuestion& stored, std::string_view question,
                         const std::vector<std::string>& options) {
    const std::vector<std::string> answers = stored.answers.value_or(std::vector<std::string>{});
    // Only the inputs are trimmed. A stored text with outer blanks therefore counts as changed.
    if (engine::TrimUnicode(question) != stored.question.value_or("") || answers.size() != options.size())
        return false;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (engine::TrimUnicode(options[i]) != answers[i])
            return false;
    return true;
}

StoryQuestion QuestionFromInputs(std::string_view question, const std::vector<std::string>& options) {
    std::vector<std::string> answers;
    for (const std::string& each : options)
        answers.push_back(engine::TrimUnicode(each));
    return StoryQuestion(engine::TrimUnicode(question), std::move(answers));
}

std::optional<std::string> WriteWithAlignment(const std::shared_ptr<PersistentUgcInfo>& info, bool centred,
                                              const UgcWriter& write) {
    if (!info || !info->storyFlowData)
        return "no puzzle to write";
    // Done before the write, and not undone when the write throws.
    info->storyFlowData->story = StoredStory(info->storyFlowData->story, centred);
    try {
        write(info);
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}

int DifficultyFromToggles(const std::vector<bool>& on) {
    const auto first = std::find(on.begin(), on.end(), true);
    // With the second and third toggles on, the first hit is at place 1 and the result is 2.
    return first == on.end() ? 0 : static_cast<int>(first - on.begin()) + 1;
}

} // namespace ZuroUgcEditor
