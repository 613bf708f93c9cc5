/*
 * Starts the game box's SDK and turns the codes it reports into a stored user, a toast or the end
 * of the game. InitSDK hands the SDK a callback that leads into OnFcm, where unlisted codes are
 * only logged.
 */
#include "platform/HYKBAAManager.h"

#include "engine/Log.h"
#include "engine/io/Settings.h"

GameBoxParameters GameBoxParameters::FromSettings() {
    const auto& settings = engine::Settings::Instance();
    return {settings.GetString("gameBox.gameId", ""), settings.GetString("gameBox.defaultPassword", ""),
            settings.GetString("gameBox.contact", ""), 0};
}

HYKBAAManager::HYKBAAManager(std::shared_ptr<IGameBoxSdk> sdk, Toast toast, Quit quit)
    : sdk(std::move(sdk)), toast(std::move(toast)), quit(std::move(quit)) {}

void HYKBAAManager::InitSDK() {
    // The callback holds a bare pointer to this manager, which must therefore outlive the SDK's
    // use of it.
    sdk->Init(GameBoxParameters::FromSettings(), [this](int code, std::string message) { OnFcm(code, message); });
    sdk->SetDebug(true);
}

void HYKBAAManager::Release() {
    sdk->Release();
    engine::Log::Info("fcmSDKClass : releaseSDK");
}

void HYKBAAManager::OnFcm(int code, const std::string& message) {
    engine::Log::Info("code = {},msg = {}", code, message);
    switch (code) {
    case 100: user = sdk->GetUser(); break;
    case 1001: toast("青少年模式已关闭"); break;
    case 1002: toast("青少年模式已开启"); break;
    case 1003: toast("游戏未设置找回密码联系方式"); break;
    case 2005:
        sdk->ExitToLaunchActivity();
        quit();
        break;
    default: break;
    }
}
