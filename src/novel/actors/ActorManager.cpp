#include "novel/actors/ActorManager.h"

#include "novel/render/Layer.h"

#include "engine/Errors.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/widgets/RectTransform.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace novel {

ActorConfiguration ActorConfiguration::FromCatalogue() {
    ActorConfiguration configuration;
    auto text = engine::Catalogue::Instance().ReadText("Config/Actors");
    if (!text)
        return configuration;
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object())
        throw engine::AssetError("Config/Actors.json: not a JSON object");
    if (root.contains("characters"))
        configuration.characters = ActorMetadataMap::Parse(root["characters"].dump(), "Config/Actors.json characters");
    if (root.contains("backgrounds"))
        configuration.backgrounds =
            ActorMetadataMap::Parse(root["backgrounds"].dump(), "Config/Actors.json backgrounds");
    return configuration;
}

ActorManager::ActorManager(ActorConfiguration configuration, AppearancePicture picture, TemplateLoader load)
    : configuration(std::move(configuration)), picture(std::move(picture)), load(std::move(load)) {
    if (!this->load)
        this->load = [](const std::string& name, engine::GameObject& parent) -> engine::GameObject* {
            if (!engine::Catalogue::Instance().Contains(name))
                return nullptr;
            return &engine::Loader::Instantiate(name, &parent);
        };
}

ActorManager::~ActorManager() = default;

std::optional<std::string> ActorManager::PictureOf(ActorKind kind, const std::string& actorId,
                                                   const std::string& appearance) const {
    if (picture)
        return picture(actorId, appearance);
    auto name = kind == ActorKind::Background ? configuration.backgroundFolder + appearance
                                              : configuration.characterFolder + actorId + "/" + appearance;
    if (engine::Catalogue::Instance().Contains(name))
        return name;
    return std::nullopt;
}

engine::GameObject& ActorManager::Root() {
    // Beneath every panel. The actors hang one below, on what the camera moves: the layer itself always covers
    // the canvas.
    if (!root) {
        auto& layer = CreatePersistentLayer("UIBackground", -1000);
        auto& filmed = engine::GameObject::Create("Scene", layer);
        auto& rect = filmed.AddComponent<engine::RectTransform>();
        rect.SetAnchors({{0, 0}, {1, 1}});
        rect.sizeDelta = {0, 0};
        root = filmed;
    }
    return *root;
}

UIActor* ActorManager::GetActor(const std::string& id) const {
    auto found = std::ranges::find_if(actors, [&](const Entry& entry) { return entry.actor->Id() == id; });
    return found == actors.end() ? nullptr : found->actor.get();
}

UIActor& ActorManager::GetOrAddActor(const std::string& id, ActorKind kind) {
    // Actors left by a scene that took the parent with it start again.
    if (!root)
        actors.clear();
    if (auto found = GetActor(id))
        return *found;
    actors.push_back({kind, makeActor(id, kind)});
    return *actors.back().actor;
}

std::unique_ptr<UIActor> ActorManager::makeActor(const std::string& id, ActorKind kind) {
    const auto& meta = (kind == ActorKind::Character ? configuration.characters : configuration.backgrounds).For(id);
    const auto& implementation = meta.implementation;
    if (implementation == "UIActor")
        return std::make_unique<UIActor>(id, Root(),
                                         [this, kind](const std::string& actorId, const std::string& appearance) {
                                             return PictureOf(kind, actorId, appearance);
                                         });
    // Both character kinds are the same actor: the game's name for it is kept so that configurations can use either.
    if (implementation == "SkeletalCharacter" || implementation == "QKSkeletalCharacter")
        return std::make_unique<SkeletalCharacter>(id, Root(), meta, load);
    if (implementation == "SkeletalBackground")
        return std::make_unique<SkeletalBackground>(id, Root(), meta, load);
    throw engine::Error(
        fmt::format("the actor '{}' names the implementation '{}', which there is none of", id, implementation));
}

std::vector<UIActor*> ActorManager::Actors(ActorKind kind) const {
    std::vector<UIActor*> found;
    for (const auto& entry : actors)
        if (entry.kind == kind)
            found.push_back(entry.actor.get());
    return found;
}

engine::Task<> ActorManager::ChangeCharacter(std::string actorId, std::optional<std::string> appearance,
                                             std::optional<bool> visible, float duration,
                                             engine::CancellationToken token) {
    auto& actor = GetOrAddActor(actorId, ActorKind::Character);
    ActorTween tween{duration, {}};
    if (appearance && !co_await actor.ChangeAppearance(*appearance, tween, token))
        throw std::runtime_error(fmt::format("no picture of '{}' for the character '{}'", *appearance, actorId));
    co_await actor.ChangeVisibility(visible.value_or(true), tween, token);
}

engine::Task<> ActorManager::ChangeBackground(std::string actorId, std::string appearance, float duration,
                                              engine::CancellationToken token) {
    auto& actor = GetOrAddActor(actorId, ActorKind::Background);
    // A background that is not shown yet appears with its first picture, not after it.
    ActorTween tween{actor.Visible() ? duration : 0.f, {}};
    if (!co_await actor.ChangeAppearance(appearance, tween, token))
        throw std::runtime_error(fmt::format("no background picture '{}'", appearance));
    co_await actor.ChangeVisibility(true, {duration, {}}, token);
}

engine::Task<> ActorManager::HideActor(std::string actorId, float duration, engine::CancellationToken token) {
    auto actor = GetActor(actorId);
    if (!actor)
        throw std::runtime_error(fmt::format("no actor '{}'", actorId));
    co_await actor->ChangeVisibility(false, {duration, {}}, token);
}

void ActorManager::ResetService() {
    actors.clear();
}

void ActorManager::DestroyService() {
    actors.clear();
    if (root)
        if (auto layer = root->Parent())
            engine::Destroy(*layer);
}

} // namespace novel
