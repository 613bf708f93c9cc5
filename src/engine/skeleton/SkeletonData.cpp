/*
 * Turns the line-based skeleton text into a `SkeletonData` and answers lookups by name in the
 * result. A parser takes the lines in order, picks a reader by the first word and appends to the
 * data it is building. Names become indices as they are read, so a bone or slot has to be declared
 * above the lines that use it. The current skin and the last animation carry over from line to
 * line: regions go into the one, keys and events into the other. The asset loader runs the same
 * parser behind the shared text cache and adds the catalogue name.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/Errors.h"
#include "engine/assets/TextAssetCache.h"
#include "engine/assets/WordLine.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

// Looks in this skin alone; falling back to "default" is left to the caller. The pointer leads
// into the map, so it lasts as long as the skin does.
const RegionAttachment* SkinData::Find(int slot, std::string_view attachment) const {
    auto found = attachments.find(std::pair{slot, std::string(attachment)});
    return found == attachments.end() ? nullptr : &found->second;
}

namespace {

// A linear scan that gives the first match, or -1. The parser refuses duplicate bones, slots,
// skins and animations, so in parsed data the first match is the sole one.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    auto found = std::ranges::find(items, name, &T::name);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Serves for one file: `Parse` moves the result out, and the current skin is not reset afterwards.
class Parser {
public:
    Parser(std::string_view file) : file(file) {}

    SkeletonData Parse(std::string_view text) {
        ForEachWordLine(text, file, [this](WordLine& line) { Read(line); });
        // Added after the last line, because inserting at the front shifts every skin's index and
        // would leave `skin` pointing at the wrong one while regions are still being read.
        if (!data.FindSkin("default"))
            data.skins.insert(data.skins.begin(), SkinData{"default", {}});
        // A member is not moved out by a plain return, so without the explicit move the whole
        // skeleton would be copied.
        return std::move(data);
    }

private:
    // Dispatches on the first word. A `mix` line is stored for one direction: "mix walk run 0.2"
    // sets (walk, run) and leaves (run, walk) unset. Its names are not checked against the
    // animations, and a later line for the same pair replaces the earlier value.
    void Read(WordLine& line) {
        std::string_view kind = line.Word(0);
        if (kind == "bone")
            ReadBone(line);
        else if (kind == "slot")
            ReadSlot(line);
        else if (kind == "skin")
            skin = AddSkin(line, line.Word(1));
        else if (kind == "region")
            ReadRegion(line);
        else if (kind == "animation")
            ReadAnimation(line);
        else if (kind == "rotate" || kind == "translate" || kind == "scale")
            ReadBoneKeys(line, kind);
        else if (kind == "color")
            ReadColorKeys(line);
        else if (kind == "attachment")
            ReadAttachmentKeys(line);
        else if (kind == "event")
            ReadEvent(line);
        else if (kind == "mix")
            data.mixes[{std::string(line.Word(1)), std::string(line.Word(2))}] = line.ToNumber(line.Word(3));
        else
            line.Fail(fmt::format("unknown line '{}'", kind));
    }

    // Keeps the rule that a parent's index is lower than its child's. The parent is looked up
    // before the new bone is appended, so a bone can name neither itself nor a later one: after
    // "root" at 0, "arm" with parent=root is stored at 1 with parent 0.
    void ReadBone(WordLine& line) {
        BoneData bone;
        bone.name = std::string(line.Word(1));
        if (data.FindBone(bone.name) >= 0)
            line.Fail(fmt::format("bone '{}' twice", bone.name));
        if (auto parent = line.Option("parent"))
            bone.parent = FindBone(line, *parent);
        else if (!data.bones.empty())
            line.Fail(fmt::format("bone '{}' needs a parent: only the first bone is a root", bone.name));
        bone.position = {line.Number("x", 0), line.Number("y", 0)};
        bone.rotation = line.Number("rotation", 0);
        bone.scale = {line.Number("scalex", 1), line.Number("scaley", 1)};
        data.bones.push_back(std::move(bone));
    }

    // The position in `slots` is both the slot's index and its place in the draw order, so the
    // order of the slot lines matters. The attachment name is stored unchecked, since its region
    // may come further down or in just some of the skins.
    void ReadSlot(WordLine& line) {
        SlotData slot;
        slot.name = std::string(line.Word(1));
        if (data.FindSlot(slot.name) >= 0)
            line.Fail(fmt::format("slot '{}' twice", slot.name));
        auto bone = line.Option("bone");
        if (!bone)
            line.Fail(fmt::format("slot '{}' needs bone=", slot.name));
        slot.bone = FindBone(line, *bone);
        if (auto color = line.Option("color"))
            slot.color = line.ToColor(*color);
        slot.attachment = std::string(line.Option("attachment").value_or(""));
        data.slots.push_back(std::move(slot));
    }

    // Returns an index and not a pointer, because adding another skin can move the vector's
    // elements.
    int AddSkin(WordLine& line, std::string_view name) {
        if (data.FindSkin(name))
            line.Fail(fmt::format("skin '{}' twice", name));
        data.skins.push_back(SkinData{std::string(name), {}});
        return static_cast<int>(data.skins.size()) - 1;
    }

    void ReadRegion(WordLine& line) {
        // Regions above the first `skin` line go to "default", which is created here on demand. A
        // later "skin default" line then fails as a duplicate.
        if (skin < 0)
            skin = AddSkin(line, "default");
        int slot = FindSlot(line, line.Word(1));
        std::string name(line.Word(2));
        RegionAttachment region;
        auto picture = line.Option("picture");
        if (!picture)
            line.Fail(fmt::format("region '{}' needs picture=", name));
        region.picture = std::string(*picture);
        if (auto rect = line.Option("rect")) {
            auto numbers = line.ToNumbers(*rect, 4);
            region.rect = {numbers[0], numbers[1], numbers[2], numbers[3]};
        }
        region.position = {line.Number("x", 0), line.Number("y", 0)};
        region.rotation = line.Number("rotation", 0);
        region.scale = {line.Number("scalex", 1), line.Number("scaley", 1)};
        // The -1 stands for a missing option, so the check below catches both an absent size and
        // one that is zero or negative.
        region.size = {line.Number("width", -1), line.Number("height", -1)};
        if (region.size.x <= 0 || region.size.y <= 0)
            line.Fail(fmt::format("region '{}' needs a positive width= and height=", name));
        if (auto color = line.Option("color"))
            region.color = line.ToColor(*color);
        auto& attachments = data.skins[skin].attachments;
        // `emplace` leaves an existing entry alone and reports false, which is how a repeated
        // region is noticed. The same name is allowed in another slot or another skin.
        if (!attachments.emplace(std::pair{slot, name}, std::move(region)).second)
            line.Fail(
                fmt::format("region '{}' of slot '{}' twice in skin '{}'", name, line.Word(1), data.skins[skin].name));
    }

    void ReadAnimation(WordLine& line) {
        std::string name(line.Word(1));
        if (data.FindAnimation(name))
            line.Fail(fmt::format("animation '{}' twice", name));
        data.animations.emplace_back().name = name;
        auto duration = line.Option("duration");
        // Set anew for each animation, so a duration given for one does not stop the next from
        // growing with its keys.
        explicitDuration = duration.has_value();
        if (duration)
            data.animations.back().duration = line.ToNumber(*duration);
    }

    // Keys and events belong to the latest `animation` line. The reference points into a vector
    // and holds until another animation is added.
    AnimationData& Current(WordLine& line) {
        if (data.animations.empty())
            line.Fail(fmt::format("'{}' outside an animation", line.Word(0)));
        return data.animations.back();
    }

    /// Reads the keys `time:value` after the first two words, in time order.
    template <class Value, class Convert>
    std::vector<Keyframe<Value>> ReadKeys(WordLine& line, Convert convert) {
        AnimationData& animation = Current(line);
        std::vector<Keyframe<Value>> keys;
        // Each word is split at its first colon, and a trailing "!" is taken off before
        // conversion: "0.5:-30!" becomes time 0.5, value -30, stepped.
        for (std::size_t i = 2; i < line.WordCount(); ++i) {
            std::string_view word = line.Word(i);
            auto colon = word.find(':');
            if (colon == std::string_view::npos)
                line.Fail(fmt::format("key '{}' is not 'time:value'", word));
            Keyframe<Value> key;
            key.time = line.ToNumber(word.substr(0, colon));
            std::string_view value = word.substr(colon + 1);
            if (value.ends_with('!')) {
                key.stepped = true;
                value.remove_suffix(1);
            }
            key.value = convert(value);
            // Times must rise strictly, so two keys at the same moment are refused. The first key
            // may sit at 0 or later.
            if (key.time < 0 || (!keys.empty() && key.time <= keys.back().time))
                line.Fail(fmt::format("key '{}' is not after the one before it", word));
            keys.push_back(std::move(key));
        }
        if (keys.empty())
            line.Fail(fmt::format("'{}' has no keys", line.Word(0)));
        Reach(animation, keys.back().time);
        return keys;
    }

    void ReadBoneKeys(WordLine& line, std::string_view kind) {
        int bone = FindBone(line, line.Word(1));
        if (kind == "rotate") {
            // Rotation shares the two-component key type with the other properties; the angle goes
            // into x and y stays 0.
            auto keys =
                ReadKeys<glm::vec2>(line, [&](std::string_view value) { return glm::vec2{line.ToNumber(value), 0}; });
            Current(line).bones.push_back({bone, BoneProperty::Rotate, std::move(keys)});
            return;
        }
        auto keys = ReadKeys<glm::vec2>(line, [&](std::string_view value) { return line.ToPair(value); });
        Current(line).bones.push_back(
            {bone, kind == "translate" ? BoneProperty::Translate : BoneProperty::Scale, std::move(keys)});
    }

    void ReadColorKeys(WordLine& line) {
        int slot = FindSlot(line, line.Word(1));
        // Colours are kept as float vectors, the form the timeline's keys hold.
        auto keys = ReadKeys<glm::vec4>(line, [&](std::string_view value) { return line.ToColor(value).ToVec4(); });
        Current(line).colors.push_back({slot, std::move(keys)});
    }

    void ReadAttachmentKeys(WordLine& line) {
        int slot = FindSlot(line, line.Word(1));
        // "-" turns into the empty name, which hides the slot.
        auto keys = ReadKeys<std::string>(
            line, [](std::string_view value) { return value == "-" ? std::string() : std::string(value); });
        // Names cannot be blended, so these keys hold their value whether or not the file marks
        // them with "!".
        for (auto& key : keys)
            key.stepped = true;
        Current(line).attachments.push_back({slot, std::move(keys)});
    }

    void ReadEvent(WordLine& line) {
        AnimationData& animation = Current(line);
        EventKey event{line.ToNumber(line.Word(1)), std::string(line.Word(2)), {}, {}, 1};
        if (event.time < 0)
            line.Fail("an event's time is not negative");
        for (std::size_t i = 3; i < line.WordCount(); ++i)
            event.text += (i > 3 ? " " : "") + std::string(line.Word(i));
        event.audioPath = std::string(line.Option("audio").value_or(""));
        event.volume = line.Number("volume", 1);
        Reach(animation, event.time);
        // `upper_bound` finds the place after events of equal time, so the list stays sorted
        // whatever order the lines come in, and events at the same moment keep their order in the
        // file.
        auto after = std::ranges::upper_bound(animation.events, event.time, {}, &EventKey::time);
        animation.events.insert(after, std::move(event));
    }

    // Without a given duration, an animation lasts until its latest key or event: keys ending at
    // 1.2 and an event at 1.5 give 1.5. A given duration stays as written, even when keys lie
    // beyond it.
    void Reach(AnimationData& animation, float time) {
        if (!explicitDuration)
            animation.duration = std::max(animation.duration, time);
    }

    // Callers store the index unchecked, so they depend on `Fail` not returning.
    int FindBone(const WordLine& line, std::string_view name) const {
        int bone = data.FindBone(name);
        if (bone < 0)
            line.Fail(fmt::format("no bone '{}'", name));
        return bone;
    }
    int FindSlot(const WordLine& line, std::string_view name) const {
        int slot = data.FindSlot(name);
        if (slot < 0)
            line.Fail(fmt::format("no slot '{}'", name));
        return slot;
    }

    std::string_view file;
    SkeletonData data;
    // Index of the skin that takes the next region; -1 until a skin exists.
    int skin = -1;
    bool explicitDuration = false;
};

} // namespace

int SkeletonData::FindBone(std::string_view bone) const {
    return IndexByName(bones, bone);
}

int SkeletonData::FindSlot(std::string_view slot) const {
    return IndexByName(slots, slot);
}

// The pointer leads into the vector, so it holds while no skin is added. The parser uses the
// result just to test for presence.
const SkinData* SkeletonData::FindSkin(std::string_view skin) const {
    int index = IndexByName(skins, skin);
    return index < 0 ? nullptr : &skins[index];
}

const AnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
    int index = IndexByName(animations, animation);
    return index < 0 ? nullptr : &animations[index];
}

// An empty result means the file sets no time for this pair, which differs from a stored 0. The
// order of the two names counts.
std::optional<float> SkeletonData::MixOf(std::string_view from, std::string_view to) const {
    auto found = mixes.find(std::pair{std::string(from), std::string(to)});
    return found == mixes.end() ? std::nullopt : std::optional{found->second};
}

SkeletonData ParseSkeleton(std::string_view text, std::string_view file) {
    return Parser(file).Parse(text);
}

std::shared_ptr<const SkeletonData> LoadSkeletonAsset(std::string_view name) {
    return LoadSharedTextAsset<SkeletonData>(name, "skeleton", [name](std::string_view text, std::string_view file) {
        SkeletonData data = ParseSkeleton(text, file);
        // The text does not carry the skeleton's own name, so `ParseSkeleton` leaves it empty and
        // it is filled in here.
        data.name = std::string(name);
        return data;
    });
}

} // namespace engine
