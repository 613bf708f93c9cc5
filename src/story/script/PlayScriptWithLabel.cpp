/*
 * Lets a scene component start and stop story scripts through services looked up afresh at each
 * call. PlayScript stops the player and then hands the named script to the host, while
 * PlayScriptTransient gives the typed text straight to the player.
 */
#include "story/script/PlayScriptWithLabel.h"

#include "story/script/StoryHost.h"

#include "novel/script/ScriptPlayer.h"

#include "engine/Log.h"

namespace {

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

template <typename Service>
Service* find() {
    auto services = novel::ServiceContainer::Current();
    return services ? services->TryGet<Service>() : nullptr;
}

} // namespace

void PlayScriptWithLabel::PlayScript() {
    // The stop comes before the host lookup, so a running script ends even when there is no host
    // to start the next one.
    if (auto player = find<novel::ScriptPlayer>())
        player->Stop();
    if (auto host = find<IStoryHost>())
        host->PlayScript(scriptName, label).Forget();
    else
        engine::Log::Error("{}: no story host to play '{}'", Name(), scriptName);
}

void PlayScriptWithLabel::StopScript() {
    if (auto host = find<IStoryHost>())
        host->StopScript();
}

void PlayScriptWithLabel::PlayScriptTransient() {
    if (blank(scirptText))
        return;
    auto player = find<novel::ScriptPlayer>();
    if (!player) {
        engine::Log::Error("{}: no script player", Name());
        return;
    }
    try {
        player->PlayTransient(blank(scriptName) ? "Console" : scriptName, scirptText);
    } catch (const std::exception& error) {
        engine::Log::Error("{}: {}", Name(), error.what());
    }
}
