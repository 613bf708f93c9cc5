#pragma once

#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextTypewriter.h"
#include "engine/widgets/UIFilter.h"

#include <memory>
#include <string>

/// One frame of the preview's dissolve: a step of `frameSeconds / durationSeconds` toward 0 (fully shown), landing
/// on 0 once within one step of it.
float DissolveStep(float amount, float frameSeconds, float durationSeconds);

/// The little show when a new puzzle is made: while its timeline plays, the puzzle's preview dissolves into view and
/// its title and author's name type themselves out. The timeline's signals call the three shows at their moments.
class CreateZuroAnimationController : public engine::Component {
public:
    engine::Handle<engine::Image> preview;
    engine::Handle<engine::UIFilter> previewDissolve;
    engine::Handle<engine::TextTypewriter> titleText;
    engine::Handle<engine::TextTypewriter> authorNameText;
    /// Seconds the preview takes to come into view.
    float dissolveDuration = 2;

    /// Kept for the next show; the label empties at once. Absent text shows as empty.
    void UpdateTitle(const std::optional<std::string>& title);
    void UpdateAuthorName(const std::optional<std::string>& authorName);
    void UpdatePreview(std::shared_ptr<const engine::Sprite> sprite);

    void ShowTitleText();
    void ShowAuthorNameText();
    /// The preview starts fully dissolved and comes into view over `dissolveDuration` of game time.
    void PlayDissolveEffect();

    void Awake() override;
    void OnDisable() override;

private:
    engine::Task<> dissolve(int run);
    static void typeOut(engine::TextTypewriter* writer, const std::string& text);

    std::string pendingTitle;
    std::string pendingAuthorName;
    /// Each start of the dissolve gets its own number; an older run stops when it sees a newer one.
    int dissolveRun = 0;
};
