#pragma once

#include "novel/services/Service.h"

#include "engine/render/Sprite.h"
#include "engine/widgets/Image.h"

#include <memory>
#include <string>
#include <unordered_map>

/// Counts the images that show each sprite made at run time (a picture read from disk, a cropped picture), and lets
/// go of the sprite and its texture when none does. Sprites from assets pass through the same calls uncounted.
/// Two registered sprites may cut one texture: the texture stays while the other still shows it, and goes with the
/// last of them, since freeing it with the first would blank a picture still on screen.
class SpriteManager : public novel::IService {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    /// Takes the sprite in with a count of 0; a sprite already registered keeps its count. Answers the sprite.
    SpritePtr Register(SpritePtr sprite, std::string name = "Sprite");
    /// Counts one more user of a registered sprite; others are ignored.
    void AddRef(const SpritePtr& sprite);
    /// Counts one user less; at 0 or below the sprite and its texture are let go, with the log line
    /// "Sprite destroyed: " and its name.
    void DecRef(const SpritePtr& sprite);
    /// Puts `sprite2` in `sprite1`: the new sprite is counted before the old one is released.
    void Assign(SpritePtr& sprite1, const SpritePtr& sprite2);
    /// Shows `sprite2` on the image, counted the same way.
    void Assign(engine::Image* image, const SpritePtr& sprite2);

    engine::Task<> InitializeService() override { return engine::CompletedTask(); }
    void ResetService() override { DestroyService(); }
    /// Lets go of every registered sprite, whatever its count.
    void DestroyService() override { spriteRefs.clear(); }

    bool IsRegistered(const SpritePtr& sprite) const { return sprite && spriteRefs.contains(sprite.get()); }
    int RefCount(const SpritePtr& sprite) const;

private:
    struct Entry {
        SpritePtr sprite;
        std::string name;
        int count = 0;
    };
    std::unordered_map<const engine::Sprite*, Entry> spriteRefs;
};

/// Shortcuts to the sprite manager of the running engine's services, for code that holds none; without one they do
/// nothing.
namespace SpriteExtension {

SpriteManager::SpritePtr Register(SpriteManager::SpritePtr sprite, std::string name = "Sprite");
void AddRef(const SpriteManager::SpritePtr& sprite);
void DecRef(const SpriteManager::SpritePtr& sprite);
void Assign(SpriteManager::SpritePtr& sprite1, const SpriteManager::SpritePtr& sprite2);
void Assign(engine::Image* image, const SpriteManager::SpritePtr& sprite2);

} // namespace SpriteExtension
