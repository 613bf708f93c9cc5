/*
 * Exercises the UI manager with panels built in code instead of loaded templates. The fixture's
 * loader picks a panel class from the path, load() brings a panel in through the manager, and
 * modal() also marks it as modal. The tests cover lookup and registration, failed and slow loads,
 * scene panels, the modal stack and hiding the UI. The last two cover the input and toast panels,
 * and the way a question travels through the manager to a registered panel.
 */
#include "story/camera/QKCameraManager.h"
#include "story/input/QKInputManager.h"
#include "story/ui/QKUIManager.h"

#include "novel/services/ServiceContainer.h"
#include "novel/ui/EnginePanels.h"

#include "core/Broadcaster.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"
#include "engine/async/CompletionSource.h"
#include "engine/widgets/EventSystem.h"

using novel::CustomPanel;

namespace {

// Counts its initialisations, so a test can tell a reused panel from one that was set up again.
struct HintPanel : CustomPanel {
    int initialized = 0;
    engine::Task<> Initialize() override {
        ++initialized;
        return engine::CompletedTask();
    }
};
struct OtherPanel : CustomPanel {};
/// Initialises when the test lets it.
struct SlowPanel : CustomPanel {
    // Static because the loader creates the panel, leaving the test no chance to hand it a source.
    // A test must assign a new one first, as a completed source would let Initialize finish at
    // once.
    static inline engine::TaskCompletionSource<> ready;
    engine::Task<> Initialize() override { co_await ready; }
};

struct ModalEvents : IBroadcastReceiver {
    std::vector<EMessageType> seen;
    void BroadcastReceived(const std::any&, EMessageChanel, EMessageType type, const BroadcastArgs&) override {
        seen.push_back(type);
    }
};

struct UIService : EngineTest {
    // The path decides the result: "Missing" gives no object, "Bare" an object without a panel,
    // and a path containing "Other" an OtherPanel. SlowUI and VariableInputUI get their own
    // classes, and anything else a HintPanel.
    QKUIManager ui{[](const std::string& path, engine::GameObject& parent) -> engine::GameObject* {
        if (path == "Missing")
            return nullptr;
        // Names the object after the last part of the path: "ZuroUgc/AvatarEditUI" becomes
        // "AvatarEditUI". Without a slash, rfind gives npos, adding 1 wraps to 0, and the whole
        // path is kept.
        auto& object = engine::GameObject::Create(path.substr(path.rfind('/') + 1), parent);
        if (path.find("Other") != std::string::npos)
            object.AddComponent<OtherPanel>();
        else if (path == "SlowUI")
            object.AddComponent<SlowPanel>();
        else if (path == "VariableInputUI")
            object.AddComponent<novel::VariableInputPanel>();
        else if (path != "Bare")
            object.AddComponent<HintPanel>();
        return &object;
    }};
    ModalEvents events;

    UIService() {
        auto started = ui.InitializeService();
        Broadcaster::SubscribeToChannel(events, EMessageChanel::ModalUI);
    }
    // The channel is global and was given a receiver owned by this fixture, so it must let go
    // before the receiver is destroyed.
    ~UIService() override {
        Broadcaster::UnsubscribeFromChannel(events, EMessageChanel::ModalUI);
        ui.DestroyService();
    }
    // For panels whose loading completes at once, since no frame is run and the coroutine writes
    // to a local of this function. SlowUI therefore cannot be loaded this way.
    CustomPanel* load(const std::string& path, bool asScene = false) {
        CustomPanel* panel = nullptr;
        // The lambda captures nothing and takes all it needs as parameters, because a coroutine's
        // frame keeps its parameters but not the captures of a lambda that is already gone.
        auto loading = [](QKUIManager& manager, std::string p, bool s, CustomPanel*& out) -> engine::Task<> {
            out = co_await manager.GetOrLoadUI(p, s);
        }(ui, path, asScene, panel);
        EXPECT_TRUE(loading.IsDone());
        return panel;
    }
    // Marks the panel as modal but does not put it on the stack; the test does that with
    // AddModalUI or Show.
    CustomPanel& modal(const std::string& name, std::string group) {
        auto panel = load(name);
        panel->modal = true;
        panel->modalGroup = std::move(group);
        return *panel;
    }
    bool inFront(CustomPanel& panel) { return ui.IsActiveModalUI(panel); }
};

} // namespace

