/*
 * Exercises the small value, text, collection, file and key helpers, mostly through tables of
 * inputs and expected answers. The tests run without an engine fixture. Some of them touch
 * process-wide state, namely the player folder, the preferences and the settings, and put it back
 * at the end because later tests in the same process would see it. Files go into temporary folders
 * named after the process id, which keeps parallel runs apart.
 */
#include "core/Extensions/CollectionExtension.h"
#include "core/Extensions/DictionaryExtensionMethodClass.h"
#include "core/Extensions/ValueExtension.h"
#include "core/ListExtension.h"
#include "core/OrderedMap.h"
#include "core/StringExtension.h"
#include "core/Utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>

namespace {

TEST(ValueExtension, TestsTheLowerBoundFirst) {
    // The first two rows pass a minimum above the maximum, where the order of the checks shows: 5
    // is below 10 and becomes 10 without being held to 1, while 20 passes the lower test and falls
    // to 1.
    for (auto [value, min, max, clamped] : {std::tuple{5, 10, 1, 10}, {20, 10, 1, 1}, {3, 1, 5, 3}, {-1, 0, 4, 0}})
        EXPECT_EQ(ValueExtension::Clamp(value, min, max), clamped) << value << " in " << min << ".." << max;
    EXPECT_EQ(ValueExtension::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(ValueExtension::EnsureAtLeast(2, 5), 5);
    EXPECT_EQ(ValueExtension::EnsureAtMost(2, 5), 2);
}

TEST(StringExtension, HashesUtf16UnitsWithFnv1a) {
    // The empty text gives the FNV-1a start value 2166136261 read as a signed 32-bit number,
    // -2128831035. The emoji is a surrogate pair in UTF-16, so it is hashed as two units, not as
    // one code point or four UTF-8 bytes.
    for (auto [text, hash] : {std::pair{"", -2128831035}, {"a", -468965076}, {"中文", 1362277805}, {"😀", -885930824}})
        EXPECT_EQ(StringExtension::GetFnv1aHashCode(text), hash) << text;
    // The ideographic space and the no-break space count as white space at the ends; the space
    // between x and y stays.
    EXPECT_EQ(StringExtension::TrimUnicode("\u3000 x y\t\u00a0"), "x y");
    EXPECT_EQ(StringExtension::OrIfNullOrEmpty(std::nullopt, "f"), "f");
    EXPECT_EQ(StringExtension::Translate("x", "y"), "x");
}

TEST(CollectionExtension, AnswersTheDefaultOutsideTheCollection) {
    const std::vector<std::string> list{"a", "b"};
    std::string result = "stale";
    // These are the nearest indices outside a list of two. A failed lookup must also overwrite the
    // old result, so a caller never reads a stale value.
    for (int index : {-1, 2})
        EXPECT_FALSE(CollectionExtension::TryGetValueByIndex(list, index, result)) << index;
    EXPECT_EQ(result, "");
    EXPECT_EQ(CollectionExtension::GetValueByIndex(list, 1), "b");
    EXPECT_EQ(CollectionExtension::GetValueByIndex(std::vector<int>{}, 0), 0);
    // A bare nullptr has no element type to deduce, hence the cast.
    EXPECT_TRUE(CollectionExtension::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
}

TEST(DictionaryExtension, ChainsUpdatesAndKeepsOrReplacesValues) {
    OrderedMap<std::string, int> dict{{"a", 1}};
    // TryAdd returns the dictionary it was given, which allows the nesting; the inner call leaves
    // "a" at 1 because the key exists.
    DictionaryExtensionMethodClass::TryAdd(DictionaryExtensionMethodClass::TryAdd(dict, "a", 9), "b", 2);
    EXPECT_EQ(dict, (OrderedMap<std::string, int>{{"a", 1}, {"b", 2}}));
    const std::vector<std::pair<std::string, int>> more{{"b", 3}, {"c", 4}, {"c", 5}};
    auto kept = dict;
    // Without replacing, the first value wins even among the added pairs: "b" stays 2 and "c"
    // takes 4, not 5. With replacing, the last one wins, so "c" ends at 5.
    DictionaryExtensionMethodClass::AddRange(kept, more, false);
    EXPECT_EQ(kept, (OrderedMap<std::string, int>{{"a", 1}, {"b", 2}, {"c", 4}}));
    DictionaryExtensionMethodClass::AddRange(dict, more, true);
    EXPECT_EQ(dict, (OrderedMap<std::string, int>{{"a", 1}, {"b", 3}, {"c", 5}}));
    EXPECT_EQ(DictionaryExtensionMethodClass::GetValue(dict, std::string("z"), -1), -1);
}

TEST(ListExtension, ShufflesIntoEveryOrder) {
    std::vector<int> one{1};
    ListExtensionMethodClass::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{1});
    std::map<std::vector<int>, int> seen;
    // 600 shuffles over 3! = 6 orders average 100 each with a standard deviation of about 9, so a
    // fair shuffle practically never drops to the bound of 50.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{1, 2, 3};
        ListExtensionMethodClass::Shuffle(list);
        ++seen[list];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
        EXPECT_GT(count, 50) << "each of 6 orders about 100 times";
}

TEST(Utils, FormatsNumbersTimesAndLabels) {
    // Four digits are rounded to two decimals, so 1235 becomes 1.24K and 9999 becomes 10K with its
    // zeros trimmed. Six digits drop the remainder instead, which keeps 999999 at 999K and not
    // 1000K. Negative numbers stay unshortened, and from a thousand million on the answer is N/A.
    for (auto [number, text] : {std::pair{-5000, "-5000"},
                                {999, "999"},
                                {1000, "1K"},
                                {1234, "1.23K"},
                                {1235, "1.24K"},
                                {9999, "10K"},
                                {12345, "12.3K"},
                                {123456, "123K"},
                                {999999, "999K"},
                                {1234567, "1.23M"},
                                {12345678, "12.3M"},
                                {999999999, "999M"},
                                {1000000000, "N/A"}})
        EXPECT_EQ(Utils::ToShortNumber(number), text) << number;
    // 3,723,000 ms is 1 h 2 min 3 s; the seconds are dropped. Hours do not wrap at a day, as the
    // 100 hours below show.
    EXPECT_EQ(Utils::MSecondToTimeString(3'723'000), "01:02");
    EXPECT_EQ(Utils::MSecondToTimeString(360'000'000), "100:00");
    EXPECT_EQ(Utils::AvatarId2SpriteTextLabel("3", true), "<sprite=4>");
    EXPECT_EQ(Utils::AvatarId2SpriteTextLabel("3", false), "<sprite=9>");
    // An id that is not a number still gets a label, whereas a missing id gives empty text.
    EXPECT_EQ(Utils::AvatarId2SpriteTextLabel("x", false), "<sprite=7>");
    EXPECT_EQ(Utils::AvatarId2SpriteTextLabel(std::nullopt, true), "");
    EXPECT_EQ(Utils::GetVersionString(), "Build: " + std::string(Utils::ApplicationVersion));
}

TEST(Utils, CountsVisibleCharacters) {
    // Tags vanish, a run of white space counts as one character and the ends are trimmed, so the
    // first row counts four characters and one space. A lone bracket or an empty pair is no tag
    // and is counted as text.
    for (auto [text, count] : {std::pair{"<b>你好</b>  世界 ", 5}, {"", 0}, {"  \n ", 0}, {"a < b", 5}, {"x<>y", 4}})
        EXPECT_EQ(Utils::CalcTextWordCount(text), count) << text;
}

TEST(Utils, NamesLocalesOfStoreLanguages) {
    // Names without a known locale come back unchanged, including the empty one.
    for (auto [name, locale] : {std::pair{"SChinese", "zh-CN"}, {"LATAM", "es-419"}, {"Swahili", "Swahili"}, {"", ""}})
        EXPECT_EQ(Utils::ConvertWebApiLangToApiLang(name), locale) << name;
}

TEST(Utils, PicksTheFolderAFileBrowserOpensAt) {
    const auto folder = std::filesystem::temp_directory_path() / ("vrellin-browse-" + std::to_string(::getpid()));
    Utils::MakeDir(folder / "inner");
    Utils::MakeFile(folder / "inner" / "a.txt");
    // A folder answers itself, and a file or a missing name answers its parent if that exists.
    // When the parent is missing too, the path comes back as given.
    for (auto [path, expected] : {std::pair{folder / "inner", folder / "inner"},
                                  {folder / "inner" / "a.txt", folder / "inner"},
                                  {folder / "inner" / "missing.txt", folder / "inner"},
                                  {folder / "nowhere" / "x", folder / "nowhere" / "x"}})
        EXPECT_EQ(Utils::NormalizeFileBrowserInitialPath(path.string()), expected.string()) << path;
    EXPECT_EQ(Utils::NormalizeFileBrowserInitialPath(" "), std::nullopt);
    Utils::DeleteDir(folder);
    // Deleting a folder or file that is already gone must pass without an exception.
    Utils::DeleteDir(folder);
    Utils::DeleteFile(folder / "none");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace

#include "core/ServiceKeyGenerator.h"

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"

namespace {

TEST(ServiceKeyGenerator, KeepsOneDeviceIdentifierInThePreferences) {
    const auto folder = std::filesystem::temp_directory_path() / ("vrellin-device-" + std::to_string(::getpid()));
    // The folder has to be set before the reload, so that the preferences are read from the
    // temporary place.
    engine::SetPlayerFolder(folder);
    engine::Preferences::Instance().Reload();
    const std::string id = ServiceKeyGenerator::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // Reloading discards what is held in memory, so the same identifier afterwards proves it was
    // written to disk.
    engine::Preferences::Instance().Reload();
    EXPECT_EQ(ServiceKeyGenerator::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(ServiceKeyGenerator::GenerateKey(5), ServiceKeyGenerator::GenerateKey(5)) << "one frame, one key";
    EXPECT_NE(ServiceKeyGenerator::GenerateKey(5), ServiceKeyGenerator::GenerateKey(6));
    engine::SetPlayerFolder({});
    engine::Preferences::Instance().Reload();
    std::filesystem::remove_all(folder);
}

TEST(ServiceKeyGenerator, AnswersChallengesOnlyWithTheSharedSecret) {
    EXPECT_EQ(ServiceKeyGenerator::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    auto& settings = engine::Settings::Instance();
    settings.LoadText("{}");
    EXPECT_THROW(ServiceKeyGenerator::GetReturnKey("k"), std::logic_error);
    // The second text overrides the first, so the answer is the MD5 of the key followed by
    // "shared", not "built".
    settings.LoadText(R"({"serviceKeySecret": "built"})", R"({"serviceKeySecret": "shared"})");
    const std::string key = ServiceKeyGenerator::GetMd5Hash("device423");
    const std::string answer = ServiceKeyGenerator::GetReturnKey(key);
    EXPECT_EQ(answer, ServiceKeyGenerator::GetMd5Hash(key + "shared"));
    // Hex digits are compared without regard to case. The cast to unsigned char is needed because
    // toupper is undefined for negative char values.
    std::string upper = answer;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(ServiceKeyGenerator::VertifyMd5Hash(key, upper));
    EXPECT_FALSE(ServiceKeyGenerator::VertifyMd5Hash(key, ServiceKeyGenerator::GetMd5Hash(key)));
    // The settings object is shared by the process; clearing it keeps this secret out of later
    // tests.
    settings.LoadText("{}");
}

TEST(Utils, TakesTheChannelFlagFromTheSettings) {
    auto& settings = engine::Settings::Instance();
    // A missing entry counts as true; only an explicit false turns the flag off.
    for (auto [text, channel] :
         {std::pair{"{}", true}, {R"({"channel": false})", false}, {R"({"channel": true})", true}}) {
        settings.LoadText(text);
        EXPECT_EQ(Utils::IsCNChannel(), channel) << text;
    }
    settings.LoadText("{}");
}

} // namespace
