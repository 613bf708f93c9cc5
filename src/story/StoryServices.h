#pragma once

#include "story/script/QKScriptAssetParser.h"
#include "story/services/QKLabeledResourceProvider.h"
#include "story/state/QKIOSaveSlotManager.h"

#include "novel/resources/CatalogueResourceProvider.h"
#include "novel/script/ScriptLibrary.h"
#include "novel/services/ServiceContainer.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace novel {
class ActorManager;
}

struct StoryServiceOptions {
    /// The player's folder; the engine's by default.
    std::filesystem::path home;
    QKStateConfiguration state;
    /// Where resources come from; the asset catalogue (retrying failed loads) by default.
    novel::IResourceProvider* resources = nullptr;
    /// Adds the actor kinds that later folders draw (layered and generic UI backgrounds) to the actor service.
    std::function<void(novel::ActorManager&)> actorImplementations;
};

/// What story scripts are made of: the commands and functions they may use, the parser, and the scripts among the
/// resources.
class StoryScripting : public novel::IService {
public:
    /// Also lets the progress rules read and set the scripts' flags ("g_allow_day_night_change").
    StoryScripting(novel::ServiceContainer& services, novel::IResourceProvider* resources);
    void DestroyService() override;

    novel::IResourceProvider& Resources() { return *resources; }
    novel::ScriptLibrary& Library() { return *library; }
    novel::CommandRegistry commands;
    novel::FunctionRegistry functions;
    QKScriptAssetParser parser{commands};

private:
    std::unique_ptr<novel::CatalogueResourceProvider> catalogue;
    std::unique_ptr<QKLabeledResourceProvider> retrying;
    novel::IResourceProvider* resources;
    std::unique_ptr<novel::ScriptLibrary> library;
};

/// Registers the game's services of the visual-novel layer in the places of the engine's, with their priorities.
void AddStoryServices(novel::ServiceContainer& services, StoryServiceOptions options = {});
