/*
 * Delivers messages between parts of the game that don't know each other. A message goes either to
 * one channel's subscribers or to the public list, and in both cases to the global subscribers
 * afterwards. All lists sit in one process-wide state, which also records the receivers now alive.
 * Subscription changes made during a delivery wait until the outermost broadcast ends, while a
 * receiver's destruction takes effect at once.
 */
#include "core/Broadcaster.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace {

// A name's position is cast straight to the enum, so the order here must match the enum's: "Scene"
// at position 1 becomes the channel with value 1. Inserting a name in the middle shifts all those
// after it.
constexpr std::array<std::string_view, 10> ChanelNames = {"LanguageChange", "Scene",   "SceneTransition", "ModalUI",
                                                          "Piece",          "Stam",    "Resource",        "StoryScript",
                                                          "Voice",          "Freelook"};
// Bound to its enum by position in the same way. Callers must use these exact spellings, "Hided"
// included.
constexpr std::array<std::string_view, 12> MessageTypeNames = {"TextTranslate", "Loaded",  "Unloaded", "LoadFailed",
                                                               "Reloaded",      "Changed", "Ready",    "Shown",
                                                               "Hided",         "Staring", "Started",  "Ended"};

// Matches the whole name and its case: "Piece" is found at position 4 and gives the enum value 4,
// while "piece" gives nothing.
template <class Enum, std::size_t N>
std::optional<Enum> ParseName(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        return std::nullopt;
    return static_cast<Enum>(found - names.begin());
}

/// A receiver as a delivery saw it; the identity tells a destroyed receiver from a new one at the same address.
struct ReceiverRef {
    IBroadcastReceiver* receiver;
    std::uint64_t identity;
};

struct ChannelSubscription {
    ReceiverRef ref;
    EMessageChanel channel;
};

// The receiver is kept beside the change so that Forget can find and drop it; the stored function
// refers to the receiver and must not run after its destruction.
struct PendingOperation {
    IBroadcastReceiver* receiver;
    std::function<void()> run;
};

struct BroadcasterState {
    std::vector<ChannelSubscription> channelReceivers;
    std::vector<ReceiverRef> publicReceivers;
    std::vector<ReceiverRef> globalReceivers;
    std::vector<PendingOperation> pendingOperations;
    // True from the start of the outermost delivery to its end; ChangeOrDefer decides by it.
    bool isBroadcasting = false;
    /// Every receiver alive now, with its identity.
    std::unordered_map<const IBroadcastReceiver*, std::uint64_t> live;
    // Only ever counts up, and Reset leaves it alone, so an identity is not given out a second
    // time.
    std::uint64_t nextIdentity = 1;

    // The address alone is not enough. If receiver 5 is destroyed and receiver 8 is built at the
    // same address, a reference made for 5 finds 8 in the map and counts as dead.
    bool IsAlive(const ReceiverRef& ref) const {
        const auto found = live.find(ref.receiver);
        return found != live.end() && found->second == ref.identity;
    }
};

// Built on first use, so even a receiver with static lifetime can register in its constructor. The
// state is then complete before that receiver is and is destroyed after it.
BroadcasterState& State() {
    static BroadcasterState state;
    return state;
}

ReceiverRef RefOf(IBroadcastReceiver& receiver) {
    return {&receiver, receiver.BroadcastIdentity()};
}

bool Contains(const std::vector<ReceiverRef>& list, const IBroadcastReceiver& receiver) {
    return std::any_of(list.begin(), list.end(), [&](const ReceiverRef& ref) { return ref.receiver == &receiver; });
}

void Remove(std::vector<ReceiverRef>& list, const IBroadcastReceiver& receiver) {
    std::erase_if(list, [&](const ReceiverRef& ref) { return ref.receiver == &receiver; });
}

