/*
 * Plays short text timelines against a small scene and checks what the director leaves behind: a
 * curtain switched on and off, a number moved between keys, and the signals heard. The fixture
 * writes both files into a scratch catalogue, instantiates the scene and keeps pointers into it.
 * Tests then move the director with Play and Step, some after swapping in a timeline of their own,
 * while others call ParseTimeline directly.
 */
#include "EngineTest.h"
#include "ScratchCatalogue.h"

#include "engine/Errors.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/timeline/PlayableDirector.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A name of its own, so that it meets no component of the engine's in the registry.
class Stagehand : public Component {
public:
    float level = 0;
    std::vector<std::string> heard;

    void OnCue(std::string name) { heard.push_back(name); }
    void OnEnd() { heard.push_back("end"); }
};

// Registers the class by name, which lets the scene file create one and the timelines reach
// Stagehand.level and Stagehand.OnEnd.
VRELLIN_COMPONENT(Stagehand) {
    VRELLIN_FIELD(level);
    VRELLIN_METHOD(OnCue);
    VRELLIN_METHOD(OnEnd);
}

class TimelineTest : public EngineTest {
protected:
    TimelineTest() {
        // The clips leave a gap from 3 to 3.5, the level's last key is at 2 and the last signal
        // falls on 4, the very end.
        data.Write("Timelines/Show", "Timelines/Show.timeline", R"(# curtain up, a cue, and the end
activate Curtain 1 3
activate Curtain 3.5 4
animate Hand Stagehand.level 0:0 2:10
signal 1 cue
signal 4 Hand:Stagehand.OnEnd
)");
        data.Write("Scenes/Stage", "Scenes/Stage.xml", R"(<Node name="Stage">
  <PlayableDirector timeline="Timelines/Show" onSignal="Hand:Stagehand.OnCue"/>
  <Node name="Curtain"/>
  <Node name="Hand"><Stagehand/></Node>
</Node>)");
        root = &Loader::Instantiate("Scenes/Stage");
        director = root->GetComponent<PlayableDirector>();
        hand = root->Find("Hand")->GetComponent<Stagehand>();
        director->onStopped.Listen([this] { ++stopped; }).Keep();
    }

    bool CurtainUp() const { return root->Find("Curtain")->ActiveSelf(); }

    ScratchCatalogue data{"timeline"};
    GameObject* root = nullptr;
    PlayableDirector* director = nullptr;
    Stagehand* hand = nullptr;
    int stopped = 0;
};

TEST_F(TimelineTest, PlayShowsEachFrameAndFiresSignalsOnceThenHoldsTheEnd) {
    director->Play();
    EXPECT_FALSE(CurtainUp());
    struct Frame {
        float time;
        bool curtain;
        float level;
        std::vector<std::string> heard;
    };
    // At 0.5 the level is a quarter of the way to its key at 2, so 10 × 0.25 = 2.5. A clip
    // includes its first instant, as 1.0 and 3.5 show. The last row runs 5 past the end, yet the
    // curtain is up: the director halts on 4 and keeps that frame.
    for (auto [time, curtain, level, heard] : {
             Frame{0.5f, false, 2.5f, {}},
             Frame{1.0f, true, 5, {"cue"}},
             Frame{3.25f, false, 10, {"cue"}},
             Frame{3.5f, true, 10, {"cue"}},
             Frame{9.0f, true, 10, {"cue", "end"}},
         }) {
        // Step takes a length, so the row's time becomes the distance from where the director
        // stands: 0.5, 0.5, 2.25, 0.25 and 5.5.
        director->Step(time - director->Time());
        EXPECT_EQ(CurtainUp(), curtain) << time;
        EXPECT_FLOAT_EQ(hand->level, level) << time;
        EXPECT_EQ(hand->heard, heard) << time;
    }
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_FLOAT_EQ(director->Time(), 4);
    EXPECT_EQ(stopped, 1);
}

