#pragma once

#include "novel/resources/Localization.h"
#include "novel/script/ScriptPlayer.h"

#include "engine/host/ScreenModes.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Dropdown.h"

#include <functional>

#include <map>
#include <optional>
#include <string>
#include <vector>

/// Runs a control's refresh after each change of locale, once the texts of the new one are in, from `Start` until
/// `Stop`.
class LocaleFollowing {
public:
    template <typename Control>
    void Start(Control& control, void (Control::*refresh)()) {
        start([self = engine::Handle<Control>(&control), refresh] {
            if (self)
                (self.Get()->*refresh)();
        });
    }
    void Stop();
    ~LocaleFollowing() { Stop(); }

private:
    void start(std::function<void()> refresh);

    novel::LocalizationService* localization = nullptr;
    int task = 0;
};

/// The settings row that picks what skipping passes over: lines read before, or everything. Its options follow the
/// locale; the choice goes to the script player at once and is saved with the settings.
class QKGameSettingsSkipModeDropdown : public engine::Dropdown {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Fills the two options in the current locale and shows the player's mode.
    void RefreshOptions();

private:
    novel::ScriptPlayer* player = nullptr;
    LocaleFollowing following;
};

/// The settings row of the screen mode; the row hides itself when it is set up.
class QKGameSettingScreenModeDropdown : public engine::Dropdown {
public:
    /// The modes offered on this system, with their texts in the current locale.
    static std::vector<std::pair<std::string, engine::FullScreenMode>> OfferedModes();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Rebuilds the options and hides the row.
    void MapOptions();

private:
    void apply(int index);

    std::map<int, engine::FullScreenMode> indexToMode;
    bool allowApplySettings = false;
    LocaleFollowing following;
};

/// The settings row of the window size; the row hides itself when it starts.
class QKGameSettingsResolutionDropdown : public engine::Dropdown {
public:
    /// The entry nearest to `current`: the smallest sum of the width, height and whole-hertz differences; of equal
    /// ones the later. 0 for an empty list.
    static int GetCurrentResolutionIndex(const std::vector<engine::Resolution>& resolutions,
                                         engine::Resolution current);

    void Start() override;

    /// Offers `resolutions` under the given texts, selects the nearest to the window's, and from then on lets a
    /// choice apply.
    void InitializeOptions(std::vector<engine::Resolution> resolutions, const std::vector<std::string>& texts);

private:
    void apply(int index);

    std::vector<engine::Resolution> filteredResolutions;
    bool allowApplySettings = false;
};
