/*
 * Checks the two text forms in which a puzzle travels, and the encryption helper. A transfer code
 * is JSON, compressed with gzip and written as Base64; importing one creates a puzzle with a new
 * key and the local player as its author. A share text carries the whole record between two
 * markers and gives the same record back. The pass phrase and the local player are global state,
 * so they are set before a puzzle is exchanged.
 */
#include "workshop/UGC/UgcTransferCode.h"
#include "core/Utils/Base64.h"
#include "core/Utils/Compression.h"
#include "engine/Log.h"
#include "engine/io/Settings.h"
#include "state/GlobalData.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "workshop/UGC/RijndaelEncryption.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace UgcTransferCode;
using Json = nlohmann::ordered_json;

namespace {

// Applies the layers the importer undoes, so a test can feed it JSON that the generator would not
// write.
std::string codeOf(const Json& json) {
    const std::string text = json.dump();
    return Utils::ToBase64(Utils::GZipCompress({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

/// Every copy of the game that exchanges share texts holds the same pass phrase; these tests bring their own.
void UseSharePassPhrase() {
    engine::Settings::Instance().Set("sharePassPhrase", "\"3f1c9a52-7d4e-4b8a-9e21-6c0d5a7b8f34\"");
    engine::Settings::Instance().Set("shareSalt", "\"A test salt of our own.\"");
}

} // namespace

/// The local player, who becomes the author of every imported puzzle.
class UgcCodes : public ::testing::Test {
protected:
    void SetUp() override {
        UseSharePassPhrase();
        GlobalData::SetInstance(std::make_shared<GlobalData>());
        GlobalData::Instance()->PlayerInfo.Name = "本机玩家";
        GlobalData::Instance()->PlayerInfo.UID = "local-1";
    }
    // Clears the player only; the pass phrase and salt stay in the settings.
    void TearDown() override { GlobalData::SetInstance(nullptr); }
};

TEST_F(UgcCodes, ACodeCarriesThePuzzleButNotItsPicturesOrAuthor) {
    auto original = PersistentUgcInfo::CreateDefault();
    auto& row = *original->storyFlowData;
    row.title = "汤";
    row.story = "故事";
    row.truth = "真相";
    row.difficult = 2;
    // A path on the sender's machine, set so that its loss on import can be seen.
    row.bg = "/somewhere/bg.jpg";
    original->storyAuthorInfo->Portriat = "105";
    original->storyAuthorInfo->Name = "原作者";
    // Links sit at two depths of the keyword tree, so both the main keywords and their sub keys
    // have to survive the trip.
    original->storyKeywordData->mainKeywords[2].depend = "red";
    original->storyKeywordData->mainKeywords[0].subKeys[1].unlock = "red";

    const auto code = GenerateMobileUgcTransferCode(*original);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->find_first_of(" \n"), std::string::npos) << "one line";
    std::shared_ptr<PersistentUgcInfo> copy;
    // Blanks and line breaks picked up while copying are ignored around the code.
    ASSERT_TRUE(TryCreateUgcFromMobileTransferCode("\n  " + *code + " \r\n", copy));
    // A fresh key keeps the import from replacing the original in a store indexed by key; the ids
    // in both parts must follow it.
    EXPECT_NE(copy->Key, original->Key);
    EXPECT_EQ(copy->storyFlowData->id, copy->Key);
    EXPECT_EQ(copy->storyKeywordData->id, copy->Key) << "whatever id the code carried";
    EXPECT_EQ(copy->storyFlowData->story, "故事");
    EXPECT_EQ(copy->storyFlowData->difficult, 2);
    EXPECT_EQ(copy->storyFlowData->bg, "");
    // The three questions come from the default puzzle, as the test sets none itself.
    EXPECT_EQ(copy->storyFlowData->questions.size(), 3u);
    // The author card is only partly replaced: the portrait comes with the code, while the name is
    // the local player's.
    EXPECT_EQ(copy->storyAuthorInfo->Portriat, "105");
    EXPECT_EQ(copy->storyAuthorInfo->Name, "本机玩家");
    EXPECT_EQ(copy->storyKeywordData->mainKeywords[2].depend, "red");
    EXPECT_EQ(copy->storyKeywordData->mainKeywords[0].subKeys[1].unlock, "red");
}

TEST_F(UgcCodes, TheDifficultyIsClampedAndMissingPartsStayEmpty) {
    // The range is 1 to 3: 0 is raised to 1, 2 is kept and 5 is lowered to 3.
    for (auto [given, kept] : {std::pair{0, 1}, {2, 2}, {5, 3}}) {
        std::shared_ptr<PersistentUgcInfo> puzzle;
        // There is no title here, so a truth alone is enough for the code to be accepted.
        ASSERT_TRUE(TryCreateUgcFromMobileTransferCode(codeOf({{"truth", "只有真相"}, {"difficult", given}}), puzzle));
        EXPECT_EQ(puzzle->storyFlowData->difficult, kept) << given;
        EXPECT_TRUE(puzzle->storyFlowData->questions.empty());
        EXPECT_TRUE(puzzle->storyKeywordData->mainKeywords.empty()) << "not the default tree";
    }
}

TEST_F(UgcCodes, ACodeThatIsNotAPuzzleIsRefused) {
    engine::LogCapture log;
    // The blanks alone reach the limit and compress to very little, so the code stays short while
    // its unpacked JSON is too large.
    const std::string huge(UgcTransferCode::MaxCodeJsonBytes, ' ');
    const std::string bomb = codeOf(Json::parse("{\"title\": \"t\", \"pad\": \"" + huge + "\"}"));
    // The inputs fail at different stages: nothing but blanks, text that is not Base64, Base64
    // that is not gzip, an object with an empty title, an array in place of an object, a title of
    // the wrong type, and JSON over the size limit.
    for (const std::string& code : {std::string(""), std::string(" \n "), std::string("不是代码"),
                                    Utils::ToBase64(std::vector<std::uint8_t>{1, 2, 3}), codeOf({{"title", ""}}),
                                    codeOf(Json::array({1})), codeOf({{"title", 7}}), bomb}) {
        MobileUgcTransferData data;
        EXPECT_FALSE(TryParseMobileUgcTransferCode(code, data)) << code.substr(0, 40);
        std::shared_ptr<PersistentUgcInfo> puzzle;
        EXPECT_FALSE(TryCreateUgcFromMobileTransferCode(code, puzzle));
        // A refused code must leave the output pointer null.
        EXPECT_EQ(puzzle, nullptr);
    }
}

TEST_F(UgcCodes, AShareTextCarriesTheWholeRecordBetweenItsMarkers) {
    auto original = PersistentUgcInfo::CreateDefault();
    original->storyFlowData->title = "旧的分享";
    // One half is exact in binary, so writing it to JSON and reading it back cannot change it by
    // rounding.
    original->storyFlowData->ugc->bgSizeRatio = {0.5f, 0.5f};
    const std::string text = GeneratorUgcSharedCode(*original);
    EXPECT_NE(text.find("本机玩家 分享的海龟汤故事："), std::string::npos);
    EXPECT_NE(text.find("（复制下面代码到游戏中可进行挑战。）\n#Code:TovaskStart#"), std::string::npos);
    // Text before and after the markers is skipped, so a whole chat message can be pasted.
    const auto back = ParseSharedCode("看这个：" + text + "\n谢谢");
    ASSERT_NE(back, nullptr);
    // Compared as JSON, which covers every field that is written out, the key and the author
    // included.
    EXPECT_EQ(UgcInfoToJson(*back), UgcInfoToJson(*original));

    engine::LogCapture log;
    // No markers, markers in the wrong order, and correct markers around content that is not a
    // record.
    for (const std::string& broken : {std::string("没有标记"), std::string("#Code:TovaskEnd##Code:TovaskStart#abcd"),
                                      std::string("#Code:TovaskStart#abcd#Code:TovaskEnd#")})
        EXPECT_EQ(ParseSharedCode(broken), nullptr) << broken;
}

TEST(RijndaelEncryption, RefusesWhatCannotBeACipherText) {
    using namespace Utils::RijndaelEncryption;
    UseSharePassPhrase();
    EXPECT_THROW(EncryptRijndael("", "salt"), std::invalid_argument);
    EXPECT_THROW(DecryptRijndael("", "salt"), std::invalid_argument);
    // A plain throw check would not see the message, which is compared here. An exception of
    // another type is not caught and fails the test.
    try {
        DecryptRijndael("abc", "salt");
        ADD_FAILURE() << "three letters decrypted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The cipherText input parameter is not base64 encoded");
    }
    EXPECT_EQ(DecryptRijndael(EncryptRijndael("汤", "salt"), "salt"), "汤");
    // A wrong salt has to end in an error and not in garbled text, and its type differs from the
    // one for malformed input.
    EXPECT_THROW(DecryptRijndael(EncryptRijndael("汤", "salt"), "other salt"), std::runtime_error);
    // Blanks around the text are accepted. "QUJ" fails because its length is not a multiple of
    // four, and "QU=D" because the padding is not at the end.
    for (auto [text, base64] : {std::pair{"QUJD", true}, {" QUI= ", true}, {"QUJ", false}, {"QU=D", false}})
        EXPECT_EQ(IsBase64String(text), base64) << text;
}
