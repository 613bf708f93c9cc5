// A fixture for the driver's plays: the UI kit's panel over an empty scene, its effects running, a face whose mood a
// button changes, and on its controls page what only a scene gives its controls: list entries that light, a question
// put through the common dialog, a wait for one tap and a toast.
#include "app/Boot.h"

#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "ui/DynamicTextNumber.h"
#include "ui/LayeredUIBehaviour.h"
#include "ui/QKToggle.h"
#include "ui/QuestionItemBehavior.h"
#include "ui/SynchornButton.h"
#include "ui/UIBlurredBackdropEffect.h"
#include "ui/UIEffectBase.h"

#include "novel/ui/EnginePanels.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

namespace drive {

/// A list entry that lights its child "Lit" while selected.
class FixtureListItem : public QKSelectableItem {
public:
    bool Interactable() const override { return true; }
    void SetSelected() override { light(true); }
    void SetDeseleted() override { light(false); }
    // The entry has a single light, so disabled looks the same as not selected.
    void SetDisabled() override { light(false); }

private:
    void light(bool lit) {
        // An entry without such a child just stays as it is.
        if (auto* shown = GetGameObject().Find("Lit"))
            shown->SetActive(lit);
    }
};

VRELLIN_COMPONENT(FixtureListItem) {
    VRELLIN_INHERIT(QKSelectableItem);
}

class ToolkitFixture : public engine::Component {
public:
    void Start() override { run().Forget(); }

private:
    engine::Task<> run();
    engine::Task<> ask();
    engine::Task<> waitForTap();
    void toast();
    void answer(const std::string& text);
    void onClick(const char* path, std::function<void()> action);

    // Set by run once the panel has loaded. The methods that look things up in it do not check it,
    // because they are reached only from run after that point or from the click handlers it
    // installs.
    engine::Handle<engine::GameObject> panel;
    bool sad = false;
};

// No fields to register: the component finds its objects by path when it runs.
VRELLIN_COMPONENT(ToolkitFixture) {}

engine::Task<> ToolkitFixture::run() {
    co_await engine::WaitUntil(app::GameStarted);
    auto* ui = QKUIManager::Current();
    // No manager and no panel end the same way: run stops, and no handler is installed.
    auto* fixture = ui ? co_await ui->GetOrLoadUI("UIFixture", true) : nullptr;
    if (!fixture)
        co_return;
    // Has to come before the calls to onClick below, which search this object.
    panel = &fixture->GetGameObject();
    fixture->Show();
    // None of these lookups is checked, so each path and component named in this method has to
    // exist in the UIFixture panel; renaming an object there means changing its path here.
    panel->Find("Story")->GetComponent<UIBlurredBackdropEffect>()->SetRuntimeActive(true);
    panel->Find("Pages/Effects/Shine")->GetComponent<UIShineEffect>()->Play();
    // Not awaited, so the handlers below are installed without waiting for the number to finish.
    panel->Find("Pages/Effects/Stamina")->GetComponent<DynamicTextNumber>()->UpdateValue(42, 0.5f, 1).Forget();
    // The item class exists only in this fixture, so it is added in code to entries that the
    // loaded panel already has.
    for (const char* entry : {"Pages/Controls/Entries/First", "Pages/Controls/Entries/Second"})
        panel->Find(entry)->AddComponent<FixtureListItem>();
    for (const char* answer : {"Pages/Controls/Answers/A", "Pages/Controls/Answers/B"})
        panel->Find(answer)->GetComponent<QuestionItemBehavior>()->Init();
    // A click handler returns nothing and cannot be awaited, so the task is started and left to
    // run by itself.
    onClick("Pages/Controls/Buttons/Confirm", [this] { ask().Forget(); });
    onClick("Pages/Controls/Buttons/Wait", [this] { waitForTap().Forget(); });
    onClick("Ask", [this] { toast(); });
    onClick("Pages/Layers/Mood", [this] {
        auto& face = *panel->Find("Pages/Layers/Face")->GetComponent<LayeredUIBehaviour>();
        // Flipped before it is used, so the first press asks for "Sad" and the second for "Happy".
        sad = !sad;
        face.ApplyComposition(sad ? "Sad" : "Happy", {.duration = 1});
    });
}

void ToolkitFixture::onClick(const char* path, std::function<void()> action) {
    // The path must lead to an object with a Button on it, as neither step is checked.
    panel->Find(path)->GetComponent<engine::Button>()->onClick.Listen(std::move(action), this).Keep();
}

engine::Task<> ToolkitFixture::ask() {
    // The task is suspended until the dialog gives its result, which then goes into the answer
    // label, where a play can read it.
    answer(co_await Utils::ShowConfirmUI("要尝一口焦面包吗？", "请确认", "", "", true));
}

// One press of the Wait button covers one tap: after it the text is written and the task ends, so
// another wait needs another press.
engine::Task<> ToolkitFixture::waitForTap() {
    auto* tap = panel->Find("Pages/Controls/TapToGoOn")->GetComponent<SyncButtonUI>();
    co_await tap->WaitForClick();
    answer("点过了");
}

void ToolkitFixture::toast() {
    // The manager and the toast panel are looked up at each press; if either is missing, the press
    // has no effect.
    if (auto* ui = QKUIManager::Current())
        if (auto* shown = ui->GetUI<novel::ToastPanel>())
            shown->Toast("提问已记下", 2).Forget();
}

// The one place where results become visible: both ask and waitForTap write here, and the later
// text replaces the earlier.
void ToolkitFixture::answer(const std::string& text) {
    panel->Find("Pages/Controls/Answer")->GetComponent<engine::Label>()->SetText(text);
}

} // namespace drive
