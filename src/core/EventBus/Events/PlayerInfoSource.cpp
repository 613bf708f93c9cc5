/*
 * Keeps the one profile source that events read through `Current`, once `Install` has set it.
 */
#include "core/EventBus/Events/PlayerInfoSource.h"

#include <stdexcept>

namespace {

// Borrowed, never deleted here.
const IPlayerInfoSource* installed = nullptr;

} // namespace

const IPlayerInfoSource& IPlayerInfoSource::Current() {
    if (!installed)
        throw std::logic_error("no player profile is installed for the events to read");
    return *installed;
}

void IPlayerInfoSource::Install(const IPlayerInfoSource* source) {
    installed = source;
}
