/*
 * Starts a player-made puzzle: it checks that the puzzle is complete and playable, stores it in
 * the shared TmpData, then asks for the scene load.
 */
#include "puzzle/PlayerMadePlay.h"

#include "puzzle/ZuroExit.h"
#include "puzzle/ZuroRun.h"
#include "state/GlobalBehavior.h"
#include "state/TmpData.h"
#include "state/Ugc/PersistentUgcInfo.h"

#include "engine/Log.h"

bool PlayPlayerMadePuzzle(std::shared_ptr<PersistentUgcInfo> puzzle, SceneLoadMode mode,
                          std::shared_ptr<const engine::Sprite> background, std::shared_ptr<const engine::Sprite> truth,
                          std::string_view loadOptions) {
    GlobalBehavior* root = GlobalBehavior::Instance();
    if (!root || !puzzle || !puzzle->storyFlowData || !puzzle->Key)
        return false;
    if (const auto fault = CheckPlayablePuzzle(*puzzle->storyFlowData)) {
        engine::Log::Error("[Zuro] {} cannot be played: {}", *puzzle->Key, *fault);
        return false;
    }
    // Copied first, because the puzzle is moved into Setup and the load argument still needs its
    // key.
    const std::string key = *puzzle->Key;
    // The data is in place before the load is requested.
    TmpData::Instance().ugcDataToPlay.Setup(key, std::move(puzzle), mode, std::move(background), std::move(truth));
    root->LoadSceneAndRunScenario("Zuro", mode, IdLoadArg(key) + std::string(loadOptions));
    return true;
}
