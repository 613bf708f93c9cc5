#pragma once

#include "core/Utils/Storage/LocalFileStorage.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

/// A record store in a fresh folder of its own, removed afterwards, with the log captured.
class StoreFolderTest : public testing::Test {
protected:
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("vrellin-store-" + std::to_string(::getpid()));
    engine::LogCapture log;

    void SetUp() override {
        std::filesystem::remove_all(home);
        LocalFileStorage::SetPersistentDataPath(home);
    }
    void TearDown() override { std::filesystem::remove_all(home); }
    std::filesystem::path Record(const std::string& name) { return LocalFileStorage::CacheFolder() / name; }
    bool Logged(std::string_view part) { return log.Contains(engine::LogLevel::Error, part); }
};
