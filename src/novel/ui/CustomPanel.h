#pragma once

#include "novel/input/InputService.h"

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace novel {

/// Base of the panels the UI service manages: shown and hidden by name or class, modal when asked, told about
/// fonts and locale changes.
class CustomPanel : public engine::Component, public IVisibilityNotifier {
public:
    /// Runs on every registration and again when a folder of panels loads, so it must be safe to repeat.
    virtual engine::Task<> Initialize() { return engine::CompletedTask(); }

    bool Visible() const override { return visible; }
    /// `Visible` turns false at the start of a hide, so nothing treats a fading panel as shown.
    engine::Task<> ChangeVisibility(bool show);
    void Show() { ChangeVisibility(true).Forget(); }
    void Hide() { ChangeVisibility(false).Forget(); }

    void AddVisibilityListener(const void* key, std::function<void()> listener) override {
        visibilityListeners[key] = std::move(listener);
    }
    void RemoveVisibilityListener(const void* key) override { visibilityListeners.erase(key); }

    /// The font handed down by the UI service; absent returns to the template's.
    virtual void SetFont(std::optional<std::string> fontName) { font = std::move(fontName); }
    virtual void SetFontSize(int size) { fontSize = size; }
    const std::optional<std::string>& Font() const { return font; }
    int FontSize() const { return fontSize; }
    virtual engine::Task<> HandleLocaleChanged(std::string locale) { return engine::CompletedTask(); }

    /// "" gives way to any later modal, "*" never gives way, a name gives way only to another group.
    std::string modalGroup;
    /// Joins the modal stack while visible.
    bool modal = false;
    bool hideInThumbnails = false;
    bool visibleOnStart = false;

protected:
    /// The look of the change; by default the object turns on or off at once.
    virtual engine::Task<> OnChangeVisibility(bool show);

private:
    void notify();

    bool visible = false;
    std::map<const void*, std::function<void()>> visibilityListeners;
    std::optional<std::string> font;
    int fontSize = -1;
};

} // namespace novel
