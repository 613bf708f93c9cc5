#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

/// A workshop scene that shows either the published puzzles or the player's own.
class IUgcPagedScene {
public:
    virtual ~IUgcPagedScene() = default;
    virtual bool IsMyPageActive() const = 0;
};

/// On a corner button: opens the help page of the scene it is pressed in.
class CommonGroupHelpBtn : public engine::Component {
public:
    /// The help panel of a scene, or none; the workshop's page of the player's own puzzles has its own.
    static std::optional<std::string> HelpPanelFor(const std::string& sceneName, bool myPageActive);

    void OnHelpButtonClick();

    void Start() override;

private:
    engine::Task<> open(std::string panel);
};
