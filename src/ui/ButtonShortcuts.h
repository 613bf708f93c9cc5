#pragma once

#include "core/Broadcaster.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"

#include <string>

namespace novel {
class CustomPanel;
class IInputSampler;
} // namespace novel

/// Presses its button when the input action `actionReference` is released, as a submit would.
class ButtonShortCut : public engine::Component {
public:
    std::string actionReference;
    engine::Handle<engine::Button> button;

    void Bind();
    void Unbind();
    void Submit();

    void OnEnable() override { Bind(); }
    void OnDisable() override { Unbind(); }

private:
    novel::IInputSampler* bound = nullptr;
};

/// Clicks its button when the input action `Key` is pressed, while the panel it belongs to is not behind a modal
/// one: no modal panel is up, or the owner is the one in front.
class ButtonAutoBind : public engine::Component {
public:
    engine::Handle<engine::Button> btn;
    std::string Key;
    engine::Handle<novel::CustomPanel> owner;

    void HandleInputChange(float value);

    void OnEnable() override;
    void OnDisable() override;

private:
    void onInputStarted();

    novel::IInputSampler* bound = nullptr;
};

/// Takes input from its canvas group while a modal panel is up.
class CanvasGroupModalChangerBehaviour : public engine::Component, public IBroadcastReceiver {
public:
    void BroadcastReceived(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                           const BroadcastArgs& args) override;

    void Awake() override { cg = GetComponent<engine::CanvasGroup>(); }
    void OnEnable() override { Broadcaster::SubscribeToChannel(*this, EMessageChanel::ModalUI); }
    void OnDisable() override { Broadcaster::UnsubscribeFromChannel(*this, EMessageChanel::ModalUI); }

private:
    engine::Handle<engine::CanvasGroup> cg;
};
