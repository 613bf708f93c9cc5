/*
 * Plays the platform's services from local files and settings. Accounts live in one JSON file;
 * archives are an index, archives.json, plus one .bin file each. The awaited operations first pass
 * through behave, which stalls or fails them as the configuration tells, while the callback-style
 * ones check the same sets themselves and answer on the next frame. The compliance callback has to
 * be set before an answer arrives, or that answer is dropped.
 */
#include "platform/LocalPlatformStandIn.h"

#include "engine/Log.h"
#include "engine/async/Waits.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "state/Dates.h"

#include <nlohmann/json.hpp>
#include <sstream>

using Json = nlohmann::ordered_json;

namespace {

// Splits a comma list into a set. Spaces are removed everywhere, even inside a name, and empty
// parts are skipped, so "login, ads,,login" gives the two names "ads" and "login".
std::set<std::string> listSetting(const engine::Settings& settings, std::string_view key) {
    std::set<std::string> names;
    std::stringstream text(settings.GetString(key, ""));
    for (std::string name; std::getline(text, name, ',');) {
        std::erase(name, ' ');
        if (!name.empty())
            names.insert(name);
    }
    return names;
}

/// Runs `then` at the next frame, as the platform's callbacks arrive.
engine::Task<> nextFrame(std::function<void()> then) {
    // The function is a by-value parameter, so the coroutine frame keeps it alive across this wait
    // even after the caller has returned.
    co_await engine::NextFrame();
    then();
}

} // namespace

LocalStandInConfig LocalStandInConfig::FromSettings() {
    const auto& settings = engine::Settings::Instance();
    LocalStandInConfig config;
    std::filesystem::path folder = settings.GetString("standInFolder", "StandInPlatform");
    config.folder = folder.is_absolute() ? folder : engine::PlayerFolder() / folder;
    // This path does not follow "standInFolder": moving the archives elsewhere leaves the
    // remembered account in the player folder.
    config.accountFile = engine::PlayerFolder() / "StandInPlatform" / "account.json";
    config.failing = listSetting(settings, "standInFail");
    config.cancelling = listSetting(settings, "standInCancel");
    config.stalling = listSetting(settings, "standInStall");
    config.complianceCode = static_cast<int>(settings.GetNumber("standInComplianceCode").value_or(500));
    config.ageRange = static_cast<int>(settings.GetNumber("standInAgeRange").value_or(18));
    return config;
}

LocalPlatformStandIn::LocalPlatformStandIn(LocalStandInConfig config) : config(std::move(config)) {}

LocalPlatformStandIn::~LocalPlatformStandIn() = default;

bool LocalPlatformStandIn::told(const std::set<std::string>& set, const std::string& operation) const {
    return set.contains(operation);
}

// Common start of the awaited operations. Stalling is checked before failing, so an operation
// named in both sets waits instead of throwing. The frame wait comes before the failure, so a
// caller sees an error arrive as late as a success would.
engine::Task<> LocalPlatformStandIn::behave(std::string operation) {
    if (told(config.stalling, operation)) {
        // Only the stand-in holds the source, so the wait ends as cancelled when the stand-in goes.
        stalled.emplace_back();
        co_await stalled.back();
    }
    co_await engine::NextFrame();
    if (told(config.failing, operation))
        throw std::runtime_error("stand-in platform: " + operation + " failed as told");
}

void LocalPlatformStandIn::Initialize(const PlatformSdkOptions&) {
    // Counted before the possible throw, so StartCount includes the starts that failed.
    ++starts;
    if (told(config.failing, "start"))
        throw std::runtime_error("stand-in platform: start failed as told");
    engine::Log::Info("[StandIn] {}", Notice);
}

std::filesystem::path LocalPlatformStandIn::accountPath() const {
    return config.accountFile.empty() ? config.folder / "account.json" : config.accountFile;
}

