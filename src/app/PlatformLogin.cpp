/*
 * Connects the Tap back end's login prompt to the game's own login panel, by storing a callback
 * that shows the panel and returns the player's choice.
 */
#include "app/PlatformLogin.h"

#include "platform/PlatformManager.h"
#include "platform/TapPlatformServices.h"
#include "scenes/LoginUI.h"
#include "story/ui/QKUIManager.h"

#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"

void UseLoginPanel(PlatformManager& platform, novel::ServiceContainer& services) {
    auto* backEnd = dynamic_cast<TapPlatformServices*>(&platform.PlatformServices());
    // Other back ends have no such prompt and are left as they are.
    if (!backEnd)
        return;
    // The UI service is looked up when a login asks, not when the callback is stored, because this
    // setup runs while the platform service is still being built. The container is held by
    // reference and must outlive the callback.
    backEnd->Prompts().choose = [&services](bool allowSkip) -> engine::Task<LoginUIChoice> {
        auto* panels = services.TryGet<QKUIManager>();
        if (!panels) {
            engine::Log::Warning("[Login] no UI service: logging in through the platform's window");
            co_return LoginUIChoice::Tap;
        }
        LoginUI* panel = co_await panels->GetOrLoadUI<LoginUI>(false);
        if (allowSkip)
            panel->ShowTapAndNone();
        else
            panel->ShowTapOnly();
        const LoginUIChoice choice = co_await panel->WaitForChoice();
        panel->HideLogin();
        co_return choice;
    };
}
