/*
 * Keeps the actors on the stage: makes them from configuration when first named, changes them with
 * tweens, and saves and restores them. All of this works on one list that owns the actors and
 * pairs each with its kind, and on a shared parent object made on first use. A change finds or
 * makes the actor, fills gaps from a named pose, then awaits its tweens together. Loading drops
 * actors the saved state does not have, reuses the rest and makes the missing ones.
 */
#include "novel/actors/ActorManager.h"

#include "novel/render/Layer.h"
#include "novel/state/StateMap.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/render/RenderTexture.h"
#include "engine/widgets/RectTransform.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace novel {

// Without the file the configuration keeps its defaults, and each of the two sections may be left
// out as well.
ActorConfiguration ActorConfiguration::FromCatalogue() {
    ActorConfiguration configuration;
    auto text = engine::Catalogue::Instance().ReadText("Config/Actors");
    if (!text)
        return configuration;
    // Parsing with exceptions off turns malformed text into a discarded value. That is not an
    // object, so it ends in the same AssetError as a wrong top-level type.
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object())
        throw engine::AssetError("Config/Actors.json: not a JSON object");
    if (root.contains("characters"))
        configuration.characters = ActorMetadataMap::Parse(root["characters"].dump(), "Config/Actors.json characters");
    if (root.contains("backgrounds"))
        configuration.backgrounds =
            ActorMetadataMap::Parse(root["backgrounds"].dump(), "Config/Actors.json backgrounds", BackgroundDefaults());
    return configuration;
}

ActorManager::ActorManager(ActorConfiguration configuration, AppearancePicture picture, TemplateLoader load)
    : configuration(std::move(configuration)), picture(std::move(picture)), load(std::move(load)) {
    // The parameter of the same name has been moved from, so the member is tested through `this`.
    // The default loader answers null for a name the catalogue lacks.
    if (!this->load)
        this->load = [](const std::string& name, engine::GameObject& parent) -> engine::GameObject* {
            if (!engine::Catalogue::Instance().Contains(name))
                return nullptr;
            return &engine::Loader::Instantiate(name, &parent);
        };
}

ActorManager::~ActorManager() = default;

// A given `picture` function replaces the catalogue lookup altogether, even when it finds nothing.
// Otherwise the appearance "smile" of the character "anna" is sought as "anna/smile" in the
// character folder, while a background's name leaves out its id, so backgrounds share one folder.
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
        // `root` is the "Scene" object and not the layer around it, which is why DestroyService
        // has to go through its parent.
        auto& layer = CreatePersistentLayer("UIBackground", -1000);
        auto& filmed = engine::GameObject::Create("Scene", layer);
        auto& rect = filmed.AddComponent<engine::RectTransform>();
        rect.SetAnchors({{0, 0}, {1, 1}});
        rect.sizeDelta = {0, 0};
        root = filmed;
    }
    return *root;
}

// Searches by id alone, whatever the kind. The list keeps ownership, so the pointer is valid only
// until the actor is removed; adding others does not move it.
UIActor* ActorManager::GetActor(const std::string& id) const {
    auto found = std::ranges::find_if(actors, [&](const Entry& entry) { return entry.actor->Id() == id; });
    return found == actors.end() ? nullptr : found->actor.get();
}

UIActor& ActorManager::GetOrAddActor(const std::string& id, ActorKind kind) {
    // Actors left by a scene that took the parent with it start again.
    if (!root)
        actors.clear();
    // An id names one actor: the kind matters only when the actor is made, and an existing one is
    // returned as it is.
    if (auto found = GetActor(id))
        return *found;
    // The actor is made before the list grows, so an unknown implementation throws and leaves no
    // entry behind.
    actors.push_back({kind, makeActor(id, kind)});
    return *actors.back().actor;
}

