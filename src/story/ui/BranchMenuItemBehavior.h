#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Button;
class Label;
} // namespace engine

/// An entry of a branch menu: a button whose label greys once its branch has been read.
class BranchMenuItemBehavior : public engine::Component {
public:
    engine::Button* GetButton() const { return button.Get(); }
    void SetText(std::string text);
    void SetRead(bool read);

    engine::Handle<engine::Button> button;
    engine::Handle<engine::Label> text;
};
