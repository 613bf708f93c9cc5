/*
 * Keeps a posed skeleton and its animation state for a component, and turns the pose into textured
 * quads. Both are built on first use from the public fields or from data given in code. Each
 * advance moves the state and then applies it to the skeleton, which `Emit` later reads.
 */
#include "engine/skeleton/SkeletonSource.h"

#include "engine/Errors.h"
#include "engine/widgets/TextureAssets.h"

#include <fmt/format.h>

namespace engine {

// The pose, its loaded name and the sprites are left out: the state's listener captures `this`, so
// a copied one would report to the original.
SkeletonSource::SkeletonSource(const SkeletonSource& other)
    : skeleton(other.skeleton),
      skin(other.skin),
      animation(other.animation),
      loop(other.loop),
      timeScale(other.timeScale),
      onEvent(other.onEvent),
      given(other.given) {}

Skeleton& SkeletonSource::GetSkeleton() {
    return posedCopy().skeleton;
}

AnimationState& SkeletonSource::State() {
    return posedCopy().state;
}

void SkeletonSource::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // A field name wins over `given`, so it must be cleared for the new data to be used.
    skeleton = {};
    given = std::move(data);
    posed.reset();
}

SkeletonSource::Posed& SkeletonSource::posedCopy() {
    // A changed skeleton name causes a rebuild. Changes to `skin` or `animation` alone do not, as
    // they are read just while building.
    if (posed && (skeleton.IsEmpty() || skeleton.name == loadedName))
        return *posed;
    if (skeleton.IsEmpty() && !given)
        throw AssetError("a skeleton component names no skeleton");
    auto data = skeleton.IsEmpty() ? given : LoadSkeletonAsset(skeleton.name);
    // The keys are addresses of regions in the previous data, so they mean nothing for the new
    // one.
    sprites.clear();
    posed.emplace(Skeleton(data), AnimationState(data));
    loadedName = skeleton.name;
    posed->state.Event.Listen([this](const TrackEntry&, const EventKey& event) { onEvent(event.name); }).Keep();
    if (!skin.empty() && !posed->skeleton.SetSkin(skin))
        throw AssetError(fmt::format("skeleton '{}' has no skin '{}'", skeleton.name, skin));
    if (!animation.empty())
        posed->state.SetAnimation(0, animation, loop);
    // Applied at once, so a draw before the first `Advance` already shows the animation's pose.
    posed->state.Apply(posed->skeleton);
    return *posed;
}

void SkeletonSource::Advance(float seconds) {
    if (!HasSkeleton())
        return;
    Posed& current = posedCopy();
    current.state.Update(seconds * timeScale);
    current.state.Apply(current.skeleton);
}

const Sprite& SkeletonSource::spriteOf(const RegionAttachment& region) {
    auto found = sprites.find(&region);
    if (found != sprites.end())
        return found->second;
    Sprite sprite = Sprite::Whole(LoadTextureAsset(region.picture));
    if (region.rect.z > 0 && region.rect.w > 0)
        sprite.rect = region.rect;
    return sprites.emplace(&region, std::move(sprite)).first->second;
}

void SkeletonSource::Emit(const glm::mat3& place, glm::vec4 tint,
                          const std::function<void(const std::shared_ptr<Texture>&, Quads&)>& emit) {
    if (!HasSkeleton())
        return;
    Quads quads;
    std::shared_ptr<Texture> texture;
    for (const SkeletonPiece& piece : PoseMesh(GetSkeleton())) {
        const Sprite& sprite = spriteOf(*piece.region);
        // Only neighbouring pieces with one texture are joined, which preserves draw order:
        // textures A, A, B, A give three calls.
        if (texture && sprite.texture != texture) {
            emit(texture, quads);
            quads.clear();
        }
        texture = sprite.texture;
        Color32 color = ToColor32(piece.color.ToVec4() * tint);
        // Follows the corner order of `SkeletonPiece`: lower left, upper left, upper right, lower
        // right.
        static constexpr glm::vec2 fractions[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int corner = 0; corner < 4; ++corner)
            quads.push_back(
                {glm::vec2(place * glm::vec3(piece.corners[corner], 1)), sprite.Uv(fractions[corner]), color});
    }
    // Hands over the last batch, which no change of texture has flushed.
    if (texture)
        emit(texture, quads);
}

} // namespace engine
