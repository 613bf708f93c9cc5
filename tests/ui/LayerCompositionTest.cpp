/*
 * Applies composition strings to trees of layers and compares the outcome with a one-line
 * description of which layers are on. A string is cut at commas and its pieces act from left to
 * right, so a later piece can undo an earlier one; a piece may also be a map key that expands to
 * more pieces. The actor's drawer gets the fullest treatment, and the UI, generic and custom
 * drawers are then checked for which objects they take as layers and for fading or tinting. Layers
 * are switched through the active flag of their objects.
 */
#include "UITest.h"

#include "ui/GenericLayeredBehaviour.h"
#include "ui/LayerCustomUI.h"
#include "ui/LayerObjectManger.h"
#include "ui/LayeredUIBehaviour.h"

#include "engine/GlContext.h"
#include "engine/Log.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/SceneRenderer.h"

namespace {

/// An actor whose images are layers: two at its top, a body with arms, and two hair groups.
constexpr std::string_view actorXml = R"(<Node name="Actor" transform="RectTransform">
  <LayerObjectManger compositionMap="Happy=Face>Smile,Hair>Long; Loop=Again; Again=Face>Smile,Loop,Hair-Long"/>
  <Node name="Red"><Image/></Node>
  <Node name="Blue"><Image/></Node>
  <Node name="Body">
    <Node name="Red"><Image/></Node>
    <Node name="Blue"><Image/></Node>
    <Node name="Arms"><Node name="Left"><Image/></Node></Node>
  </Node>
  <Node name="Face"><Node name="Smile"><Image/></Node><Node name="Frown"><Image/></Node></Node>
  <Node name="Hair"><Node name="Long"><Image/></Node></Node>
  <Node name="Hair2"><Node name="Short"><Image/></Node></Node>
</Node>)";

class LayerCompositionTest : public UITest {
protected:
    // GoogleTest makes a new fixture for each test, so each one starts from a fresh actor with its
    // nine layers on.
    LayerObjectManger& actor = *Build(actorXml).GetComponent<LayerObjectManger>();

    /// Every layer as group+name or group-name.
    std::string State() { return LayerComposer::Describe(actor.drawerList()); }
};

// A group is the path of parents below the owner, joined by slashes. Layers directly under the
// owner have an empty group, so they read as "+Red", and Left under Body and Arms reads as
// "Body/Arms+Left".
TEST_F(LayerCompositionTest, LayersKnowTheirGroupsUpToTheirOwner) {
    EXPECT_EQ(State(), "+Red,+Blue,Body+Red,Body+Blue,Body/Arms+Left,Face+Smile,Face+Frown,Hair+Long,Hair2+Short");
}

// A bare sign switches every layer. "Group-Name" switches one layer, and "Group>Name" shows it and
// hides the others directly in that group, leaving subgroups alone: ">Red" turns off the top Blue
// but not Body's. "Group>" shows the group with its subgroups and hides the rest under the same
// parent: "Body/Arms>" hides Body's Red and Blue, while "Body>" hides all that lies outside Body.
TEST_F(LayerCompositionTest, EachFormSwitchesTheLayersItNames) {
    struct Case {
        const char* composition;
        const char* after;
    };
    for (auto [composition, after] : {
             Case{"-", "-Red,-Blue,Body-Red,Body-Blue,Body/Arms-Left,Face-Smile,Face-Frown,Hair-Long,Hair2-Short"},
             Case{"Body-Red",
                  "+Red,+Blue,Body-Red,Body+Blue,Body/Arms+Left,Face+Smile,Face+Frown,Hair+Long,Hair2+Short"},
             Case{">Red", "+Red,-Blue,Body+Red,Body+Blue,Body/Arms+Left,Face+Smile,Face+Frown,Hair+Long,Hair2+Short"},
             Case{"Body>", "-Red,-Blue,Body+Red,Body+Blue,Body/Arms+Left,Face-Smile,Face-Frown,Hair-Long,Hair2-Short"},
             Case{"Body/Arms>",
                  "+Red,+Blue,Body-Red,Body-Blue,Body/Arms+Left,Face+Smile,Face+Frown,Hair+Long,Hair2+Short"},
             Case{"Hair-", "+Red,+Blue,Body+Red,Body+Blue,Body/Arms+Left,Face+Smile,Face+Frown,Hair-Long,Hair2-Short"},
             Case{"Body>Red,Body>Blue",
                  "+Red,+Blue,Body-Red,Body+Blue,Body/Arms+Left,Face+Smile,Face+Frown,Hair+Long,Hair2+Short"},
             Case{" , ,", "+Red,+Blue,Body+Red,Body+Blue,Body/Arms+Left,Face+Smile,Face+Frown,Hair+Long,Hair2+Short"},
         }) {
        // The cases share one actor, so everything is switched on again first.
        actor.ApplyComposition("+");
        actor.ApplyComposition(composition);
        EXPECT_EQ(State(), after) << composition;
    }
}

