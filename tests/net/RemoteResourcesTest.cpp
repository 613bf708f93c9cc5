/*
 * Follows remote tables, pictures and puzzle files through their life: a small hash file is
 * checked, the content it names is downloaded, and the result is held in memory and stored on disk
 * for the next start. RemoteResourcesTest works with the real local server or with none, while
 * ScriptedStorageTest serves the same paths from its own fields so that replies can be broken or
 * counted. Two steps recur: Restart builds a provider that knows only the stored copies, and Later
 * moves the device clock so that the next check fetches the hash file again.
 */
#include "NetTest.h"
#include "engine/GlContext.h"

#include "net/QKNetwork/RemoteResources/RemoteResourcesProvider.h"

#include "core/StringExtension.h"
#include "core/Utils/Compression.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

using namespace QKNetwork;
using namespace QKNetwork::RemoteResources;
using namespace QKNetwork::RemoteResources::UpdateChecker;

namespace {

using IndexAgent = IRemoteResourceAgent<TableResourceHost<UgcStoryIndexTable>>;

// The provider starts out null. A test sets up its network and stored files first and then assigns
// Restart(), and only after that may it call Index().
class RemoteResourcesTest : public NetTest {
protected:
    /// A fresh provider, as at the start of a run: it reads the stored copies.
    std::unique_ptr<RemoteResourcesProvider> Restart() {
        auto made = std::make_unique<RemoteResourcesProvider>();
        Await(made->InitializeService());
        return made;
    }
    // The agent belongs to the current provider, so a reference from here must not be kept across
    // a Restart.
    IndexAgent& Index() { return *provider->GetTableAgent<UgcStoryIndexTable>("UgcStoryIndexTable"); }
    /// Past the memory cache's lifetime of a hash file and its sweep.
    void Later() { deviceClock.Advance(std::chrono::seconds(301)); }

