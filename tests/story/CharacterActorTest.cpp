/*
 * Plays short scripts through the full story services and watches a character's skeleton: her
 * skin, her eyes and whether her mouth moves. Mouth movement has two sources, the revealing of her
 * text and the level of her voice, and the tests separate them by switching the lip syncer off or
 * replacing the function that reads the voice. Voice levels travel as broadcasts on the voice
 * channel with the character's id as sender. The remaining tests check the level thresholds, the
 * broadcast rate and the recorded amplitude data without a script.
 */
#include "story/StoryServices.h"
#include "story/actors/QKCharacterLipSyncer.h"
#include "story/actors/SkeletalController.h"

#include "novel/Engine.h"
#include "novel/PlayerTest.h"
#include "novel/actors/ActorManager.h"
#include "novel/script/ScriptPlayer.h"

#include "state/GlobalData.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using story::QKCharacterLipSyncer;

namespace {

/// The story services over the shipped catalogue, with the day host's template and a script typed in here.
struct Characters : EngineTest {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path home = fs::temp_directory_path() / ("vrellin-actors-" + std::to_string(::getpid()));
    novel::MemoryResourceProvider resources;
    novel::ServiceContainer services;
    RevealingPrinter printer;
    engine::LogCapture log;

    Characters() {
        // The catalogue and the global data are in place before the services are added and
        // started.
        engine::Catalogue::Instance().Open(engine::Catalogue::DefaultFolder());
        GlobalData::SetInstance(std::make_shared<GlobalData>());
        AddStoryServices(services, {.home = home, .state = {}, .resources = &resources, .actorImplementations = {}});
        auto started = novel::StartEngine(services);
        RunFrames(3);
        EXPECT_TRUE(started.IsDone());
        Player().SetPrinter(&printer);
    }
    ~Characters() override {
        // The services go down first, while the printer, the resources and the global data they
        // work with still exist. The folder is removed last, when nothing started here uses it.
        services.DestroyAll();
        novel::ServiceContainer::SetCurrent(nullptr);
        GlobalData::SetInstance(nullptr);
        fs::remove_all(home);
    }

