/*
 * Owns the single TmpData object and manages the puzzle handed over for play. Reset destroys the
 * old object, so a reference taken from Instance before it must not be used afterwards.
 */
#include "state/TmpData.h"

#include <fmt/format.h>

namespace {
std::unique_ptr<TmpData> theTmpData = std::make_unique<TmpData>();
}

TmpData& TmpData::Instance() {
    return *theTmpData;
}

void TmpData::Reset() {
    theTmpData = std::make_unique<TmpData>();
}

bool TmpData::TryAddGoodQuestionRewardClaim(const std::optional<std::string>& storyId, int questionId) {
    if (!storyId || storyId->empty())
        return false;
    // emplace does not overwrite, so its flag is true only for a new key: story "s1" with question
    // 2 claims "s1:2" once.
    return GoodQuestionRewardClaimed.emplace(fmt::format("{}:{}", *storyId, questionId), true).second;
}

void UgcDataToPlay::Setup(const std::string& storyUid, std::shared_ptr<PersistentUgcInfo> content,
                          SceneLoadMode dataSourceScene, std::shared_ptr<const engine::Sprite> backgroundSprite,
                          std::shared_ptr<const engine::Sprite> truthSprite) {
    // The pointers were passed by value, so handing over the content already held survives this
    // release.
    Dispose();
    Content = std::move(content);
    DataSourceScene = dataSourceScene;
    BackgroundSprite = std::move(backgroundSprite);
    TruthSprite = std::move(truthSprite);
    TmpData::Instance().LastActiveUgcKey = storyUid;
    IsValid = true;
}

void UgcDataToPlay::Dispose() {
    Content.reset();
    BackgroundSprite.reset();
    TruthSprite.reset();
    DataSourceScene = SceneLoadMode::None;
    IsValid = false;
}
