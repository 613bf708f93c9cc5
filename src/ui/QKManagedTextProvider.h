#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"

#include <string>

/// Keeps its label equal to one record of the managed-text document "UI" in the selected locale, or to
/// `defaultValue` where that record is missing or empty. With `enablePlatformFilter` the text loses its steam
/// blocks and keeps the content of its mobile blocks.
class QKManagedTextProvider : public engine::Component {
public:
    static constexpr const char* DOCUMENT = "UI";

    /// The record's key; empty or blank takes the object's name.
    std::string key;
    std::string defaultValue;
    bool enablePlatformFilter = false;

    std::string Key() const;
    /// Reads the record again and shows it.
    void InvokeValueChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Label> label;
    int changeTask = 0;
};
