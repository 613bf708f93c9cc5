#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <optional>
#include <string>

/// Remembers what a panel's template wrote on a label, so that the label can be shown again in another locale.
class PanelTextSource : public engine::Component {
public:
    /// The template's text, or what follows its "@": the key of its record in the document "UI".
    std::string key;
    /// What the label was last given; a label showing anything else has been rewritten by code since.
    std::string shown;
};

/// Shows the texts that panel templates wrote in the source locale in the selected one.
namespace PanelTexts {

/// The value of a key in the document "UI" of the selected locale, when it has one.
using Lookup = std::function<std::optional<std::string>(const std::string& key)>;

/// Every label below `root`, inactive ones included, whose template text has a record shows that record's value;
/// one without a record keeps its text. A label that code has rewritten is code's from then on.
void Localize(engine::GameObject& root, const Lookup& lookup);

} // namespace PanelTexts
