#include "puzzle/ZuroLocale.h"

ZuroLocaleLayout LayoutForLocale(const std::string& locale) {
    ZuroLocaleLayout layout;
    layout.cjk = locale.empty() || locale.starts_with("zh-") || locale == "ja" || locale == "ko";
    layout.questionListLayout = !layout.cjk || locale == "ja";
    layout.longStatement = locale == "es" || locale == "pt-BR";
    layout.localisedCostLine = locale == "ja" || layout.longStatement;
    if (!layout.cjk && !layout.longStatement)
        layout.statementPrefix = "<size=80%><br></size><br>";
    return layout;
}
