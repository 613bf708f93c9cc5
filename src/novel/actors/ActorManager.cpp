#include "novel/actors/ActorManager.h"

#include "engine/assets/Catalogue.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace novel {

ActorManager::ActorManager(ActorConfiguration configuration, AppearancePicture picture)
    : configuration(std::move(configuration)), picture(std::move(picture)) {}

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
    if (!root) {
        auto& scenes = engine::SceneManager::Instance();
        auto& made = scenes.ActiveScene().CreateRoot("UIBackground");
        scenes.MakePersistent(made);
        made.AddComponent<engine::RectTransform>();
        // Beneath every panel.
        made.AddComponent<engine::Canvas>().sortOrder = -1000;
        root = made;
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
    auto actor =
        std::make_unique<UIActor>(id, Root(), [this, kind](const std::string& actorId, const std::string& appearance) {
            return PictureOf(kind, actorId, appearance);
        });
    actors.push_back({kind, std::move(actor)});
    return *actors.back().actor;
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
        engine::Destroy(*root);
}

} // namespace novel
