#pragma once

#include "engine/Delegate.h"
#include "engine/assets/FieldReaders.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Toggle.h"

#include <string>
#include <vector>

/// One tab: the toggle that picks it and the page it shows.
struct QKToggleEntry {
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::GameObject> page;
};

/// Tabs that each show their own page when their toggle turns on. The first page shows when it wakes, whichever
/// toggle is on.
class QKTabGroup : public engine::Component {
public:
    std::vector<QKToggleEntry> tabMappings;
    engine::Event<int> onTabOn;

    const std::vector<QKToggleEntry>& TabMappings() const { return tabMappings; }
    /// 0 until a tab is shown.
    int TabIndex() const { return tabIndex; }
    void Initialize();

    void Awake() override { Initialize(); }

private:
    void SwitchToTab(int index);

    engine::Handle<engine::GameObject> currentActivePage;
    int currentTabIndex = -1;
    int tabIndex = 0;
};

/// Shows one of two objects as its toggle stands.
class QKToggleSwitch : public engine::Component {
public:
    engine::Handle<engine::GameObject> onObj;
    engine::Handle<engine::GameObject> offObj;

    void Awake() override;
};

/// Sounds when the player turns its toggle on (or, with `playOnActive` off, off).
class ToggleSfx : public engine::Component {
public:
    bool playOnActive = true;
    std::string buttonClickSound = "di1";

    void Awake() override;
};

/// Steps through a row of tab buttons with the pad's shoulder buttons, clicking and marking the one it reaches.
class TabGampadSwitch : public engine::Component {
public:
    std::vector<engine::Handle<engine::Button>> buttons;

    int Index() const { return index; }
    void Awake() override;
    void Update() override;

private:
    void step(int by);

    int index = 0;
};

/// A tab written in an asset as `TogglePath=PagePath`.
template <>
struct engine::FieldReader<QKToggleEntry> {
    static void Read(std::string_view text, QKToggleEntry& value, FieldContext& context);
    static void Remap(QKToggleEntry& value, const CloneMap& map);
};
