#include "Fixtures.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/Label.h"

namespace drive {

VRELLIN_COMPONENT(FixtureCounter) {
    VRELLIN_FIELD(label);
    VRELLIN_METHOD(OnAdd);
    VRELLIN_METHOD(OnReset);
}

void FixtureCounter::OnAdd() {
    ++count;
    show();
}

void FixtureCounter::OnReset() {
    count = 0;
    show();
}

void FixtureCounter::show() {
    if (label)
        label->text = std::to_string(count);
}

} // namespace drive
