/*
 * Checks the rules behind browsing online puzzles. Query picks rows out of an index by search text
 * and locale rule, Sort orders them with a second table and the player's own likes, and the page
 * window cuts a list into pages. The preview side covers a bounded picture cache, the text shown
 * with a puzzle and the argument that carries a uid to the puzzle scene. The rules are called
 * directly on small tables, so no case depends on another.
 */
#include "workshop/UGC/MobileUgcQueryFilterExtension.h"
#include "workshop/UGC/OnlineZuroQuery.h"
#include "workshop/UGC/UgcPreviewCache.h"
#include "workshop/UGC/ZuroPageWindow.h"
#include "workshop/UGC/ZuroPreviewText.h"

#include "core/CmdOptParser.h"
#include "core/RuntimeTexture.h"
#include "puzzle/ZuroExit.h"

#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using namespace OnlineZuroQuery;

namespace {

Entry Listed(std::string uid, std::string title, std::string locale = "zh-CN", std::string author = "小满",
             std::string description = "") {
    Entry entry;
    entry.uid = std::move(uid);
    entry.storyTitle = std::move(title);
    entry.locale = std::move(locale);
    entry.author = std::move(author);
    entry.storyDescription = std::move(description);
    return entry;
}

IndexTable Index(std::initializer_list<Entry> entries) {
    IndexTable table;
    for (const Entry& entry : entries)
        table.details.insert_or_assign(entry.uid, entry);
    return table;
}

std::vector<std::string> Uids(const std::vector<Row>& rows) {
    std::vector<std::string> uids;
    for (const auto& row : rows)
        uids.push_back(row.first);
    return uids;
}

using Uid = std::vector<std::string>;

} // namespace

TEST(ZuroPageWindow, CountsPagesAndKeepsTheShownPageInsideTheList) {
    for (auto [count, size, pages] :
         {std::tuple{0u, 10, 0}, {1u, 10, 1}, {10u, 10, 1}, {11u, 10, 2}, {9u, 9, 1}, {10u, 9, 2}})
        EXPECT_EQ(ZuroPageWindow::PageCount(count, size), pages) << count << " entries of " << size;
    // A deletion or a narrower search that removes the last page lands on the new last page; a page that still
    // exists is kept, and an empty list shows its first page.
    for (auto [page, pages, kept] : {std::tuple{1, 1, 0}, {4, 2, 1}, {1, 3, 1}, {3, 0, 0}, {0, 0, 0}})
        EXPECT_EQ(ZuroPageWindow::ClampPage(page, pages), kept) << "page " << page << " of " << pages;
}

TEST(ZuroPageWindow, NavigatorOffersOnlyTheStepsThatStayInTheList) {
    EXPECT_FALSE(ZuroPageWindow::NavigatorFor(0, 1).shown);
    EXPECT_FALSE(ZuroPageWindow::NavigatorFor(0, 0).shown);
    const auto first = ZuroPageWindow::NavigatorFor(0, 2);
    EXPECT_TRUE(first.shown && first.forwardOne);
    EXPECT_FALSE(first.backOne || first.backFive || first.forwardFive);
    // Page indexes start at 0 and the label at 1, so index 4 reads 5/12. Five back would be index
    // -1, hence no such step, while five forward is index 9 and still below 12.
    const auto fifth = ZuroPageWindow::NavigatorFor(4, 12);
    EXPECT_FALSE(fifth.backFive);
    EXPECT_TRUE(fifth.backOne && fifth.forwardOne && fifth.forwardFive);
    EXPECT_EQ(fifth.label, "页数：5/12");

    // A step that leaves the list gives no page instead of being clamped: 4 - 5 is -1, and 11 + 1
    // is 12, one past the last index.
    EXPECT_EQ(ZuroPageWindow::Step(4, 12, -5), std::nullopt);
    EXPECT_EQ(ZuroPageWindow::Step(4, 12, 5), 9);
    EXPECT_EQ(ZuroPageWindow::Step(11, 12, 1), std::nullopt);
    EXPECT_EQ(ZuroPageWindow::Step(0, 0, 1), std::nullopt);
}

