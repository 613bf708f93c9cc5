/*
 * Writes a settings file for a driven run, taking over the given settings and replacing only the
 * network entries set here.
 */
#include "ServerSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace drive {

std::filesystem::path WriteServerSettings(const std::string& own, const std::string& root, int ntpPort,
                                          const std::filesystem::path& dir) {
    nlohmann::json settings = nlohmann::json::object();
    // A file that cannot be read or is not JSON makes parse throw before anything is written.
    if (!own.empty())
        settings = nlohmann::json::parse(std::ifstream(own));
    // Creates the section when the settings have none.
    auto& network = settings["network"];
    network["apiServerRootUrl"] = root;
    network["cosBaseUrl"] = root + "/cos";
    network["timeServerUrl"] = root + "/utc";
    network["searchPageChina"] = root + "/";
    network["searchPageGlobal"] = root + "/";
    network["ntpPort"] = ntpPort;
    std::filesystem::create_directories(dir);
    const auto file = dir / "drive-settings.json";
    std::ofstream(file) << settings.dump();
    return file;
}

} // namespace drive
