/*
 * Plays the game box towards its manager. The fake SDK keeps the parameters and the callback it
 * was given, and the test calls that callback with result codes to see which toasts, log lines and
 * exits follow.
 */
#include "engine/Log.h"
#include "engine/io/Settings.h"
#include "platform/HYKBAAManager.h"

#include <gtest/gtest.h>

namespace {

class RecordingBox : public IGameBoxSdk {
public:
    void Init(const GameBoxParameters& given, std::function<void(int, std::string)> callback) override {
        parameters = given;
        // Kept so that the test can report codes as the box would, at a moment it chooses.
        onFcm = std::move(callback);
    }
    void SetDebug(bool enabled) override { debug = enabled; }
    std::optional<std::string> GetUser() override { return "box-user-7"; }
    void Release() override { released = true; }
    void ExitToLaunchActivity() override { exited = true; }

    GameBoxParameters parameters;
    std::function<void(int, std::string)> onFcm;
    bool debug = false, released = false, exited = false;
};

} // namespace

TEST(GameBox, StartsWithTheSettingsAndTellsThePlayerWhatTheBoxDecided) {
    auto& settings = engine::Settings::Instance();
    settings.Set("gameBox.gameId", "\"30211\"");
    settings.Set("gameBox.defaultPassword", "\"2468\"");
    // Shared with the manager, so the test can still read the flags the manager's calls set.
    auto box = std::make_shared<RecordingBox>();
    std::vector<std::string> toasts;
    int quits = 0;
    HYKBAAManager manager(box, [&](const std::string& text) { toasts.push_back(text); }, [&] { ++quits; });
    manager.InitSDK();
    EXPECT_EQ(box->parameters.gameId, "30211");
    EXPECT_EQ(box->parameters.defaultPassword, "2468");
    EXPECT_EQ(box->parameters.contact, "") << "unset settings stay empty";
    EXPECT_TRUE(box->debug);
    EXPECT_TRUE(manager.StartAA().IsDone()) << "the box checks in its own windows";
    EXPECT_EQ(manager.CheckAAState(), 0);

    engine::LogCapture log;
    // Three of the four codes lead to a toast; 7 is unknown and must end up in the log alone.
    for (int code : {1001, 1002, 1003, 7})
        box->onFcm(code, "m");
    EXPECT_EQ(toasts, (std::vector<std::string>{"青少年模式已关闭", "青少年模式已开启", "游戏未设置找回密码联系方式"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "code = 7,msg = m"));
    box->onFcm(100, "");
    EXPECT_EQ(manager.User(), "box-user-7");
    // Checked before the next code, so the quit counted afterwards can come only from 2005.
    EXPECT_EQ(quits, 0);
    box->onFcm(2005, "");
    EXPECT_TRUE(box->exited);
    EXPECT_EQ(quits, 1);
    manager.Release();
    EXPECT_TRUE(box->released);
    // The settings outlive the test, so both values are removed again.
    for (const char* key : {"gameBox.gameId", "gameBox.defaultPassword"})
        settings.Set(key, "null");
}
