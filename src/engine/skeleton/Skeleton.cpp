/*
 * Keeps the changeable pose of a skeleton beside its shared, constant data and turns that pose
 * into coloured quads. Bones and slots are created in the order of the data, so one index serves
 * both. Changes to bones reach the drawing only through `UpdateWorldTransform`, which must run
 * before `PoseMesh` reads the world transforms. Slots store attachment names, which are looked up
 * in the current skin each time they are needed.
 */
#include "engine/skeleton/Skeleton.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Scales first, then rotates, then moves.
Affine Affine::Local(glm::vec2 position, float rotation, glm::vec2 scale) {
    float radians = glm::radians(rotation);
    float cos = std::cos(radians), sin = std::sin(radians);
    return {cos * scale.x, -sin * scale.y, sin * scale.x, cos * scale.y, position.x, position.y};
}

// The product applies `inner` first, then `outer`.
Affine operator*(const Affine& outer, const Affine& inner) {
    return {outer.a * inner.a + outer.b * inner.c,
            outer.a * inner.b + outer.b * inner.d,
            outer.c * inner.a + outer.d * inner.c,
            outer.c * inner.b + outer.d * inner.d,
            outer.a * inner.tx + outer.b * inner.ty + outer.tx,
            outer.c * inner.tx + outer.d * inner.ty + outer.ty};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> source) : data(std::move(source)) {
    // Bones and slots point into the data, which the skeleton's shared pointer keeps alive.
    for (const auto& bone : data->bones)
        bones.emplace_back().data = &bone;
    for (const auto& slot : data->slots)
        slots.emplace_back().data = &slot;
    // The data must have a skin of this name: `AttachmentOf` falls back on it.
    defaultSkin = skin = data->FindSkin("default");
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int index = data->FindBone(name);
    return index < 0 ? nullptr : &bones[index];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int index = data->FindSlot(name);
    return index < 0 ? nullptr : &slots[index];
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : bones) {
        bone.position = bone.data->position;
        bone.rotation = bone.data->rotation;
        bone.scale = bone.data->scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& slot : slots) {
        slot.color = slot.data->color;
        slot.attachment = slot.data->attachment;
    }
}

// An unknown name keeps the current skin. Slots keep their attachment names, which now resolve in
// the new skin.
bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* found = data->FindSkin(name);
    if (!found)
        return false;
    skin = found;
    return true;
}

// Only the slot is checked, not whether a skin has the attachment. An empty name leaves the slot
// undrawn.
bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    Slot* found = FindSlot(slot);
    if (!found)
        return false;
    found->attachment = std::string(attachment);
    return true;
}

const RegionAttachment* Skeleton::AttachmentOf(const Slot& slot) const {
    if (slot.attachment.empty())
        return nullptr;
    // The index comes from the slot's address, so `slot` must be an element of this skeleton's own
    // list, not a copy.
    int index = static_cast<int>(&slot - slots.data());
    if (const RegionAttachment* own = skin->Find(index, slot.attachment))
        return own;
    return defaultSkin->Find(index, slot.attachment);
}

// One pass is enough only if parents come before their children in the list; otherwise a child
// would use its parent's previous transform. The skeleton's scale enters at the roots and so
// reaches every bone.
void Skeleton::UpdateWorldTransform() {
    Affine root = Affine::Local({}, 0, scale);
    for (auto& bone : bones) {
        Affine local = Affine::Local(bone.position, bone.rotation, bone.scale);
        bone.world = (bone.data->parent < 0 ? root : bones[bone.data->parent].world) * local;
    }
}

std::vector<SkeletonPiece> PoseMesh(const Skeleton& skeleton) {
    std::vector<SkeletonPiece> pieces;
    const auto& bones = skeleton.Bones();
    for (const auto& slot : skeleton.Slots()) {
        const RegionAttachment* region = skeleton.AttachmentOf(slot);
        if (!region)
            continue;
        Color color{
            skeleton.color.r * slot.color.r * region->color.r, skeleton.color.g * slot.color.g * region->color.g,
            skeleton.color.b * slot.color.b * region->color.b, skeleton.color.a * slot.color.a * region->color.a};
        // Fully transparent pieces are left out, so there may be fewer pieces than slots; the rest
        // keep slot order.
        if (color.a <= 0)
            continue;
        Affine place = bones[slot.data->bone].world * Affine::Local(region->position, region->rotation, region->scale);
        glm::vec2 half = region->size / 2.0f;
        SkeletonPiece piece;
        piece.region = region;
        piece.color = color;
        // The corners go round the edge: a region of 4 by 2 gives (-2, -1), (-2, 1), (2, 1) and
        // (2, -1) before placing.
        piece.corners[0] = place.Apply({-half.x, -half.y});
        piece.corners[1] = place.Apply({-half.x, half.y});
        piece.corners[2] = place.Apply({half.x, half.y});
        piece.corners[3] = place.Apply({half.x, -half.y});
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace engine
