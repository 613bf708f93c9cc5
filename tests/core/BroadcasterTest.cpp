/*
 * Checks how broadcasts reach receivers of one channel and receivers of all channels, and what
 * happens when subscriptions change during a delivery. Receivers append to one shared list, so the
 * expected strings show the order across receivers. A reaction lets a test subscribe, unsubscribe,
 * broadcast, destroy or throw from inside a delivery. Subscriptions are reached through static
 * calls and can outlast a test, so the fixture resets them and the list first.
 */
#include "core/Broadcaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::vector<std::string> heard;

/// Writes "name:channel/type" for every broadcast it hears, then runs its reaction once.
struct Receiver : IBroadcastReceiver {
    std::string name;
    std::function<void()> reaction;

    explicit Receiver(std::string name) : name(std::move(name)) {}
    // The enums are written as numbers, so the expected strings also pin their values: Scene with
    // Ready gives "1/6".
    void BroadcastReceived(const std::any& sender, EMessageChanel channel, EMessageType type,
                           const BroadcastArgs& args) override {
        heard.push_back(name + ":" + std::to_string(int(channel)) + "/" + std::to_string(int(type)));
        // The reaction leaves the member before it runs, so a broadcast it makes can reach this
        // receiver without starting it again, and one that throws is already gone.
        if (auto react = std::exchange(reaction, nullptr))
            react();
    }
};

class BroadcasterTest : public testing::Test {
protected:
    void SetUp() override {
        Broadcaster::Reset();
        heard.clear();
    }
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }
};

using Strings = std::vector<std::string>;

TEST_F(BroadcasterTest, DeliversToChannelReceiversThenToGlobalOnes) {
    Receiver a("a"), b("b");
    Broadcaster::SubscribeToChannel(a, EMessageChanel::Scene);
    // Subscribing twice to a channel counts once. The second "a:1/6" comes from the separate
    // global subscription, and follows b because b subscribed to all first.
    Broadcaster::SubscribeToChannel(a, EMessageChanel::Scene);
    Broadcaster::SubscribeToAll(b);
    Broadcaster::SubscribeToAll(a);
    Broadcaster::Broadcast(EMessageChanel::Scene, EMessageType::Ready);
    EXPECT_EQ(Heard(), (Strings{"a:1/6", "b:1/6", "a:1/6"}));
    Broadcaster::UnsubscribeFromAll(a);
    Broadcaster::Broadcast(EMessageChanel::Voice, EMessageType::Shown);
    EXPECT_EQ(Heard(), (Strings{"b:8/7"}));
}

TEST_F(BroadcasterTest, ChangesDuringABroadcastCountFromTheNextOne) {
    Receiver first("first"), late("late"), dropped("dropped");
    Broadcaster::SubscribeToChannel(first, EMessageChanel::Scene);
    Broadcaster::SubscribeToChannel(dropped, EMessageChanel::Scene);
    first.reaction = [&] {
        // Both changes wait for the delivery to end: dropped still hears the running broadcast,
        // and late hears its first one in the next.
        Broadcaster::SubscribeToChannel(late, EMessageChanel::Scene);
        Broadcaster::UnsubscribeFromChannel(dropped, EMessageChanel::Scene);
    };
    Broadcaster::Broadcast(EMessageChanel::Scene, EMessageType::Ready);
    EXPECT_EQ(Heard(), (Strings{"first:1/6", "dropped:1/6"}));
    Broadcaster::Broadcast(EMessageChanel::Scene, EMessageType::Ready);
    EXPECT_EQ(Heard(), (Strings{"first:1/6", "late:1/6"}));
}

TEST_F(BroadcasterTest, DeferredChangesRunInTheOrderAsked) {
    Receiver trigger("t"), x("x"), y("y");
    Broadcaster::SubscribeToChannel(trigger, EMessageChanel::Scene);
    Broadcaster::SubscribeToChannel(y, EMessageChanel::Scene);
    trigger.reaction = [&] {
        Broadcaster::SubscribeToChannel(x, EMessageChanel::Scene);
        Broadcaster::UnsubscribeFromChannel(x, EMessageChanel::Scene);
        Broadcaster::UnsubscribeFromChannel(y, EMessageChanel::Scene);
        Broadcaster::SubscribeToChannel(y, EMessageChanel::Scene);
    };
    Broadcaster::Broadcast(EMessageChanel::Scene, EMessageType::Ready);
    Heard();
    Broadcaster::Broadcast(EMessageChanel::Scene, EMessageType::Ready);
    EXPECT_EQ(Heard(), (Strings{"t:1/6", "y:1/6"})) << "x ends unsubscribed, y subscribed again as the last one";
}

