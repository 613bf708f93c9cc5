#pragma once

#include "core/Utils.h"
#include "core/Utils/Storage/BinaryReader.h"
#include "core/Utils/Storage/Bson.h"
#include "core/Utils/Storage/Codec/FileCodecs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

/// Keeps single values as record files in the cache folder, one BSON envelope each; pictures go to a blob beside
/// their record. A save writes a temporary file and then puts it in the record's place, so a failed save leaves the
/// old record. Failures are logged and not passed on, except a record name that would leave the cache folder.
class LocalFileStorage {
public:
    /// The largest record file that can be saved or read.
    static constexpr int BuffSize4MB = 4'194'304;

    /// The player's data folder followed by "/Caches".
    static std::filesystem::path CacheFolder();
    /// The player's folder of the engine; tests point it elsewhere.
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path PersistentDataPath();

    /// Stores `data` as the record `fileName`; answers whether it was written. A null pointer writes nothing.
    template <class T>
    static bool SaveDataToLocal(const T& data, std::string_view fileName);
    /// The stored value, or T's empty value when there is none or it cannot be read.
    template <class T>
    static T LoadDataFromLocal(std::string_view fileName);
    /// True with the value when the record exists and was read; else false and T's empty value.
    template <class T>
    static bool TryLoadDataFromLocal(std::string_view fileName, T& result);
    /// Deletes the record, its temporary file and its blob, each when present.
    static void Delete(std::string_view fileName);

    /// The record's path; a name that is empty or would leave the folder throws std::invalid_argument.
    static std::filesystem::path RecordPath(std::string_view fileName);

private:
    enum class Operation { Save, Load, TryLoad };
    static void LogFailure(Operation operation, std::string_view fileName, const std::exception& error);
    template <class T>
    static T Read(std::string_view fileName);
};

template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

template <class T>
bool LocalFileStorage::SaveDataToLocal(const T& data, std::string_view fileName) {
    if constexpr (IsSharedPointer<T>::value || std::is_pointer_v<T>) {
        if (!data)
            return false;
    }
    const std::filesystem::path path = RecordPath(fileName);
    Utils::MakeDir(CacheFolder());
    try {
        auto& codec = FileCodecs::GetOrCreate<T>();
        const CodecContext context{CacheFolder().string(), std::string(fileName)};
        FileEnvelope<T> envelope;
        codec.Serialize(data, envelope, context);
        BinaryWriter writer(BuffSize4MB);
        writer.Write(path, Utils::SerializeToBson(envelope, writer.Buffer()));
        return true;
    } catch (const std::exception& error) {
        LogFailure(Operation::Save, fileName, error);
        return false;
    }
}

template <class T>
T LocalFileStorage::Read(std::string_view fileName) {
    auto& codec = FileCodecs::GetOrCreate<T>();
    const CodecContext context{CacheFolder().string(), std::string(fileName)};
    BinaryReader reader(BuffSize4MB);
    const auto bytes = reader.Read(RecordPath(fileName));
    const auto envelope = Utils::DeserializeFromBson<FileEnvelope<T>>(bytes);
    return codec.Deserialize(envelope, context);
}

template <class T>
T LocalFileStorage::LoadDataFromLocal(std::string_view fileName) {
    if (!std::filesystem::is_regular_file(RecordPath(fileName)))
        return T{};
    try {
        return Read<T>(fileName);
    } catch (const std::exception& error) {
        LogFailure(Operation::Load, fileName, error);
        return T{};
    }
}

template <class T>
bool LocalFileStorage::TryLoadDataFromLocal(std::string_view fileName, T& result) {
    result = T{};
    if (!std::filesystem::is_regular_file(RecordPath(fileName)))
        return false;
    try {
        result = Read<T>(fileName);
        return true;
    } catch (const std::exception& error) {
        LogFailure(Operation::TryLoad, {}, error);
        result = T{};
        return false;
    }
}
