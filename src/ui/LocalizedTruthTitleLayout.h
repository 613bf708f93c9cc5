#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectTransform.h"

#include <glm/vec2.hpp>

#include <string>

/// Lays the truth page's title row out again for the locales whose titles run long: the title wraps, centred and
/// sized automatically from 32 to 55, between its decorations, its layout element holding it to the room they leave
/// and to 150 high, and the row grows down from its top edge. In any other locale the row is as it was made.
class LocalizedTruthTitleLayout : public engine::Component {
public:
    static constexpr float MinFontSize = 32;
    static constexpr float MaxFontSize = 55;
    static constexpr float MaxHeight = 150;

    engine::Handle<engine::Label> title;
    engine::Handle<engine::RectTransform> leftDecoration;
    engine::Handle<engine::RectTransform> rightDecoration;
    /// The row's layout, whose spacing parts the title from the decorations; the row's own when unset.
    engine::Handle<engine::LinearLayout> rowLayout;

    /// Whether `locale` is one of those that get the long-title row.
    static bool NeedsRelayout(const std::string& locale);
    /// Puts the row and the title back as they were made.
    void Restore();
    bool Applied() const { return applied; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override { Restore(); }

private:
    float availableWidth() const;

    engine::RectTransform* row = nullptr;
    glm::vec2 originalPivot{};
    glm::vec2 originalPosition{};
    glm::vec2 originalSize{};
    bool originalWrapping = true;
    bool originalAutoSizing = false;
    float originalFontSize = 0;
    float originalFontSizeMin = 0;
    float originalFontSizeMax = 0;
    engine::TextAlign originalAlignment = engine::TextAlign::Left;
    /// The title's size limits in the row, found beside it.
    engine::Handle<engine::LayoutElement> textLayout;
    float originalMaxWidth = -1;
    float originalMaxHeight = -1;

    bool applied = false;
    std::string lastText;
    std::string lastFont;
    float lastFontSize = 0;
    float lastWidth = -1;
};