TEST_F(UIService, FindsPanelsByNameAndClassAndLoadsEachPathOnce) {
    auto hint = load("HintDialog");
    EXPECT_EQ(load("HintDialog"), hint);
    EXPECT_EQ(static_cast<HintPanel*>(hint)->initialized, 1);
    EXPECT_EQ(hint->GetGameObject().Parent(), ui.Container());
    EXPECT_EQ(ui.GetUI<HintPanel>(), hint);

    // A path with folders registers under the template's own name, so it is loaded again each time.
    auto first = load("ZuroUgc/AvatarEditUI");
    EXPECT_NE(load("ZuroUgc/AvatarEditUI"), first);
    EXPECT_EQ(ui.GetUI("AvatarEditUI"), first);
    EXPECT_EQ(ui.GetUI<HintPanel>(), hint) << "the first match is kept";
    // Removing the remembered match makes the lookup by class search again, and it finds the
    // oldest HintPanel still registered.
    ui.RemoveUI(*hint);
    EXPECT_EQ(ui.GetUI<HintPanel>(), first);

    // The declared path would build an OtherPanel, so getting a HintPanel back shows that nothing
    // was loaded.
    QKUIManager::DeclareResourcePath<HintPanel>("OtherThing");
    // A marker that is neither null nor a real panel, so the comparison below cannot pass unless
    // the coroutine wrote its answer.
    HintPanel* typed = reinterpret_cast<HintPanel*>(1);
    auto byClass = [](QKUIManager& manager, HintPanel*& out) -> engine::Task<> {
        out = co_await manager.GetOrLoadUI<HintPanel>();
    }(ui, typed);
    EXPECT_EQ(typed, first) << "a registered panel of the class is answered";
}

// The failure arrives in the returned task and is not thrown from the call. Nothing may stay
// registered, and the event system must be enabled again, or the player would be locked out of the
// UI.
TEST_F(UIService, RefusesTemplatesThatAreMissingOrHoldNoPanel) {
    engine::LogCapture log;
    for (auto path : {"Missing", "Bare"}) {
        auto loading = ui.GetOrLoadUI(path);
        EXPECT_TRUE(loading.IsFaulted()) << path;
    }
    EXPECT_TRUE(ui.GetManagedUIs().empty());
    EXPECT_TRUE(engine::EventSystem::Instance().Enabled()) << "a failed load gives the UI back";
}

TEST_F(UIService, ThePlayerCannotOperateTheUIWhileAPanelLoads) {
    // A fresh source keeps the panel's Initialize waiting until SetResult is called below.
    SlowPanel::ready = {};
    auto loading = ui.GetOrLoadUI("SlowUI");
    RunFrames(1);
    EXPECT_FALSE(loading.IsDone());
    EXPECT_FALSE(engine::EventSystem::Instance().Enabled());
    EXPECT_NE(ui.GetUI<SlowPanel>(), nullptr) << "registered before it initialises";
    SlowPanel::ready.SetResult();
    RunFrames(1);
    EXPECT_TRUE(loading.IsDone());
    EXPECT_TRUE(engine::EventSystem::Instance().Enabled());
}

// Panels loaded with the scene flag go with RemoveAllSceneUI, and the others stay. RemoveSceneUI
// refuses a lasting panel, while RemoveUI also takes a scene panel.
TEST_F(UIService, SceneChangesEndScenePanelsAndKeepLastingOnes) {
    auto lasting = load("RewardUI");
    auto scene = load("HintDialog", true);
    auto gone = load("OtherDialog", true);
    EXPECT_TRUE(ui.RemoveUI(*gone));
    ui.RemoveAllSceneUI();
    EXPECT_FALSE(ui.TryGetManaged(*scene));
    EXPECT_TRUE(ui.TryGetManaged(*lasting));
    EXPECT_FALSE(ui.RemoveSceneUI(*lasting));
}