TEST_F(BroadcasterTest, NestedBroadcastIsDeliveredAtOnceAndChangesWaitForTheOuterOne) {
    Receiver title("title"), dot("dot"), late("late");
    Broadcaster::SubscribeToChannel(title, EMessageChanel::StoryScript);
    Broadcaster::SubscribeToChannel(dot, EMessageChanel::Freelook);
    Broadcaster::SubscribeToChannel(dot, EMessageChanel::StoryScript);
    title.reaction = [&] {
        // late asks for Freelook before the nested broadcast on it, yet only dot hears "9/11": the
        // outer StoryScript delivery is still running, so the change is held back.
        Broadcaster::SubscribeToChannel(late, EMessageChanel::Freelook);
        Broadcaster::Broadcast(EMessageChanel::Freelook, EMessageType::Ended);
    };
    Broadcaster::Broadcast(EMessageChanel::StoryScript, EMessageType::Staring);
    EXPECT_EQ(Heard(), (Strings{"title:7/9", "dot:9/11", "dot:7/9"}));
    Broadcaster::Broadcast(EMessageChanel::Freelook, EMessageType::Started);
    EXPECT_EQ(Heard(), (Strings{"dot:9/10", "late:9/10"}));
}

TEST_F(BroadcasterTest, ADestroyedReceiverIsNeverCalledAgain) {
    Receiver killer("killer");
    auto victim = std::make_unique<Receiver>("victim");
    Broadcaster::SubscribeToChannel(killer, EMessageChanel::Scene);
    Broadcaster::SubscribeToChannel(*victim, EMessageChanel::Scene);
    Broadcaster::SubscribeToAll(*victim);
    killer.reaction = [&] {
        // The victim still holds its global subscription when it is destroyed. Neither list may
        // lead to it afterwards, not even in the running broadcast, which a receiver that merely
        // unsubscribed would still hear.
        Broadcaster::UnsubscribeFromChannel(*victim, EMessageChanel::Scene);
        victim.reset();
    };
    Broadcaster::Broadcast(EMessageChanel::Scene, EMessageType::Ready);
    EXPECT_EQ(Heard(), (Strings{"killer:1/6"}));
    Receiver fresh("fresh");
    Broadcaster::Broadcast(EMessageChanel::Scene, EMessageType::Ready);
    EXPECT_EQ(Heard(), (Strings{"killer:1/6"}));
}

TEST_F(BroadcasterTest, AFailingReceiverStillEndsTheBroadcast) {
    Receiver bad("bad"), late("late");
    Broadcaster::SubscribeToChannel(bad, EMessageChanel::Scene);
    bad.reaction = [&] {
        // This change must be applied although the delivery ends by an exception. If the broadcast
        // still counted as running, late would be missing from the second result.
        Broadcaster::SubscribeToChannel(late, EMessageChanel::Scene);
        throw std::runtime_error("boom");
    };
    EXPECT_THROW(Broadcaster::Broadcast(EMessageChanel::Scene, EMessageType::Ready), std::runtime_error);
    Heard();
    Broadcaster::Broadcast(EMessageChanel::Scene, EMessageType::Ready);
    EXPECT_EQ(Heard(), (Strings{"bad:1/6", "late:1/6"}));
}

TEST_F(BroadcasterTest, ScriptsBroadcastByMemberName) {
    Receiver r("r");
    Broadcaster::SubscribeToChannel(r, EMessageChanel::Scene);
    Broadcaster::Broadcast("Scene", "Ready", std::vector<std::string>{"x"});
    EXPECT_EQ(Heard(), (Strings{"r:1/6"}));
    for (auto [channel, type, message] :
         {std::tuple{"scene", "Ready", "Invalid channel: scene"}, {"Scene", "Hidden", "Invalid messageType: Hidden"}}) {
        // Names are matched with their case, one wrong name refuses the whole call, and the last
        // check shows that nothing was delivered.
        try {
            Broadcaster::Broadcast(channel, type, std::nullopt);
            ADD_FAILURE() << channel << " " << type;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    EXPECT_TRUE(Heard().empty());
}

} // namespace
