#include "EngineTest.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Theme.h"
#include "engine/widgets/Label.h"

#include <filesystem>
#include <fstream>
#include <map>

using namespace engine;

namespace {

class Clicker : public Component {
public:
    Event<> onClick;
    Handle<Label> label;
    /// What its label said when it woke.
    std::string seenOnAwake;

    void Awake() override { seenOnAwake = label ? label->text : "(none)"; }
};

VRELLIN_COMPONENT(Clicker) {
    VRELLIN_FIELD(onClick);
    VRELLIN_FIELD(label);
}

class Dialog : public Component {
public:
    std::vector<std::string> clicks;
    AssetName music;

    void OnYes() { clicks.push_back("yes"); }
    void OnNo() { clicks.push_back("no"); }
    void OnCount(int) {}
};

VRELLIN_COMPONENT(Dialog) {
    VRELLIN_FIELD(music);
    VRELLIN_METHOD(OnYes);
    VRELLIN_METHOD(OnNo);
    VRELLIN_METHOD(OnCount);
}

/// A data folder of its own, with a catalogue of the files written into it.
class LoaderTest : public EngineTest {
protected:
    LoaderTest() {
        folder = std::filesystem::temp_directory_path() / ("vrellin-loader-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Write("Theme", "Theme.xml", R"(<Theme>
  <Color name="Ink" value="#102030"/>
  <TextStyle name="Title" font="LXGWWenKai" size="48" color="Ink"/>
</Theme>)");
        Write("Common/PrimaryButton", "Common/PrimaryButton.xml", R"(<Node name="PrimaryButton">
  <Clicker label="Text"/>
  <Node name="Text"><Label text="OK" color="Ink"/></Node>
</Node>)");
        Write("Common/Row", "Common/Row.xml", R"(<Node name="Row">
  <Node name="Left" from="Common/PrimaryButton"/>
  <Node name="Right" from="Common/PrimaryButton"><Set node="Text" Label.text="right"/></Node>
</Node>)");
        Write("Music/Rain", "Music/Rain.ogg", "");
    }
    void TearDown() override {
        EngineTest::TearDown();
        Loader::ClearCache();
        Theme::Replace(std::nullopt);
        Catalogue::Instance().Open(Catalogue::DefaultFolder());
        std::filesystem::remove_all(folder);
    }

    void Write(const std::string& name, const std::string& file, const std::string& text) {
        std::filesystem::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << text;
        files[name] = file;
        std::ofstream catalogue(folder / "catalogue.json");
        catalogue << "{";
        const char* comma = "";
        for (const auto& [each, path] : files) {
            catalogue << comma << '"' << each << "\":\"" << path << '"';
            comma = ",";
        }
        catalogue << "}";
        catalogue.close();
        Catalogue::Instance().Open(folder);
        Loader::ClearCache();
        Theme::Replace(std::nullopt);
    }

    std::filesystem::path folder;
    std::map<std::string, std::string> files;
};

TEST_F(LoaderTest, BuildsFieldsReferencesThemeColoursAndEventsBoundToNamedMethods) {
    auto& root = Loader::InstantiateText(R"(<Node name="YesNoDialog">
  <Dialog music="Music/Rain"/>
  <Node name="Title" position="0,420"><Label text="@提示" style="Title" color="#FF000080"/></Node>
  <Node name="Yes" active="false">
    <Clicker onClick="Dialog.OnYes" label="Title"/>
  </Node>
  <Node name="No"><Clicker onClick="Host/Inner:Dialog.OnNo"/></Node>
  <Node name="Host"><Node name="Inner"><Dialog/></Node></Node>
</Node>)",
                                         "Panels/YesNoDialog.xml");
    auto* dialog = root.GetComponent<Dialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->music.name, "Music/Rain");
    auto& title = *root.Find("Title")->GetComponent<Label>();
    EXPECT_EQ(title.text, "@提示");
    EXPECT_EQ(title.style.font, "LXGWWenKai");
    EXPECT_EQ(title.color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(root.Find("Title")->GetTransform().localPosition, glm::vec2(0, 420));

    auto* yes = root.Find("Yes");
    EXPECT_FALSE(yes->ActiveSelf());
    EXPECT_EQ(yes->GetComponent<Clicker>()->label.Get(), &title);
    yes->GetComponent<Clicker>()->onClick.Invoke();
    root.Find("No")->GetComponent<Clicker>()->onClick.Invoke();
    EXPECT_EQ(dialog->clicks, std::vector<std::string>{"yes"});
    EXPECT_EQ(root.Find("Host/Inner")->GetComponent<Dialog>()->clicks, std::vector<std::string>{"no"});
    // Naming the method again removes the bound listener.
    yes->GetComponent<Clicker>()->onClick.Remove(*dialog, &Dialog::OnYes);
    EXPECT_TRUE(yes->GetComponent<Clicker>()->onClick.IsEmpty());
}

TEST_F(LoaderTest, TemplatesNestAndTheirInstancesTakeOverridesOfTheirOwn) {
    auto& root = Loader::InstantiateText(R"(<Node name="Panel">
  <Node name="Choices" from="Common/Row" position="5,6">
    <Set node="Left/Text" Label.text="@是"/>
    <Set node="Left" Clicker.label="Caption"/>
  </Node>
  <Node from="Common/PrimaryButton"/>
  <Node name="Caption"><Label text="caption"/></Node>
</Node>)",
                                         "Panels/Panel.xml");
    auto text = [&root](const char* path) { return root.Find(path)->GetComponent<Label>()->text; };
    EXPECT_EQ(text("Choices/Left/Text"), "@是");
    EXPECT_EQ(text("Choices/Right/Text"), "right");
    EXPECT_EQ(text("PrimaryButton/Text"), "OK");
    EXPECT_EQ(root.Find("Choices")->GetTransform().localPosition, glm::vec2(5, 6));
    // A template's own references stay inside its instance; an override's point from the file it is written in.
    EXPECT_EQ(root.Find("Choices/Right")->GetComponent<Clicker>()->label.Get(),
              root.Find("Choices/Right/Text")->GetComponent<Label>());
    EXPECT_EQ(root.Find("Choices/Left")->GetComponent<Clicker>()->label.Get(),
              root.Find("Caption")->GetComponent<Label>());
    // Everything wakes once complete, so Awake sees the overridden text and references.
    EXPECT_EQ(root.Find("Choices/Right")->GetComponent<Clicker>()->seenOnAwake, "right");
    EXPECT_EQ(root.Find("Choices/Left")->GetComponent<Clicker>()->seenOnAwake, "caption");
}

