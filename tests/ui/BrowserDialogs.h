#pragma once

#include "state/Dialogs.h"

#include <string>
#include <vector>

/// Game dialogs for tests that agree to every question and keep the addresses they were asked to open.
class BrowserDialogs : public IGameDialogs {
public:
    engine::Task<std::string> ShowConfirm(std::string, std::string, std::string, std::string, bool, bool) override {
        co_return "Yes";
    }
    engine::Task<> ShowNotify(std::string, std::string) override { co_return; }
    engine::Task<std::string> ShowWaiting(std::string, std::string, bool, engine::CancellationToken, float,
                                          float) override {
        co_return "Cancel";
    }
    void OpenUrl(std::string url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};
