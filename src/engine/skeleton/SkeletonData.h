#pragma once

#include "engine/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A bone of the setup pose. Its transform is relative to its parent: translate, then rotate (degrees,
/// counter-clockwise), then scale.
struct BoneData {
    std::string name;
    /// Index into the skeleton's bones, which always lists a parent before its children; -1 for a root.
    int parent = -1;
    glm::vec2 position{};
    float rotation = 0;
    glm::vec2 scale{1, 1};
};

/// A place for one attachment, drawn in the order the slots are listed.
struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    /// The attachment shown in the setup pose; empty for none.
    std::string attachment;
};

/// A picture, or a rectangle of an atlas picture, placed in its bone's space.
struct RegionAttachment {
    std::string picture;
    /// Pixels of the picture (x, y from its top left, width, height); all zero for the whole picture.
    glm::ivec4 rect{};
    glm::vec2 position{};
    float rotation = 0;
    glm::vec2 scale{1, 1};
    /// The drawn size in skeleton units.
    glm::vec2 size{};
    Color color = Color::White();
};

/// Attachments by slot and name. A slot asks the current skin first, then the skin "default".
struct SkinData {
    std::string name;
    std::map<std::pair<int, std::string>, RegionAttachment, std::less<>> attachments;

    const RegionAttachment* Find(int slot, std::string_view attachment) const;
};

template <class Value>
struct Keyframe {
    float time = 0;
    Value value{};
    /// Holds its value until the next key instead of blending toward it.
    bool stepped = false;
};

enum class BoneProperty { Rotate, Translate, Scale };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    /// Rotation keys use x only. Values are offsets from the setup pose, except scale, which multiplies it.
    std::vector<Keyframe<glm::vec2>> keys;
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<Keyframe<glm::vec4>> keys;
};

struct SlotAttachmentTimeline {
    int slot = 0;
    /// Each key names the attachment shown from its time on; empty hides the slot.
    std::vector<Keyframe<std::string>> keys;
};

struct EventKey {
    float time = 0;
    std::string name;
    std::string text;
    /// A sound the event names ("SE/step.ogg"), empty for none, and its volume.
    std::string audioPath;
    float volume = 1;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<SlotAttachmentTimeline> attachments;
    /// In time order.
    std::vector<EventKey> events;
};

/// Everything one skeleton file describes. Shared by every skeleton drawn from it, and never changed once read.
struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    /// Seconds to blend from one animation to another on the same track, by (from, to).
    std::map<std::pair<std::string, std::string>, float, std::less<>> mixes;

    int FindBone(std::string_view bone) const;
    int FindSlot(std::string_view slot) const;
    const SkinData* FindSkin(std::string_view skin) const;
    const AnimationData* FindAnimation(std::string_view animation) const;
    std::optional<float> MixOf(std::string_view from, std::string_view to) const;
};

/// Reads the text format of docs/authoring.md. `file` names the source in errors, which are `AssetError`s with its
/// line: "Skeletons/Host.skel:12: no bone 'arm'".
SkeletonData ParseSkeleton(std::string_view text, std::string_view file);

/// The skeleton of the catalogue named `name` ("Skeletons/Host"), read once and shared. Throws `AssetError` for a name
/// the catalogue does not list or a broken file.
std::shared_ptr<const SkeletonData> LoadSkeletonAsset(std::string_view name);

} // namespace engine
