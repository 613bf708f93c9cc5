#pragma once

#include "state/SceneLoadMode.h"

#include <memory>
#include <string_view>

class PersistentUgcInfo;
namespace engine {
struct Sprite;
}

/// Hands a player-made puzzle to the puzzle scene and starts loading it in `mode`, which is also where the puzzle
/// returns to; `loadOptions` follow the puzzle's key in the load argument. A puzzle that cannot be won is refused
/// before anything changes: logged, and false.
bool PlayPlayerMadePuzzle(std::shared_ptr<PersistentUgcInfo> puzzle, SceneLoadMode mode,
                          std::shared_ptr<const engine::Sprite> background = nullptr,
                          std::shared_ptr<const engine::Sprite> truth = nullptr, std::string_view loadOptions = "");
