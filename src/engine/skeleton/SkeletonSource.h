#pragma once

#include "engine/Delegate.h"
#include "engine/assets/FieldReaders.h"
#include "engine/render/Sprite.h"
#include "engine/render/Vertex.h"
#include "engine/skeleton/AnimationState.h"

#include <glm/mat3x3.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// What the skeleton components share: the skeleton they show, how it starts, and its posed copy. The copy is made from
/// the fields on first use, so a scene file sets them and code may set them before then.
class SkeletonSource {
public:
    SkeletonSource() = default;
    /// A copy takes the fields and starts its own pose, so that a clone's events reach the clone.
    SkeletonSource(const SkeletonSource& other);
    SkeletonSource& operator=(const SkeletonSource&) = delete;
    virtual ~SkeletonSource() = default;

    /// The skeleton of the catalogue ("Skeletons/Host").
    AssetName skeleton;
    /// Empty keeps "default".
    std::string skin;
    /// Played on track 0 from the start; empty for none.
    std::string animation;
    bool loop = true;
    /// Multiplies the game's time for this skeleton alone.
    float timeScale = 1;
    /// Each keyed event's name, from every track.
    Delegate<std::string> onEvent;

    /// Throws `AssetError` when no skeleton is named or it cannot be read.
    Skeleton& GetSkeleton();
    AnimationState& State();
    bool HasSkeleton() const { return !skeleton.IsEmpty() || given; }
    /// Shows a skeleton that code loaded, in place of the field's.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

protected:
    /// Moves the animations on and poses the skeleton.
    void Advance(float seconds);
    /// Hands `emit` the quads of each picture in draw order, placed by `place` from skeleton units and tinted by
    /// `tint`. Needs a current context.
    void Emit(const glm::mat3& place, glm::vec4 tint,
              const std::function<void(const std::shared_ptr<Texture>&, Quads&)>& emit);

private:
    struct Posed {
        Skeleton skeleton;
        AnimationState state;
    };
    Posed& posedCopy();
    const Sprite& spriteOf(const RegionAttachment& region);

    std::optional<Posed> posed;
    /// What `SetSkeletonData` gave, for copies.
    std::shared_ptr<const SkeletonData> given;
    std::string loadedName;
    std::map<const RegionAttachment*, Sprite> sprites;
};

} // namespace engine
