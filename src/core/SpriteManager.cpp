#include "core/SpriteManager.h"

#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"

SpriteManager::SpritePtr SpriteManager::Register(SpritePtr sprite, std::string name) {
    if (!sprite)
        return nullptr;
    spriteRefs.try_emplace(sprite.get(), Entry{sprite, std::move(name), 0});
    return sprite;
}

void SpriteManager::AddRef(const SpritePtr& sprite) {
    if (!sprite)
        return;
    if (const auto found = spriteRefs.find(sprite.get()); found != spriteRefs.end())
        ++found->second.count;
}

void SpriteManager::DecRef(const SpritePtr& sprite) {
    if (!sprite)
        return;
    const auto found = spriteRefs.find(sprite.get());
    if (found == spriteRefs.end() || --found->second.count > 0)
        return;
    const std::string name = found->second.name;
    spriteRefs.erase(found);
    engine::Log::Info("Sprite destroyed: {}", name);
}

void SpriteManager::Assign(SpritePtr& sprite1, const SpritePtr& sprite2) {
    if (sprite1 == sprite2)
        return;
    AddRef(sprite2);
    DecRef(sprite1);
    sprite1 = sprite2;
}

void SpriteManager::Assign(engine::Image* image, const SpritePtr& sprite2) {
    if (!image)
        return;
    const SpritePtr old = image->CurrentSprite();
    if (old == sprite2)
        return;
    AddRef(sprite2);
    DecRef(old);
    image->SetSprite(sprite2);
}

int SpriteManager::RefCount(const SpritePtr& sprite) const {
    const auto found = sprite ? spriteRefs.find(sprite.get()) : spriteRefs.end();
    return found == spriteRefs.end() ? 0 : found->second.count;
}

namespace SpriteExtension {

namespace {

SpriteManager* running() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<SpriteManager>() : nullptr;
}

} // namespace

SpriteManager::SpritePtr Register(SpriteManager::SpritePtr sprite, std::string name) {
    auto* manager = running();
    return manager ? manager->Register(std::move(sprite), std::move(name)) : nullptr;
}

void AddRef(const SpriteManager::SpritePtr& sprite) {
    if (auto* manager = running())
        manager->AddRef(sprite);
}

void DecRef(const SpriteManager::SpritePtr& sprite) {
    if (auto* manager = running())
        manager->DecRef(sprite);
}

void Assign(SpriteManager::SpritePtr& sprite1, const SpriteManager::SpritePtr& sprite2) {
    if (auto* manager = running())
        manager->Assign(sprite1, sprite2);
}

void Assign(engine::Image* image, const SpriteManager::SpritePtr& sprite2) {
    if (auto* manager = running())
        manager->Assign(image, sprite2);
}

} // namespace SpriteExtension