TEST_F(LoaderTest, AnErrorNamesTheFileAndLineAndBuildsNothing) {
    Write("Common/Loop", "Common/Loop.xml", "<Node>\n  <Node from=\"Common/Loop\"/>\n</Node>");
    struct Case {
        const char* body;
        const char* message;
    };
    for (auto [body, message] : {
             Case{R"(<Node>
  <Node name="Title">
    <Label colour="red"/>
  </Node>
</Node>)",
                  "Panels/Broken.xml:3: no field 'colour' on Label"},
             Case{"<Node>\n<Imag/>\n</Node>", "Panels/Broken.xml:2: no component 'Imag'"},
             Case{"<Node>\n\n<Clicker onClick=\"Dialog.OnMaybe\"/><Dialog/></Node>",
                  "Panels/Broken.xml:3: no method 'OnMaybe' on Dialog"},
             Case{"<Node>\n<Clicker onClick=\"Dialog.OnCount\"/><Dialog/></Node>",
                  "Panels/Broken.xml:2: Dialog.OnCount does not take what this event gives"},
             Case{"<Node>\n<Clicker onClick=\"Dialog.OnYes\"/></Node>", "Panels/Broken.xml:2: no Dialog on 'Node'"},
             Case{"<Node>\n<Clicker label=\"Nowhere\"/></Node>", "Panels/Broken.xml:2: no object 'Nowhere' in Node"},
             Case{"<Node>\n<Node from=\"Common/Missing\"/></Node>", "Panels/Broken.xml:2: no asset 'Common/Missing'"},
             Case{"<Node>\n<Dialog music=\"Music/Thunder\"/></Node>", "Panels/Broken.xml:2: no asset 'Music/Thunder'"},
             Case{"<Node>\n<Label color=\"Sky\"/></Node>", "Panels/Broken.xml:2: no colour 'Sky' in the theme"},
             Case{"<Node>\n<Node from=\"Common/PrimaryButton\">\n<Set node=\"Txt\" Label.text=\"x\"/></Node></Node>",
                  "Panels/Broken.xml:3: no object 'Txt' in PrimaryButton"},
             Case{"<Node Label.text=\"x\"/>", "Panels/Broken.xml:1: no Label on Node"},
             Case{"<Node>\n<Node position=\"1,x\"/></Node>", "Panels/Broken.xml:2: 'x' is not a number"},
             Case{"<Node>\n<Node from=\"Common/Loop\"/></Node>",
                  "Common/Loop.xml:2: 'Common/Loop' is built inside itself"},
             Case{"<Node>\n<Label>\n</Node>", "Panels/Broken.xml:3: "},
         }) {
        auto roots = SceneManager::Instance().ActiveScene().Roots().size();
        try {
            Loader::InstantiateText(body, "Panels/Broken.xml");
            ADD_FAILURE() << "no error for " << message;
        } catch (const AssetError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(message)) << error.what();
        }
        EXPECT_EQ(SceneManager::Instance().ActiveScene().Roots().size(), roots) << message;
    }
}