// The cases run on one actor with no reset between them, and the state checked at the end is the
// sum of them all.
TEST_F(LayerCompositionTest, WhatCannotBeFoundIsWarnedAboutAndTheRestStillApplies) {
    struct Case {
        const char* composition;
        std::vector<std::string> warnings;
    };
    for (const auto& [composition, warnings] : std::vector<Case>{
             {"Body>Missing", {"`Actor` layered actor layer `Missing` inside composition group `Body` not found."}},
             {"Nobody>X",
              {"`Actor` layered actor layer `X` inside composition group `Nobody` not found.",
               "`Actor` layered actor composition group `Nobody` not found."}},
             {"Nobody>", {"`Actor` layered actor group `Nobody` not found."}},
             {"Body>Red, Body>Blue",
              {"`Actor` layered actor layer `Blue` inside composition group ` Body` not found.",
               "`Actor` layered actor composition group ` Body` not found."}},
             {" , ,", {}},
             {"Smile,Hair-", {"Unrecognized `Actor` layered actor composition expression: `Smile`."}},
         }) {
        // A new capture for each case holds that case's warnings alone.
        engine::LogCapture log;
        actor.ApplyComposition(composition);
        std::vector<std::string> heard;
        for (const auto& entry : log.Entries())
            heard.push_back(entry.text);
        EXPECT_EQ(heard, warnings) << composition;
    }
    // The top layers, Face and Hair2 are off because "Nobody>" still hides its siblings although
    // the group has no layers to show. Body's Red is on and its Blue off from "Body>Red", the
    // piece before the misspelt one.
    EXPECT_EQ(State(), "-Red,-Blue,Body+Red,Body-Blue,Body/Arms-Left,Face-Smile,Face-Frown,Hair-Long,Hair2-Short")
        << "every piece after a warning still applies";
}

TEST_F(LayerCompositionTest, MapKeysExpandAndOneThatLeadsBackToItselfIsSkipped) {
    actor.ApplyComposition("Happy");
    EXPECT_EQ(State(), "+Red,+Blue,Body+Red,Body+Blue,Body/Arms+Left,Face+Smile,Face-Frown,Hair+Long,Hair2+Short");
    engine::LogCapture log;
    // Loop expands to Again, and Again to "Face>Smile", Loop and "Hair-Long". The inner Loop is
    // already being expanded, so it is skipped with a warning and "Hair-Long" still runs.
    actor.ApplyComposition("Loop");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "`Loop` leads back to itself"));
    EXPECT_EQ(State(), "+Red,+Blue,Body+Red,Body+Blue,Body/Arms+Left,Face+Smile,Face-Frown,Hair-Long,Hair2+Short")
        << "the pieces after the loop still apply";
}

TEST_F(LayerCompositionTest, TheDescribedStateAppliesBack) {
    actor.ApplyComposition("Face>Frown,Hair2-,>Blue");
    const std::string saved = State();
    // Switching everything on first means the layers that are off afterwards can only come from
    // the saved string.
    actor.ApplyComposition("+");
    actor.ApplyComposition(saved);
    EXPECT_EQ(State(), saved);
}

TEST_F(LayerCompositionTest, TheUIDrawerTakesInactiveLayersAndTheLaterOfTwoKeysInItsMap) {
    auto& drawer = *Build(R"(<Node name="Bg" transform="RectTransform">
  <LayeredUIBehaviour compositionMap="Day=Sky>Sun; Day=Sky>Moon"/>
  <Node name="Sky"><Node name="Sun"><Image/></Node><Node name="Moon" active="false"><Image/></Node></Node>
</Node>)")
                        .GetComponent<LayeredUIBehaviour>();
    // Moon is inactive when the tree is built but is still listed as a layer.
    EXPECT_EQ(drawer.Composition(), "Sky+Sun,Sky-Moon");
    // The two lookups differ. The parsed map keeps the later value, "Sky>Moon", while expanding
    // Day uses the first, "Sky>Sun". Using the later one would have given "Sky-Sun,Sky+Moon".
    EXPECT_EQ(drawer.GetCompositionMap().find("Day")->second, "Sky>Moon");
    drawer.ApplyComposition("Day");
    EXPECT_EQ(drawer.Composition(), "Sky+Sun,Sky-Moon") << "the first of two keys is expanded";
}