    std::unique_ptr<RemoteResourcesProvider> provider;
    engine::LogCapture log;
};

TEST_F(RemoteResourcesTest, StartsWithoutNetworkConfigurationAndCheckFailsQuietlyToInternalError) {
    provider = Restart();
    const auto check = Await(Index().CheckUpdate());
    EXPECT_EQ(check.reason, UpdateDecisionReason::InternalError);
    // The result tells whether there is a table to use, not whether one was downloaded: it is
    // false here with nothing held, but true further down when a check fails over a stored copy.
    EXPECT_FALSE(Await(Index().UpdateResource(false)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CosHashFileUpdateChecker] Hash文件下载失败: "));
}

TEST_F(RemoteResourcesTest, WithoutItsStoresTheStartUpAsksNothing) {
    // Takes away the caches the NetTest constructor installed, and must do so before the provider
    // starts.
    CacheServiceAgentFactory::UseFallback(nullptr);
    provider = Restart();
    EXPECT_EQ(CurlHttp().InFlight(), 0u);
    EXPECT_FALSE(Index().ResourceHost().HasContent());
}

TEST_F(RemoteResourcesTest, WithoutNetworkOrStoredCopyThereIsNoTable) {
    Configure(RefusedRoot());
    provider = Restart();
    EXPECT_FALSE(Await(Index().UpdateResource(false)));
    EXPECT_FALSE(Index().ResourceHost().HasContent());
}

TEST_F(RemoteResourcesTest, DownloadsTheIndexAndARestartReadsTheStoredCopyWithoutNetwork) {
    WritePuzzle("p1", "雪人");
    StartServer();
    provider = Restart();
    ASSERT_TRUE(Await(Index().UpdateResource(false)));
    // Kept in a local because it is compared at the end, after the provider it came from has been
    // replaced.
    const auto table = Index().ResourceHost().Content();
    EXPECT_EQ(table->RawDetails().find("p1")->second.storyTitle, "雪人");
    // With no copy held there is no local hash to match, so a first download is reported as a
    // mismatch.
    EXPECT_EQ(Index().LastUpdateCheckResult().reason, UpdateDecisionReason::HashMismatch);
    // The file is named by the key of the table's type name, the same number the test of the
    // stored keys lists.
    EXPECT_TRUE(std::filesystem::exists(LocalFileStorage::CacheFolder() / "567326743.cache"));

    StopServer();
    Configure(RefusedRoot());
    provider = Restart();
    EXPECT_TRUE(Index().ResourceHost().HasContent());
    // No server can be reached, yet the update succeeds because the stored table remains usable.
    EXPECT_TRUE(Await(Index().UpdateResource(false)));
    EXPECT_EQ(Index().ResourceHost().Content()->tableHash, table->tableHash);
}

TEST_F(RemoteResourcesTest, EachTableReadsItsStoredCopyUnderTheKeyOfItsTypeName) {
    // The keys are written out as numbers so that a change in how they are derived, which would
    // orphan stored files, fails here. They are signed, so one is negative.
    const std::pair<const char*, int> rows[] = {{"UgcStoryIndexTable", 567326743},
                                                {"UgcStorySortRefTable", -1518786796}};
    for (const auto& [identifier, key] : rows) {
        CacheSetting<std::optional<std::string>> setting;
        setting.options = CacheOptions::WriteOnly();
        // Each file carries its own identifier as tableHash, so the local hash reveals which file
        // an agent read.
        FileSystemCacheService().AddOrUpdate(
            key, std::optional<std::string>(R"({"tableHash":")" + std::string(identifier) + "\"}"), setting);
    }
    Configure(RefusedRoot());
    provider = Restart();
    EXPECT_EQ(Index().ResourceHost().Identifier, "UgcStoryIndexTable");
    EXPECT_EQ(Index().GetResourceLocalHash(), "UgcStoryIndexTable");
    EXPECT_EQ(provider->GetTableAgent<UgcStorySortRefTable>("UgcStorySortRefTable")->GetResourceLocalHash(),
              "UgcStorySortRefTable");
}

TEST_F(RemoteResourcesTest, AChangedHashRefreshesTheTable) {
    WritePuzzle("p1", "雪人");
    StartServer();
    provider = Restart();
    auto& sort = *provider->GetTableAgent<UgcStorySortRefTable>("UgcStorySortRefTable");
    ASSERT_TRUE(Await(sort.UpdateResource(false)));
    EXPECT_EQ(sort.ResourceHost().Content()->details.find("p1")->second.likes, 0);

    // Sent by a separate client, so the agent learns of the new like only through the changed
    // hash.
    httplib::Client(server->RootUrl())
        .Post("/api/v1/vrellin/ugc/stories/p1/like", {{"x-player-uid", "fan"}}, "", "application/json");
    // Within five minutes the hash file comes from memory.
    ASSERT_TRUE(Await(sort.UpdateResource(false)));
    EXPECT_EQ(sort.ResourceHost().Content()->details.find("p1")->second.likes, 0);
    Later();
    ASSERT_TRUE(Await(sort.UpdateResource(false)));
    EXPECT_EQ(sort.ResourceHost().Content()->details.find("p1")->second.likes, 1);
}

/// A content storage scripted by the test, counting the table downloads.
class ScriptedStorageTest : public RemoteResourcesTest {
protected:
    // The routes are set before Start, and the address is configured before the provider is built.
    // The handlers read the fields when a request arrives, so a test changes the next reply by
    // assigning them.
    void SetUp() override {
        peer.http.Get("/cos/hash/UgcStoryIndexTable.hash",
                      [this](const httplib::Request&, httplib::Response& response) {
                          response.status = hashStatus;
                          response.set_content(hash, "text/plain");
                      });
        peer.http.Get("/cos/content/UgcStoryIndexTable/(.*)",
                      [this](const httplib::Request& request, httplib::Response& response) {
                          ++tableRequests;
                          // Holds the path after decoding, which lets a test see whether an
                          // escaped hash arrived whole.
                          lastTablePath = request.path;
                          response.set_content(table, "application/json");
                      });
        peer.http.Get("/cos/content/UgcStory/(.*)", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(zuro, "application/octet-stream");
        });
        peer.http.Get("/cos/img/cover.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(picture, "image/png");
        });
        Configure(peer.Start());
        provider = Restart();
    }
    // Stops the peer while the fields its handlers read are still alive. The peer is declared
    // ahead of them and would otherwise be destroyed after them.
    void TearDown() override {
        CurlHttp().CloseIdleConnections();
        peer.Stop();
    }
    // Gives the hash file and the table the same hash, so the table counts as up to date once
    // downloaded. A test that wants a broken download assigns hash and table itself.
    void Publish(std::string newHash, std::string details = R"({"p1":{"uid":"p1","storyTitle":"雪人"}})") {
        hash = newHash;
        table = R"({"total":1,"tableHash":")" + newHash + R"(","details":)" + details + "}";
    }

    ScriptedServer peer;
    std::string hash, table, zuro, picture;
    int hashStatus = 200;
    int tableRequests = 0;
    std::string lastTablePath;
};

