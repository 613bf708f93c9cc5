/*
 * Passes cue names to one shared player, kept in a function-local static that is built on first
 * use.
 */
#include "ui/SoundCue.h"

namespace SoundCue {

namespace {
Player& installed() {
    static Player player;
    return player;
}
} // namespace

void Play(std::string_view name) {
    if (installed())
        installed()(name);
}

void Install(Player player) {
    installed() = std::move(player);
}

} // namespace SoundCue
