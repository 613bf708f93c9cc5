#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PhaseHook;

/// Small settings kept between runs, by key: "prefs.json" in the player's folder. A change is written at the end of
/// the frame, or by `Save`. A value of another kind than asked for answers the fallback.
class Preferences {
public:
    static Preferences& Instance();

    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    double GetFloat(std::string_view key, double fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    /// Every key, in the order it was first set.
    std::vector<std::string> Keys() const;

    void SetInt(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, double value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    /// Writes the changes now; a failure is logged, once for a run of failures. Changes that could not be written
    /// are tried again at the end of a frame, at most once every `retryInterval`.
    void Save();
    /// Writes the changes now. Throws `Error` naming the file when they cannot be written; the file keeps what it
    /// held.
    void Write();
    /// Reads the file of the current player folder again, dropping unsaved changes.
    void Reload();

    static constexpr std::chrono::seconds retryInterval{1};

private:
    Preferences();
    ~Preferences();
    std::filesystem::path File() const;
    void Changed();
    bool retryDue() const;

    std::unique_ptr<nlohmann::ordered_json> values;
    bool dirty = false;
    /// When the last write failed, while the failures go on.
    std::optional<std::chrono::duration<double>> failedAt;
    std::unique_ptr<PhaseHook> hook;
};

} // namespace engine