TEST_F(ScriptedStorageTest, AnUpToDateHashSendsNoTableRequest) {
    Publish("h1");
    ASSERT_TRUE(Await(Index().UpdateResource(false)));
    // Without this the hash would come from memory, and the test would not show that a fresh check
    // finds nothing new.
    Later();
    ASSERT_TRUE(Await(Index().UpdateResource(false)));
    EXPECT_EQ(Index().LastUpdateCheckResult().reason, UpdateDecisionReason::UpToDate);
    EXPECT_EQ(tableRequests, 1);
    // A forced refresh downloads the same version again; a failed check downloads nothing even when forced.
    ASSERT_TRUE(Await(Index().UpdateResource(true)));
    EXPECT_EQ(tableRequests, 2);
    Later();
    hashStatus = 500;
    // Still true, because the table downloaded earlier is held.
    ASSERT_TRUE(Await(Index().UpdateResource(true)));
    EXPECT_EQ(tableRequests, 2);
}

TEST_F(ScriptedStorageTest, AHashIsOneEscapedSegmentOfTheTableAddress) {
    // The server decodes the path it was sent: the whole hash arrived inside it, none of it as a query.
    Publish("../../x?y#z");
    ASSERT_TRUE(Await(Index().UpdateResource(false)));
    // Unescaped, the question mark would begin a query, the # a fragment, and the ../ steps could
    // be resolved away before sending.
    EXPECT_EQ(lastTablePath, "/cos/content/UgcStoryIndexTable/../../x?y#z.json");
}

TEST_F(ScriptedStorageTest, ABrokenOrEmptyDownloadKeepsTheGoodTableHeldAndStored) {
    Publish("h1");
    ASSERT_TRUE(Await(Index().UpdateResource(false)));

    Later();
    hash = "h2";
    // Cut off in the middle of the object, so parsing throws before anything is replaced.
    table = "{\"total\":1,\"tableHash\":";
    EXPECT_THROW(Await(Index().UpdateResource(false)), Utils::RecordError);
    EXPECT_EQ(Index().ResourceHost().Content()->tableHash, "h1");

    Later();
    hash = "h3";
    // An empty body takes another path than a broken one: no exception, and the update reports the
    // table already held.
    table = "";
    EXPECT_TRUE(Await(Index().UpdateResource(false)));
    EXPECT_EQ(Index().ResourceHost().Content()->tableHash, "h1");

    // Starting again without network shows that the stored copy also survived both bad downloads.
    Configure(RefusedRoot());
    provider = Restart();
    EXPECT_EQ(Index().ResourceHost().Content()->tableHash, "h1");
}

TEST_F(ScriptedStorageTest, MissingOrNullCollectionsReadAsEmpty) {
    // The first text leaves the collections out and the second sets them to null; both must read
    // as empty.
    for (const char* text : {R"({"tableHash":"h"})", R"({"tableHash":"h","details":null,"stageClearRankIds":null})"}) {
        const auto board = Utils::FromJson<MobilePlayerLeaderboard>(text);
        EXPECT_TRUE(board.details.empty() && board.stageClearRankIds.empty()) << text;
        EXPECT_TRUE(Utils::FromJson<UgcStoryIndexTable>(text).details.empty()) << text;
        EXPECT_TRUE(Utils::FromJson<CreatorLeaderboard>(text).details.empty()) << text;
    }
    // The ranking may name a player without details: "ghost" stays in the list and gets no entry,
    // so code walking the ranks has to expect a failed lookup. Unknown fields are ignored.
    const auto board = Utils::FromJson<MobilePlayerLeaderboard>(
        R"({"details":{"a":{"uid":"a","extra":1}},"stageClearRankIds":["ghost","a"],"unknown":[1]})");
    EXPECT_EQ(board.stageClearRankIds.size(), 2u);
    EXPECT_FALSE(board.details.contains("ghost"));
}