TEST_F(UIService, APanelDestroyedElsewhereIsNoLongerAnsweredAndLeavesQuietly) {
    auto scene = load("HintDialog", true);
    ASSERT_EQ(ui.GetUI<HintPanel>(), scene);
    auto& front = modal("M1", "story");
    ui.AddModalUI(front);
    // Both objects are destroyed behind the manager's back, one a scene panel and one at the front
    // of the modal stack. The frame that follows lets the destruction take effect.
    engine::Destroy(scene->GetGameObject());
    engine::Destroy(front.GetGameObject());
    RunFrames(1);

    EXPECT_EQ(ui.GetUI<HintPanel>(), nullptr) << "not even from the memo";
    EXPECT_EQ(ui.GetUI("HintDialog"), nullptr);
    // M2 has another group than the destroyed M1, yet it must come to the front without trouble
    // from the dead entry.
    auto& next = modal("M2", "menu");
    ui.AddModalUI(next);
    EXPECT_TRUE(inFront(next));
    // These calls go over the registered panels while destroyed ones are still among them. The two
    // left afterwards are M1 and M2.
    ui.SetFontSize(30);
    ui.RemoveAllSceneUI();
    EXPECT_EQ(ui.GetManagedUIs().size(), 2u) << "the modal left by other code is still registered";
}

// Modals of one group share the front, and a modal of another group takes it from them while they
// stay on the stack.
TEST_F(UIService, ModalsGiveWayByGroup) {
    auto& m1 = modal("M1", "story");
    auto& m2 = modal("M2", "story");
    auto& m3 = modal("M3", "menu");
    ui.AddModalUI(m1);
    ui.AddModalUI(m2);
    EXPECT_TRUE(inFront(m1) && inFront(m2));
    EXPECT_FALSE(ui.UIInteractable());
    ui.AddModalUI(m3);
    EXPECT_FALSE(inFront(m1) || inFront(m2));
    EXPECT_TRUE(ui.IsModal(m1));
    ui.RemoveModalUI(m3);
    EXPECT_TRUE(inFront(m2));
    EXPECT_FALSE(inFront(m1)) << "only the new top comes back";
    // Adding a modal that is already on top neither stacks it twice nor announces it again, so one
    // removal is enough to take it off.
    ui.AddModalUI(m2);
    ui.RemoveModalUI(m2);
    ui.RemoveModalUI(m1);
    EXPECT_TRUE(ui.UIInteractable());
    // Three panels were added, giving three Shown messages. Hided is sent once, when the last
    // modal leaves, not for each removal.
    EXPECT_EQ(events.seen, (std::vector<EMessageType>{EMessageType::Shown, EMessageType::Shown, EMessageType::Shown,
                                                      EMessageType::Hided}));

    // The group "*" keeps a modal in front whatever is added later. An empty group matches
    // nothing, not even another empty group, so Plain gives way to Next.
    auto& never = modal("Never", "*");
    auto& plain = modal("Plain", "");
    ui.AddModalUI(never);
    ui.AddModalUI(plain);
    ui.AddModalUI(modal("Next", ""));
    EXPECT_TRUE(inFront(never));
    EXPECT_FALSE(inFront(plain)) << "a modal without a group gives way to any later one";
}

TEST_F(UIService, AModalPanelJoinsTheStackWhileItShows) {
    auto& dialog = modal("YesNoDialog", "");
    dialog.Show();
    EXPECT_TRUE(ui.IsModal(dialog));
    dialog.Hide();
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(ui.IsModal(dialog));
}

// Uses a second manager, because the fixture's own has neither a camera nor an input service to
// switch off.
TEST_F(UIService, HidingTheUILeavesATapOrTheToggleKeyToBringItBack) {
    QKCameraManager camera;
    camera.InitializeService().Forget();
    novel::ServiceContainer services;
    services.Add<QKInputManager, novel::IInputService>();
    services.CreateAll();
    novel::ServiceContainer::SetCurrent(&services);
    auto& input = services.Get<QKInputManager>();
    input.InitializeService().Forget();
    input.SetProcessInput(true);
    QKUIManager toggling{[](const std::string& path, engine::GameObject& parent) {
                             auto& object = engine::GameObject::Create(path, parent);
                             object.AddComponent<novel::ClickThroughPanel>();
                             return &object;
                         },
                         {},
                         &camera,
                         &input};
    auto started = toggling.InitializeService();
    auto loading = toggling.GetOrLoadUI("ClickThroughUI");
    auto clickThrough = toggling.GetUI<novel::ClickThroughPanel>();
    ASSERT_TRUE(clickThrough);

    // Hiding stops the camera from drawing the UI, shows the click-through panel to catch a tap,
    // and blocks inputs such as Rollback while ToggleUI still works.
    toggling.ToggleUI();
    EXPECT_FALSE(camera.RenderUI());
    EXPECT_TRUE(clickThrough->Visible());
    EXPECT_TRUE(input.IsSampling("ToggleUI"));
    EXPECT_FALSE(input.IsSampling("Rollback"));
    clickThrough->OnClick();
    EXPECT_TRUE(camera.RenderUI());
    EXPECT_FALSE(clickThrough->Visible());
    toggling.ToggleUI();
    // Activates the sampler directly, with no key event involved.
    input.GetSampler("ToggleUI")->Activate(1);
    EXPECT_TRUE(camera.RenderUI()) << "the toggle key brings it back too";
    EXPECT_FALSE(clickThrough->Visible());

    // The second argument turns off the way back, so the ToggleUI input is blocked too.
    toggling.SetUIVisibleWithToggle(false, false);
    EXPECT_FALSE(input.IsSampling("ToggleUI"));
    clickThrough->OnClick();
    EXPECT_FALSE(camera.RenderUI()) << "without the toggle a tap does not bring the UI back";
    toggling.DestroyService();
    input.DestroyService();
    novel::ServiceContainer::SetCurrent(nullptr);
}

