#pragma once

#include "novel/spawn/SpawnManager.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <string_view>

namespace engine {
class SkeletonGraphic;
}

/// A character's entrance: the skeleton plays the animation the first parameter names, once, with its name plate in
/// the player's language, and the script goes on when it has played through.
class CharacterIntroSpawn : public engine::Component, public novel::ISpawnParameters, public novel::ISpawnAwaitable {
public:
    engine::Handle<engine::SkeletonGraphic> skAnim;
    std::string animName;

    void SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) override;
    engine::Task<> AwaitSpawn(engine::CancellationToken token) override;

    /// The skin whose lettering suits a locale: "中文" for Chinese, "英文" for every other.
    static std::string_view SkinForLocale(std::string_view locale);
};
