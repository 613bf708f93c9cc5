#include "ui/QKToggle.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(QKToggleBase) {
    VRELLIN_INHERIT(engine::Toggle);
}

VRELLIN_COMPONENT(QKToggleGroup) {
    VRELLIN_INHERIT(engine::ToggleGroup);
}