TEST(ZuroPageWindow, SlicesTheShownPage) {
    const std::vector<int> eleven{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(ZuroPageWindow::Slice(eleven, 0, 10).size(), 10u);
    // Page 1 starts at offset 10 and holds the one entry left; page 2 would start at 20, past the
    // end, and comes back empty.
    EXPECT_EQ(ZuroPageWindow::Slice(eleven, 1, 10), std::vector<int>{11});
    EXPECT_TRUE(ZuroPageWindow::Slice(eleven, 2, 10).empty());
}

// Spelling is compared exactly, for the player and for the puzzle: zh-CN and zh-TW puzzles count
// as Chinese, zh-tw and an empty locale do not. The two kinds of rule give opposite answers, so a
// puzzle is listed for one group and hidden from the other.
TEST(LocaleRule, ChinesePlayersSeeChinesePuzzlesAndEveryoneElseTheRest) {
    const auto zh = MobileUgcQueryFilterExtension::RuleFor("zh-TW");
    const auto ja = MobileUgcQueryFilterExtension::RuleFor("ja");
    const auto caseDiffers = MobileUgcQueryFilterExtension::RuleFor("zh-cn");
    for (auto [locale, forChinese] :
         {std::pair{"zh-CN", true}, {"zh-TW", true}, {"", false}, {"en", false}, {"zh-tw", false}}) {
        const Entry entry = Listed("1", "t", locale);
        EXPECT_EQ(zh->Filter(entry), forChinese) << "'" << locale << "' for a Chinese player";
        EXPECT_EQ(ja->Filter(entry), !forChinese) << "'" << locale << "' for a Japanese player";
        EXPECT_EQ(caseDiffers->Filter(entry), !forChinese) << "'" << locale << "' for 'zh-cn'";
    }
}

TEST(OnlineQuery, SearchesTitleDescriptionAndAuthorCaseSensitively) {
    const IndexTable index =
        Index({Listed("a", "Bread", "en", "Mo"), Listed("b", "bread crumbs", "en", "Li"),
               Listed("c", "Moth", "zh-CN", "Zed", "a bread story"), Listed("d", "Soup", "zh-CN", "Breadman")});
    // An empty search text matches every entry and an empty filter lets every entry through, so
    // the whole table comes back in its own order.
    EXPECT_EQ(Uids(Query(&index, "", {})), (Uid{"a", "b", "c", "d"}));
    EXPECT_EQ(Uids(Query(&index, "bread", {})), (Uid{"b", "c"}));
    EXPECT_EQ(Uids(Query(&index, "Bread", {})), (Uid{"a", "d"}));
    EXPECT_EQ(Uids(Query(&index, "Mo", {})), (Uid{"a", "c"}));
    const auto chinese = [](const Entry& entry) { return entry.locale == "zh-CN"; };
    EXPECT_EQ(Uids(Query(&index, "", chinese)), (Uid{"c", "d"}));
}

TEST(OnlineQuery, AMissingTableReadsAsEmpty) {
    EXPECT_TRUE(Query(nullptr, "", {}).empty());
    std::vector<Row> rows{{"a", Listed("a", "t")}};
    Sort(rows, SortType::UpdateTime, false, nullptr, {});
    EXPECT_EQ(Uids(rows), Uid{"a"});
    // The player's own like still counts without a table: 0 + 1 = 1.
    EXPECT_EQ(SortKey(SortType::Like, "a", nullptr, {"a"}), 1);
    EXPECT_EQ(SortKey(SortType::Subscription, "a", nullptr, {}), 0);
}

TEST(OnlineQuery, SortsStablyByEachKeyWithThePlayersOwnLikeCounted) {
    SortRefTable refs;
    refs.details.insert_or_assign("a", SortRef{.likes = 3, .subscriptions = 1, .updatedTime = 300});
    refs.details.insert_or_assign("b", SortRef{.likes = 4, .subscriptions = 5, .updatedTime = 100});
    refs.details.insert_or_assign("c", SortRef{.likes = 4, .subscriptions = 1, .updatedTime = 200});
    const IndexTable index = Index({Listed("a", "1"), Listed("b", "2"), Listed("c", "3"), Listed("n", "4")});
    const std::vector<std::string> liked{"a"};
    // Every call queries afresh, so ties fall back to the table's order and not to the order a
    // previous sort left.
    const auto sorted = [&](SortType type, bool ascending) {
        auto rows = Query(&index, "", {});
        Sort(rows, type, ascending, &refs, liked);
        return Uids(rows);
    };
    // "a" has one like less than "b" and "c" in the table but the player's own makes it level; ties keep the
    // table's order in both directions.
    EXPECT_EQ(sorted(SortType::Like, false), (Uid{"a", "b", "c", "n"}));
    // "n" has no reference entry and so 0 likes, which puts it first; the other three are level at
    // 4 and are not reversed.
    EXPECT_EQ(sorted(SortType::Like, true), (Uid{"n", "a", "b", "c"}));
    EXPECT_EQ(sorted(SortType::Subscription, false), (Uid{"b", "a", "c", "n"}));
    // A puzzle the sort-reference table does not know counts as updated last.
    EXPECT_EQ(sorted(SortType::UpdateTime, true), (Uid{"b", "c", "a", "n"}));
    EXPECT_EQ(sorted(SortType::UpdateTime, false), (Uid{"n", "a", "c", "b"}));
    EXPECT_EQ(Next(SortType::Subscription), SortType::UpdateTime);
}

TEST(PreviewCache, EvictsTheFirstUidButLeavesTheCardsPictureAlive) {
    PreviewCache<int> cache;
    // The zero-padded number makes the string order of the uids equal their numeric order, so
    // uid001 sorts first. These 100 entries fill the cache to its limit.
    for (int i = 1; i <= 100; ++i)
        cache.Store(fmt::format("uid{:03}", i), std::make_shared<int>(i));
    // The copy shares ownership with the cache. It has to be taken before the next Store, which
    // evicts uid001 and drops the cache's share.
    const std::shared_ptr<int> shownOnACard = cache.Find("uid001")->Tex;
    cache.Store("uid101", std::make_shared<int>(101));
    EXPECT_EQ(cache.Size(), 100u);
    EXPECT_EQ(cache.Find("uid001"), nullptr);
    EXPECT_EQ(*shownOnACard, 1);
    EXPECT_EQ(shownOnACard.use_count(), 1) << "the cache still holds the evicted picture";

    // The uid just downloaded may itself sort first and go at once; the card that asked keeps its copy.
    auto fresh = std::make_shared<int>(0);
    cache.Store("uid000", fresh);
    EXPECT_EQ(cache.Find("uid000"), nullptr);
    EXPECT_EQ(fresh.use_count(), 1);

    // Storing a uid that is already held replaces its picture and evicts nothing.
    cache.Store("uid050", std::make_shared<int>(-50));
    EXPECT_EQ(*cache.Find("uid050")->Tex, -50);
    EXPECT_EQ(cache.Size(), 100u);
}

TEST(PreviewCache, KeepsADownloadedPreviewAsACompressedCopyWithoutMipMaps) {
    for (auto [width, height, compressed] : {std::tuple{8, 4, true}, {5, 3, false}}) {
        const auto kept = KeepDownloadedPreview(engine::EncodePng(engine::Bitmap(width, height)));
        ASSERT_TRUE(kept) << width << " x " << height;
        EXPECT_FALSE(kept->IsReadable());
        EXPECT_EQ(kept->IsCompressed(), compressed) << "only sides that are multiples of 4 compress";
        EXPECT_EQ(kept->MipmapCount(), 1);
        EXPECT_EQ(kept->ReadBack().width, width);
    }
    // Bytes that decode to no picture, such as a web page sent in its place, give null and no
    // exception.
    const std::uint8_t notAPicture[] = {'<', 'h', 't', 'm', 'l', '>'};
    EXPECT_EQ(KeepDownloadedPreview(notAPicture), nullptr);
}

// A leading centre tag, in either letter case, turns the text into one run: blanks and line breaks
// all go, so "A man\r\nwalks in" becomes "Amanwalksin". Without it lines are trimmed, empty lines
// dropped and inner spaces kept. Tags are stripped in both layouts. The indent is 1em for en and
// 2em for zh-CN and ko; text of nothing but white space yields an empty string without an indent.
TEST(PreviewText, PreparesTheIntroductionByLayout) {
    struct Case {
        std::optional<std::string> text;
        const char* lang;
        const char* shown;
    };
    const Case cases[] = {
        {std::nullopt, "en", ""},
        {"", "zh-CN", ""},
        {" \n\t \r\n　", "zh-CN", ""},
        {"  <ALIGN=Center>一个 人\n走进　<b>酒吧</b> ", "zh-CN", "<line-indent=2em>一个人走进酒吧"},
        {"\t<align=center>A man\r\nwalks in", "en", "<line-indent=1em>Amanwalksin"},
        {"  first line\n\n   \r\n\t second <i>line</i>\r", "ko", "<line-indent=2em>first line\nsecond line"},
        {"<color=red>A</color> tale", "en", "<line-indent=1em>A tale"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZuroPreviewText::PreprocessIntroText(c.text, c.lang), c.shown) << c.text.value_or("(none)");
}

TEST(PreviewText, WritesTheListedDateInUniversalTime) {
    EXPECT_EQ(ZuroPreviewText::ListedDateLine(1'710'000'000), "最后更新: 2024-03-09 16:00:00Z");
    EXPECT_EQ(ZuroPreviewText::ListedDateLine(std::nullopt), "最后更新: -");
}

TEST(PreviewLoad, AStoryUidStaysOneArgumentOfTheLoad) {
    // A uid from the server must not add options to the puzzle scene's load argument.
    for (const std::string uid : {"2b652c50-e554", "x;reset_keyword", "a,b:c\"d\\e", " padded "}) {
        const CmdOptParser parsed(IdLoadArg(uid));
        // The uid must come back unchanged, with its separators, quote, backslash and outer
        // spaces, so IdLoadArg has to protect what the parser would otherwise split or trim.
        EXPECT_EQ(parsed.GetDefaultArg(), uid);
        EXPECT_FALSE(parsed.TryGetOpt("reset_keyword")) << uid;
        EXPECT_EQ(parsed.GetAllCommands().size(), 1u) << uid;
    }
}
