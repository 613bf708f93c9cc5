/*
 * Tests an observable integer that is stored masked and tells its listeners about changes. Setting
 * a value stores it first and then calls the listeners in turn; loading and silent sets skip the
 * calls. Listeners are identified by object and method, which lets a second, equal one remove the
 * first.
 */
#include "core/PropValue.h"
#include "core/Utils/Storage/Json.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
    std::vector<int> heard;
    void OnChanged(int value) { heard.push_back(value); }
};

TEST(IntPropValue, KeepsItsValueMaskedInTheSave) {
    IntPropValue stam(1000, 7);
    EXPECT_EQ(stam.Value(), 7);
    // The save holds the value less the first constructor argument: 7 - 1000 = -993. Loading needs
    // the same mask to get 7 back.
    EXPECT_EQ(Utils::ToJson(stam, Utils::JsonStyle::Compact), R"({"myValue":-993})");
    IntPropValue loaded(1000);
    Counter counter;
    loaded.AddListener({counter, &Counter::OnChanged});
    Utils::ReadJsonText(R"({"myValue":-993})", [&](const Utils::ValueReader& in) { Utils::ReadValue(in, loaded); });
    EXPECT_EQ(loaded.Value(), 7);
    EXPECT_TRUE(counter.heard.empty()) << "reading a save announces nothing";
    // The difference does not fit an int and has to wrap: 2147483647 + 2147483648 becomes -1, and
    // undoing the mask wraps back.
    IntPropValue wraps(-2147483647 - 1, 2147483647);
    EXPECT_EQ(wraps.Value(), 2147483647);
}

TEST(IntPropValue, NotifiesChangesButNotRepeatsOrChangesFromListeners) {
    IntPropValue value(5);
    Counter counter;
    value.AddListener({counter, &Counter::OnChanged});
    value.AddListener([&](int v) {
        if (v == 1)
            value.SetValue(2);
    });
    // The 5 is the mask and the value starts at 0, so this is a repeat and stays silent.
    value.SetValue(0);
    value.SetValue(1);
    EXPECT_EQ(counter.heard, (std::vector<int>{1}));
    EXPECT_EQ(value.Value(), 2) << "the inner change is kept, not announced";
    value.SilentSet(5);
    value.ForceNotify();
    EXPECT_EQ(counter.heard, (std::vector<int>{1, 5}));
}

TEST(IntPropValue, RemovesAListenerBuiltAgainAndCallsForcedListenersAtOnce) {
    IntPropValue value;
    Counter counter, other;
    value.AddListener({counter, &Counter::OnChanged}, true);
    value.AddListener({counter, &Counter::OnChanged});
    value.AddListener({other, &Counter::OnChanged});
    // Adding twice registers twice and removing takes off one, so 3 is heard once. The leading 0
    // came from the forced call on adding.
    value.RemoveListener({counter, &Counter::OnChanged});
    value.SetValue(3);
    EXPECT_EQ(counter.heard, (std::vector<int>{0, 3}));
    EXPECT_EQ(other.heard, (std::vector<int>{3}));
}

TEST(IntPropValue, AFailingListenerStopsOnlyThatNotification) {
    IntPropValue value;
    Counter counter;
    bool fail = true;
    value.AddListener([&](int) {
        if (std::exchange(fail, false))
            throw std::runtime_error("listener");
    });
    value.AddListener({counter, &Counter::OnChanged});
    EXPECT_THROW(value.SetValue(1), std::runtime_error);
    EXPECT_EQ(value.Value(), 1);
    // The throw must not leave the property stuck in its notifying state, or this change would be
    // kept without being announced.
    value.SetValue(2);
    EXPECT_EQ(counter.heard, (std::vector<int>{2}));
}

} // namespace
