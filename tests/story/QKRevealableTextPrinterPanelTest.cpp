/*
 * Runs dialogue lines through the story player into a printer panel built by hand from plain
 * widgets, and checks what the player would see and hear. The fixture wires the labels into the
 * panel before waking it, gives it a fake voice that counts typing sounds, and binds a choice
 * panel to the player's choices. Tests then play a text, let frames pass and read the widgets. Two
 * of them also install a service container of their own for the length of the test, because
 * avatars and message sounds come from the actors kept there.
 */
#include "story/ui/QKRevealableTextPrinterPanel.h"
#include "story/StoryPlayerTest.h"
#include "story/ui/MainChoicePanel.h"

#include "novel/actors/ActorManager.h"
#include "novel/audio/AudioManager.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/Audio.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextTypewriter.h"

using namespace novel;

namespace {

// Lets a test say what voice is playing and how loudly, and counts the requests for a typing sound
// instead of making one.
struct FakeVoice : IVoicePlayback {
    std::string voice;
    float volume = 1;
    int typed = 0;
    std::string PlayingVoice() const override { return voice; }
    float VoiceVolume() const override { return volume; }
    void PlayTypingSound(const std::optional<std::string>&) override { ++typed; }
};

// A null parent makes a root object. The RectTransform goes on first, so whatever component is
// added afterwards finds the object already laid out as a widget.
engine::GameObject& widget(const char* name, engine::GameObject* parent) {
    auto& object = parent ? engine::GameObject::Create(name, *parent) : engine::GameObject::Create(name);
    object.AddComponent<engine::RectTransform>();
    return object;
}

struct Dialogue : StoryPlayerTest {

    // These members are initialised in the order they are declared, and each builds on earlier
    // ones: the name label needs its frame, and the frame needs the box.
    engine::GameObject& box = widget("MainDialogue", nullptr);
    engine::GameObject& nameFrame = widget("Name", &box);
    engine::Label& name = widget("Text", &nameFrame).AddComponent<engine::Label>();
    engine::Label& line = widget("Line", &box).AddComponent<engine::Label>();
    QKRevealableTextPrinterPanel* printer = nullptr;
    FakeVoice voice;

    engine::GameObject& choiceRoot = engine::GameObject::Create("MainChoicePanel");
    MainChoicePanel& choicePanel = choiceRoot.AddComponent<MainChoicePanel>();

    Dialogue() {
        StartPlayer();
        auto& panel = box.AddComponent<QKRevealableTextPrinterPanel>();
        panel.authorLabel = name;
        panel.authorFrame = nameFrame;
        panel.textLabel = line;
        // Called by hand after the labels are set, since no scene loading wakes the panel here.
        panel.Awake();
        panel.SetVoicePlayback(&voice);
        printer = &panel;
        player->SetPrinter(printer);
        // Stands in for the button prefab: a Button, a child label named "Text" for the choice's
        // words, and the choice component added once both exist.
        choicePanel.makeButton = [](engine::GameObject& parent) -> engine::GameObject& {
            auto& object = engine::GameObject::Create("Choice", parent);
            object.AddComponent<engine::Button>();
            engine::GameObject::Create("Text", object).AddComponent<engine::Label>();
            object.AddComponent<MainChoiceButton>();
            return object;
        };
        choicePanel.Bind(player->Choices());
    }
    void frames(int count) { RunFrames(count); }
};

} // namespace

TEST_F(Dialogue, TheHostSpeaksOffersTwoSoupsAndTheStoryGoesOnWithThePick) {
    // Each branch ends in @stop. Without the first one, the red branch would run on into #Clear
    // and overwrite picked.
    player->PlayTransient("Fixture", "主持人: 今晚的汤，你想先尝哪一碗？\n"
                                     "@choice 红汤 goto:.Red\n"
                                     "@choice 清汤 goto:.Clear\n"
                                     "#Red\n@set picked = \"red\"\n@stop\n"
                                     "#Clear\n@set picked = \"clear\"\n@stop\n");
    frames(3);
    EXPECT_EQ(name.text, "主持人");
    EXPECT_TRUE(nameFrame.ActiveSelf());
    ASSERT_TRUE(printer->Revealing());
    // Several characters may have appeared by now, but the sound has been asked for once.
    EXPECT_EQ(voice.typed, 1);

    player->Continue(); // a tap while it types shows the whole line
    frames(2);
    EXPECT_FALSE(printer->Revealing());
    EXPECT_EQ(line.text, "今晚的汤，你想先尝哪一碗？");
    EXPECT_TRUE(choicePanel.Buttons().empty()); // the line waits for the player first

    // The first tap only completed the line; this second one lets the script go on to the choices.
    // The many frames give the buttons time to appear and accept clicks.
    player->Continue();
    frames(60);
    ASSERT_EQ(choicePanel.Buttons().size(), 2u);
    EXPECT_EQ(choicePanel.Buttons()[1]->choiceText->text, "清汤");
    ASSERT_TRUE(choicePanel.Interactable());

    // Index 1 is the second choice in script order, 清汤, which leads to #Clear.
    choicePanel.Buttons()[1]->OnClick();
    frames(60);
    EXPECT_EQ(player->GetVariable("picked"), Value("clear"));
    EXPECT_FALSE(player->Playing());
    EXPECT_TRUE(choicePanel.Buttons().empty());
}

