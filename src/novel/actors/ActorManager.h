#pragma once

#include "novel/actors/ActorMetadata.h"
#include "novel/actors/SkeletalActor.h"
#include "novel/actors/UIActor.h"
#include "novel/services/Presentation.h"
#include "novel/services/Service.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace novel {

enum class ActorKind { Background, Character };

struct ActorConfiguration {
    /// Where an appearance's picture lies: the folder, then the appearance ("Stage/BG/" + "12").
    std::string backgroundFolder = "Stage/BG/";
    /// Then the actor id and the appearance ("Stage/Characters/" + "小昼/微笑").
    std::string characterFolder = "Stage/Characters/";
    /// How each character and background is made; pictures unless it says otherwise.
    ActorMetadataMap characters;
    ActorMetadataMap backgrounds{BackgroundDefaults(), {}};

    /// The configuration with the metadata of the asset "Config/Actors" ({"characters": {...}, "backgrounds":
    /// {...}}), when the catalogue has it. Throws `engine::AssetError` for a malformed one.
    static ActorConfiguration FromCatalogue();
};

/// The engine's actor service for actors drawn as UI: backgrounds and characters by actor id, all under the shared
/// parent "UIBackground", which draws beneath every panel and lasts for the run.
class ActorManager : public IService, public IActorService, public IGameStatefulService {
public:
    /// What the stage shows, kept with a game slot: each actor as it stands, in the order they came.
    struct GameState {
        static constexpr std::string_view StateKey = "ActorManager.GameState";
        struct Actor {
            std::string id;
            ActorKind kind = ActorKind::Character;
            std::optional<std::string> appearance;
            bool visible = false;
            glm::vec2 position{0, 0};
            glm::vec3 rotation{0, 0, 0};
            glm::vec2 scale{1, 1};
            engine::Color tint = engine::Color::White();
            float blur = 0;
            /// Characters only.
            std::optional<LookDirection> look;
            std::optional<std::string> avatar;
            std::optional<std::string> pose;
        };
        std::vector<Actor> actors;
    };

    /// Pictures and templates come from the asset catalogue unless `picture` and `load` say otherwise.
    explicit ActorManager(ActorConfiguration configuration = {}, AppearancePicture picture = {},
                          TemplateLoader load = {});
    ~ActorManager() override;

    /// Makes the actors of an implementation that a library above the engine draws.
    using ActorFactory = std::function<std::unique_ptr<UIActor>(const std::string& id, engine::GameObject& parent,
                                                                const ActorMetadata& meta, const TemplateLoader& load)>;
    /// Lets the metadata name `name` as an implementation, made by `factory`.
    void AddImplementation(std::string name, ActorFactory factory) { implementations[std::move(name)] = factory; }

    /// Null for an id no actor has.
    UIActor* GetActor(const std::string& id) const;
    /// Makes the actor its metadata names. Throws `engine::Error` for an implementation there is none of, or a
    /// skeletal template that does not load.
    UIActor& GetOrAddActor(const std::string& id, ActorKind kind);
    /// Every actor of that kind, in the order they were added.
    std::vector<UIActor*> Actors(ActorKind kind) const;
    /// The object every actor hangs under, inside the layer "UIBackground".
    engine::GameObject& Root();
    /// The same, null until the first actor comes: what the camera moves.
    engine::GameObject* Layer() const { return root.Get(); }

    /// An appearance or avatar without a picture is an error; the actor keeps the one it had, and the other changes
    /// still run. A pose the actor's configuration lacks fails the change before anything moves.
    engine::Task<> ChangeCharacter(std::string actorId, ActorChange change, engine::CancellationToken token) override;
    engine::Task<> ChangeBackground(std::string actorId, ActorChange change, engine::CancellationToken token) override;
    /// The same for an actor at hand.
    engine::Task<> Change(UIActor& actor, ActorChange change, engine::CancellationToken token);
    engine::Task<> HideActor(std::string actorId, float duration, engine::CancellationToken token) override;

    void ResetService() override;
    void DestroyService() override;

    GameState CurrentState() const;
    /// Puts every actor of the record on the stage as it stood, at once, and takes away the others. A saved actor
    /// that can no longer be made, or an appearance without a picture now, is logged and left out.
    engine::Task<> ApplyState(GameState state);
    void SaveServiceState(GameStateMap& map) override;
    engine::Task<> LoadServiceState(const GameStateMap& map) override;

    /// The texture the metadata of the character `id` (or the default metadata) has it drawn into, made at the first
    /// call and kept while the service runs; null when the metadata asks for none. Needs a graphics context.
    std::shared_ptr<engine::RenderTexture> CharacterRenderTexture(const std::string& id);

    /// The picture shown beside the author's name while they speak; absent when they have none.
    std::optional<std::string> AvatarOf(const std::string& authorId) const;
    /// How the character of that id is made and heard; the defaults for one without an entry.
    const ActorMetadata& CharacterMetadata(std::string_view id) const { return configuration.characters.For(id); }

    /// The catalogue name of an appearance's picture; absent when the catalogue has none.
    std::optional<std::string> PictureOf(ActorKind kind, const std::string& actorId,
                                         const std::string& appearance) const;

private:
    struct Entry {
        ActorKind kind;
        std::unique_ptr<UIActor> actor;
    };

    std::unique_ptr<UIActor> makeActor(const std::string& id, ActorKind kind);
    std::unique_ptr<UIActor> makeActor(const std::string& id, ActorKind kind, const ActorMetadata& meta);
    const ActorMetadata& metadataOf(const UIActor& actor) const;

    ActorConfiguration configuration;
    AppearancePicture picture;
    TemplateLoader load;
    std::map<std::string, ActorFactory, std::less<>> implementations;
    engine::Handle<engine::GameObject> root;
    std::vector<Entry> actors;
    std::map<std::string, std::shared_ptr<engine::RenderTexture>, std::less<>> renderTextures;
};

} // namespace novel
