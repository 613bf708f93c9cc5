/*
 * Builds object trees from XML and checks fields, references, event bindings, overrides, errors
 * and scene loading. The component types below register their members by name, which is how the
 * loader matches attributes to them. The fixture first writes a theme and some templates into a
 * scratch catalogue, as names in the markup are looked up there; a test then instantiates text or
 * a scene and finds the nodes by path.
 */
#include "EngineTest.h"
#include "ScratchCatalogue.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Theme.h"

#include <filesystem>
#include <fstream>
#include <map>

using namespace engine;

namespace {

// Names of their own, so that they meet no component of the engine's in the registry.
class Legend : public Component {
public:
    // Three kinds of value made from attribute text: a plain string, a colour given in hex or by
    // its theme name, and a style given by its theme name.
    std::string text;
    Color color;
    TextStyle style;
};

// An attribute is matched against the names listed here, so a member left out could not be set
// from markup and would fail with "no field".
VRELLIN_COMPONENT(Legend) {
    VRELLIN_FIELD(text);
    VRELLIN_FIELD(color);
    VRELLIN_FIELD(style);
}

// Covers the two kinds of link that markup can make: an event bound to a named method, and a
// handle to a component on a named node.
class Trigger : public Component {
public:
    Event<> onClick;
    Handle<Legend> label;
    /// What its label said when it woke.
    std::string seenOnAwake;

    // Records what could be seen at wake time. The tests read it to prove that references and
    // overrides were in place before Awake ran; "(none)" would mean the label was not linked yet.
    void Awake() override { seenOnAwake = label ? label->text : "(none)"; }
};

VRELLIN_COMPONENT(Trigger) {
    VRELLIN_FIELD(onClick);
    VRELLIN_FIELD(label);
}

// The receiving end of the events, and the holder of list fields, whose entries are separated by
// semicolons in markup. Its clicks show which of several Prompts an event reached.
class Prompt : public Component {
public:
    std::vector<std::string> clicks;
    AssetName music;
    std::vector<float> weights;
    std::vector<Handle<GameObject>> buttons;

    void OnYes() { clicks.push_back("yes"); }
    void OnNo() { clicks.push_back("no"); }
    // Takes an argument that Event<> does not supply, so binding it has to fail; one of the error
    // cases relies on that.
    void OnCount(int) {}
};

VRELLIN_COMPONENT(Prompt) {
    VRELLIN_FIELD(music);
    VRELLIN_FIELD(weights);
    VRELLIN_FIELD(buttons);
    // Methods are found by their registered names as well. OnCount is listed so that its error
    // concerns the argument and not an unknown name.
    VRELLIN_METHOD(OnYes);
    VRELLIN_METHOD(OnNo);
    VRELLIN_METHOD(OnCount);
}

/// A data folder of its own, with a catalogue of the files written into it.
class LoaderTest : public EngineTest {
protected:
    // Row holds PrimaryButton twice, the second time with its text overridden, so one template
    // covers nesting and an override made within a template.
    LoaderTest() {
        Write("Theme", "Theme.xml", R"(<Theme>
  <Color name="Ink" value="#102030"/>
  <TextStyle name="Title" font="LXGWWenKai" size="48" color="Ink"/>
</Theme>)");
        Write("Common/PrimaryButton", "Common/PrimaryButton.xml", R"(<Node name="PrimaryButton">
  <Trigger label="Text"/>
  <Node name="Text"><Legend text="OK" color="Ink"/></Node>
</Node>)");
        Write("Common/Row", "Common/Row.xml", R"(<Node name="Row">
  <Node name="Left" from="Common/PrimaryButton"/>
  <Node name="Right" from="Common/PrimaryButton"><Set node="Text" Legend.text="right"/></Node>
</Node>)");
        // Fields refer to this asset by name; none of the tests plays it.
        Write("Music/Rain", "Music/Rain.ogg", "");
    }
    // The first argument is the name the catalogue lists, the second the path below the folder.
    // Tests call it again for entries of their own, before they load them.
    void Write(const std::string& name, const std::string& file, const std::string& text) {
        data.Write(name, file, text);
    }