// An answer counts just while a question is open, so Submit refuses text before the first AskText.
// A question that is replaced ends as cancelled, which frees whoever awaited it.
TEST_F(UIService, TheInputPanelAnswersWhatThePlayerTyped) {
    auto& object = engine::GameObject::Create("VariableInputUI");
    auto& panel = object.AddComponent<novel::VariableInputPanel>();
    EXPECT_FALSE(panel.Submit("too early"));
    auto asking = panel.AskText("你的名字？", "林", {});
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.Initial(), "林");
    EXPECT_TRUE(panel.Submit("小林"));
    std::string answer;
    // The task has its result by now, so awaiting it finishes immediately and the answer can be
    // checked without running a frame.
    auto reading = [](engine::Task<std::string> t, std::string& out) -> engine::Task<> {
        out = co_await t;
    }(std::move(asking), answer);
    EXPECT_EQ(answer, "小林");
    EXPECT_FALSE(panel.Visible());

    auto earlier = panel.AskText("第一问", "", {});
    auto later = panel.AskText("第二问", "", {});
    EXPECT_TRUE(earlier.IsCancelled()) << "a new question ends the one still asked";
    EXPECT_TRUE(panel.Visible());
    EXPECT_TRUE(panel.Submit("答"));
    EXPECT_TRUE(later.IsDone());

    auto& toastObject = engine::GameObject::Create("Toast");
    auto& toast = toastObject.AddComponent<novel::ToastPanel>();
    // The second toast starts 30 frames into the first. Counted from its own start, it is still
    // visible after 40 frames and gone after 70, so each toast must time its own hiding.
    auto first = toast.Toast("已保存", 1);
    RunFrames(30);
    auto second = toast.Toast("已解锁", 1);
    RunFrames(40);
    EXPECT_TRUE(toast.Visible()) << "the older toast does not hide the newer one";
    EXPECT_EQ(toast.Message(), "已解锁");
    RunFrames(30);
    EXPECT_FALSE(toast.Visible());
    // Hidden over a duration by someone else, the next toast still shows whole.
    auto third = toast.Toast("已保存", 1);
    toast.ChangeVisibility(false, 0.2f).Forget();
    RunFrames(20);
    auto fourth = toast.Toast("已解锁", 1);
    RunFrames(1);
    EXPECT_TRUE(toast.Visible());
    // Being visible is not enough: the fade begun before must not leave the new toast partly
    // transparent.
    EXPECT_EQ(toastObject.GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST_F(UIService, TheScriptInputCommandAsksThroughTheRegisteredPanel) {
    engine::LogCapture log;
    // With no input panel registered, the question fails through its task instead of waiting for
    // an answer that cannot come.
    auto without = ui.AskText("名字？", "", {});
    EXPECT_TRUE(without.IsFaulted());
    auto panel = static_cast<novel::VariableInputPanel*>(load("VariableInputUI"));
    std::string answer;
    auto asking = [](QKUIManager& manager, std::string& out) -> engine::Task<> {
        out = co_await manager.AskText("名字？", "林", {});
    }(ui, answer);
    EXPECT_EQ(panel->Summary(), "名字？");
    // Submitting resumes the waiting coroutine within the call, so the answer is there without
    // another frame.
    panel->Submit("小林");
    EXPECT_TRUE(asking.IsDone());
    EXPECT_EQ(answer, "小林");
}
