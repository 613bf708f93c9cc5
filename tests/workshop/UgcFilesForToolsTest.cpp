#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/Ugc/PersistentUgcData.h"
#include "workshop/UGC/UgcTransferCode.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

// Writes a puzzle, its transfer code and its share text where tests/workshop/decode-with-tools.sh reads them back
// with standard tools; without that script it has nothing to do.
TEST(UgcFilesForTools, WritesAPuzzleItsCodeAndItsShareText) {
    const char* folder = std::getenv("VRELLIN_UGC_SAMPLES");
    if (!folder)
        GTEST_SKIP() << "run by decode-with-tools.sh";
    // The build's own pass phrase and salt, which the script reads from the settings file.
    engine::Settings::Instance().Load();
    GlobalData::SetInstance(std::make_shared<GlobalData>());
    GlobalData::Instance()->PlayerInfo.Name = "外来的作者";
    engine::SetPlayerFolder(folder);
    PersistentUgcData::Reset();

    auto puzzle = PersistentUgcInfo::CreateDefault();
    puzzle->storyFlowData->title = "外来的汤";
    GlobalBehavior::GamePersistentSave(puzzle, UgcSource::Mine);
    engine::WriteFile(std::filesystem::path(folder) / "code.txt",
                      UgcTransferCode::GenerateMobileUgcTransferCode(*puzzle).value_or(""));
    engine::WriteFile(std::filesystem::path(folder) / "share.txt", UgcTransferCode::GeneratorUgcSharedCode(*puzzle));

    engine::SetPlayerFolder({});
    PersistentUgcData::Reset();
    GlobalData::SetInstance(nullptr);
}
