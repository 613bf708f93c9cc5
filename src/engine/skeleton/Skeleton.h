#pragma once

#include "engine/Color.h"
#include "engine/skeleton/SkeletonData.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A 2D affine transform: x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Translate, then rotate (degrees), then scale.
    static Affine Local(glm::vec2 position, float rotation, glm::vec2 scale);
    glm::vec2 Apply(glm::vec2 point) const { return {a * point.x + b * point.y + tx, c * point.x + d * point.y + ty}; }
    friend Affine operator*(const Affine& outer, const Affine& inner);
};

struct Bone {
    const BoneData* data = nullptr;
    glm::vec2 position{};
    float rotation = 0;
    glm::vec2 scale{1, 1};
    /// From the bone's space to the skeleton's, as of the last `UpdateWorldTransform`.
    Affine world;
};

struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::White();
    /// Empty for none.
    std::string attachment;
};

/// One posed copy of a skeleton: its bones, slots and skin. Animations pose it; drawing reads it.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data; }
    std::vector<Bone>& Bones() { return bones; }
    const std::vector<Bone>& Bones() const { return bones; }
    std::vector<Slot>& Slots() { return slots; }
    const std::vector<Slot>& Slots() const { return slots; }
    /// Null when there is no such bone or slot.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    /// The skin asked first for attachments; "default" answers the rest. Answers false, and keeps the skin it had,
    /// when the skeleton has no such skin.
    bool SetSkin(std::string_view name);
    const std::string& SkinName() const { return skin->name; }
    /// Shows `attachment` in `slot` ("" hides it). Answers false when there is no such slot.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    /// What `slot` shows through the current skin; null for nothing.
    const RegionAttachment* AttachmentOf(const Slot& slot) const;

    /// Tints everything drawn.
    Color color = Color::White();
    /// Mirrors the whole skeleton when negative.
    glm::vec2 scale{1, 1};

    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    const SkinData* skin = nullptr;
    const SkinData* defaultSkin = nullptr;
};

/// One picture's worth of what a skeleton draws: quads of four corners in skeleton units, in draw order.
struct SkeletonPiece {
    const RegionAttachment* region = nullptr;
    /// Lower left, upper left, upper right, lower right, as the renderer takes them.
    glm::vec2 corners[4]{};
    Color color;
};

/// What the slots show now, in draw order, in the skeleton's space. Skips hidden slots and clear colours.
std::vector<SkeletonPiece> PoseMesh(const Skeleton& skeleton);

} // namespace engine
