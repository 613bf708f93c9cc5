/*
 * Wires toggles and pad buttons to what they show or play. The tab group hides its pages and opens
 * the first; after that, a toggle turning on leads to SwitchToTab, which swaps the active page and
 * raises onTabOn with the index. Two smaller components follow one toggle each, one swapping a
 * pair of objects and the other playing a sound, while the pad switch clicks its buttons in turn.
 */
#include "ui/QKTabGroup.h"

#include "ui/SoundCue.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Graphic.h"

VRELLIN_COMPONENT(QKTabGroup) {
    VRELLIN_FIELD(tabMappings);
    VRELLIN_FIELD(onTabOn);
}

VRELLIN_COMPONENT(QKToggleSwitch) {
    VRELLIN_FIELD(onObj);
    VRELLIN_FIELD(offObj);
}

VRELLIN_COMPONENT(ToggleSfx) {
    VRELLIN_FIELD(playOnActive);
    VRELLIN_FIELD(buttonClickSound);
}

VRELLIN_COMPONENT(TabGampadSwitch) {
    VRELLIN_FIELD(buttons);
}

void QKTabGroup::Initialize() {
    for (int i = 0; i < static_cast<int>(tabMappings.size()); ++i) {
        auto& entry = tabMappings[i];
        if (entry.toggle)
            entry.toggle->onValueChanged
                .Listen(
                    [this, i](bool on) {
                        // The toggle being left also reports a change, to off; ignoring it keeps
                        // its page up until another tab takes over.
                        if (on)
                            SwitchToTab(i);
                    },
                    this)
                .Keep();
        if (entry.page)
            entry.page->SetActive(false);
    }
    // currentTabIndex starts at -1, so index 0 passes the guard in SwitchToTab and the first page
    // opens.
    if (!tabMappings.empty())
        SwitchToTab(0);
}

void QKTabGroup::SwitchToTab(int index) {
    if (index < 0 || index == currentTabIndex || index >= static_cast<int>(tabMappings.size()))
        return;
    auto* page = tabMappings[index].page.Get();
    // Two tabs may share a page, which then stays on instead of being switched off and on again.
    if (currentActivePage && currentActivePage.Get() != page)
        currentActivePage->SetActive(false);
    if (page)
        page->SetActive(true);
    currentActivePage = page;
    // Both indices are set before the event, so a listener that asks for TabIndex gets the new
    // tab.
    currentTabIndex = tabIndex = index;
    onTabOn.Invoke(index);
}

void QKToggleSwitch::Awake() {
    auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle) {
        engine::Log::Error("{}: QKToggleSwitch needs a toggle on its object", GetGameObject().Path());
        return;
    }
    toggle->tintColors = false;
    toggle->onValueChanged
        .Listen(
            [this](bool on) {
                if (onObj)
                    onObj->SetActive(on);
                if (offObj)
                    offObj->SetActive(!on);
            },
            this)
        .Keep();
}

void ToggleSfx::Awake() {
    // The toggle takes the click itself, so its change tells when the player has turned it.
    if (auto* toggle = GetComponent<engine::Toggle>())
        toggle->onValueChanged
            .Listen(
                [this](bool on) {
                    if (on == playOnActive)
                        SoundCue::Play(buttonClickSound);
                },
                this)
            .Keep();
}

void TabGampadSwitch::Awake() {
    for (auto& button : buttons)
        if (button)
            button->onClick.Listen([name = button->Name()] { engine::Log::Info("{}", name); }, this).Keep();
}

void TabGampadSwitch::step(int by) {
    const int count = static_cast<int>(buttons.size());
    // This return also keeps the remainder below from dividing by zero.
    if (count == 0) {
        engine::Log::Error("{}: TabGampadSwitch has no buttons to step through", GetGameObject().Path());
        return;
    }
    // The lambda reads index when it is called: the first call whitens the button being left, the
    // second reddens the one reached.
    const auto mark = [this](engine::Color color) {
        if (auto& button = buttons[index]; button && button->targetGraphic)
            button->targetGraphic->color = color;
    };
    mark(engine::Color::White());
    // Adding count keeps a step back from going negative: with four buttons, (0 + 4 - 1) % 4 gives
    // 3, the last one.
    index = (index + count + by) % count;
    if (auto& button = buttons[index]) {
        button->onClick.Invoke();
        button->Select();
    }
    mark({1, 0, 0, 1});
}

void TabGampadSwitch::Update() {
    auto& input = engine::Input::Instance();
    if (input.WasPressed(engine::Key::PadLeftShoulder))
        step(-1);
    if (input.WasPressed(engine::Key::PadRightShoulder))
        step(1);
}

void engine::FieldReader<QKToggleEntry>::Read(std::string_view text, QKToggleEntry& value, FieldContext& context) {
    // The first '=' splits the text, so any later one belongs to the page path.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        throw AssetError(fmt::format("tab '{}' is not TogglePath=PagePath", text));
    FieldReader<Handle<Toggle>>::Read(text.substr(0, equals), value.toggle, context);
    FieldReader<Handle<GameObject>>::Read(text.substr(equals + 1), value.page, context);
}

// Both handles go through the clone map; another handle added to the entry would need its own call
// here and in Read.
void engine::FieldReader<QKToggleEntry>::Remap(QKToggleEntry& value, const CloneMap& map) {
    FieldReader<Handle<Toggle>>::Remap(value.toggle, map);
    FieldReader<Handle<GameObject>>::Remap(value.page, map);
}