    novel::ScriptPlayer& Player() { return services.Get<novel::ScriptPlayer>(); }
    // The script is stored under the Scripts prefix but played by its bare name. The frames give
    // loading and the first commands time to run.
    void Play(const std::string& script, const std::string& name = "Actors") {
        resources.Add("Scripts/" + name, script);
        Player().PreloadAndPlay(name).Forget();
        RunFrames(3);
    }
    // Valid only after a script has brought the character in, as the manager's answer is
    // dereferenced without a check. The cast throws if the actor is not a skeletal one.
    novel::SkeletalCharacter& Host() {
        return dynamic_cast<novel::SkeletalCharacter&>(*services.Get<novel::ActorManager>().GetActor("小昼"));
    }
    engine::SkeletonAnimation& Skeleton() { return *Host().Controller()->SkeletonRenderer(); }
    std::string Track(int track) {
        auto entry = Skeleton().State().GetCurrent(track);
        return entry ? entry->Animation().name : "";
    }
    // A mouth at rest keeps its animation on the track with a time scale of 0, so having an entry
    // is not enough to call it moving.
    bool MouthMoving() {
        auto entry = Skeleton().State().GetCurrent(story::MouthTrack);
        return entry && entry->timeScale > 0;
    }
    QKCharacterLipSyncer& LipSyncer() { return *Host().Controller()->GetComponent<QKCharacterLipSyncer>(); }
};

TEST_F(Characters, AScriptShowsAHostChangesHerFaceLetsHerSpeakAndHidesHer) {
    Play("@char 小昼.大笑 time:0\n"
         "小昼: 汤刚热好。\n"
         "小昼.思考,闭眼,s.状态.汗: （嗯……）\n"
         "@hide 小昼 time:0\n"
         "@stop\n");
    auto& host = Host();
    // Without the syncer, the revealing of the text is the only thing left that moves the mouth.
    LipSyncer().SetEnabled(false);
    EXPECT_TRUE(host.Visible());
    EXPECT_EQ(Skeleton().GetSkeleton().SkinName(), "大笑");
    EXPECT_EQ(Track(story::EyesTrack), "眨眼");
    EXPECT_TRUE(MouthMoving()) << "her line is being revealed";

    // While a line is being revealed, the first Continue completes it and the next one goes on to
    // the following command. That is why they come in pairs here.
    Player().Continue();
    RunFrames(2);
    EXPECT_FALSE(MouthMoving()) << "the whole line is shown";
    EXPECT_EQ(Track(story::MouthTrack), "说话") << "held on its first pose";
    Player().Continue();
    RunFrames(3);
    // The appearance is kept as the full list, while its first part chooses the skin and 闭眼
    // replaces the blinking on the eyes track.
    EXPECT_EQ(host.Appearance(), "思考,闭眼,s.状态.汗");
    EXPECT_EQ(Skeleton().GetSkeleton().SkinName(), "思考");
    EXPECT_EQ(Track(story::EyesTrack), "闭眼");
    EXPECT_FALSE(MouthMoving()) << "a remark in brackets is not said aloud";

    Player().Continue();
    RunFrames(2);
    Player().Continue();
    RunFrames(3);
    EXPECT_FALSE(host.Visible());
    EXPECT_FALSE(Player().Playing());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Characters, TheVoiceMovesTheMouthWithinATenthOfASecondAlsoAfterTheLine) {
    Play("@char 小昼.微笑 time:0\n小昼: 汤刚热好，你听。\n@stop\n");
    bool loud = false;
    // Stands in for the audio analyser. It reports that a voice is present even when silent, and
    // reads the flag on each call, so the test can turn the voice up later.
    LipSyncer().readVoice = [&](std::span<float> spectrum) {
        std::fill(spectrum.begin(), spectrum.end(), loud ? 0.002f : 0.f);
        return true;
    };
    EXPECT_TRUE(MouthMoving());
    // Seven frames are a little over a tenth of a second, enough for at least one reading of the
    // voice.
    RunFrames(7);
    EXPECT_FALSE(MouthMoving()) << "a voice that is silent holds the mouth while the line is still revealed";

    Player().Continue();
    RunFrames(2);
    loud = true;
    RunFrames(7);
    EXPECT_TRUE(MouthMoving()) << "a loud voice moves it after the line has ended";

    Host().AllowLipSync(false);
    // Sent by hand, this message would normally close the mouth, which is moving at this point.
    Broadcaster::Broadcast(std::string("小昼"), EMessageChanel::Voice, EMessageType::Hided);
    EXPECT_TRUE(MouthMoving()) << "with lip sync off the voice is not heeded";
}

TEST_F(Characters, AVoiceLineOfHersMovesHerMouthForAsLongAsItLasts) {
    Play("@char 小昼.微笑 time:0\n@voice Voice/Sys/day_yes author:小昼\n@stop\n");
    RunFrames(12);
    EXPECT_TRUE(MouthMoving()) << "her voice sounds";
    // The wait outlasts the clip, after which the mouth must stop by itself.
    RunFrames(90);
    EXPECT_FALSE(MouthMoving()) << "and is over";
    Play("@voice Voice/Sys/night_yes author:小夜\n@stop\n", "Night");
    RunFrames(12);
    EXPECT_FALSE(MouthMoving()) << "another's voice";
}

// Both limits are exclusive: above 0.01 opens, below 0.005 closes. Between them there is no
// message, so the mouth keeps its state and a level wavering around one limit does not make it
// flicker.
TEST(LipSync, TheLevelBroadcastsShownAboveItsBandAndHidedBelowIt) {
    for (auto [level, message] : {std::pair{0.02f, std::optional{EMessageType::Shown}},
                                  {0.0101f, std::optional{EMessageType::Shown}},
                                  {0.01f, std::optional<EMessageType>{}},
                                  {0.0075f, std::optional<EMessageType>{}},
                                  {0.005f, std::optional<EMessageType>{}},
                                  {0.0049f, std::optional{EMessageType::Hided}},
                                  {0.f, std::optional{EMessageType::Hided}}})
        EXPECT_EQ(QKCharacterLipSyncer::MessageFor(level), message) << level;
}

struct Listener : IBroadcastReceiver {
    std::vector<std::string> heard;
    // The sender must be a std::string, as the cast throws for any other type.
    void BroadcastReceived(const std::any& sender, EMessageChanel, EMessageType type, const BroadcastArgs&) override {
        heard.push_back(std::any_cast<std::string>(sender) + (type == EMessageType::Shown ? " shown" : " hided"));
    }
};

TEST_F(EngineTest, AQuietVoiceIsBroadcastTenTimesASecondAndNothingWhileDisabled) {
    Listener listener;
    Broadcaster::SubscribeToChannel(listener, EMessageChanel::Voice);
    auto& object = engine::GameObject::Create("小夜");
    // The object stays inactive while the syncer is set up, so it starts with its id and its voice
    // function already in place.
    object.SetActive(false);
    auto& syncer = object.AddComponent<QKCharacterLipSyncer>();
    syncer.id = "小夜";
    syncer.readVoice = [](std::span<float>) { return false; };
    object.SetActive(true);
    RunFrames(60);
    // Sixty frames make one second; the margin of one either way allows for where the first
    // reading falls.
    EXPECT_GE(listener.heard.size(), 9u);
    EXPECT_LE(listener.heard.size(), 11u);
    EXPECT_EQ(listener.heard.front(), "小夜 hided");
    EXPECT_EQ(syncer.GetBusAnalyserPeak(), 0);

    syncer.SetEnabled(false);
    auto heard = listener.heard.size();
    RunFrames(30);
    EXPECT_EQ(listener.heard.size(), heard);
    // The listener is a local object, so it must leave the channel before it goes out of scope.
    Broadcaster::UnsubscribeFromChannel(listener, EMessageChanel::Voice);
}

TEST(VoiceLipSyncData, AmplitudesHoldAtTheEndsAndPathsMatchWhateverTheirCaseOrSeparator) {
    story::VoiceLipSyncEntry entry;
    entry.SetData("Voice\\Day\\01", 0.1f, 0.01f, 0.005f, {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(entry.voicePath, "Voice/Day/01");
    // Samples are 0.1 apart and are not blended: 0.15 falls in the second step and gives 0.2, not
    // 0.25. Times before the start or past the end take the nearest sample.
    for (auto [time, amplitude] : {std::pair{-1.f, 0.1f}, {0.f, 0.1f}, {0.15f, 0.2f}, {0.25f, 0.3f}, {9.f, 0.3f}})
        EXPECT_FLOAT_EQ(entry.GetAmplitude(time), amplitude) << time;
    auto still = entry;
    // A zero interval gives no step to divide by, so the answer is 0 even though samples exist.
    still.sampleInterval = 0;
    EXPECT_EQ(still.GetAmplitude(0.15f), 0);
    EXPECT_EQ(story::VoiceLipSyncEntry{}.GetAmplitude(0), 0);

    story::VoiceLipSyncProfile profile;
    profile.SetData("Voice\\Day\\01", 0.1f, 0.01f, 0.005f, {});
    EXPECT_EQ(profile.voicePath, "Voice\\Day\\01") << "a profile keeps its path as given";

    auto later = entry;
    later.amplitudes = {0.9f};
    story::VoiceLipSyncDatabase database;
    // Both entries are kept and counted although they share a path; only the lookup prefers the
    // later one.
    database.SetEntries({entry, later});
    EXPECT_EQ(database.Count(), 2u);
    EXPECT_EQ(database.TryGetAmplitude("voice\\DAY/01", 0), 0.9f) << "the later entry of a path wins";
    // An unknown path has no value at all, which a caller can tell apart from a silent 0.
    EXPECT_EQ(database.TryGetAmplitude("Voice/Night/01", 0), std::nullopt);
}

} // namespace
