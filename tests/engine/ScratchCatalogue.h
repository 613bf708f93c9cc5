#pragma once

#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Theme.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

/// A data folder of a test's own, with a catalogue of the files written into it; the default one comes back after.
class ScratchCatalogue {
public:
    explicit ScratchCatalogue(const std::string& tag)
        : folder(std::filesystem::temp_directory_path() / ("vrellin-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
    }
    ~ScratchCatalogue() {
        engine::Loader::ClearCache();
        engine::Theme::Replace(std::nullopt);
        engine::Catalogue::Instance().Open(engine::Catalogue::DefaultFolder());
        std::filesystem::remove_all(folder);
    }

    /// Lists `name` for `file`, which holds `text`, and reopens the catalogue.
    void Write(const std::string& name, const std::string& file, const std::string& text) {
        std::filesystem::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << text;
        files[name] = file;
        std::ofstream catalogue(folder / "catalogue.json");
        catalogue << "{";
        const char* comma = "";
        for (const auto& [each, path] : files) {
            catalogue << comma << '"' << each << "\":\"" << path << '"';
            comma = ",";
        }
        catalogue << "}";
        catalogue.close();
        engine::Catalogue::Instance().Open(folder);
        engine::Loader::ClearCache();
        engine::Theme::Replace(std::nullopt);
    }

    const std::filesystem::path folder;

private:
    std::map<std::string, std::string> files;
};