TEST_F(LoaderTest, ASceneLoadReplacesTheSceneKeepsPersistentRootsAndReportsProgress) {
    Write("Scenes/Title", "Scenes/Title.xml", R"(<Scene>
  <Node name="Backdrop"><Label text="title"/></Node>
  <Node name="Canvas"><Node from="Common/PrimaryButton"/></Node>
</Scene>)");
    auto& old = GameObject::Create("Old");
    auto& keeper = GameObject::Create("Keeper");
    SceneManager::Instance().MakePersistent(keeper);
    Handle<GameObject> oldHandle = old;
    std::vector<float> progress;
    auto load = SceneManager::Instance().LoadScene("Title", [&progress](float done) { progress.push_back(done); });
    RunFrames(2);
    ASSERT_TRUE(load.IsDone());
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_FALSE(oldHandle);
    EXPECT_NE(SceneManager::Instance().Find("Keeper"), nullptr);
    EXPECT_TRUE(SceneManager::Instance().Find("Canvas/PrimaryButton/Text")->ActiveInHierarchy());
    EXPECT_EQ(SceneManager::Instance().ActiveScene().Name(), "Title");
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
}

TEST_F(LoaderTest, TheCatalogueAnswersAbsentForUnlistedNamesAndRefusesEntriesOutsideItsFolder) {
    EXPECT_FALSE(Catalogue::Instance().Contains("Common/../Theme"));
    EXPECT_EQ(Catalogue::Instance().ReadText("/etc/passwd"), std::nullopt);
    EXPECT_THROW(Loader::Instantiate("Panels/Nothing"), AssetError);
    EXPECT_EQ(Catalogue::Instance().Names("Common/", ".xml"),
              (std::vector<std::string>{"Common/PrimaryButton", "Common/Row"}));
    std::ofstream(folder / "catalogue.json") << R"({"Escape": "../outside.xml"})";
    EXPECT_THROW(Catalogue::Instance().Open(folder), AssetError);
}

} // namespace
