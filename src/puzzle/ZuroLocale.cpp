/*
 * Turns a locale name into layout flags and applies them to the statement panel and to remarks.
 * LayoutForLocale holds the rules by locale name, while the panel and remark functions read just
 * the flags, so a new locale is handled in one place. CurrentLocale supplies the name while the
 * game runs.
 */
#include "puzzle/ZuroLocale.h"

#include "state/UIStrings.h"

#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

ZuroLocaleLayout LayoutForLocale(const std::string& locale) {
    ZuroLocaleLayout layout;
    layout.cjk = locale.empty() || locale.starts_with("zh-") || locale == "ja" || locale == "ko";
    // Japanese is the mixed case: "ja" sets cjk, the list layout and the cost line, while "ko"
    // sets cjk alone and "en" sets the list layout and the prefix.
    layout.questionListLayout = !layout.cjk || locale == "ja";
    layout.longStatement = locale == "es" || locale == "pt-BR";
    layout.localisedCostLine = locale == "ja" || layout.longStatement;
    if (!layout.cjk && !layout.longStatement)
        layout.statementPrefix = "<size=80%><br></size><br>";
    return layout;
}

void LayOutStatementPanel(const ZuroLocaleLayout& layout, const StatementPanelParts& parts,
                          const std::string& statement) {
    if (parts.statement) {
        parts.statement->SetText(layout.statementPrefix + statement);
        if (layout.longStatement)
            if (auto* box = parts.statement->GetComponent<engine::RectTransform>())
                box->SetSize({box->Size().x, 100});
    }
    if (parts.closingLine)
        parts.closingLine->GetGameObject().SetActive(!layout.longStatement);
    if (parts.costLine && layout.localisedCostLine)
        parts.costLine->SetText(UIStrings::确认提问消费);
}

std::string RemarkText(const std::string& remark, bool askedAgain, const ZuroLocaleLayout& layout) {
    if (!askedAgain || layout.longStatement || remark.empty())
        return remark;
    return "<size=35>" + remark + "</size>";
}

std::string CurrentLocale() {
    novel::ServiceContainer* services = novel::ServiceContainer::Current();
    auto* l10n = services ? services->TryGet<novel::LocalizationService>() : nullptr;
    // An empty name counts as cjk in LayoutForLocale, so IsCJKLocale answers true while there is
    // no service.
    return l10n ? l10n->SelectedLocale() : std::string();
}

bool IsCJKLocale() {
    return LayoutForLocale(CurrentLocale()).cjk;
}

std::chrono::duration<float> StoryCharDelay(bool cjk) {
    return std::chrono::duration<float>(cjk ? 0.03f : 0.015f);
}