/// Runs `change` now, or after the outermost broadcast when one is being delivered.
void ChangeOrDefer(IBroadcastReceiver& receiver, std::function<void()> change) {
    // Because of the delay, a receiver that subscribes while handling a message does not get that
    // message through the new subscription, and one that unsubscribes may still get it if its turn
    // is yet to come.
    auto& state = State();
    if (state.isBroadcasting)
        state.pendingOperations.push_back({&receiver, std::move(change)});
    else
        change();
}

void RunPendingOperations() {
    auto& state = State();
    if (state.pendingOperations.empty())
        return;
    // The list is moved out first, so a change queued while these run lands in a fresh list and
    // does not disturb the loop. Changes run in the order they were asked for: subscribing and
    // then unsubscribing leaves the receiver unsubscribed.
    const auto operations = std::exchange(state.pendingOperations, {});
    for (const auto& operation : operations)
        operation.run();
}

/// Delivers to a snapshot of the receivers, skipping any destroyed meanwhile, and leaves the pending changes to the
/// outermost broadcast, which runs them also when a receiver throws.
void Deliver(const std::vector<ReceiverRef>& first, const std::vector<ReceiverRef>& second,
             const std::function<void(IBroadcastReceiver&)>& call) {
    auto& state = State();
    // A receiver may broadcast from inside its callback. That inner delivery sees the flag already
    // set, so its finish step does nothing and the waiting changes stay queued for the outer one.
    const bool outermost = !state.isBroadcasting;
    state.isBroadcasting = true;
    const auto finish = [&] {
        if (!outermost)
            return;
        state.isBroadcasting = false;
        RunPendingOperations();
    };
    try {
        for (const auto* list : {&first, &second})
            for (const ReceiverRef& ref : *list)
                if (state.IsAlive(ref))
                    call(*ref.receiver);
    } catch (...) {
        // The first exception ends the delivery, and the receivers after it are not called.
        // Without this step the flag would stay set and later subscriptions would queue up with
        // nothing to run them.
        finish();
        throw;
    }
    finish();
}

} // namespace

std::optional<EMessageChanel> ParseMessageChanel(std::string_view name) {
    return ParseName<EMessageChanel>(ChanelNames, name);
}

std::optional<EMessageType> ParseMessageType(std::string_view name) {
    return ParseName<EMessageType>(MessageTypeNames, name);
}

// Registers the receiver as alive but subscribes it to nothing.
IBroadcastReceiver::IBroadcastReceiver() : identity(State().nextIdentity++) {
    State().live[this] = identity;
}

// A copy is a receiver of its own: it gets a new identity and none of the source's subscriptions.
IBroadcastReceiver::IBroadcastReceiver(const IBroadcastReceiver&) : IBroadcastReceiver() {}

IBroadcastReceiver::~IBroadcastReceiver() {
    Broadcaster::Forget(*this);
}

void Broadcaster::Broadcast(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                            const BroadcastArgs& args) {
    auto& state = State();
    // Collected into a separate list, so a receiver destroyed during delivery can be erased from
    // the subscriptions without disturbing this walk. A receiver subscribed both here and globally
    // is called twice, first for the channel.
    std::vector<ReceiverRef> onChannel;
    for (const auto& subscription : state.channelReceivers)
        if (subscription.channel == channel)
            onChannel.push_back(subscription.ref);
    Deliver(onChannel, state.globalReceivers,
            [&](IBroadcastReceiver& receiver) { receiver.BroadcastReceived(sender, channel, messageType, args); });
}

// The form for callers that have only text. Both names are checked before anything is sent, so an
// unknown one throws and no receiver is called. The sender is empty, and a missing argument list
// stays distinct from an empty one.
void Broadcaster::Broadcast(std::string_view channel, std::string_view messageType,
                            const std::optional<std::vector<std::string>>& args) {
    const auto parsedChannel = ParseMessageChanel(channel);
    if (!parsedChannel)
        throw std::invalid_argument("Invalid channel: " + std::string(channel));
    const auto parsedType = ParseMessageType(messageType);
    if (!parsedType)
        throw std::invalid_argument("Invalid messageType: " + std::string(messageType));
    BroadcastArgs values;
    if (args)
        values.emplace(args->begin(), args->end());
    Broadcast({}, *parsedChannel, *parsedType, values);
}