// Applies the settings common to all implementations after the other overload has chosen and built
// the actor.
std::unique_ptr<UIActor> ActorManager::makeActor(const std::string& id, ActorKind kind) {
    const auto& meta = (kind == ActorKind::Character ? configuration.characters : configuration.backgrounds).For(id);
    auto actor = makeActor(id, kind, meta);
    actor->SetBakedLookDirection(meta.bakedLookDirection);
    if (kind == ActorKind::Background)
        actor->MatchStage(meta.matchMode, meta.customMatchRatio);
    else if (auto* rect = dynamic_cast<engine::RectTransform*>(&actor->Object()->GetTransform()))
        // A character turns and grows about where it stands, not about the middle of the stage.
        rect->pivot = {0.5f, 0};
    return actor;
}

std::unique_ptr<UIActor> ActorManager::makeActor(const std::string& id, ActorKind kind, const ActorMetadata& meta) {
    const auto& implementation = meta.implementation;
    // Added implementations are looked up first, so one registered under a built-in name takes its
    // place.
    if (auto added = implementations.find(implementation); added != implementations.end())
        return added->second(id, Root(), meta, load);
    // The lambda holds `this`, which works because the manager owns the actor that keeps it. The
    // kind is captured too, as it decides the folder.
    if (implementation == "UIActor")
        return std::make_unique<UIActor>(id, Root(),
                                         [this, kind](const std::string& actorId, const std::string& appearance) {
                                             return PictureOf(kind, actorId, appearance);
                                         });
    // Both character kinds are the same actor: the game's name for it is kept so that configurations can use either.
    if (implementation == "SkeletalCharacter" || implementation == "QKSkeletalCharacter")
        return std::make_unique<SkeletalCharacter>(id, Root(), meta, load, CharacterRenderTexture(id));
    if (implementation == "SkeletalBackground")
        return std::make_unique<SkeletalBackground>(id, Root(), meta, load);
    // ApplyState catches this error type to leave out a single saved actor and go on with the
    // others.
    throw engine::Error(
        fmt::format("the actor '{}' names the implementation '{}', which there is none of", id, implementation));
}

// Null when the character's metadata gives no size. Otherwise the texture is made once per id and
// kept, so a character made again after ResetService gets the same one.
std::shared_ptr<engine::RenderTexture> ActorManager::CharacterRenderTexture(const std::string& id) {
    const auto& size = configuration.characters.For(id).renderTexture;
    if (!size)
        return nullptr;
    auto& texture = renderTextures[id];
    if (!texture)
        texture = std::make_shared<engine::RenderTexture>(*size);
    return texture;
}

// The kind is stored in the list and not in the actor, so the entry is found by address. An actor
// that is not listed is looked up as a character.
const ActorMetadata& ActorManager::metadataOf(const UIActor& actor) const {
    auto entry = std::ranges::find_if(actors, [&](const Entry& each) { return each.actor.get() == &actor; });
    bool background = entry != actors.end() && entry->kind == ActorKind::Background;
    return (background ? configuration.backgrounds : configuration.characters).For(actor.Id());
}

// Only asks; an author without an actor gives no avatar and none is made.
std::optional<std::string> ActorManager::AvatarOf(const std::string& authorId) const {
    auto* actor = GetActor(authorId);
    return actor ? actor->Avatar() : std::nullopt;
}

// In the order the actors were added; the pointers do not own them.
std::vector<UIActor*> ActorManager::Actors(ActorKind kind) const {
    std::vector<UIActor*> found;
    for (const auto& entry : actors)
        if (entry.kind == kind)
            found.push_back(entry.actor.get());
    return found;
}

