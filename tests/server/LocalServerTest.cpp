/*
 * Starts the local server on a temporary folder with one puzzle and a database, then talks to it
 * over HTTP as a client would. Records are posted to the API, and the tables computed from them
 * are read back in two steps: a small hash resource names the current version, and the content is
 * fetched under that hash. The tests cover bad input, ranking, likes, puzzle files and a restart
 * on the same database.
 */
#include "LocalServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using json = nlohmann::json;

std::string Gunzip(const std::string& bytes) {
    z_stream stream{};
    // 15 selects the largest window, and adding 16 tells zlib to expect a gzip header instead of a
    // zlib one.
    inflateInit2(&stream, 15 + 16);
    // Everything is inflated in a single call, so the unpacked text has to fit in this 1 MiB
    // buffer.
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    // Cuts the buffer to the bytes written, so that trailing zeros do not reach the JSON parser.
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

class LocalServerTest : public ::testing::Test {
protected:
    LocalServerTest() {
        // The process id keeps test processes running side by side from sharing a folder or
        // database.
        folder = std::filesystem::temp_directory_path() / ("vrellin-server-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "puzzles");
        std::ofstream(folder / "puzzles" / "p1.json")
            << R"({"Key":"p1","Language":"en","storyAuthorInfo":{"UID":"c1","Name":"Pip"},)"
            << R"("storyFlowData":{"title":"The Snowman","story":"S","difficult":3}})";
        // A file that is not JSON sits beside the puzzle, and the index must still count one
        // entry.
        std::ofstream(folder / "puzzles" / "notes.json") << "not a puzzle";
        server = std::make_unique<server::LocalServer>(
            server::LocalServer::Options{.puzzles = folder / "puzzles", .database = (folder / "db.sqlite").string()});
        server->Start();
        client = std::make_unique<httplib::Client>(server->RootUrl());
    }
    // The server goes before its folder is removed, because its database file lies inside.
    ~LocalServerTest() override {
        client.reset();
        server.reset();
        std::filesystem::remove_all(folder);
    }

    // A status of 0 with a null value means no answer arrived. Error answers are parsed as well,
    // so their bodies must be JSON too.
    json Post(const std::string& path, const std::string& body, httplib::Headers headers = {}) {
        auto answer = client->Post(("/api/v1/vrellin/" + path).c_str(), headers, body, "application/json");
        lastStatus = answer ? answer->status : 0;
        return answer ? json::parse(answer->body) : json();
    }

    // The two names differ where the hash carries a region suffix: MobilePlayerLeaderboard_CN is
    // stored in the folder MobilePlayerLeaderboard. The table repeats its hash, which must equal
    // the one it was fetched by.
    json Table(const std::string& hashName, const std::string& folderName) {
        const std::string hash = client->Get(("/cos/hash/" + hashName + ".hash").c_str())->body;
        auto table = client->Get(("/cos/content/" + folderName + "/" + hash + ".json").c_str());
        EXPECT_EQ(table->status, 200);
        json parsed = json::parse(table->body);
        EXPECT_EQ(parsed["tableHash"], hash);
        return parsed;
    }

    std::filesystem::path folder;
    std::unique_ptr<server::LocalServer> server;
    std::unique_ptr<httplib::Client> client;
    int lastStatus = 0;
};

TEST_F(LocalServerTest, AnswersHealthAndTimeAsBareText) {
    EXPECT_EQ(client->Get("/healthz")->body, "ok");
    const long long now = std::stoll(client->Get("/utc")->body);
    // The bound holds only for milliseconds; the same moment in seconds would be a thousand times
    // smaller.
    EXPECT_GT(now, 1'700'000'000'000LL);
    EXPECT_TRUE(client->Get("/")->get_header_value("Date").ends_with(" GMT"));
}

TEST_F(LocalServerTest, MalformedRequestsGetAnErrorEnvelopeAndTheServerGoesOn) {
    // The cases are a body that is not JSON, an empty uid, a count of the wrong type, a like
    // without the player header and an answer report with missing fields. The valid request
    // afterwards shows that the server still works.
    for (const auto& [path, body, headers] :
         {std::tuple{"players", "not json", httplib::Headers{}},
          std::tuple{"players", R"({"uid":""})", httplib::Headers{}},
          std::tuple{"players", R"({"uid":"a","questionCount":"many"})", httplib::Headers{}},
          std::tuple{"ugc/stories/p1/like", "", httplib::Headers{}},
          std::tuple{"stories/wrong-answers", R"({"storyId":"s"})", httplib::Headers{}}}) {
        const json envelope = Post(path, body, headers);
        EXPECT_EQ(lastStatus, 400) << path << " " << body;
        EXPECT_EQ(envelope["success"], false) << path;
    }
    EXPECT_EQ(Post("players", R"({"uid":"a"})")["success"], true);
}

TEST_F(LocalServerTest, BoardsAreComputedFromTheRecordsSent) {
    const httplib::Headers mobile{{"x-player-platform", "mobile"}};
    // The lower score is sent first, so the expected order proves sorting by clears. The desktop
    // player has the most clears but must stay off the mobile board.
    Post("players", R"({"uid":"low","stageClearTotalCount":1,"questionCount":9,"userName":"L"})", mobile);
    Post("players", R"({"uid":"high","stageClearTotalCount":4,"questionCount":30,"userName":"H"})", mobile);
    Post("players", R"({"uid":"desk","stageClearTotalCount":9})", {{"x-player-platform", "desktop"}});
    const json board = Table("MobilePlayerLeaderboard_CN", "MobilePlayerLeaderboard");
    EXPECT_EQ(board["stageClearRankIds"], json::array({"high", "low"}));
    EXPECT_EQ(board["details"]["high"]["userName"], "H");
    EXPECT_EQ(Table("SteamPlayerLeaderboard", "SteamPlayerLeaderboard")["details"][0]["uid"], "desk");
}

TEST_F(LocalServerTest, ALikeIsCountedOnceAndMovesTheHash) {
    const std::string before = client->Get("/cos/hash/UgcStorySortRefTable.hash")->body;
    // Both likes come from the same player. The second still reports success but leaves the count
    // at 1.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Post("ugc/stories/p1/like", "", {{"x-player-uid", "fan"}})["success"], true);
    // The uid is the puzzle's author, which ties the like and the published work to this creator's
    // totals.
    Post("ugc/creators", R"({"uid":"c1","userName":"Pip"})");
    const json sort = Table("UgcStorySortRefTable", "UgcStorySortRefTable");
    EXPECT_NE(sort["tableHash"], before);
    EXPECT_EQ(sort["details"]["p1"]["likes"], 1);
    const json creators = Table("UgcCreatorLeaderboard_CN", "UgcCreatorLeaderboard");
    EXPECT_EQ(creators["total"], 1);
    EXPECT_EQ(creators["details"][0]["totalLikes"], 1);
    EXPECT_EQ(creators["details"][0]["totalPublishedWork"], 1);
    // The earlier version stays available while clients may still hold its hash.
    EXPECT_EQ(client->Get(("/cos/content/UgcStorySortRefTable/" + before + ".json").c_str())->status, 200);
}

TEST_F(LocalServerTest, PublishesEachPuzzleOfItsFolderAsGzipUnderItsFileHash) {
    const json index = Table("UgcStoryIndexTable", "UgcStoryIndexTable");
    ASSERT_EQ(index["total"], 1);
    const json entry = index["details"]["p1"];
    EXPECT_EQ(entry["storyTitle"], "The Snowman");
    EXPECT_EQ(entry["authorUid"], "c1");
    EXPECT_EQ(entry["storyDifficulty"], 3);
    auto file = client->Get(("/cos/content/UgcStory/" + entry["fileHash"].get<std::string>() + ".zuro").c_str());
    EXPECT_EQ(json::parse(Gunzip(file->body))["Key"], "p1");
    // %2F decodes to a slash, so the name points from the puzzles folder to the database beside
    // it. Only puzzle files are served, hence the 404.
    EXPECT_EQ(client->Get("/cos/content/UgcStory/..%2Fdb.sqlite.zuro")->status, 404);
}

TEST_F(LocalServerTest, KeepsWhatItWasSentAcrossARestart) {
    Post("players", R"({"uid":"kept","stageClearTotalCount":2})", {{"x-player-platform", "mobile"}});
    client.reset();
    // The old server has to be gone before the new one opens the same database. The client is
    // rebuilt as well, since it is bound to the old server's address.
    server.reset();
    server = std::make_unique<server::LocalServer>(
        server::LocalServer::Options{.puzzles = folder / "puzzles", .database = (folder / "db.sqlite").string()});
    server->Start();
    client = std::make_unique<httplib::Client>(server->RootUrl());
    EXPECT_EQ(Table("MobilePlayerLeaderboard_CN", "MobilePlayerLeaderboard")["stageClearRankIds"][0], "kept");
}

} // namespace
