/*
 * Reads appearance strings and applies them to a skeleton's skin, slots and animation tracks, and
 * tells spoken lines from silent ones. Both grammars are split at commas and then at full stops,
 * and their parts take effect from left to right, so a later part overrides an earlier one on the
 * same slot or track. Nothing is rolled back when a part fails. Eyes and mouth have tracks of
 * their own, which lets a character blink while speaking.
 */
#include "story/actors/SkeletalAppearance.h"

#include "engine/Errors.h"
#include "engine/Log.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace story {

namespace {

// Yields at least one part, even for empty text, so callers may read element 0 unchecked; "a,,b"
// gives three parts, the middle one empty. The parts are views into `text`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (true) {
        std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos)
            return parts;
        at = next + 1;
    }
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` stops at the first character it cannot use, so the end is compared too: "2x" is
    // refused rather than read as 2. "-1" is accepted, which is why the character grammar tests
    // the sign itself.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<bool> ParseFlag(std::string_view text) {
    auto lower = std::string(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}

void SetSlot(SkeletalPose pose, std::string_view slot, std::string_view attachment) {
    if (!pose.skeleton.SetAttachment(slot, attachment == "-" ? std::string_view{} : attachment))
        engine::Log::Error("Skeleton '{}' has no slot '{}'", pose.skeleton.Data().name, slot);
}

void InvalidAppearance(std::string_view appearance) {
    engine::Log::Error("Invalid appearance command: {}", appearance);
}

/// Plays an animation that a part names; an animation the skeleton lacks is logged.
void PlayNamed(SkeletalPose pose, int track, std::string_view animation, bool loop) {
    try {
        pose.state.SetAnimation(track, animation, loop);
    } catch (const engine::Error& error) {
        engine::Log::Error("{}", error.what());
    }
}

} // namespace

// Only a missing or different animation, such as closed eyes, is replaced. A blink already on the
// track just gets its speed back, so repeated calls do not restart it.
void BlinkEyes(SkeletalPose pose) {
    auto current = pose.state.GetCurrent(EyesTrack);
    if (!current || current->Animation().name != "眨眼")
        PlayNamed(pose, EyesTrack, "眨眼", true);
    else
        current->timeScale = 1;
}

void CloseEyes(SkeletalPose pose) {
    PlayNamed(pose, EyesTrack, "闭眼", false);
}

void ChangeExpression(SkeletalPose pose, std::string_view expression) {
    if (expression.empty())
        return;
    if (pose.skeleton.SkinName() != expression && !pose.skeleton.SetSkin(expression))
        engine::Log::Error("Skeleton '{}' has no skin '{}'", pose.skeleton.Data().name, expression);
    // Runs even when the skin was already on or is missing. Order therefore matters in an
    // appearance: "微笑,闭眼" ends with closed eyes, while "闭眼,微笑" opens them again.
    BlinkEyes(pose);
}

void Speak(SkeletalPose pose) {
    if (auto current = pose.state.GetCurrent(MouthTrack))
        current->timeScale = 1;
    else
        PlayNamed(pose, MouthTrack, "说话", true);
}

// Rewinds and freezes the entry instead of removing it, so `Speak` finds it and only has to
// restore the speed. With nothing on the track there is nothing to hold.
void Shutup(SkeletalPose pose) {
    if (auto current = pose.state.GetCurrent(MouthTrack)) {
        current->trackTime = 0;
        current->timeScale = 0;
    }
}

void ApplyCharacterAppearance(SkeletalPose pose, std::string_view appearance) {
    // Overlays do not carry over: after "微笑,s.状态.汗", a plain "微笑" removes the sweat. An empty
    // appearance does this and nothing more, since its single empty field leaves the skin alone.
    pose.skeleton.SetAttachment("状态", "");
    for (std::string_view part : Split(appearance, ',')) {
        auto fields = Split(part, '.');
        // The number of fields selects the command. Two fields, or more than four, reach the
        // default case, which logs and lets the following parts run.
        switch (fields.size()) {
        case 1:
            if (fields[0] == "闭眼")
                CloseEyes(pose);
            else if (fields[0] != "隐藏")
                ChangeExpression(pose, fields[0]);
            break;
        case 3:
            if (fields[0] == "s")
                SetSlot(pose, fields[1], fields[2]);
            break;
        case 4: {
            if (fields[0] != "a")
                break;
            auto track = ParseInt(fields[1]);
            auto loop = ParseFlag(fields[3]);
            // Returning here drops the parts that follow: in "a.x.NAME.true,微笑" the expression is
            // never reached, though parts before the bad one stay applied.
            if (!track || *track < 0 || !loop) {
                engine::Log::Error("Invalid appearance command: {} (track or loop flag of '{}')", appearance, part);
                return;
            }
            PlayNamed(pose, *track, fields[2], *loop);
            break;
        }
        default: InvalidAppearance(appearance);
        }
    }
}

void ApplyCommonAppearance(SkeletalPose pose, std::string_view appearance) {
    if (appearance.empty())
        return;
    auto parts = Split(appearance, ',');
    auto first = Split(parts[0], '.');
    // An empty first part keeps the current skin, so ",slot.A.B" changes a slot only.
    if (first.size() == 1 && !first[0].empty() && !pose.skeleton.SetSkin(first[0]))
        engine::Log::Error("Skeleton '{}' has no skin '{}'", pose.skeleton.Data().name, first[0]);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        auto fields = Split(parts[i], '.');
        if (fields[0] == "slot" && fields.size() >= 3) {
            SetSlot(pose, fields[1], fields[2]);
        } else if (fields[0] == "anime" && fields.size() >= 2) {
            // Missing or unreadable values fall back to track 0 and no loop, where the character
            // grammar would stop. "anime.NAME" plays once on track 0; "anime.NAME.3.true" loops on
            // track 3.
            int track = fields.size() > 2 ? ParseInt(fields[2]).value_or(0) : 0;
            bool loop = fields.size() > 3 ? ParseFlag(fields[3]).value_or(false) : false;
            PlayNamed(pose, track, fields[1], loop);
        } else {
            InvalidAppearance(appearance);
        }
    }
}

bool IsSilentText(std::string_view text) {
    if (text.empty())
        return false;
    static constexpr std::string_view ellipsis = "…";
    std::string_view rest = text;
    // Strips stops and ellipses in any mixture, an ellipsis as a whole because it takes several
    // bytes in UTF-8. "...…" is used up and counts as silent; "...嗯" leaves text and goes on to
    // the bracket test.
    while (!rest.empty()) {
        if (rest.front() == '.')
            rest.remove_prefix(1);
        else if (rest.starts_with(ellipsis))
            rest.remove_prefix(ellipsis.size());
        else
            break;
    }
    if (rest.empty())
        return true;
    // Tested on the whole text, not on `rest`. The widths need not match, so "(笑）" is a remark
    // too.
    bool opens = text.starts_with("(") || text.starts_with("（");
    bool closes = text.ends_with(")") || text.ends_with("）");
    return opens && closes;
}

} // namespace story