namespace {

/// Up to three elements over `base`; elements left empty keep the base's.
glm::vec3 over(const ActorChange::Components& list, glm::vec3 base) {
    for (std::size_t i = 0; i < list.size() && i < 3; ++i)
        if (list[i])
            base[static_cast<int>(i)] = *list[i];
    return base;
}

// Turns the false of a missing picture into an exception, so it can be awaited beside the other
// changes. The name is taken by value to live as long as the coroutine.
engine::Task<> showAppearance(UIActor& actor, std::string appearance, ActorTween tween, ActorTransition transition,
                              engine::CancellationToken token) {
    if (!co_await actor.ChangeAppearance(appearance, tween, token, std::move(transition)))
        throw std::runtime_error(fmt::format("no picture of '{}' for the actor '{}'", appearance, actor.Id()));
}

/// The parts of the pose that the line leaves out, and the list elements it leaves empty ("position:,30").
void takePose(ActorChange& change, const ActorPose& pose) {
    // What the line says wins; the pose only fills parts that have no value.
    auto fill = [](auto& part, const auto& posed) {
        if (!part)
            part = posed;
    };
    auto fillList = [](std::optional<ActorChange::Components>& part,
                       const std::optional<ActorPose::Components>& posed) {
        // Merging needs both lists. If the line has none it takes the pose's whole; if the pose
        // has none the line's stays as it is.
        if (!part || !posed) {
            if (!part)
                part = posed;
            return;
        }
        // Grows the line's list to the pose's length so that each index below exists: the line's
        // (empty, 30) over the pose's (10, 20, 5) becomes (10, 30, 5).
        part->resize(std::max(part->size(), posed->size()));
        for (std::size_t i = 0; i < posed->size(); ++i)
            if (!(*part)[i])
                (*part)[i] = (*posed)[i];
    };
    fill(change.appearance, pose.appearance);
    fill(change.visible, pose.visible);
    fillList(change.position, pose.position);
    fillList(change.rotation, pose.rotation);
    // One value scales both ways, so the line's scale is taken whole.
    fill(change.scale, pose.scale);
    fill(change.tint, pose.tint);
    fill(change.look, pose.look);
}

} // namespace

engine::Task<> ActorManager::Change(UIActor& actor, ActorChange change, engine::CancellationToken token) {
    // The pose comes first, so an unknown name throws before anything on the actor has changed and
    // the filled parts go through the same steps as those of the line.
    if (change.pose) {
        const auto& poses = metadataOf(actor).poses;
        auto pose = poses.find(*change.pose);
        if (pose == poses.end())
            throw std::runtime_error(fmt::format("the actor '{}' has no pose '{}'", actor.Id(), *change.pose));
        takePose(change, pose->second);
        actor.SetPose(change.pose);
    }
    // A missing avatar is remembered and thrown only at the end, so the rest of the change still
    // plays. An empty name takes the avatar away.
    std::optional<std::string> avatarError;
    if (change.avatar) {
        if (change.avatar->empty())
            actor.SetAvatar(std::nullopt);
        else if (engine::Catalogue::Instance().Contains(*change.avatar))
            actor.SetAvatar(change.avatar);
        else
            avatarError = fmt::format("no avatar picture '{}' for the actor '{}'", *change.avatar, actor.Id());
    }
    // A hidden actor is put in place before it fades in, so nothing is seen to move; a transition is always seen
    // through.
    const ActorTween tween{actor.Visible() ? change.duration : 0.f, change.curve, change.lazy};
    // For a hidden actor and a duration of 0.5, the position is set with 0 seconds while the fade,
    // which uses this tween, takes 0.5.
    const ActorTween full{change.duration, change.curve, change.lazy};
    std::vector<engine::Task<>> changes;
    if (change.appearance)
        changes.push_back(showAppearance(actor, *change.appearance, change.transition ? full : tween,
                                         change.transition.value_or(ActorTransition{}), token));
    // Elements left empty keep the actor's current coordinate; a third element has no effect.
    if (change.position) {
        auto at = over(*change.position, glm::vec3(actor.Position(), 0));
        changes.push_back(actor.ChangePosition({at.x, at.y}, tween, token));
    }
    if (change.rotation)
        changes.push_back(actor.ChangeRotation(over(*change.rotation, actor.Rotation()), tween, token));
    if (change.scale) {
        auto& list = *change.scale;
        // A single value scales both axes, so (2) gives 2 by 2; (2, empty) gives 2 across and
        // keeps the present height.
        auto size =
            list.size() == 1 && list[0] ? glm::vec3(*list[0], *list[0], 1) : over(list, glm::vec3(actor.Scale(), 1));
        changes.push_back(actor.ChangeScale({size.x, size.y}, tween, token));
    }
    if (change.tint)
        changes.push_back(actor.ChangeTint(*change.tint, tween, token));
    if (change.look)
        changes.push_back(actor.ChangeLookDirection(*change.look, tween, token));
    // A change that does not mention visibility shows the actor, so naming an actor is enough to
    // bring it on stage.
    changes.push_back(actor.ChangeVisibility(change.visible.value_or(true), full, token));
    co_await engine::WhenAll(std::move(changes));
    if (avatarError)
        throw std::runtime_error(*avatarError);
}