engine::Task<std::optional<PlatformAccount>> LocalPlatformStandIn::CurrentAccount() {
    co_await behave("account");
    const auto text = engine::ReadFile(accountPath());
    if (!text)
        co_return std::nullopt;
    // With exceptions turned off, a damaged file parses to a discarded value. That is not an
    // object, so it reads as no account, just like a missing file.
    const Json json = Json::parse(*text, nullptr, false);
    if (!json.is_object())
        co_return std::nullopt;
    co_return PlatformAccount{json.value("openId", ""), json.value("name", ""), *text};
}

engine::Task<std::optional<PlatformAccount>> LocalPlatformStandIn::Login(std::vector<std::string>) {
    co_await behave("login");
    // Checked after behave, so failing wins over cancelling, and before the write, so a cancelled
    // login leaves the remembered account as it was.
    if (told(config.cancelling, "login"))
        throw PlatformLoginCancelled();
    const Json json = {{"openId", "stand-in-player"}, {"name", config.playerName}};
    // CurrentAccount reads this file back, so a later call finds the same id, name and raw text
    // that this login returns.
    engine::WriteFile(accountPath(), json.dump());
    co_return PlatformAccount{"stand-in-player", config.playerName, json.dump()};
}

void LocalPlatformStandIn::Logout() {
    std::error_code error;
    // The error code overload keeps a missing file from throwing, so logging out twice is
    // harmless.
    std::filesystem::remove(accountPath(), error);
}

void LocalPlatformStandIn::Start(std::string userId) {
    complianceStarts.push_back(userId);
    // Set before the stall check: a stalled check leaves the window open with no answer until Exit
    // or SendCompliance closes it.
    windowOpen = true;
    if (told(config.stalling, "compliance"))
        return;
    // The code is fixed now, so changing the configuration before the next frame does not alter
    // this answer. A failing check reports 1200 whatever complianceCode says.
    const int code = told(config.failing, "compliance") ? 1200 : config.complianceCode;
    nextFrame([this, code] { SendCompliance(code, ""); }).Forget();
}

void LocalPlatformStandIn::SendCompliance(int code, std::string message) {
    // The flag changes before the callback runs, so a callback that asks WindowOpen already sees
    // the new state. After 500 the flag stays as it was: a check started with the default code
    // still counts as open until Exit or another code.
    if (code != 500)
        windowOpen = false;
    if (complianceCallback)
        complianceCallback(code, std::move(message));
}

engine::Task<int> LocalPlatformStandIn::AgeRange() {
    co_await behave("ageRange");
    co_return config.ageRange;
}

// A missing file, broken JSON or anything but an array gives an empty list. Keys absent from an
// entry become empty strings or 0.
std::vector<CloudArchive> LocalPlatformStandIn::readIndex() const {
    std::vector<CloudArchive> archives;
    const auto text = engine::ReadFile(config.folder / "archives.json");
    if (!text)
        return archives;
    const Json json = Json::parse(*text, nullptr, false);
    if (!json.is_array())
        return archives;
    for (const auto& entry : json)
        archives.push_back({entry.value("archiveId", ""), entry.value("fileId", ""), entry.value("name", ""),
                            entry.value("extra", ""), entry.value("modifiedAt", std::int64_t{0})});
    return archives;
}

void LocalPlatformStandIn::writeIndex(const std::vector<CloudArchive>& archives) const {
    Json json = Json::array();
    for (const auto& archive : archives)
        json.push_back({{"archiveId", archive.archiveId},
                        {"fileId", archive.fileId},
                        {"name", archive.name},
                        {"extra", archive.extra},
                        {"modifiedAt", archive.modifiedAt}});
    engine::WriteFile(config.folder / "archives.json", json.dump(2));
}