    ScratchCatalogue data{"loader"};
    // Refers into data, so data has to stay declared above it.
    const std::filesystem::path& folder = data.folder;
};

TEST_F(LoaderTest, BuildsFieldsReferencesThemeColoursAndEventsBoundToNamedMethods) {
    // Links may point forward: the root's Prompt lists Yes and No before either node has been
    // read, so they can be resolved only once the tree stands. An event written as "Prompt.OnYes"
    // looks for the Prompt on the root, while "Host/Inner:Prompt.OnNo" names the node to look on
    // first.
    auto& root = Loader::InstantiateText(R"(<Node name="YesNoDialog">
  <Prompt music="Music/Rain" weights="0.5; 2" buttons="Yes;No"/>
  <Node name="Title" position="0,420"><Legend text="@提示" style="Title" color="#FF000080"/></Node>
  <Node name="Yes" active="false">
    <Trigger onClick="Prompt.OnYes" label="Title"/>
  </Node>
  <Node name="No"><Trigger onClick="Host/Inner:Prompt.OnNo"/></Node>
  <Node name="Host"><Node name="Inner"><Prompt/></Node></Node>
</Node>)",
                                         "Panels/YesNoDialog.xml");
    auto* dialog = root.GetComponent<Prompt>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->music.name, "Music/Rain");
    EXPECT_EQ(dialog->weights, (std::vector<float>{0.5f, 2}));
    ASSERT_EQ(dialog->buttons.size(), 2u);
    EXPECT_EQ(dialog->buttons[1].Get(), root.Find("No"));
    auto& title = *root.Find("Title")->GetComponent<Legend>();
    // The loader keeps the leading @ as part of the text.
    EXPECT_EQ(title.text, "@提示");
    EXPECT_EQ(title.style.font, "LXGWWenKai");
    // The fourth hex pair is alpha: 80 is 128, stored as 128 / 255. The Legend's own colour is
    // separate from the one in its style.
    EXPECT_EQ(title.color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(root.Find("Title")->GetTransform().localPosition, glm::vec2(0, 420));

    auto* yes = root.Find("Yes");
    // An inactive node is still found by path, and its references and events are bound like any
    // other's.
    EXPECT_FALSE(yes->ActiveSelf());
    EXPECT_EQ(yes->GetComponent<Trigger>()->label.Get(), &title);
    yes->GetComponent<Trigger>()->onClick.Invoke();
    root.Find("No")->GetComponent<Trigger>()->onClick.Invoke();
    // One click on each button has to reach a different Prompt, so either list would show a call
    // that went astray.
    EXPECT_EQ(dialog->clicks, std::vector<std::string>{"yes"});
    EXPECT_EQ(root.Find("Host/Inner")->GetComponent<Prompt>()->clicks, std::vector<std::string>{"no"});
    // Naming the method again removes the bound listener.
    yes->GetComponent<Trigger>()->onClick.Remove(*dialog, &Prompt::OnYes);
    // A listener bound from markup is matched by object and method, so code can remove it without
    // having kept anything from the binding.
    EXPECT_TRUE(yes->GetComponent<Trigger>()->onClick.IsEmpty());
}

TEST_F(LoaderTest, TemplatesNestAndTheirInstancesTakeOverridesOfTheirOwn) {
    // The second use of PrimaryButton has no name of its own and takes the one on the template's
    // root, hence the path "PrimaryButton/Text" below.
    auto& root = Loader::InstantiateText(R"(<Node name="Panel">
  <Node name="Choices" from="Common/Row" position="5,6">
    <Set node="Left/Text" Legend.text="@是"/>
    <Set node="Left" Trigger.label="Caption"/>
  </Node>
  <Node from="Common/PrimaryButton"/>
  <Node name="Caption"><Legend text="caption"/></Node>
</Node>)",
                                         "Panels/Panel.xml");
    // Dereferences without checking, so a path has to lead to a node that carries a Legend.
    auto text = [&root](const char* path) { return root.Find(path)->GetComponent<Legend>()->text; };
    EXPECT_EQ(text("Choices/Left/Text"), "@是");
    EXPECT_EQ(text("Choices/Right/Text"), "right");
    EXPECT_EQ(text("PrimaryButton/Text"), "OK");
    EXPECT_EQ(root.Find("Choices")->GetTransform().localPosition, glm::vec2(5, 6));
    // A template's own references stay inside its instance; an override's point from the file it is written in.
    EXPECT_EQ(root.Find("Choices/Right")->GetComponent<Trigger>()->label.Get(),
              root.Find("Choices/Right/Text")->GetComponent<Legend>());
    EXPECT_EQ(root.Find("Choices/Left")->GetComponent<Trigger>()->label.Get(),
              root.Find("Caption")->GetComponent<Legend>());
    // Everything wakes once complete, so Awake sees the overridden text and references.
    EXPECT_EQ(root.Find("Choices/Right")->GetComponent<Trigger>()->seenOnAwake, "right");
    EXPECT_EQ(root.Find("Choices/Left")->GetComponent<Trigger>()->seenOnAwake, "caption");
}

