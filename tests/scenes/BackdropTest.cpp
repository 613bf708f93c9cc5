/*
 * Builds a title backdrop from inline XML, steps it with simulated frames and input, and checks
 * which points count as open background, how a drag shifts the view and which animations play.
 * Script words go through Run, which starts them without blocking and hands back a flag, so a test
 * can look at the scene midway and then check when the script was released. The waits are matched
 * to the length of the animations, so a change of timing there can break checks here.
 */
#include "scenes/TitleBackgroundUI.h"
#include "scenes/TitleMainMenuButtonBehavior.h"

#include "ui/UITest.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Two nodes are called Host: the figure directly under the root and the menu entry at Menu/Host.
// Attributes name their targets by path from the root, so a moved node needs its paths changed
// too.
constexpr const char* AtticXml = R"(
<Node name="Attic" transform="RectTransform" anchor="stretch" size="0,0">
  <CanvasGroup/>
  <TitleBackgroundUI layers="Back" zuroItem="Menu/Host" characterSk="Host" characterOnClickEffectSk="Burst"
                     pymonAnimationPlayer="Moth"/>
  <Node name="Back" anchor="stretch" size="0,0"><Image/></Node>
  <Node name="Host" size="200,200"><CanvasGroup/><SkeletonGraphic skeleton="Skeletons/小昼" raycastTarget="false"/></Node>
  <Node name="Burst"><SkeletonGraphic skeleton="Skeletons/点击光" raycastTarget="false"/></Node>
  <Node name="Moth"><SkeletonGraphic skeleton="Skeletons/纸蛾" raycastTarget="false"/><SkeletalSimpleAnimationPlayer/></Node>
  <Node name="Menu" anchor="stretch" size="0,0">
    <Node name="Host" anchor="topLeft" size="300,96" position="210,-140">
      <Image/><Button/><TitleMainMenuItem btn="Menu/Host"/>
      <TitleMainMenuButtonBehavior btn="Menu/Host" anim="Moth" defaultAnimationName="飞舞"/>
    </Node>
  </Node>
</Node>)";

class Backdrop : public UITest {
protected:
    void SetUp() override {
        attic = &Build(AtticXml);
        backdrop = attic->GetComponent<TitleBackgroundUI>();
        backdrop->ChangeVisibility(true, 0).Forget();
        RunFrames(1);
    }

    engine::GameObject& Part(const char* path) { return *attic->Find(path); }
    engine::SkeletonGraphic& Skeleton(const char* path) { return *Part(path).GetComponent<engine::SkeletonGraphic>(); }
    // An empty track gives an empty string, which is how a test checks that nothing is playing.
    std::string Playing(const char* path, int track = 0) {
        auto entry = Skeleton(path).State().GetCurrent(track);
        return entry ? entry->Animation().name : "";
    }
    /// Starts a script parameter on `panel` (the attic's by default) and tells when it has finished.
    std::shared_ptr<bool> Run(std::vector<std::string> parameters, TitleBackgroundUI* panel = nullptr) {
        // The flag is shared because the coroutine may still be running when Run returns. The
        // lambda captures nothing and takes its data as parameters: those live in the coroutine
        // frame, while captures would die with the temporary lambda. The panel is passed by
        // reference, so it must outlive the task.
        auto done = std::make_shared<bool>(false);
        [](TitleBackgroundUI& panel, std::vector<std::string> words, std::shared_ptr<bool> done) -> engine::Task<> {
            co_await panel.SetUIParameters(std::move(words));
            *done = true;
        }(panel ? *panel : *backdrop, std::move(parameters), done)
                                                                                                        .Forget();
        return done;
    }

    /// A host in its glow, as the attic holds it, with `extra` on the host's own object.
    struct Halo {
        TitleBackgroundUI& panel;
        engine::GameObject& host;
        engine::UIFilter& glow;
        engine::UIFilter& redraw;
        engine::CanvasGroup& group;
    };
    // The empty braces inside the host node are where fmt inserts the extra XML; any other brace
    // added to this text must be doubled. The returned references point into the built scene and
    // hold only while it stands.
    Halo BuildHalo(std::string_view extra) {
        auto& root = Build(fmt::format(R"(
<Node name="Attic" transform="RectTransform" anchor="stretch" size="0,0">
  <TitleBackgroundUI characterSk="Halo/Host" characterGlowFilter="Halo" characterRedrawFilter="Halo/Host"/>
  <Node name="Halo" size="200,200"><UIFilter filter="glow"/>
    <Node name="Host" size="200,200"><CanvasGroup/><UIFilter filter="dissolve"/>{}
      <SkeletonGraphic skeleton="Skeletons/小昼" raycastTarget="false"/></Node></Node>
</Node>)",
                                       extra));
        auto& host = *root.Find("Halo/Host");
        return {*root.GetComponent<TitleBackgroundUI>(), host, *root.Find("Halo")->GetComponent<engine::UIFilter>(),
                *host.GetComponent<engine::UIFilter>(), *host.GetComponent<engine::CanvasGroup>()};
    }

    engine::GameObject* attic = nullptr;
    TitleBackgroundUI* backdrop = nullptr;
};

