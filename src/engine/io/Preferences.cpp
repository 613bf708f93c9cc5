/*
 * Keeps a flat JSON object in memory and mirrors it to the player's prefs.json. Setters and
 * deletions only change the object and set dirty; a hook at the end of the frame calls Save, so
 * many changes in one frame cost one write. Write does the writing and throws; Save wraps it, logs
 * failures and notes their time in failedAt, which retryDue uses to space out the next tries.
 */
#include "engine/io/Preferences.h"

#include "engine/Log.h"
#include "engine/async/Scheduler.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

namespace engine {

Preferences& Preferences::Instance() {
    static Preferences preferences;
    return preferences;
}

Preferences::Preferences()
    : values(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())),
      hook(std::make_unique<PhaseHook>(Scheduler::Instance().OnPhase(Phase::EndOfFrame, [this] {
          if (dirty && retryDue())
              Save();
      }))) {
    Reload();
}

// Defaulted here because PhaseHook and the JSON type are only forward-declared in the header. It
// writes nothing, so changes made after the last end of frame need Save or Write.
Preferences::~Preferences() = default;

std::filesystem::path Preferences::File() const {
    return PlayerFolder() / "prefs.json";
}

void Preferences::Reload() {
    *values = nlohmann::ordered_json::object();
    dirty = false;
    failedAt.reset();
    auto text = ReadFile(File());
    if (!text)
        return;
    // With exceptions turned off, broken text gives a discarded value, which is no object, so it
    // takes the same path as a valid array or number.
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        *values = std::move(parsed);
        return;
    }
    // Kept aside rather than written over, so that nothing is lost for good.
    Log::Warning("[Preferences] {} is broken; starting afresh", File().string());
    std::error_code error;
    std::filesystem::rename(File(), File().string() + ".broken", error);
}

void Preferences::Write() {
    WriteFile(File(), values->dump(1));
    // Reached only when WriteFile did not throw, so a failed write leaves the changes marked.
    dirty = false;
}

void Preferences::Save() {
    try {
        Write();
        if (failedAt)
            Log::Info("[Preferences] {} written again", File().string());
        failedAt.reset();
    } catch (const Error& error) {
        // The changes stay marked and are tried again; one failure after another is logged once.
        if (!failedAt)
            Log::Error("[Preferences] {}", error.what());
        failedAt = Time::RealNow();
    }
}

// After a failure at 10.0 s the hook tries again from 11.0 s on. If the clock restarts at 2, the
// difference is -8 and the first test lets the write through at once.
bool Preferences::retryDue() const {
    if (!failedAt)
        return true;
    auto now = Time::RealNow();
    // A clock started afresh (a new game loop) is no reason to wait.
    return now < *failedAt || now - *failedAt >= retryInterval;
}

void Preferences::Changed() {
    dirty = true;
}

// A stored 3.0 is no integer and gives the fallback, while GetFloat accepts a stored 3.
std::int64_t Preferences::GetInt(std::string_view key, std::int64_t fallback) const {
    auto found = values->find(key);
    return found != values->end() && found->is_number_integer() ? found->get<std::int64_t>() : fallback;
}

double Preferences::GetFloat(std::string_view key, double fallback) const {
    auto found = values->find(key);
    return found != values->end() && found->is_number() ? found->get<double>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto found = values->find(key);
    return found != values->end() && found->is_string() ? found->get<std::string>() : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    return values->contains(key);
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values->items())
        keys.push_back(key);
    return keys;
}

void Preferences::SetInt(std::string_view key, std::int64_t value) {
    (*values)[std::string(key)] = value;
    Changed();
}

void Preferences::SetFloat(std::string_view key, double value) {
    (*values)[std::string(key)] = value;
    Changed();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    (*values)[std::string(key)] = value;
    Changed();
}

void Preferences::DeleteKey(std::string_view key) {
    if (values->erase(std::string(key)) > 0)
        Changed();
}

} // namespace engine
