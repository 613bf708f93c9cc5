#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The channel of a broadcast. Scripts name members exactly as written here.
enum class EMessageChanel : std::int32_t {
    LanguageChange = 0,
    Scene = 1,
    SceneTransition = 2,
    ModalUI = 3,
    Piece = 4,
    Stam = 5,
    Resource = 6,
    StoryScript = 7,
    Voice = 8,
    Freelook = 9,
};

/// What happened on a channel. `Staring` and `Hided` are the names scripts use.
enum class EMessageType : std::int32_t {
    TextTranslate = 0,
    Loaded = 1,
    Unloaded = 2,
    LoadFailed = 3,
    Reloaded = 4,
    Changed = 5,
    Ready = 6,
    Shown = 7,
    Hided = 8,
    Staring = 9,
    Started = 10,
    Ended = 11,
};

std::optional<EMessageChanel> ParseMessageChanel(std::string_view name);
std::optional<EMessageType> ParseMessageType(std::string_view name);

/// Arguments of a broadcast; absent when the sender gave none.
using BroadcastArgs = std::optional<std::vector<std::any>>;

/// Something that hears broadcasts. It leaves every subscription when it is destroyed, also in the middle of a
/// broadcast, and is not called after that.
class IBroadcastReceiver {
public:
    IBroadcastReceiver();
    IBroadcastReceiver(const IBroadcastReceiver&);
    IBroadcastReceiver& operator=(const IBroadcastReceiver&) { return *this; }
    virtual ~IBroadcastReceiver();

    virtual void BroadcastReceived(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                                   const BroadcastArgs& args) = 0;
    virtual void PublicBroadcastReceived(const std::any& sender, EMessageType messageType) {}

    std::uint64_t BroadcastIdentity() const { return identity; }

private:
    std::uint64_t identity;
};

/// Untyped signals by channel and message type, for couplings with no payload worth a typed event. Subscription
/// changes made while a broadcast is delivered take effect when the outermost broadcast ends.
class Broadcaster {
public:
    static void Broadcast(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                          const BroadcastArgs& args);
    static void Broadcast(EMessageChanel channel, EMessageType messageType) { Broadcast({}, channel, messageType, {}); }
    static void Broadcast(const std::any& sender, EMessageChanel channel, EMessageType messageType) {
        Broadcast(sender, channel, messageType, {});
    }
    static void Broadcast(EMessageChanel channel, EMessageType messageType, const BroadcastArgs& args) {
        Broadcast({}, channel, messageType, args);
    }
    /// The form of the script command "msg": member names, case-sensitive. A name that is no member throws
    /// std::invalid_argument and nothing is broadcast.
    static void Broadcast(std::string_view channel, std::string_view messageType,
                          const std::optional<std::vector<std::string>>& args);
    static void PublicBroadcast(const std::any& sender, EMessageType messageType);

    static void SubscribeToChannel(IBroadcastReceiver& receiver, EMessageChanel channel);
    static void UnsubscribeFromChannel(IBroadcastReceiver& receiver, EMessageChanel channel);
    static void SubscribeToAll(IBroadcastReceiver& receiver);
    /// Leaves every broadcast: all channels, public and global.
    static void UnsubscribeFromAll(IBroadcastReceiver& receiver);
    static void SubscribeToPublic(IBroadcastReceiver& receiver);
    static void UnsubscribeFromPublic(IBroadcastReceiver& receiver);
    /// Drops every receiver; run once at process start.
    static void Reset();

private:
    friend class IBroadcastReceiver;
    static void Forget(IBroadcastReceiver& receiver);
};
