#pragma once

#include "ui/QKCustomUI.h"

#include <string>
#include <string_view>

/// The game's dialogs by name, each built once from the asset "Panels/<name>" and handed out again while it lives.
/// A scene panel goes with its scene; another one lasts the whole run.
class Panels {
public:
    enum class Lifetime { Scene, Run };

    /// The live panel built under `name`; null when there is none.
    static QKCustomUI* Find(std::string_view name);
    /// The live panel, else a new one; null, with the error logged, when the asset is absent, fails to load or holds
    /// no panel.
    static QKCustomUI* GetOrLoad(std::string_view name, Lifetime lifetime = Lifetime::Run);
    template <class T>
    static T* GetOrLoad(std::string_view name, Lifetime lifetime = Lifetime::Run) {
        return dynamic_cast<T*>(GetOrLoad(name, lifetime));
    }
    /// Forgets every panel, as at a restart of the game.
    static void Clear();
};
