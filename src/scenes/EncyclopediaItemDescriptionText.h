#pragma once

#include "scenes/EncyclopediaItemDescriptionGlowText.h"

#include "engine/Color.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"

#include <string>

/// A paragraph that can flash a glowing copy of itself when it is revealed.
class EncyclopediaItemDescriptionText : public engine::Component {
public:
    engine::Handle<engine::Label> tmpDesc;
    /// Optional.
    engine::Handle<EncyclopediaItemDescriptionGlowText> glowText;

    /// Sets and shows the text; with the glow, completes once the copy has faded.
    engine::Task<> SetText(std::string text, bool enableGlowTween, engine::Color color);
};
