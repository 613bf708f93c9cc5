#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Where the UI sends its sound effects by name. The game's audio installs the player at start-up; until then a cue
/// makes no sound.
namespace SoundCue {

using Player = std::function<void(std::string_view name)>;

void Play(std::string_view name);
/// Replaces the player; an empty one silences the UI.
void Install(Player player);

} // namespace SoundCue
