/*
 * Runs a number label through its count frame by frame and checks how long it takes, what it shows
 * and which sounds it plays. Count starts UpdateValue as a coroutine and steps frames until it has
 * finished, turning their number into seconds.
 */
#include "UITest.h"

#include "ui/DynamicTextNumber.h"

namespace {

/// A heads-up counter: a number on a label.
class DynamicTextNumberTest : public UITest {
protected:
    engine::GameObject& counter = Build(R"(<Node name="Stamina" transform="RectTransform">
  <Label text="12"/><DynamicTextNumber/>
</Node>)");
    DynamicTextNumber& number = *counter.GetComponent<DynamicTextNumber>();
    engine::Label& label = *counter.GetComponent<engine::Label>();

    /// Counts and answers how long the count took, in seconds.
    double Count(int to, float min, float max, std::string sfx = {}) {
        bool done = false;
        // The lambda captures nothing and takes all it needs as parameters, because the closure is
        // gone once this statement ends while the coroutine is still suspended.
        [](DynamicTextNumber& number, int to, float min, float max, std::string sfx, bool& done) -> engine::Task<> {
            co_await number.UpdateValue(to, min, max, sfx);
            done = true;
        }(number, to, min, max, sfx, done)
                                                                                                        .Forget();
        int frames = 0;
        // The limit of 600 frames is ten seconds, so a count that does not end fails its time
        // check instead of hanging the test.
        while (!done && frames < 600) {
            RunFrames(1);
            ++frames;
        }
        return frames / 60.0;
    }
};

TEST_F(DynamicTextNumberTest, ALargerValueCountsLongerWithinItsBounds) {
    struct Case {
        const char* shown;
        int to;
        float min, max;
        double seconds;
    };
    // The expected times fit min + (max - min) * to / 100, with the fraction held between 0 and 1:
    // 30 gives 0.3 + 0.7 * 0.3 = 0.51, 250 gives the full 1 and -5 the bare 0.5.
    for (auto [shown, to, min, max, seconds] : {Case{"12", 30, 0.3f, 1, 0.51}, Case{"--", 250, 0.5f, 1, 1},
                                                Case{"", -5, 0.5f, 1, 0.5}, Case{"7", 50, 0.5f, 1, 0.75}}) {
        label.SetText(shown);
        EXPECT_NEAR(Count(to, min, max), seconds, 0.05) << shown << " to " << to;
        EXPECT_EQ(label.text, std::to_string(to));
        EXPECT_EQ(label.GetTransform().localScale, glm::vec2(1, 1)) << "the punch returns to its size";
    }
}

TEST_F(DynamicTextNumberTest, EachShownNumberTicksOnceButNotTheStart) {
    label.SetText("3");
    Count(7, 1, 1, "di3");
    // From 3 to 7 the label shows 4, 5, 6 and 7, hence four sounds.
    EXPECT_EQ(sounds, (std::vector<std::string>(4, "di3")));
}

TEST_F(DynamicTextNumberTest, AnInterruptedCountEndsAtOnceAndTheNextStartsFromWhatIsShown) {
    bool firstDone = false;
    [](DynamicTextNumber& number, bool& done) -> engine::Task<> {
        co_await number.UpdateValue(100, 1, 1);
        done = true;
    }(number, firstDone)
                                                     .Forget();
    RunSeconds(0.5);
    const int shown = std::stoi(label.text);
    EXPECT_GT(shown, 12);
    EXPECT_LT(shown, 100);
    number.StopTweens();
    RunFrames(1);
    EXPECT_TRUE(firstDone) << "a stopped count must not leave its waiter hanging";
    EXPECT_EQ(label.text, std::to_string(shown));
    EXPECT_NEAR(Count(0, 0.5f, 1), 0.5, 0.05);
    EXPECT_EQ(label.text, "0");
}

TEST_F(DynamicTextNumberTest, WithoutTheCountTheNewValueShowsAtOnce) {
    number.enableValueTween = false;
    number.UpdateValue(40, 0.5f, 1).Forget();
    EXPECT_EQ(label.text, "40");
}

} // namespace