void Broadcaster::PublicBroadcast(const std::any& sender, EMessageType messageType) {
    auto& state = State();
    Deliver(state.publicReceivers, state.globalReceivers,
            [&](IBroadcastReceiver& receiver) { receiver.PublicBroadcastReceived(sender, messageType); });
}

// The duplicate check is part of the change, so it sees the list as it is when the change runs.
// Two requests for the same channel during one broadcast therefore still leave one entry.
void Broadcaster::SubscribeToChannel(IBroadcastReceiver& receiver, EMessageChanel channel) {
    ChangeOrDefer(receiver, [&receiver, channel] {
        auto& list = State().channelReceivers;
        const bool present = std::any_of(list.begin(), list.end(), [&](const ChannelSubscription& subscription) {
            return subscription.ref.receiver == &receiver && subscription.channel == channel;
        });
        if (!present)
            list.push_back({RefOf(receiver), channel});
    });
}

void Broadcaster::UnsubscribeFromChannel(IBroadcastReceiver& receiver, EMessageChanel channel) {
    ChangeOrDefer(receiver, [&receiver, channel] {
        std::erase_if(State().channelReceivers, [&](const ChannelSubscription& subscription) {
            return subscription.ref.receiver == &receiver && subscription.channel == channel;
        });
    });
}

void Broadcaster::SubscribeToAll(IBroadcastReceiver& receiver) {
    ChangeOrDefer(receiver, [&receiver] {
        if (!Contains(State().globalReceivers, receiver))
            State().globalReceivers.push_back(RefOf(receiver));
    });
}

// Reaches further than the counterpart of SubscribeToAll: it ends the public and channel
// subscriptions along with the global one.
void Broadcaster::UnsubscribeFromAll(IBroadcastReceiver& receiver) {
    ChangeOrDefer(receiver, [&receiver] {
        auto& state = State();
        Remove(state.publicReceivers, receiver);
        Remove(state.globalReceivers, receiver);
        std::erase_if(state.channelReceivers,
                      [&](const ChannelSubscription& subscription) { return subscription.ref.receiver == &receiver; });
    });
}

void Broadcaster::SubscribeToPublic(IBroadcastReceiver& receiver) {
    ChangeOrDefer(receiver, [&receiver] {
        if (!Contains(State().publicReceivers, receiver))
            State().publicReceivers.push_back(RefOf(receiver));
    });
}

void Broadcaster::UnsubscribeFromPublic(IBroadcastReceiver& receiver) {
    ChangeOrDefer(receiver, [&receiver] { Remove(State().publicReceivers, receiver); });
}

// Living receivers stay registered with their identities, so they can subscribe again afterwards;
// only the subscriptions and the waiting changes go.
void Broadcaster::Reset() {
    auto& state = State();
    state.channelReceivers.clear();
    state.publicReceivers.clear();
    state.globalReceivers.clear();
    state.pendingOperations.clear();
    state.isBroadcasting = false;
}

// Runs at once even during a broadcast, since the object is about to vanish. Removing it from the
// live map makes a delivery in progress skip references it still holds, and dropping its waiting
// changes keeps them from touching a destroyed receiver.
void Broadcaster::Forget(IBroadcastReceiver& receiver) {
    auto& state = State();
    state.live.erase(&receiver);
    Remove(state.publicReceivers, receiver);
    Remove(state.globalReceivers, receiver);
    std::erase_if(state.channelReceivers,
                  [&](const ChannelSubscription& subscription) { return subscription.ref.receiver == &receiver; });
    std::erase_if(state.pendingOperations,
                  [&](const PendingOperation& operation) { return operation.receiver == &receiver; });
}
