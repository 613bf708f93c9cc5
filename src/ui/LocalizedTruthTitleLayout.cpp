/*
 * Switches a title row between its authored layout and a wrapped, auto-sized one, depending on the
 * selected locale. Awake records the authored values, and LateUpdate compares the current state
 * with the last one laid out, working only when something differs. Restore writes the recorded
 * values back, both when the locale no longer needs the long layout and when the component is
 * disabled. The `applied` flag ties these together: it is true exactly while the row carries the
 * changed values.
 */
#include "ui/LocalizedTruthTitleLayout.h"

#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>

VRELLIN_COMPONENT(LocalizedTruthTitleLayout) {
    VRELLIN_FIELD(title);
    VRELLIN_FIELD(leftDecoration);
    VRELLIN_FIELD(rightDecoration);
    VRELLIN_FIELD(rowLayout);
    VRELLIN_METHOD(Restore);
}

bool LocalizedTruthTitleLayout::NeedsRelayout(const std::string& locale) {
    constexpr std::array<std::string_view, 4> longTitles{"en", "ja", "es", "pt-BR"};
    // The match is exact, so a code such as "en-US" or "pt" keeps the authored row.
    return std::ranges::find(longTitles, locale) != longTitles.end();
}

void LocalizedTruthTitleLayout::Awake() {
    // These snapshots must be taken before LateUpdate first changes anything, since Restore has no
    // other source for the authored values.
    row = dynamic_cast<engine::RectTransform*>(&GetGameObject().GetTransform());
    if (row) {
        originalPivot = row->pivot;
        originalPosition = row->localPosition;
        originalSize = row->sizeDelta;
    }
    if (!rowLayout)
        rowLayout = GetComponent<engine::LinearLayout>();
    if (title) {
        textLayout = title->GetComponent<engine::LayoutElement>();
        if (textLayout) {
            originalMaxWidth = textLayout->maxWidth;
            originalMaxHeight = textLayout->maxHeight;
        }
        originalWrapping = title->wrap;
        originalAutoSizing = title->autoSize;
        originalFontSize = title->fontSize;
        originalFontSizeMin = title->minSize;
        originalFontSizeMax = title->maxSize;
        originalAlignment = title->align;
    }
}

// Subtracts the scaled width of each decoration and two spacings from the parent's width. With a
// parent 1000 wide, two decorations 100 wide at scale 0.5 and a spacing of 10, this gives 1000 -
// 50 - 50 - 20 = 880. `row` must not be null; LateUpdate checks it first.
float LocalizedTruthTitleLayout::availableWidth() const {
    const auto* panel = dynamic_cast<const engine::RectTransform*>(row->Parent());
    float width = panel ? panel->Size().x : row->Size().x;
    for (const auto& decoration : {leftDecoration, rightDecoration})
        if (decoration)
            width -= decoration->Size().x * decoration->localScale.x;
    return width - 2 * (rowLayout ? rowLayout->spacing : 0);
}

void LocalizedTruthTitleLayout::LateUpdate() {
    auto* services = novel::ServiceContainer::Current();
    auto* l10n = services ? services->TryGet<novel::LocalizationService>() : nullptr;
    if (!l10n || !row || !title)
        return;
    if (!NeedsRelayout(l10n->SelectedLocale())) {
        Restore();
        return;
    }
    const float width = availableWidth();
    // The width is compared with a tolerance so that rounding noise does not cause a layout every
    // frame.
    if (applied && title->text == lastText && title->style.font == lastFont && title->fontSize == lastFontSize &&
        std::abs(width - lastWidth) < 1e-4f)
        return;
    if (!applied) {
        // The row grows downwards from where its top edge stood.
        row->pivot = {originalPivot.x, 1};
        // Moving the pivot to the top edge would shift the row, so the position moves by the same
        // distance. A height of 100 with a pivot of 0.5 adds 100 * (1 - 0.5) = 50.
        row->localPosition = originalPosition + glm::vec2(0, originalSize.y * (1 - originalPivot.y));
        title->wrap = true;
        title->align = engine::TextAlign::Center;
        title->autoSize = true;
        title->minSize = MinFontSize;
        title->maxSize = MaxFontSize;
        applied = true;
    }
    if (textLayout) {
        // Wide decorations can leave a zero or negative width, so the limit never falls below 1.
        textLayout->maxWidth = std::max(width, 1.0f);
        textLayout->maxHeight = MaxHeight;
    }
    // Recorded before the layout runs: if that changes the font size, the next LateUpdate sees the
    // difference and lays out again until the size settles.
    lastText = title->text;
    lastFont = title->style.font;
    lastFontSize = title->fontSize;
    lastWidth = width;
    if (rowLayout)
        rowLayout->LayOutNow();
}

void LocalizedTruthTitleLayout::Restore() {
    // Makes repeated calls harmless, and keeps a disable before any relayout from writing values
    // over the row.
    if (!applied)
        return;
    if (title) {
        title->wrap = originalWrapping;
        title->autoSize = originalAutoSizing;
        title->fontSize = originalFontSize;
        title->minSize = originalFontSizeMin;
        title->maxSize = originalFontSizeMax;
        title->align = originalAlignment;
    }
    if (textLayout) {
        textLayout->maxWidth = originalMaxWidth;
        textLayout->maxHeight = originalMaxHeight;
    }
    if (row) {
        row->pivot = originalPivot;
        row->localPosition = originalPosition;
        row->sizeDelta = originalSize;
    }
    if (rowLayout)
        rowLayout->SetDirty();
    applied = false;
    lastWidth = -1;
}