TEST_F(ScriptedStorageTest, APersistentPictureIsKeptOnceItDecodesAndIsThereAtTheNextStart) {
    // Turning a picture into a texture needs a current GL context, so this comes before the
    // agents.
    engine::testing::GlContext::Get();
    // The sides differ, so that the size check at the end would notice swapped dimensions.
    const auto png = engine::EncodePng(engine::Bitmap(2, 1));
    picture.assign(png.begin(), png.end());
    // The agents share the name "Cover" and with it one stored file. A newly made agent stands for
    // the next start of the game.
    auto agent = [](bool isPersistent) {
        return RemoteResourceAgentFactory::OneTimeUpdateTextureAgent("Cover", "img/cover.png", isPersistent);
    };
    auto first = agent(true);
    EXPECT_FALSE(first->ResourceHost().HasContent());
    ASSERT_TRUE(Await(first->UpdateResource(false)));
    // The file name is the FNV-1a hash of the agent's name in decimal.
    EXPECT_TRUE(std::filesystem::exists(LocalFileStorage::CacheFolder() /
                                        (std::to_string(StringExtension::GetFnv1aHashCode("Cover")) + ".cache")));

    // A download that holds no picture replaces nothing, neither held nor stored.
    picture = "no picture";
    auto second = agent(true);
    ASSERT_TRUE(second->ResourceHost().HasContent());
    // The body is not an image, but the update reports true because the earlier picture is still
    // held.
    EXPECT_TRUE(Await(second->UpdateResource(false)));
    Configure(RefusedRoot());
    // A third agent without network can get the picture only from disk, so the bad download did
    // not overwrite it.
    EXPECT_EQ(agent(true)->ResourceHost().Content()->Size(), glm::ivec2(2, 1));
    // The file exists, but an agent that is not persistent does not read it.
    EXPECT_FALSE(agent(false)->ResourceHost().HasContent());
}

std::string GzipOf(const std::string& text) {
    const auto bytes = Utils::GZipCompress({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    return {bytes.begin(), bytes.end()};
}

/// A JSON object of exactly `size` bytes.
std::string JsonOfSize(std::size_t size) {
    const std::string head = R"({"Key":")";
    // The head has 8 characters and the tail 2, so size 100 takes 90 letters. The size must be at
    // least 10, or the unsigned subtraction wraps.
    return head + std::string(size - head.size() - 2, 'k') + "\"}";
}

TEST_F(ScriptedStorageTest, APublishedPuzzleInflatesToAtMost64KiB) {
    UgcStoryIndexTableEntry entry;
    entry.fileHash = "f1";
    // The limit is on the inflated text: a run of one letter packs into far fewer bytes, yet one
    // byte over the limit is refused below.
    zuro = GzipOf(JsonOfSize(MaxZuroSize));
    EXPECT_EQ(Await(entry.DownloadZuroText()).size(), MaxZuroSize);
    zuro = GzipOf(JsonOfSize(MaxZuroSize + 1));
    EXPECT_THROW(Await(entry.DownloadZuroText()), Utils::InvalidDataError);
    // Data that is not gzip raises the same exception as data that is too long, so a caller
    // handles both alike.
    zuro = "not gzip";
    EXPECT_THROW(Await(entry.DownloadZuroText()), Utils::InvalidDataError);
}

TEST_F(RemoteResourcesTest, DownloadsAPublishedPuzzleFromTheServer) {
    WritePuzzle("p1", "雪人");
    StartServer();
    provider = Restart();
    ASSERT_TRUE(Await(Index().UpdateResource(false)));
    // A reference into the table the host holds, valid because no update or restart follows before
    // its last use.
    const auto& entry = Index().ResourceHost().Content()->RawDetails().find("p1")->second;
    const auto text = Await(entry.DownloadZuroText());
    EXPECT_NE(text.find("雪人"), std::string::npos);
    // No picture named: nothing is asked.
    EXPECT_EQ(Await(entry.DownloadBackgroundImage()), nullptr);
}

TEST_F(RemoteResourcesTest, APictureAddressThatIsNotHttpIsNeverRead) {
    UgcStoryIndexTableEntry entry;
    // A scheme the HTTP library itself could open, so refusing it must be a decision of the
    // client; the caller gets null and the log an error.
    entry.storyTruthUrl = "file:///etc/hostname";
    EXPECT_EQ(Await(entry.DownloadTruthImage()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "请求失败 file:///etc/hostname"));
}

} // namespace
