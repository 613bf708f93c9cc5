#pragma once

#include "state/LocaleChoice.h"

#include "engine/assets/FieldReaders.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

/// Typography by language group for the labels below a panel: Chinese, Japanese and Korean want other spacing and
/// sizes than Latin text. The settings of the selected locale's group are applied when the component is enabled and
/// whenever the UI service changes the font; a locale change alone waits for one of those. The labels are collected
/// once, when it wakes, down its subtree but not into a child that carries its own changer of the same kind.
class QKFontChangerBase : public engine::Component {
public:
    bool includeChildren = true;

    void InitializeTargetTexts();
    void ApplyCurrentSettings();
    void HandleFontNameChanged(std::string) { ApplyCurrentSettings(); }
    const std::vector<engine::Handle<engine::Label>>& TargetTexts() const { return targetTexts; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    /// False when the group has no settings, which leaves its labels alone.
    virtual bool HasSettings(LanguageType group) const = 0;
    virtual void ApplySettings(engine::Label& label, LanguageType group) const = 0;
    /// Whether `object` carries a changer of this kind, which then owns its subtree.
    virtual bool SameKindOn(const engine::GameObject& object) const = 0;

private:
    void collect(engine::GameObject& object);
    void bind();

    std::vector<engine::Handle<engine::Label>> targetTexts;
    bool bound = false;
};

/// Character, line and paragraph spacing, written "char,line,paragraph".
class QKFontIntervalChanger : public QKFontChangerBase {
public:
    glm::vec3 cjkSettings{0, 0, 0};
    glm::vec3 latinSettings{0, 0, 0};

protected:
    bool HasSettings(LanguageType) const override { return true; }
    void ApplySettings(engine::Label& label, LanguageType group) const override;
    bool SameKindOn(const engine::GameObject& object) const override;
};

/// A font size, or the range that automatic sizing may use.
struct FontSizeSettings {
    float fontSize = 36;
    bool autoSize = false;
    float minFontSize = 18;
};

/// One size setting that several size changers share.
class QKFontSizeSettingAsset : public engine::Component {
public:
    std::optional<FontSizeSettings> settings;
};

/// The font size of each group: a shared setting when one is given and holds a value, else its own.
class QKFontSizeChanger : public QKFontChangerBase {
public:
    std::optional<FontSizeSettings> cjkOverrideSettings;
    engine::Handle<QKFontSizeSettingAsset> cjkDefaultSettings;
    std::optional<FontSizeSettings> latinOverrideSettings;
    engine::Handle<QKFontSizeSettingAsset> latinDefaultSettings;

    std::optional<FontSizeSettings> EffectiveSettings(LanguageType group) const;

protected:
    bool HasSettings(LanguageType group) const override { return EffectiveSettings(group).has_value(); }
    void ApplySettings(engine::Label& label, LanguageType group) const override;
    bool SameKindOn(const engine::GameObject& object) const override;
};

/// "48" for a fixed size, "55 auto 32" for automatic sizing from 32 up to 55.
template <>
struct engine::FieldReader<FontSizeSettings> {
    static void Read(std::string_view text, FontSizeSettings& value, FieldContext& context);
};
