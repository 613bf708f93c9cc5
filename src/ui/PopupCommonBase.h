#pragma once

#include "core/PropValue.h"
#include "ui/QKCustomUI.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

#include <memory>

/// The base of every popup: a title, a body, a window frame that scales in and out, and Yes, No and Cancel buttons
/// whose clicks answer "Yes", "No" and "Cancel".
class PopupCommonBase : public QKCustomUI {
public:
    engine::Handle<engine::Label> title;
    engine::Handle<engine::Label> desc;
    /// Scales when the popup shows or hides; none only fades the popup.
    engine::Handle<engine::RectTransform> windowFrameRoot;
    engine::Handle<engine::Button> yesButton;
    engine::Handle<engine::Button> noButton;
    engine::Handle<engine::Button> cancelButton;
    /// Whether the Cancel button is offered; its object follows the value.
    std::shared_ptr<BoolPropValue> allowCancel = std::make_shared<BoolPropValue>();

    /// Answer for the player; ignored while the popup is hidden, so a double tap answers once.
    virtual void OnYesClicked();
    virtual void OnNoClicked();
    virtual void OnCancelClicked();

    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;
    /// The frame's scale animation alone: from half size to full, or back.
    engine::Task<> ShowFrame(bool visible, std::optional<float> duration = std::nullopt,
                             engine::CancellationToken token = {});

    void Awake() override;
    void OnDestroy() override;

protected:
    bool hideAfterInteraction = true;

private:
    void answer(const char* word, const char* sound);

    engine::Tween fadeTweener;
};