TEST_F(Backdrop, OnlyTheOpenBackdropStartsALookAroundAndItsButtonsDoNotWhenTouched) {
    Build(R"(<Node name="Dialog" transform="RectTransform" anchor="bottomRight" size="300,300" position="-150,150">
  <Image/></Node>)");
    const glm::vec2 open{960, 540};
    const glm::vec2 button = CenterOf(Part("Menu/Host"));
    // On a 1920 by 1080 screen the dialog spans x 1620 to 1920 and y 0 to 300, so this point falls
    // on it.
    const glm::vec2 covered{1800, 100};
    for (auto [point, ignoreButtons, over] : {std::tuple{open, false, true},
                                              {open, true, true},
                                              {button, false, true},
                                              {button, true, false},
                                              {covered, false, false}})
        EXPECT_EQ(backdrop->IsPointerOverTitleBackground(point, ignoreButtons), over)
            << point.x << "," << point.y << (ignoreButtons ? " ignoring buttons" : "");
}

TEST_F(Backdrop, ATouchLooksAroundOnlyWhenItBeganOnTheOpenBackdropAndTheViewGlidesBackWhenLookingEnds) {
    backdrop->EnableFreeLook(true);
    auto& back = Part("Back").GetTransform();
    const glm::vec2 edge{1900, 540};
    // The touch begins on a menu entry and then leaves it, so the check shows that the starting
    // point decides, not where the finger is now.
    Frame({engine::TouchChanged{0, engine::TouchPhase::Began, CenterOf(Part("Menu/Host"))}});
    Frame({engine::TouchChanged{0, engine::TouchPhase::Moved, edge}});
    RunSeconds(1);
    EXPECT_FLOAT_EQ(back.localPosition.x, 0) << "a drag from a menu entry";
    Frame({engine::TouchChanged{0, engine::TouchPhase::Ended, edge}});

    Frame({engine::TouchChanged{0, engine::TouchPhase::Began, glm::vec2{1200, 540}}});
    Frame({engine::TouchChanged{0, engine::TouchPhase::Moved, edge}});
    RunSeconds(1);
    EXPECT_GT(back.localPosition.x, 40) << "a drag from the open backdrop";

    const float looked = back.localPosition.x;
    backdrop->EnableFreeLook(false);
    RunSeconds(0.5);
    EXPECT_GT(back.localPosition.x, 0) << "the view glides back";
    EXPECT_LT(back.localPosition.x, looked);
    // With the 0.5 seconds above this makes 1.05, by which time the view must be exactly at rest.
    RunSeconds(0.55);
    EXPECT_FLOAT_EQ(back.localPosition.x, 0);
}

TEST_F(Backdrop, TheHostIdlesOnTwoTracksAndATapBurstsOverItBeforeItHops) {
    EXPECT_EQ(Playing("Host", 0), "待机呼吸");
    EXPECT_EQ(Playing("Host", 1), "待机动作");
    EXPECT_TRUE(Skeleton("Host").State().GetCurrent(1)->loop);
    EXPECT_FALSE(Part("Burst").ActiveSelf());
    EXPECT_FALSE(Part("Host").ActiveSelf()) << "the host waits for a script to bring it in";
    auto unseen = Run({"点击动画"});
    RunSeconds(1.6);
    EXPECT_TRUE(*unseen) << "a hidden host does not hold the script";

    // The same word now runs with the figure visible: burst at once, script still held after one
    // second, burst gone and the hop playing after two, released by about 2.6.
    backdrop->ShowCharacter(0).Forget();
    auto done = Run({"点击动画"});
    RunFrames(1);
    EXPECT_TRUE(Part("Burst").ActiveSelf());
    EXPECT_EQ(Playing("Burst"), "出现");
    RunSeconds(1);
    EXPECT_FALSE(*done) << "the burst lingers, then fades";
    RunSeconds(1);
    EXPECT_FALSE(Part("Burst").ActiveSelf());
    EXPECT_EQ(Playing("Host"), "点击");
    RunSeconds(0.6);
    EXPECT_TRUE(*done);
}

