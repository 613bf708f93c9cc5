#pragma once

#include "novel/input/InputService.h"

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/CanvasGroup.h"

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

    /// The state the panel is in or heading to: it turns true when a show starts and false when a hide starts, so
    /// nothing treats a fading-out panel as shown.
    bool Visible() const override { return visible; }
    /// With a duration the panel's canvas group fades over it and takes input only while shown; without one the
    /// panel changes in its own way (`OnChangeVisibility`). A cancelled `token` ends the fade at its end value.
    virtual engine::Task<> ChangeVisibility(bool show, std::optional<float> duration = std::nullopt,
                                            engine::CancellationToken token = {});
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

    /// Where keyboard and pad navigation starts inside the panel; null for nowhere. By default `focusObject`.
    virtual engine::GameObject* FindFocusObject() const { return focusObject.Get(); }
    /// Hands the navigation to the focus object, when there is one.
    void SelectFocusObject();

    /// "" gives way to any later modal, "*" never gives way, a name gives way only to another group.
    std::string modalGroup;
    /// Joins the modal stack while visible.
    bool modal = false;
    bool hideInThumbnails = false;
    bool visibleOnStart = false;
    engine::Handle<engine::GameObject> focusObject;

protected:
    /// The look of a change without a duration; by default the object turns on or off at once.
    virtual engine::Task<> OnChangeVisibility(bool show);
    /// Called once the visibility has flipped, before the change plays.
    virtual void HandleVisibilityChanged(bool visible) {}
    /// The panel's canvas group, added when the template has none.
    engine::CanvasGroup& Group();

private:
    engine::Task<> fade(bool show, float seconds, engine::CancellationToken token);

    bool visible = false;
    std::map<const void*, std::function<void()>> visibilityListeners;
    std::optional<std::string> font;
    int fontSize = -1;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Tween fading;
};

} // namespace novel
