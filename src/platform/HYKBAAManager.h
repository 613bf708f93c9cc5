#pragma once

#include "platform/Providers.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

/// What the game box's compliance SDK is started with. The id, password and contact are settings
/// ("gameBox.gameId", "gameBox.defaultPassword", "gameBox.contact").
struct GameBoxParameters {
    std::string gameId;
    /// The four digits the box asks for before it lets a minor's restrictions be lifted.
    std::string defaultPassword;
    /// Where a player who forgot that password turns to.
    std::string contact;
    int orientation = 0;

    static GameBoxParameters FromSettings();
};

/// The game box's compliance SDK as the manager uses it. Its callback reports a code and a message.
class IGameBoxSdk {
public:
    virtual ~IGameBoxSdk() = default;
    virtual void Init(const GameBoxParameters& parameters, std::function<void(int, std::string)> onFcm) = 0;
    virtual void SetDebug(bool enabled) = 0;
    /// The box's signed-in user, as the SDK describes it.
    virtual std::optional<std::string> GetUser() = 0;
    virtual void Release() = 0;
    /// Closes the game's window in favour of the box's own start page.
    virtual void ExitToLaunchActivity() = 0;
};

/// The compliance check of the game box: the box runs it in its own windows, so the game never waits for it and
/// only tells the player what the box decided. No back end builds it yet.
class HYKBAAManager : public IAntiAddiction {
public:
    using Toast = std::function<void(const std::string&)>;
    using Quit = std::function<void()>;

    HYKBAAManager(std::shared_ptr<IGameBoxSdk> sdk, Toast toast, Quit quit);

    void InitSDK() override;
    engine::Task<> StartAA() override { return engine::CompletedTask(); }
    int CheckAAState() const override { return 0; }
    void Release() override;

    /// The box's verdicts: 100 a user signed in, 1001 and 1002 youth mode off and on, 1003 no recovery contact
    /// set, 2005 the game must close.
    void OnFcm(int code, const std::string& message);
    const std::optional<std::string>& User() const { return user; }

private:
    std::shared_ptr<IGameBoxSdk> sdk;
    Toast toast;
    Quit quit;
    std::optional<std::string> user;
};
