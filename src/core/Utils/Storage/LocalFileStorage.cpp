/*
 * Settles where record files live and which names they may have. Paths are derived anew from the
 * engine's player folder on each call, so changing that folder redirects later calls. Delete goes
 * through RecordPath, so a malformed name throws before anything is removed.
 */
#include "core/Utils/Storage/LocalFileStorage.h"

#include "engine/Log.h"
#include "engine/io/Files.h"

std::filesystem::path LocalFileStorage::PersistentDataPath() {
    return engine::PlayerFolder();
}

void LocalFileStorage::SetPersistentDataPath(std::filesystem::path path) {
    engine::SetPlayerFolder(std::move(path));
}

std::filesystem::path LocalFileStorage::CacheFolder() {
    return PersistentDataPath().string() + "/Caches";
}

std::filesystem::path LocalFileStorage::RecordPath(std::string_view fileName) {
    // The explicit length 3 keeps the null character in the searched set; without it the literal
    // would end after the backslash.
    const bool malformed = fileName.empty() || fileName == "." || fileName == ".." ||
                           fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
    if (malformed)
        throw std::invalid_argument("'" + std::string(fileName) + "' is not a record name");
    return CacheFolder() / std::string(fileName);
}

void LocalFileStorage::Delete(std::string_view fileName) {
    const std::filesystem::path path = RecordPath(fileName);
    for (const auto& file :
         {path, std::filesystem::path(path.string() + ".tmp"), std::filesystem::path(path.string() + ".blob")}) {
        // The error_code overload keeps a file that is missing or cannot be removed from ending
        // the loop before the remaining ones.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

void LocalFileStorage::LogFailure(Operation operation, std::string_view fileName, const std::exception& error) {
    switch (operation) {
    case Operation::Save: engine::Log::Error("数据 {} 保存失败：{}", fileName, error.what()); break;
    case Operation::Load: engine::Log::Error("数据 {} 读取失败：{}", fileName, error.what()); break;
    case Operation::TryLoad: engine::Log::Error("数据读取失败：{}", error.what()); break;
    }
}