// Turns a file id into its path: "archive-1-file" becomes "archive-1-file.bin" in the folder. Dots
// and slashes are refused, so an id cannot climb to another directory.
std::filesystem::path LocalPlatformStandIn::archiveFile(const std::string& fileId) const {
    // Ids are made here, never taken from outside, but a damaged index must not point out of the folder.
    if (fileId.empty() || fileId.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz-") != std::string::npos)
        throw std::runtime_error("stand-in platform: bad file id");
    return config.folder / (fileId + ".bin");
}

engine::Task<std::vector<CloudArchive>> LocalPlatformStandIn::List() {
    co_await behave("list");
    co_return readIndex();
}

// Does the work of both Create and Update; an empty archiveId means create. The parameters are
// taken by value because the coroutine suspends in behave before it uses them.
engine::Task<CloudArchive> LocalPlatformStandIn::store(std::optional<std::string> archiveId,
                                                       CloudArchiveMetadata metadata, std::string file) {
    co_await behave("upload");
    auto archives = readIndex();
    // An empty optional equals no string, so when creating, the search ends at the end of the
    // list.
    auto found = std::find_if(archives.begin(), archives.end(),
                              [&](const CloudArchive& archive) { return archive.archiveId == archiveId; });
    if (archiveId && found == archives.end())
        throw std::runtime_error("stand-in platform: no archive " + *archiveId);
    if (!archiveId) {
        // Numbered from the size of the index: with two archives stored, the next is "archive-3"
        // and its file id "archive-3-file". This stays unique as long as entries are only added,
        // as they are here.
        const std::string id = "archive-" + std::to_string(archives.size() + 1);
        archives.push_back({id, id + "-file", "", "", 0});
        // push_back may move the elements, so the iterator is taken again.
        found = archives.end() - 1;
    }
    found->name = metadata.name;
    found->extra = metadata.extra;
    found->modifiedAt = Dates::UtcNow().ToUnixSeconds();
    // The contents go out before the index. If archiveFile refuses the id, it throws here and the
    // index on disk keeps its old entry.
    engine::WriteFile(archiveFile(found->fileId), file);
    const CloudArchive stored = *found;
    writeIndex(archives);
    co_return stored;
}

engine::Task<CloudArchive> LocalPlatformStandIn::Create(CloudArchiveMetadata metadata, std::string file) {
    return store(std::nullopt, std::move(metadata), std::move(file));
}

engine::Task<CloudArchive> LocalPlatformStandIn::Update(std::string archiveId, CloudArchiveMetadata metadata,
                                                        std::string file) {
    return store(std::move(archiveId), std::move(metadata), std::move(file));
}

// The file id alone finds the contents; the archive id is ignored. A file that cannot be read
// gives an empty string, not an error.
engine::Task<std::string> LocalPlatformStandIn::Download(std::string, std::string fileId) {
    co_await behave("download");
    co_return engine::ReadFile(archiveFile(fileId)).value_or("");
}

void LocalPlatformStandIn::Unlock(const std::string& achievementId) {
    if (told(config.failing, "unlock"))
        throw std::runtime_error("stand-in platform: unlock failed as told");
    // Repeated unlocks are kept, so the list shows each successful call in order.
    unlocked.push_back(achievementId);
}

void LocalPlatformStandIn::Start(AdNetworkConfig, std::function<void()> started,
                                 std::function<void(std::string)> failed) {
    if (told(config.stalling, "ads"))
        return;
    const bool fails = told(config.failing, "ads");
    nextFrame([fails, started, failed] {
        if (fails)
            failed("stand-in ad network failed as told");
        else
            started();
    }).Forget();
}

void LocalPlatformStandIn::ShowRewardVideo(std::int64_t, std::shared_ptr<IRewardVideoListener> listener) {
    if (told(config.stalling, "reward"))
        return;
    const bool fails = told(config.failing, "reward");
    const bool closedEarly = told(config.cancelling, "reward");
    // The captured pointer keeps the listener alive until the frame comes. A failure reports only
    // OnError, with no show or close around it.
    nextFrame([listener, fails, closedEarly] {
        if (fails) {
            listener->OnError("stand-in video failed as told");
            return;
        }
        listener->OnAdShow();
        // Here the close comes first and the verified reward after it; the usual path below
        // reports them the other way round. Listeners thus meet both orders.
        if (closedEarly) {
            listener->OnAdClose();
            listener->OnRewardVerify(true, 0, "");
            return;
        }
        listener->OnRewardVerify(true, 0, "");
        listener->OnAdClose();
    }).Forget();
}