TEST_F(TimelineTest, APausedDirectorHoldsItsFrameUntilResumed) {
    director->Play();
    director->Step(0.5f);
    director->Pause();
    // This step is dropped, not saved up: the 0.5 after Resume leads to 1.0, where the level is 5.
    director->Step(2.0f);
    EXPECT_FLOAT_EQ(hand->level, 2.5f);
    EXPECT_EQ(director->State(), PlayState::Paused);
    director->Resume();
    director->Step(0.5f);
    EXPECT_FLOAT_EQ(hand->level, 5);
    EXPECT_EQ(hand->heard, std::vector<std::string>{"cue"});

    director->Stop();
    EXPECT_EQ(stopped, 1);
    // Play after Stop starts over and shows time 0 at once, without a step.
    director->Play();
    EXPECT_FLOAT_EQ(hand->level, 0);
}

TEST_F(TimelineTest, ALoopFiresEachSignalOncePerPassWhateverTheFrameLength) {
    director->wrapMode = DirectorWrap::Loop;
    // 8 seconds are two passes of 4. One step of 8 has to fire both passes' signals in order,
    // while 22 steps of 0.375 reach 8.25, a third pass that is still short of its cue at 1.
    for (float step : {0.5f, 0.375f, 4.0f, 8.0f}) {
        hand->heard.clear();
        director->Stop();
        director->Play();
        for (float time = 0; time < 8.0f - 1e-4f; time += step)
            director->Step(step);
        EXPECT_EQ(hand->heard, (std::vector<std::string>{"cue", "end", "cue", "end"})) << "steps of " << step;
        EXPECT_EQ(director->State(), PlayState::Playing);
    }
}

TEST_F(TimelineTest, ABrokenTimelineNamesTheFileAndLine) {
    for (auto [text, message] : {
             std::pair{"activate A 2 1", "Bad.timeline:1: a clip ends before it starts"},
             {"animate A level 0:1", "Bad.timeline:1: 'level' does not name Class.field"},
             {"animate A B.c 0:1 1:1,2", "Bad.timeline:1: key '1:1,2' is not of the same kind"},
             {"signal -1 x", "Bad.timeline:1: time '-1' is negative"},
             {"\nsignl 1 x", "Bad.timeline:2: unknown line 'signl'"},
             {"signal 1 x float 2", "Bad.timeline:1: a signal's parameter is 'string', 'bool' or 'int'"},
             {"signal 1 x int two", "Bad.timeline:1: 'two' is not a whole number"},
             {"signal 1 x bool yes", "Bad.timeline:1: 'yes' is neither true nor false"},
             {"clip event A 2 2", "Bad.timeline:1: a clip ends before it starts"},
         }) {
        try {
            ParseTimeline(text, "Bad.timeline");
            ADD_FAILURE() << text << " was read";
        } catch (const AssetError& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
        }
    }
}

TEST_F(TimelineTest, SignalsCarryTheirValueAndClipsTheirOptions) {
    // The string keeps its inner space. The clip ends at 1.5 and the last signal is at 3, so the
    // duration is 3.
    const TimelineData data =
        ParseTimeline("signal 1 say string 你好 世界\nsignal 2 flag bool true\nsignal 3 n int -4\n"
                      "clip event Lamp 0 1.5 name=glow process=true\n",
                      "Good.timeline");
    ASSERT_EQ(data.signals.size(), 3u);
    EXPECT_EQ(data.signals[0].parameter->text, "你好 世界");
    EXPECT_TRUE(data.signals[1].parameter->flag);
    EXPECT_EQ(data.signals[2].parameter->number, -4);
    ASSERT_EQ(data.clips.size(), 1u);
    EXPECT_EQ(data.clips[0].Option("name"), "glow");
    EXPECT_EQ(data.clips[0].Option("process"), "true");
    EXPECT_EQ(data.duration, 3);
}

TEST_F(TimelineTest, AClipOfAKindNoOneRegisteredFailsNamingTheTimeline) {
    data.Write("Timelines/Odd", "Timelines/Odd.timeline", "clip nosuch Hand 0 1\n");
    // Setting the timeline does not fail; the kind is looked up no earlier than Play.
    director->timeline = {"Timelines/Odd"};
    try {
        director->Play();
        ADD_FAILURE() << "an unknown clip kind was played";
    } catch (const AssetError& error) {
        EXPECT_STREQ(error.what(), "Timelines/Odd: no clip kind 'nosuch'");
    }
}

