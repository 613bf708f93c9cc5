/*
 * Tags each non-empty label with its template text on the first pass, then looks that text up
 * again on every later pass, leaving alone labels whose text has changed in between.
 */
#include "story/ui/PanelTexts.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/Label.h"

VRELLIN_COMPONENT(PanelTextSource) {
    VRELLIN_FIELD(key);
    VRELLIN_FIELD(shown);
}

void PanelTexts::Localize(engine::GameObject& root, const Lookup& lookup) {
    for (auto* label : root.GetComponentsInChildren<engine::Label>(true)) {
        auto* source = label->GetComponent<PanelTextSource>();
        if (!source) {
            if (label->text.empty())
                continue;
            source = &label->GetGameObject().AddComponent<PanelTextSource>();
            source->key = source->shown = label->text;
            // "@key" names the record where the text alone would be another record's key.
            if (source->key.starts_with('@'))
                source->key.erase(0, 1);
        }
        // Clearing the key makes the release permanent: later passes stop at the empty key even if
        // the old text returns.
        if (source->key.empty() || label->text != source->shown) {
            source->key.clear();
            continue;
        }
        auto value = lookup(source->key);
        // A missing or empty value falls back to the key.
        label->SetText(value && !value->empty() ? *value : source->key);
        source->shown = label->text;
    }
}
