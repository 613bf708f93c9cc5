#include "LocalServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace server {
namespace {

using json = nlohmann::ordered_json;

/// A request the server will not take; answered 400 with its message in the envelope.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string Gzip(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

json Envelope(bool success, std::string_view message = {}, json data = nullptr) {
    json envelope{{"success", success}, {"code", 0}, {"result", success}, {"message", message}};
    if (!data.is_null())
        envelope["data"] = std::move(data);
    return envelope;
}

std::string Text(const json& body, const char* name) {
    const auto found = body.find(name);
    if (found == body.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw BadRequest(std::string("'") + name + "' must be a text");
    return found->get<std::string>();
}

double Number(const json& body, const char* name) {
    const auto found = body.find(name);
    if (found == body.end() || found->is_null())
        return 0;
    if (!found->is_number())
        throw BadRequest(std::string("'") + name + "' must be a number");
    return found->get<double>();
}

json JsonBody(const httplib::Request& request) {
    json body = json::parse(request.body, nullptr, false);
    if (!body.is_object())
        throw BadRequest("the body must be a JSON object");
    return body;
}

/// One published puzzle: its index entry and its gzip file.
struct Puzzle {
    json entry;
    std::string file;
    std::int64_t updated = 0;
    std::map<std::string, std::string> pictures;
};

/// One SQLite statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQL: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <class... Values>
    Statement& Bind(const Values&... values) {
        int index = 0;
        (bindOne(++index, values), ...);
        return *this;
    }
    bool Step() {
        const int code = sqlite3_step(statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            throw std::runtime_error(std::string("SQL: ") + sqlite3_errmsg(sqlite3_db_handle(statement)));
        return code == SQLITE_ROW;
    }
    std::string TextAt(int column) const {
        const auto* text = sqlite3_column_text(statement, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    std::int64_t IntAt(int column) const { return sqlite3_column_int64(statement, column); }
    double RealAt(int column) const { return sqlite3_column_double(statement, column); }

private:
    void bindOne(int index, const std::string& value) {
        sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    void bindOne(int index, const char* value) { bindOne(index, std::string(value)); }
    void bindOne(int index, std::int64_t value) { sqlite3_bind_int64(statement, index, value); }
    void bindOne(int index, int value) { sqlite3_bind_int64(statement, index, value); }
    void bindOne(int index, double value) { sqlite3_bind_double(statement, index, value); }

    sqlite3_stmt* statement = nullptr;
};

constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS players(uid TEXT PRIMARY KEY, platform TEXT, stageClearTotalCount INTEGER,
    questionCount INTEGER, answerCorrectRate REAL, userName TEXT, comment TEXT, mark TEXT, portrait TEXT,
    language TEXT, channel TEXT, updatedTime INTEGER);
CREATE TABLE IF NOT EXISTS creators(uid TEXT PRIMARY KEY, userName TEXT, comment TEXT, mark TEXT, portrait TEXT,
    language TEXT, updatedTime INTEGER);
CREATE TABLE IF NOT EXISTS likes(playerUid TEXT, storyUid TEXT, time INTEGER, PRIMARY KEY(playerUid, storyUid));
CREATE TABLE IF NOT EXISTS clears(playerUid TEXT, time INTEGER);
CREATE TABLE IF NOT EXISTS reports(reporterUid TEXT, targetUid TEXT, time INTEGER);
CREATE TABLE IF NOT EXISTS feedback(playerUid TEXT, contact TEXT, content TEXT, time INTEGER);
CREATE TABLE IF NOT EXISTS wrongAnswers(storyId TEXT, languageCode TEXT, answers TEXT, time INTEGER);
)";

/// The published tables: the name of the hash file, the content folder and how the table is made.
struct TableKind {
    std::string hashName;
    std::string folder;
};

const std::vector<TableKind> Tables = {
    {"UgcStorySortRefTable", "UgcStorySortRefTable"},      {"UgcStoryIndexTable", "UgcStoryIndexTable"},
    {"UgcCreatorLeaderboard_CN", "UgcCreatorLeaderboard"}, {"MobilePlayerLeaderboard_CN", "MobilePlayerLeaderboard"},
    {"SteamPlayerLeaderboard", "SteamPlayerLeaderboard"},
};

/// The most players a board lists.
constexpr int BoardSize = 100;

} // namespace

struct LocalServer::Impl {
    Options options;
    httplib::Server http;
    std::thread thread;
    int port = 0;

    std::mutex mutex;
    sqlite3* db = nullptr;
    std::map<std::string, Puzzle> puzzles;
    /// Versions of each table by hash, so that a table stays available while its hash is published.
    std::map<std::string, std::map<std::string, std::string>> versions;

    explicit Impl(Options options) : options(std::move(options)) {
        if (sqlite3_open(this->options.database.c_str(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open the database " + this->options.database);
        char* error = nullptr;
        if (sqlite3_exec(db, Schema, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error("cannot make the tables: " + message);
        }
        loadPuzzles();
        routes();
    }
    ~Impl() { sqlite3_close(db); }

    void loadPuzzles() {
        namespace fs = std::filesystem;
        if (options.puzzles.empty() || !fs::is_directory(options.puzzles))
            return;
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(options.puzzles))
            found.push_back(item.path());
        std::sort(found.begin(), found.end());
        for (const auto& path : found) {
            const bool folder = fs::is_directory(path);
            if (!folder && path.extension() != ".json")
                continue;
            const auto text = ReadFile(folder ? path / "main.json" : path);
            if (!text)
                continue;
            json snapshot = json::parse(*text, nullptr, false);
            if (!snapshot.is_object() || !snapshot.contains("Key") || !snapshot.contains("storyFlowData")) {
                std::fprintf(stderr, "vrellin-server: %s is not a puzzle; skipped\n", path.string().c_str());
                continue;
            }
            publish(snapshot, folder ? path : fs::path());
        }
    }

    void publish(const json& snapshot, const std::filesystem::path& folder) {
        Puzzle puzzle;
        const std::string key = snapshot.value("Key", "");
        puzzle.file = Gzip(snapshot.dump());
        const auto& flow = snapshot["storyFlowData"];
        const auto& author = snapshot.contains("storyAuthorInfo") && snapshot["storyAuthorInfo"].is_object()
                                 ? snapshot["storyAuthorInfo"]
                                 : json::object();
        auto text = [](const json& from, const char* name) {
            return from.contains(name) && from[name].is_string() ? from[name].get<std::string>() : std::string();
        };
        for (const char* name : {"preview.jpg", "bg.jpg", "truth.jpg"})
            if (!folder.empty())
                if (auto bytes = ReadFile(folder / name))
                    puzzle.pictures[name] = std::move(*bytes);
        auto pictureUrl = [&](const char* name) -> std::string {
            return puzzle.pictures.contains(name) ? "/cos/content/UgcPicture/" + key + "/" + name : "";
        };
        puzzle.entry = {
            {"uid", key},
            {"authorUid", text(author, "UID")},
            {"author", text(author, "Name")},
            {"portrait", text(author, "Portriat")},
            {"badge", text(author, "Mark")},
            {"comment", text(author, "Comment")},
            {"allowShare", snapshot.value("allowShare", false)},
            {"storyTitle", text(flow, "title")},
            {"storyDescription", text(flow, "story")},
            {"storyPreviewUrl", pictureUrl("preview.jpg")},
            {"storyBackgroundUrl", pictureUrl("bg.jpg")},
            {"storyTruthUrl", pictureUrl("truth.jpg")},
            {"storyDifficulty",
             flow.contains("difficult") && flow["difficult"].is_number() ? flow["difficult"].get<int>() : 1},
            {"fileHash", Sha256Hex(puzzle.file)},
            {"locale", text(snapshot, "Language")},
        };
        const std::string updated = text(author, "LastUpdateTime");
        std::tm time{};
        if (std::sscanf(updated.c_str(), "%d-%d-%dT%d:%d:%d", &time.tm_year, &time.tm_mon, &time.tm_mday, &time.tm_hour,
                        &time.tm_min, &time.tm_sec) == 6) {
            time.tm_year -= 1900;
            time.tm_mon -= 1;
            puzzle.updated = timegm(&time);
        }
        puzzles[key] = std::move(puzzle);
    }

    // --- Tables, computed from what the server holds.

    json indexTable() {
        json details = json::object();
        for (auto& [key, puzzle] : puzzles) {
            json entry = puzzle.entry;
            for (const char* name : {"storyPreviewUrl", "storyBackgroundUrl", "storyTruthUrl"})
                if (!entry[name].get<std::string>().empty())
                    entry[name] = RootUrlOf(port) + entry[name].get<std::string>();
            details[key] = std::move(entry);
        }
        return {{"total", details.size()}, {"details", std::move(details)}};
    }

    json sortRefTable() {
        json details = json::object();
        for (auto& [key, puzzle] : puzzles) {
            Statement count(db, "SELECT COUNT(*) FROM likes WHERE storyUid = ?");
            count.Bind(key).Step();
            details[key] = {{"likes", count.IntAt(0)}, {"subscriptions", 0}, {"updatedTime", puzzle.updated}};
        }
        return {{"total", details.size()}, {"details", std::move(details)}};
    }

    json creatorBoard() {
        std::vector<json> rows;
        Statement creators(db, "SELECT uid, userName, portrait, mark, comment, updatedTime FROM creators");
        while (creators.Step()) {
            const std::string uid = creators.TextAt(0);
            std::int64_t likes = 0;
            int works = 0;
            for (auto& [key, puzzle] : puzzles) {
                if (puzzle.entry["authorUid"] != uid)
                    continue;
                ++works;
                Statement count(db, "SELECT COUNT(*) FROM likes WHERE storyUid = ?");
                count.Bind(key).Step();
                likes += count.IntAt(0);
            }
            rows.push_back({{"uid", uid},
                            {"userName", creators.TextAt(1)},
                            {"portrait", creators.TextAt(2)},
                            {"badge", creators.TextAt(3)},
                            {"comment", creators.TextAt(4)},
                            {"totalLikes", likes},
                            {"totalSubscriptionCount", 0},
                            {"totalPublishedWork", works},
                            {"lastUpdatedTime", creators.IntAt(5)}});
        }
        std::sort(rows.begin(), rows.end(), [](const json& a, const json& b) {
            const auto likesA = a["totalLikes"].get<std::int64_t>(), likesB = b["totalLikes"].get<std::int64_t>();
            return likesA != likesB ? likesA > likesB : a["uid"].get<std::string>() < b["uid"].get<std::string>();
        });
        if (rows.size() > BoardSize)
            rows.resize(BoardSize);
        return {{"total", rows.size()}, {"details", json(std::move(rows))}};
    }

    json playerRows(const char* platform) {
        json rows = json::array();
        Statement players(db, "SELECT uid, userName, comment, mark, portrait, questionCount, answerCorrectRate, "
                              "stageClearTotalCount FROM players WHERE platform = ? "
                              "ORDER BY stageClearTotalCount DESC, answerCorrectRate DESC, questionCount DESC, uid "
                              "LIMIT ?");
        players.Bind(platform, BoardSize);
        while (players.Step())
            rows.push_back({{"uid", players.TextAt(0)},
                            {"userName", players.TextAt(1)},
                            {"comment", players.TextAt(2)},
                            {"badge", players.TextAt(3)},
                            {"portrait", players.TextAt(4)},
                            {"questionCount", players.IntAt(5)},
                            {"answerCorrectRate", players.RealAt(6)},
                            {"stageClearTotalCount", players.IntAt(7)}});
        return rows;
    }

    json mobileBoard() {
        json details = json::object();
        json order = json::array();
        for (auto& row : playerRows("mobile")) {
            order.push_back(row["uid"]);
            details[row["uid"].get<std::string>()] = row;
        }
        return {{"total", order.size()}, {"details", std::move(details)}, {"stageClearRankIds", std::move(order)}};
    }

    json desktopBoard() {
        json rows = playerRows("desktop");
        return {{"total", rows.size()}, {"details", std::move(rows)}};
    }

    json table(const std::string& folder) {
        if (folder == "UgcStorySortRefTable")
            return sortRefTable();
        if (folder == "UgcStoryIndexTable")
            return indexTable();
        if (folder == "UgcCreatorLeaderboard")
            return creatorBoard();
        if (folder == "MobilePlayerLeaderboard")
            return mobileBoard();
        return desktopBoard();
    }

    /// The current hash of a table; its text is kept under that hash, with the same hash inside.
    std::string currentHash(const std::string& folder) {
        json current = table(folder);
        const std::string hash = Sha256Hex(current.dump());
        auto& kept = versions[folder];
        if (!kept.contains(hash)) {
            json published{{"total", current["total"]}, {"tableHash", hash}, {"updatedTime", UnixSeconds()}};
            for (auto& [name, value] : current.items())
                if (name != "total")
                    published[name] = value;
            kept[hash] = published.dump();
        }
        return hash;
    }

    static std::string RootUrlOf(int port) { return "http://127.0.0.1:" + std::to_string(port); }

    // --- Stored records.

    void upsertPlayer(const json& body, const std::string& platform) {
        const std::string uid = Text(body, "uid");
        if (uid.empty())
            throw BadRequest("'uid' is missing");
        Statement(db, "INSERT INTO players VALUES(?,?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT(uid) DO UPDATE SET "
                      "platform=excluded.platform, stageClearTotalCount=excluded.stageClearTotalCount, "
                      "questionCount=excluded.questionCount, answerCorrectRate=excluded.answerCorrectRate, "
                      "userName=excluded.userName, comment=excluded.comment, mark=excluded.mark, "
                      "portrait=excluded.portrait, language=excluded.language, channel=excluded.channel, "
                      "updatedTime=excluded.updatedTime")
            .Bind(uid, platform, static_cast<std::int64_t>(Number(body, "stageClearTotalCount")),
                  static_cast<std::int64_t>(Number(body, "questionCount")), Number(body, "answerCorrectRate"),
                  Text(body, "userName"), Text(body, "comment"), Text(body, "mark"), Text(body, "portrait"),
                  Text(body, "language"), Text(body, "channel"), UnixSeconds())
            .Step();
    }

    void upsertCreator(const json& body) {
        const std::string uid = Text(body, "uid");
        if (uid.empty())
            throw BadRequest("'uid' is missing");
        Statement(db, "INSERT INTO creators VALUES(?,?,?,?,?,?,?) ON CONFLICT(uid) DO UPDATE SET "
                      "userName=excluded.userName, comment=excluded.comment, mark=excluded.mark, "
                      "portrait=excluded.portrait, language=excluded.language, updatedTime=excluded.updatedTime")
            .Bind(uid, Text(body, "userName"), Text(body, "comment"), Text(body, "mark"), Text(body, "portrait"),
                  Text(body, "language"), UnixSeconds())
            .Step();
    }

    static std::string PlayerHeader(const httplib::Request& request) {
        const std::string uid = request.get_header_value("x-player-uid");
        if (uid.empty())
            throw BadRequest("the x-player-uid header is missing");
        return uid;
    }

    static std::string PathValue(const httplib::Request& request, int index) {
        const std::string value = request.matches[index];
        if (value.empty())
            throw BadRequest("an empty path value");
        return value;
    }

    // --- Routes.

    using Handler = std::function<json(const httplib::Request&)>;

    /// Runs `handler` under the lock and answers its envelope; a bad request answers 400, anything else 500.
    httplib::Server::Handler Api(Handler handler) {
        return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
            try {
                std::lock_guard lock(mutex);
                response.set_content(handler(request).dump(), "application/json");
            } catch (const BadRequest& error) {
                response.status = 400;
                response.set_content(Envelope(false, error.what()).dump(), "application/json");
            } catch (const std::exception& error) {
                response.status = 500;
                response.set_content(Envelope(false, error.what()).dump(), "application/json");
            }
        };
    }

    void routes() {
        const std::string api = "/api/v1/vrellin";
        http.Get("/healthz", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        // The page whose Date header the game may read for the time.
        http.Get("/", [](const httplib::Request&, httplib::Response& response) {
            const std::time_t now = std::time(nullptr);
            std::tm utc{};
            gmtime_r(&now, &utc);
            char date[64];
            std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &utc);
            response.set_header("Date", date);
            response.set_content("Vrellin", "text/plain");
        });
        http.Get("/utc", [](const httplib::Request&, httplib::Response& response) {
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            response.set_content(std::to_string(now.count()), "text/plain");
        });
        http.Post(api + "/players", Api([this](const httplib::Request& request) {
                      upsertPlayer(JsonBody(request), request.get_header_value("x-player-platform"));
                      return Envelope(true);
                  }));
        http.Get(api + "/players/([^/]+)", Api([this](const httplib::Request& request) {
                     Statement found(db, "SELECT uid, userName FROM players WHERE uid = ?");
                     found.Bind(PathValue(request, 1));
                     if (!found.Step())
                         return Envelope(false, "no such player");
                     return Envelope(true, {}, json{{"uid", found.TextAt(0)}, {"userName", found.TextAt(1)}});
                 }));
        http.Post(api + "/players/([^/]+)/clear-soup", Api([this](const httplib::Request& request) {
                      Statement(db, "INSERT INTO clears VALUES(?,?)").Bind(PathValue(request, 1), UnixSeconds()).Step();
                      return Envelope(true);
                  }));
        http.Post(api + "/players/([^/]+)/stats", Api([this](const httplib::Request& request) {
                      const json body = JsonBody(request);
                      Statement(db, "UPDATE players SET questionCount = ?, answerCorrectRate = ? WHERE uid = ?")
                          .Bind(static_cast<std::int64_t>(Number(body, "questionCount")),
                                Number(body, "answerCorrectRate"), PathValue(request, 1))
                          .Step();
                      return Envelope(sqlite3_changes(db) > 0, sqlite3_changes(db) > 0 ? "" : "no such player");
                  }));
        http.Post(api + "/players/([^/]+)/report", Api([this](const httplib::Request& request) {
                      Statement(db, "INSERT INTO reports VALUES(?,?,?)")
                          .Bind(PlayerHeader(request), PathValue(request, 1), UnixSeconds())
                          .Step();
                      return Envelope(true);
                  }));
        http.Post(api + "/players/([^/]+)/feedback", Api([this](const httplib::Request& request) {
                      const json body = JsonBody(request);
                      const std::string content = Text(body, "content");
                      if (content.empty())
                          throw BadRequest("'content' is missing");
                      Statement(db, "INSERT INTO feedback VALUES(?,?,?,?)")
                          .Bind(PathValue(request, 1), Text(body, "contact"), content, UnixSeconds())
                          .Step();
                      return Envelope(true);
                  }));
        http.Post(api + "/stories/wrong-answers", Api([this](const httplib::Request& request) {
                      const json body = JsonBody(request);
                      const std::string story = Text(body, "storyId");
                      const auto answers = body.find("wrongAnswerSources");
                      if (story.empty() || answers == body.end() || !answers->is_array())
                          throw BadRequest("'storyId' and 'wrongAnswerSources' are needed");
                      Statement(db, "INSERT INTO wrongAnswers VALUES(?,?,?,?)")
                          .Bind(story, Text(body, "languageCode"), answers->dump(), UnixSeconds())
                          .Step();
                      return Envelope(true);
                  }));
        http.Post(api + "/ugc/creators", Api([this](const httplib::Request& request) {
                      upsertCreator(JsonBody(request));
                      return Envelope(true);
                  }));
        http.Post(api + "/ugc/stories/([^/]+)/like", Api([this](const httplib::Request& request) {
                      // A like sent again in a later run counts once.
                      Statement(db, "INSERT OR IGNORE INTO likes VALUES(?,?,?)")
                          .Bind(PlayerHeader(request), PathValue(request, 1), UnixSeconds())
                          .Step();
                      return Envelope(true);
                  }));

        http.Get("/cos/hash/([^/]+)\\.hash", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            const std::string name = request.matches[1];
            for (const auto& kind : Tables)
                if (kind.hashName == name)
                    return response.set_content(currentHash(kind.folder), "text/plain");
            response.status = 404;
        });
        http.Get("/cos/content/([^/]+)/([^/]+)\\.json",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     std::lock_guard lock(mutex);
                     const auto& kept = versions[request.matches[1]];
                     const auto found = kept.find(request.matches[2]);
                     if (found == kept.end())
                         return void(response.status = 404);
                     response.set_content(found->second, "application/json");
                 });
        http.Get("/cos/content/UgcStory/([^/]+)\\.zuro",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     std::lock_guard lock(mutex);
                     for (const auto& [key, puzzle] : puzzles)
                         if (puzzle.entry["fileHash"] == request.matches[1].str())
                             return response.set_content(puzzle.file, "application/octet-stream");
                     response.status = 404;
                 });
        http.Get("/cos/content/UgcPicture/([^/]+)/([a-z]+\\.jpg)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     std::lock_guard lock(mutex);
                     const auto puzzle = puzzles.find(request.matches[1]);
                     if (puzzle != puzzles.end())
                         if (auto picture = puzzle->second.pictures.find(request.matches[2]);
                             picture != puzzle->second.pictures.end())
                             return response.set_content(picture->second, "image/jpeg");
                     response.status = 404;
                 });
    }
};

LocalServer::LocalServer(Options options) : impl(std::make_unique<Impl>(std::move(options))) {}

LocalServer::~LocalServer() {
    Stop();
}

int LocalServer::Start(int port) {
    auto& http = impl->http;
    impl->port = port == 0 ? http.bind_to_any_port("127.0.0.1") : (http.bind_to_port("127.0.0.1", port) ? port : -1);
    if (impl->port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    impl->thread = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return impl->port;
}

void LocalServer::Stop() {
    if (!impl->thread.joinable())
        return;
    impl->http.stop();
    impl->thread.join();
}

std::string LocalServer::RootUrl() const {
    return Impl::RootUrlOf(impl->port);
}

} // namespace server