TEST_F(LayerCompositionTest, TheUIDrawerShowsAtOnceWithoutItsFadeFlagAndFadesWithIt) {
    auto& root = Build(R"(<Node name="Bg" transform="RectTransform">
  <LayeredUIBehaviour controlOpacityFadeOut="true"/>
  <Node name="Sky"><Image/></Node>
</Node>)");
    auto& drawer = *root.GetComponent<LayeredUIBehaviour>();
    // The tree names no CanvasGroup; the one read here comes with the drawer.
    auto& group = *root.GetComponent<engine::CanvasGroup>();
    drawer.ChangeVisibility(false, {.duration = 1}).Forget();
    RunSeconds(0.5);
    EXPECT_GT(group.alpha, 0.1f);
    EXPECT_LT(group.alpha, 0.9f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_TRUE(root.ActiveSelf()) << "a faded-out visual stays active";
    // Only the fade-out flag is set, so the show ignores its two seconds and alpha is 1 before a
    // frame has run.
    drawer.ChangeVisibility(true, {.duration = 2}).Forget();
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(root.ActiveSelf());
}

TEST_F(LayerCompositionTest, TheGenericDrawerTintsEveryActiveGraphicAndTellsEachTime) {
    auto& root = Build(R"(<Node name="Sign" transform="RectTransform">
  <GenericLayeredBehaviour/>
  <Node name="Lit"><Image/></Node><Node name="Dark" active="false"><Image/></Node>
</Node>)");
    auto& drawer = *root.GetComponent<GenericLayeredBehaviour>();
    int told = 0;
    auto subscription = drawer.onTintChanged.Listen([&](engine::Color) { ++told; });
    const engine::Color amber{0.95f, 0.7f, 0.3f, 1};
    drawer.SetTintColor(amber);
    // The same colour a second time still counts, as the drawer does not compare it with the last
    // one.
    drawer.SetTintColor(amber);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(root.Find("Lit")->GetComponent<engine::Graphic>()->color, amber);
    EXPECT_EQ(root.Find("Dark")->GetComponent<engine::Graphic>()->color, engine::Color::White());
    EXPECT_EQ(drawer.Composition(), "+Lit") << "only the graphics active when it woke are layers";
}

// Without a graphic the renderers are the layers, by sorting order and the far one first within an order. Sprite
// objects and layered panels take the sprite renderers that show a sprite; the generic drawer takes particles too,
// and tints the sprites it draws.
TEST_F(LayerCompositionTest, WithoutAGraphicTheRenderersAreTheLayersInSortingOrderFarFirst) {
    engine::testing::GlContext::Get();
    // The braces take the tag of the owning component, so the same children are tried under three
    // owners. Near and Far share order 1, and Far at z 5 goes first; Back with order 2 comes last.
    // Blank shows no sprite and Off is inactive, so neither is a layer.
    constexpr std::string_view stack = R"(<Node name="Stack">
  <{}/>
  <Node name="Back"><SpriteRenderer sprite="UI/Kit/red_dot" sortingOrder="2"/></Node>
  <Node name="Near"><SpriteRenderer sprite="UI/Kit/red_dot" sortingOrder="1"/></Node>
  <Node name="Far" z="5"><SpriteRenderer sprite="UI/Kit/red_dot" sortingOrder="1"/></Node>
  <Node name="Blank"><SpriteRenderer/></Node>
  <Node name="Sparks"><ParticleSystem/></Node>
  <Node name="Off" active="false"><SpriteRenderer sprite="UI/Kit/red_dot"/></Node>
</Node>)";
    const auto built = [&](std::string_view owner) -> engine::GameObject& {
        return Build(fmt::format(fmt::runtime(stack), owner));
    };
    EXPECT_EQ(LayerComposer::Describe(built("LayerObjectManger").GetComponent<LayerObjectManger>()->drawerList()),
              "+Far,+Near,+Back");
    EXPECT_EQ(LayerComposer::Describe(built("LayerCustomUI").GetComponent<LayerCustomUI>()->drawerList()),
              "+Far,+Near,+Back");
    auto& sign = built("GenericLayeredBehaviour");
    auto& drawer = *sign.GetComponent<GenericLayeredBehaviour>();
    // Sparks sets no sorting order and comes before the sprites with orders 1 and 2.
    EXPECT_EQ(drawer.Composition(), "+Sparks,+Far,+Near,+Back");
    const engine::Color amber{0.95f, 0.7f, 0.3f, 1};
    drawer.SetTintColor(amber);
    EXPECT_EQ(sign.Find("Near")->GetComponent<engine::SpriteRenderer>()->color, amber);
    EXPECT_EQ(sign.Find("Off")->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
}

// Particle systems are layers of the UI drawer too, inactive ones included, unless they stand beside a graphic.
TEST_F(LayerCompositionTest, TheUIDrawerTakesEachParticleSystemThatStandsBesideNoGraphic) {
    auto& root = Build(R"(<Node name="Bg" transform="RectTransform">
  <LayeredUIBehaviour/>
  <Node name="Sky"><Image/><ParticleSystem/></Node>
  <Node name="Weather"><Node name="Rain" active="false"><ParticleSystem/></Node></Node>
</Node>)");
    auto& drawer = *root.GetComponent<LayeredUIBehaviour>();
    // Sky holds both an image and particles but is listed once, through its image. Rain is listed
    // although it is inactive.
    EXPECT_EQ(drawer.Composition(), "+Sky,Weather-Rain");
    drawer.ApplyComposition("Weather>Rain");
    EXPECT_TRUE(root.Find("Weather/Rain")->ActiveSelf());
}

} // namespace