TEST_F(Dialogue, TheTypingSoundKeepsQuietUnderAnAudibleVoice) {
    // A voice at volume 0 cannot be heard, so the typing sound plays as if there were none; the
    // same voice at full volume silences it.
    for (auto [playing, volume, typed] : {std::tuple{"", 1.f, 1}, {"v_001", 1.f, 0}, {"v_001", 0.f, 1}}) {
        voice.voice = playing;
        voice.volume = volume;
        // Reset for each case, so the count comes from the one call below.
        voice.typed = 0;
        printer->PlayAuthorSound();
        EXPECT_EQ(voice.typed, typed) << "voice '" << playing << "' at " << volume;
    }
}

TEST_F(Dialogue, NarrationHidesTheNameFrame) {
    player->PlayTransient("Fixture", "门外传来三声敲门声。\n");
    frames(3);
    EXPECT_FALSE(nameFrame.ActiveSelf());
}

TEST_F(Dialogue, ASpeakerWithAnAvatarShowsItBesideTheNameAndOtherLinesHideIt) {
    ServiceContainer stage;
    stage.Add<ActorManager>();
    stage.CreateAll();
    ServiceContainer::SetCurrent(&stage);
    // Declared after the container and so destroyed before it: the static pointer is cleared while
    // its target still exists, even if the test ends early.
    struct Restore {
        ~Restore() { ServiceContainer::SetCurrent(nullptr); }
    } restore;
    stage.Get<ActorManager>().GetOrAddActor("小昼", ActorKind::Character).SetAvatar("PortraitMark/portrait_zhou");
    auto& avatar = widget("Avatar", &box).AddComponent<engine::Image>();
    printer->authorAvatar = avatar;

    // The line with an avatar comes first, so the narration after it has something to hide. The
    // last line has a speaker without an avatar, which must hide it as well.
    for (auto [line, shown] : {std::pair{"小昼: 汤来了。", true},
                               {"门外传来三声敲门声。", false},
                               {"主持人: 今晚的汤，你想先尝哪一碗？", false}}) {
        player->PlayTransient("Fixture", std::string(line) + "\n");
        frames(3);
        EXPECT_EQ(avatar.GetGameObject().ActiveSelf(), shown) << line;
        if (shown)
            EXPECT_EQ(avatar.sprite.name, "PortraitMark/portrait_zhou") << line;
    }
}

TEST_F(Dialogue, ACharacterTypesOutWithTheMessageSoundOfItsMetadata) {
    // The catalogue and the audio are declared before the container, because the audio manager
    // made in it refers to them and must be destroyed first.
    engine::Catalogue catalogue;
    engine::Audio audio(catalogue, engine::Audio::OpenLoopback());
    ServiceContainer stage;
    stage.Add<AudioManager>(0, [&audio](ServiceContainer&) { return std::make_unique<AudioManager>(audio); });
    stage.Add<ActorManager>(0, [](ServiceContainer&) {
        ActorConfiguration configuration;
        // Only 小昼 has a message sound; the host of the next script has no metadata at all.
        configuration.characters =
            ActorMetadataMap::Parse(R"({"小昼": {"messageSound": "SE/打字昼"}})", "Config/Actors.json");
        return std::make_unique<ActorManager>(std::move(configuration));
    });
    stage.CreateAll();
    ServiceContainer::SetCurrent(&stage);
    struct Restore {
        ~Restore() { ServiceContainer::SetCurrent(nullptr); }
    } restore;
    // A second panel, which gets no fake voice, so that a typing sound goes to the audio service
    // installed above.
    auto& heard = widget("Heard", nullptr);
    auto& heardLine = widget("Line", &heard).AddComponent<engine::Label>();
    auto& panel = heard.AddComponent<QKRevealableTextPrinterPanel>();
    panel.textLabel = heardLine;
    panel.Awake();
    player->SetPrinter(&panel);

    engine::LogCapture log;
    // The sound is not in this catalogue: the player's warning shows that it was asked for.
    player->PlayTransient("Fixture", "门外传来三声敲门声。\n主持人: 谁？\n");
    frames(3);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "打字"))
        << "narration and a character without one type silently";
    player->PlayTransient("Fixture", "小昼: 汤来了。\n");
    frames(3);
    // The path is "Audio/" followed by the messageSound of the metadata, "SE/打字昼".
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no sound 'Audio/SE/打字昼'"));
}
