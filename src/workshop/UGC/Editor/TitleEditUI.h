#pragma once

#include "ui/PopupCommonBase.h"

#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Toggle.h"

#include <memory>
#include <vector>

class PersistentUgcInfo;

/// The title dialog of the editor: the puzzle's title, its narrator (day or night) and its difficulty. Confirming
/// writes the puzzle at once.
class TitleEditUI : public PopupCommonBase {
public:
    TitleEditUI() = default;
    // Its bindings belong to this one object.
    TitleEditUI(const TitleEditUI&) = delete;
    TitleEditUI& operator=(const TitleEditUI&) = delete;

    engine::Handle<engine::InputField> titleInput;
    engine::Handle<engine::Toggle> yellowToggle;
    engine::Handle<engine::Toggle> blueToggle;
    std::vector<engine::Handle<engine::Toggle>> difficultyToggles;
    engine::Handle<engine::Image> bgPreview;
    engine::Handle<engine::Image> previewPreview;

    void Setup(std::shared_ptr<PersistentUgcInfo> info);
    void OnYesClicked() override;
    void OnVoiceToggleChanged(engine::Toggle& toggle, bool on);

    void Awake() override;

private:
    std::shared_ptr<PersistentUgcInfo> info;
    std::vector<engine::Subscription> listeners;
};