engine::Task<> ActorManager::ChangeCharacter(std::string actorId, ActorChange change, engine::CancellationToken token) {
    co_await Change(GetOrAddActor(actorId, ActorKind::Character), std::move(change), token);
}

engine::Task<> ActorManager::ChangeBackground(std::string actorId, ActorChange change,
                                              engine::CancellationToken token) {
    co_await Change(GetOrAddActor(actorId, ActorKind::Background), std::move(change), token);
}

// Unlike the two changes above, this does not make a missing actor but throws.
engine::Task<> ActorManager::HideActor(std::string actorId, float duration, engine::CancellationToken token) {
    auto actor = GetActor(actorId);
    if (!actor)
        throw std::runtime_error(fmt::format("no actor '{}'", actorId));
    co_await actor->ChangeVisibility(false, {duration, {}}, token);
}

namespace {

// These names are written to saved states and read back through ParseLookDirection, so they must
// stay ones it accepts.
constexpr std::pair<LookDirection, const char*> lookNames[] = {
    {LookDirection::Center, "Center"}, {LookDirection::Left, "Left"}, {LookDirection::Right, "Right"}};

} // namespace

// A missing appearance is written as null, while look, avatar and pose are left out when empty.
// from_json depends on this: it demands the first and tests for the other three.
void to_json(Json& json, const ActorManager::GameState& state) {
    json = Json::object();
    auto& list = json["actors"] = Json::array();
    for (const auto& actor : state.actors) {
        Json entry = {{"id", actor.id},
                      {"kind", actor.kind == ActorKind::Background ? "Background" : "Character"},
                      {"appearance", actor.appearance ? Json(*actor.appearance) : Json()},
                      {"visible", actor.visible},
                      {"position", {actor.position.x, actor.position.y}},
                      {"rotation", {actor.rotation.x, actor.rotation.y, actor.rotation.z}},
                      {"scale", {actor.scale.x, actor.scale.y}},
                      {"tint", {actor.tint.r, actor.tint.g, actor.tint.b, actor.tint.a}},
                      {"blur", actor.blur}};
        if (actor.look)
            for (auto [look, name] : lookNames)
                if (look == *actor.look)
                    entry["look"] = name;
        if (actor.avatar)
            entry["avatar"] = *actor.avatar;
        if (actor.pose)
            entry["pose"] = *actor.pose;
        list.push_back(std::move(entry));
    }
}

// A missing required key throws. Actors are appended, so the state passed in should start empty.
// Any kind other than "Background" is read as a character.
void from_json(const Json& json, ActorManager::GameState& state) {
    for (const auto& entry : json.at("actors")) {
        ActorManager::GameState::Actor actor;
        actor.id = entry.at("id").get<std::string>();
        actor.kind = entry.at("kind").get<std::string>() == "Background" ? ActorKind::Background : ActorKind::Character;
        if (const auto& appearance = entry.at("appearance"); !appearance.is_null())
            actor.appearance = appearance.get<std::string>();
        actor.visible = entry.at("visible").get<bool>();
        const auto& position = entry.at("position");
        actor.position = {position.at(0).get<float>(), position.at(1).get<float>()};
        const auto& rotation = entry.at("rotation");
        actor.rotation = {rotation.at(0).get<float>(), rotation.at(1).get<float>(), rotation.at(2).get<float>()};
        const auto& scale = entry.at("scale");
        actor.scale = {scale.at(0).get<float>(), scale.at(1).get<float>()};
        const auto& tint = entry.at("tint");
        actor.tint = {tint.at(0).get<float>(), tint.at(1).get<float>(), tint.at(2).get<float>(),
                      tint.at(3).get<float>()};
        actor.blur = entry.at("blur").get<float>();
        if (entry.contains("look"))
            actor.look = ParseLookDirection(entry.at("look").get<std::string>());
        if (entry.contains("avatar"))
            actor.avatar = entry.at("avatar").get<std::string>();
        if (entry.contains("pose"))
            actor.pose = entry.at("pose").get<std::string>();
        state.actors.push_back(std::move(actor));
    }
}

