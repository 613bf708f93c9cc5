#pragma once

#include "novel/ui/CustomPanel.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Button.h"

/// A full-screen look at one picture: the picture grows into view as the panel shows and shrinks away as it hides;
/// one button closes it.
class CGDetailUI : public novel::CustomPanel {
public:
    engine::Handle<engine::Button> submitBtn;
    /// The picture the panel animates; a show or hide without one only fades the panel.
    engine::Handle<engine::Transform> currentActor;

    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;
    engine::Task<> HideUI();

    void Awake() override;
};
