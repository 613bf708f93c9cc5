#pragma once

#include "story/ui/QKUIManager.h"
#include "ui/InputBlocker.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

/// Click handlers that open popups by name, loading each on first use as a panel that lasts the run.
class ShowSimpePopupButtonBehaviour : public engine::Component {
public:
    /// Opens a popup whose type belongs to a later folder, which fills it in at start-up.
    using Opener = std::function<engine::Task<>()>;
    /// "LocalizationUI", set up and shown.
    static Opener openLocalization;
    /// "GoodNoteDialog", filled from the puzzle on screen.
    static Opener openGoodNote;

    void ShowTitleHelpUI();
    void ShowOptionUI();
    void ShowLocalizationUI();
    void ShowGoodNoteUI();

    /// Calls `onLoad` with the panel registered under `path`, loading it first when there is none; the player's
    /// input waits while it loads. A failed load passes its error on; a missing or mistyped panel is logged.
    template <class T>
    static engine::Task<> ShowOrLoadForget(std::string path, std::function<void(T&)> onLoad) {
        auto* ui = QKUIManager::Current();
        if (!ui)
            co_return;
        if (auto* found = dynamic_cast<T*>(ui->GetUI(path))) {
            auto* record = ui->TryGetManaged(*found);
            if (record && record->object) {
                onLoad(*found);
                co_return;
            }
            // Its object went by other means; forget it and load a fresh one.
            ui->RemoveUI(*found, false);
        }
        novel::CustomPanel* loaded = nullptr;
        {
            std::optional<InputBlocker> blocker(std::in_place);
            loaded = co_await ui->GetOrLoadUI(path, false);
        }
        if (!loaded)
            engine::Log::Error("Failed to load UI at path: {}", path);
        else if (auto* typed = dynamic_cast<T*>(loaded))
            onLoad(*typed);
        else if constexpr (std::is_same_v<T, novel::CustomPanel>)
            engine::Log::Error("Failed to load UI at path: {}", path);
        else if (const auto* type = engine::ComponentRegistry::Instance().Find(typeid(T)))
            engine::Log::Error("Loaded UI is not of type {}", type->Name());
        else
            engine::Log::Error("Loaded UI is not of type {}", typeid(T).name());
    }
};