ActorManager::GameState ActorManager::CurrentState() const {
    GameState state;
    for (const auto& [kind, actor] : actors) {
        // Saves the targets of position, rotation, scale, tint and blur, so a save made during a
        // tween holds where it will end. The values follow the field order of the struct; the
        // three empty ones are look, avatar and pose, which only characters fill.
        GameState::Actor saved{actor->Id(),
                               kind,
                               actor->Appearance(),
                               actor->Visible(),
                               actor->TargetPosition(),
                               actor->TargetRotation(),
                               actor->TargetScale(),
                               actor->TargetTint(),
                               actor->TargetBlurIntensity(),
                               {},
                               {},
                               {}};
        if (kind == ActorKind::Character) {
            saved.look = actor->GetLookDirection();
            saved.avatar = actor->Avatar();
            saved.pose = actor->Pose();
        }
        state.actors.push_back(std::move(saved));
    }
    return state;
}

engine::Task<> ActorManager::ApplyState(GameState state) {
    // The kind must match as well as the id. GetOrAddActor goes by id alone and would otherwise
    // hand back a character for a saved background of the same name.
    std::erase_if(actors, [&](const Entry& entry) {
        return std::ranges::none_of(state.actors, [&](const GameState::Actor& saved) {
            return saved.id == entry.actor->Id() && saved.kind == entry.kind;
        });
    });
    const ActorTween now{};
    for (const auto& saved : state.actors) {
        UIActor* actor = nullptr;
        // Only making the actor is guarded: one whose implementation no longer exists is logged
        // and skipped, and the others still load.
        try {
            actor = &GetOrAddActor(saved.id, saved.kind);
        } catch (const engine::Error& error) {
            engine::Log::Error("the saved actor '{}' is left off the stage: {}", saved.id, error.what());
            continue;
        }
        // A missing picture is only logged here, whereas Change throws for it, so loading goes on
        // with the actor's other values.
        if (saved.appearance && !co_await actor->ChangeAppearance(*saved.appearance, now))
            engine::Log::Error("the saved appearance '{}' of '{}' has no picture", *saved.appearance, saved.id);
        co_await engine::WhenAll(actor->ChangePosition(saved.position, now), actor->ChangeRotation(saved.rotation, now),
                                 actor->ChangeScale(saved.scale, now), actor->ChangeTint(saved.tint, now),
                                 actor->Blur(saved.blur, now), actor->ChangeVisibility(saved.visible, now));
        // Set even when the saved values are empty, because a reused actor would otherwise keep
        // its old look, avatar or pose.
        if (saved.kind == ActorKind::Character) {
            actor->SetLookDirection(saved.look.value_or(LookDirection::Center));
            actor->SetAvatar(saved.avatar);
            actor->SetPose(saved.pose);
        }
    }
}

void ActorManager::SaveServiceState(GameStateMap& map) {
    map.SetState(CurrentState());
}

// A map without a state for this service clears the stage, so no actors of the previous game
// remain.
engine::Task<> ActorManager::LoadServiceState(const GameStateMap& map) {
    if (auto state = map.GetState<GameState>())
        co_await ApplyState(std::move(*state));
    else
        ResetService();
}

// The parent object and the render textures are kept for the next actors.
void ActorManager::ResetService() {
    actors.clear();
}

// The actors go first, as their objects hang below the layer that is destroyed last. Destroying
// the layer takes the "Scene" object with it.
void ActorManager::DestroyService() {
    actors.clear();
    renderTextures.clear();
    if (root)
        if (auto layer = root->Parent())
            engine::Destroy(*layer);
}

} // namespace novel
