#pragma once

#include <string>

/// How the puzzle lays its texts out in a locale.
struct ZuroLocaleLayout {
    /// Chinese, Japanese or Korean; the empty locale is the source locale, Chinese.
    bool cjk = true;
    /// The final answers stand in one column, for texts that run long.
    bool questionListLayout = false;
    /// Spanish and Portuguese: a taller statement, no closing line, remarks at their own size.
    bool longStatement = false;
    /// The statement panel's cost line comes from the texts rather than the scene.
    bool localisedCostLine = false;
    /// Put in front of a statement, which then starts a line lower.
    std::string statementPrefix;
};

ZuroLocaleLayout LayoutForLocale(const std::string& locale);

namespace engine {
class Label;
class RectTransform;
} // namespace engine

/// The parts of the statement panel that follow the locale; any may be missing.
struct StatementPanelParts {
    engine::Label* statement = nullptr;
    engine::Label* closingLine = nullptr;
    engine::Label* costLine = nullptr;
};

/// Puts `statement` on the statement panel as the locale lays it out: behind the prefix of a Latin locale, in a box
/// 100 units tall and without the closing line in Spanish and Portuguese, and with the cost line of the texts where
/// the scene's own would not fit.
void LayOutStatementPanel(const ZuroLocaleLayout& layout, const StatementPanelParts& parts,
                          const std::string& statement);

/// A remark as the result panel shows it: asked again, it stands at a smaller size, but in the locales whose texts
/// run long.
std::string RemarkText(const std::string& remark, bool askedAgain, const ZuroLocaleLayout& layout);

/// The locale the texts are shown in now; empty before the localisation service runs.
std::string CurrentLocale();
/// Chinese, Japanese or Korean now.
bool IsCJKLocale();

#include <chrono>

/// The story's typing speed per character; there is no narration to keep pace with.
std::chrono::duration<float> StoryCharDelay(bool cjk);