TEST_F(Backdrop, TheHostsOwnSequenceCarriesItsEntranceAndTheScriptWaitsForIt) {
    // The director is the only thing this scene has beyond that of the next test, so its presence
    // alone selects the sequence.
    auto [panel, host, glow, redraw, group] = BuildHalo(R"(<PlayableDirector timeline="Timelines/HostEntrance"/>)");
    auto done = Run({"显示角色VFX"}, &panel);
    RunSeconds(0.5);
    EXPECT_TRUE(host.ActiveSelf());
    EXPECT_GT(group.alpha, 0.3f) << "half way the figure is fading up";
    EXPECT_LT(group.alpha, 0.9f);
    EXPECT_GT(redraw.amount, 0.5f) << "and still burning in";
    EXPECT_GT(glow.color.a, 0.9f);
    EXPECT_FALSE(*done);

    RunSeconds(1.5);
    EXPECT_TRUE(*done);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FALSE(redraw.Enabled()) << "the sequence leaves the filters at rest, and off";
    EXPECT_FALSE(glow.Enabled());
}

TEST_F(Backdrop, TheHostAppearsRedrawnAndGlowingAndTheGlowDiesAwayAfterTheFade) {
    auto [panel, host, glow, redraw, group] = BuildHalo("");
    auto done = Run({"显示角色VFX"}, &panel);
    RunFrames(1);
    EXPECT_TRUE(host.ActiveSelf());
    EXPECT_LT(group.alpha, 0.1f);
    EXPECT_TRUE(glow.Enabled());
    EXPECT_GT(redraw.amount, 0.9f) << "the figure is not drawn yet";

    // The fade is complete by now but the glow is not, so the script stays held until the glow has
    // gone too, within the next 0.9 seconds.
    RunSeconds(0.9);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FALSE(redraw.Enabled()) << "a finished redraw costs nothing";
    EXPECT_GT(glow.color.a, 0.8f) << "the glow dies away only after the fade";
    EXPECT_FALSE(*done);

    RunSeconds(0.9);
    EXPECT_TRUE(*done);
    EXPECT_FALSE(glow.Enabled());

    panel.HideCharacter(0).Forget();
    // Raises the glow by hand so that the plain show has something to clear. No frame runs before
    // the check, so ShowCharacter has to clear it within the call itself.
    TitleBackgroundUI::SetGlowStrength(&glow, 1);
    panel.ShowCharacter(0).Forget();
    EXPECT_FALSE(glow.Enabled()) << "a plain show carries no glow";
}

TEST_F(Backdrop, TheCompanionSwaysOrBringsANoteAndTheScriptWaitsForIt) {
    // Both words animate the same figure, so each script must have finished before the next round
    // starts.
    for (auto [word, animation] : {std::pair{"派蒙摇摆", "默认"}, {"派蒙信", "纸条"}}) {
        auto done = Run({word});
        RunFrames(2);
        EXPECT_EQ(Playing("Moth"), animation) << word;
        EXPECT_FALSE(*done) << word;
        RunSeconds(2.5);
        EXPECT_TRUE(*done) << word;
    }
    auto unknown = Run({"跳舞"});
    RunFrames(1);
    EXPECT_TRUE(*unknown);
}

TEST_F(Backdrop, ASkeletalEntryPlaysWhileThePointerRestsOnItAndOnlyWhenItsButtonTakesInput) {
    auto& entry = Part("Menu/Host");
    Frame({engine::MouseMoved{CenterOf(entry)}});
    EXPECT_EQ(Playing("Moth"), "飞舞");
    EXPECT_TRUE(Skeleton("Moth").State().GetCurrent(0)->loop);
    Frame({engine::MouseMoved{glm::vec2{1200, 540}}});
    EXPECT_EQ(Playing("Moth"), "");

    // The button is switched off while the pointer is elsewhere, so the next move is a fresh entry
    // onto it.
    entry.GetComponent<engine::Button>()->interactable = false;
    Frame({engine::MouseMoved{CenterOf(entry)}});
    EXPECT_EQ(Playing("Moth"), "");
}

} // namespace