TEST_F(LoaderTest, AnErrorNamesTheFileAndLineAndBuildsNothing) {
    // A template that uses itself would nest without end. The loader notices and reports the line
    // inside Common/Loop.xml where the second use stands, not the line in the outer text.
    Write("Common/Loop", "Common/Loop.xml", "<Node>\n  <Node from=\"Common/Loop\"/>\n</Node>");
    struct Case {
        const char* body;
        const char* message;
    };
    for (auto [body, message] : {
             Case{R"(<Node>
  <Node name="Title">
    <Legend colour="red"/>
  </Node>
</Node>)",
                  "Panels/Broken.xml:3: no field 'colour' on Legend"},
             Case{"<Node>\n<Imag/>\n</Node>", "Panels/Broken.xml:2: no component 'Imag'"},
             Case{"<Node>\n\n<Trigger onClick=\"Prompt.OnMaybe\"/><Prompt/></Node>",
                  "Panels/Broken.xml:3: no method 'OnMaybe' on Prompt"},
             Case{"<Node>\n<Trigger onClick=\"Prompt.OnCount\"/><Prompt/></Node>",
                  "Panels/Broken.xml:2: Prompt.OnCount does not take what this event gives"},
             Case{"<Node>\n<Trigger onClick=\"Prompt.OnYes\"/></Node>", "Panels/Broken.xml:2: no Prompt on 'Node'"},
             Case{"<Node>\n<Trigger label=\"Nowhere\"/></Node>", "Panels/Broken.xml:2: no object 'Nowhere' in Node"},
             Case{"<Node>\n<Node from=\"Common/Missing\"/></Node>", "Panels/Broken.xml:2: no asset 'Common/Missing'"},
             Case{"<Node>\n<Prompt music=\"Music/Thunder\"/></Node>", "Panels/Broken.xml:2: no asset 'Music/Thunder'"},
             Case{"<Node>\n<Legend color=\"Sky\"/></Node>", "Panels/Broken.xml:2: no colour 'Sky' in the theme"},
             Case{"<Node>\n<Node from=\"Common/PrimaryButton\">\n<Set node=\"Txt\" Legend.text=\"x\"/></Node></Node>",
                  "Panels/Broken.xml:3: no object 'Txt' in PrimaryButton"},
             Case{"<Node Legend.text=\"x\"/>", "Panels/Broken.xml:1: no Legend on Node"},
             Case{"<Node>\n<Node position=\"1,x\"/></Node>", "Panels/Broken.xml:2: 'x' is not a number"},
             Case{"<Node>\n<Node from=\"Common/Loop\"/></Node>",
                  "Common/Loop.xml:2: 'Common/Loop' is built inside itself"},
             Case{"<Node>\n<Legend>\n</Node>", "Panels/Broken.xml:3: "},
         }) {
        // Counted before the attempt, so that the comparison after it catches a half-built tree
        // left in the scene.
        auto roots = SceneManager::Instance().ActiveScene().Roots().size();
        try {
            Loader::InstantiateText(body, "Panels/Broken.xml");
            ADD_FAILURE() << "no error for " << message;
        } catch (const AssetError& error) {
            // Compared as a prefix, which leaves the end of a message free.
            EXPECT_TRUE(std::string(error.what()).starts_with(message)) << error.what();
        }
        EXPECT_EQ(SceneManager::Instance().ActiveScene().Roots().size(), roots) << message;
    }
}

TEST_F(LoaderTest, ASceneLoadReplacesTheSceneKeepsPersistentRootsAndReportsProgress) {
    Write("Scenes/Title", "Scenes/Title.xml", R"(<Scene>
  <Node name="Backdrop"><Legend text="title"/></Node>
  <Node name="Canvas"><Node from="Common/PrimaryButton"/></Node>
</Scene>)");
    auto& old = GameObject::Create("Old");
    auto& keeper = GameObject::Create("Keeper");
    SceneManager::Instance().MakePersistent(keeper);
    // A handle turns false once its object is destroyed, whereas the plain reference would dangle
    // after the load.
    Handle<GameObject> oldHandle = old;
    std::vector<float> progress;
    // The bare name "Title" is enough to find the asset listed as "Scenes/Title".
    auto load = SceneManager::Instance().LoadScene("Title", [&progress](float done) { progress.push_back(done); });
    RunFrames(2);
    ASSERT_TRUE(load.IsDone());
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_FALSE(oldHandle);
    EXPECT_NE(SceneManager::Instance().Find("Keeper"), nullptr);
    EXPECT_TRUE(SceneManager::Instance().Find("Canvas/PrimaryButton/Text")->ActiveInHierarchy());
    EXPECT_EQ(SceneManager::Instance().ActiveScene().Name(), "Title");
    // Reports have to start at 0, end at 1 and not fall in between.
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
}

TEST_F(LoaderTest, TheCatalogueAnswersAbsentForUnlistedNamesAndRefusesEntriesOutsideItsFolder) {
    // Names are looked up as listed, not walked as paths: followed on disk this one would lead to
    // Theme, yet it is absent.
    EXPECT_FALSE(Catalogue::Instance().Contains("Common/../Theme"));
    EXPECT_EQ(Catalogue::Instance().ReadText("/etc/passwd"), std::nullopt);
    // Reading text under an unknown name gives an absent value, but building from one throws.
    EXPECT_THROW(Loader::Instantiate("Panels/Nothing"), AssetError);
    // Filters by how the name begins and by the file's ending, which is not part of the result.
    // Theme fails the first test and Music/Rain both.
    EXPECT_EQ(Catalogue::Instance().Names("Common/", ".xml"),
              (std::vector<std::string>{"Common/PrimaryButton", "Common/Row"}));
    // Replaces the whole list with one entry that leads out of the folder, which Open must refuse.
    // The unnamed stream closes with the statement, so the new text is complete when Open reads
    // it.
    std::ofstream(folder / "catalogue.json") << R"({"Escape": "../outside.xml"})";
    EXPECT_THROW(Catalogue::Instance().Open(folder), AssetError);
}

} // namespace