TEST_F(TimelineTest, ClipsOfATrackKindOnOneObjectShareOneMixer) {
    struct Beat : ClipBehaviour {};
    struct Mixer : ClipBehaviour {
        int* frames;
        explicit Mixer(int* frames) : frames(frames) {}
        void ProcessFrame(PlayableDirector&, float) override { ++*frames; }
    };
    // The factories are registered on the class, not on this director, and can outlive the test
    // body, so what they write to is static.
    static std::vector<std::string> tracks;
    static int frames = 0;
    PlayableDirector::RegisterClipKind("beat",
                                       [](const ClipData&, PlayableDirector&) { return std::make_unique<Beat>(); });
    // Called once for a path with the clips on it, in the order paths first appear. It gets the
    // clips' own behaviours, so names set here come back from ClipNames, which follows the order
    // of the file.
    PlayableDirector::RegisterTrackKind({"beat"}, [](const TrackClips& track, PlayableDirector&) {
        tracks.push_back(track.path + " " + std::to_string(track.clips.size()));
        for (std::size_t i = 0; i < track.clips.size(); ++i)
            track.clips[i].second->displayName = track.path + " #" + std::to_string(i);
        return std::make_unique<Mixer>(&frames);
    });
    data.Write("Timelines/Beats", "Timelines/Beats.timeline",
               "clip beat Hand 0 1\nclip beat Curtain 0 2\nclip beat Hand 1 2\nsignal 1 cue\n");
    director->timeline = {"Timelines/Beats"};
    EXPECT_EQ(director->ClipNames(), (std::vector<std::string>{"Hand #0", "Curtain #0", "Hand #1"}));
    EXPECT_EQ(tracks, (std::vector<std::string>{"Hand 2", "Curtain 1"}));
    director->Play();
    director->Step(0.5f);
    director->Step(0.5f);
    // Two mixers times two steps; Play itself adds none.
    EXPECT_EQ(frames, 4) << "each mixer plays every frame";
}

TEST_F(TimelineTest, PathsReachTheDirectorsOwnObjectAndThoseAboveIt) {
    // Paths start from the object that holds the director: one dot is that object, two dots its
    // parent. The end values differ, so a mixed-up target would show.
    data.Write("Timelines/Lift", "Timelines/Lift.timeline",
               "animate . Stagehand.level 0:0 1:2\nanimate .. Stagehand.level 0:0 1:4\n"
               "animate ../Hand Stagehand.level 0:0 1:6\n");
    data.Write("Scenes/Nest", "Scenes/Nest.xml", R"(<Node name="Nest"><Stagehand/>
  <Node name="Hand"><Stagehand/></Node>
  <Node name="Lift"><Stagehand/><PlayableDirector timeline="Timelines/Lift"/></Node>
</Node>)");
    GameObject& nest = Loader::Instantiate("Scenes/Nest");
    GameObject& lift = *nest.Find("Lift");
    lift.GetComponent<PlayableDirector>()->Play();
    lift.GetComponent<PlayableDirector>()->Step(1);
    EXPECT_FLOAT_EQ(lift.GetComponent<Stagehand>()->level, 2);
    EXPECT_FLOAT_EQ(nest.GetComponent<Stagehand>()->level, 4);
    EXPECT_FLOAT_EQ(nest.Find("Hand")->GetComponent<Stagehand>()->level, 6);

    data.Write("Timelines/Lost", "Timelines/Lost.timeline", "animate ../../.. Stagehand.level 0:0 1:1\n");
    // The fixture's director sits on the scene's root, so the first step up already finds nothing.
    director->timeline.name = "Timelines/Lost";
    EXPECT_THROW(
        {
            director->Play();
            director->Step(1);
        },
        AssetError)
        << "above the root there is nothing";
}

TEST_F(TimelineTest, ASignalToAMissingObjectFailsNamingTheTimeline) {
    data.Write("Timelines/Lost", "Timelines/Lost.timeline", "signal 0.5 Nowhere:Stagehand.OnEnd\n");
    director->timeline.name = "Timelines/Lost";
    // Play passes: the target is looked up when the signal at 0.5 fires.
    director->Play();
    try {
        director->Step(1);
        ADD_FAILURE() << "the signal found an object";
    } catch (const AssetError& error) {
        EXPECT_TRUE(std::string_view(error.what()).starts_with("Timelines/Lost: no object 'Nowhere'")) << error.what();
    }
}

} // namespace
