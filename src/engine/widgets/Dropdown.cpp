/*
 * Keeps a list of options and a chosen index, and opens the list as a separate root canvas built
 * from copies of the templates. The `overlay` handle is the only record of an open list: Show sets
 * it, IsExpanded reads it and Hide destroys what it holds. A tap on a row goes through SetValue
 * and then Hide, while a tap on the sheet behind the list goes straight to Hide.
 */
#include "engine/widgets/Dropdown.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Toggle.h"

#include <algorithm>

namespace engine {

VRELLIN_COMPONENT(Dropdown) {
    VRELLIN_INHERIT(Selectable);
    VRELLIN_FIELD(captionText);
    VRELLIN_FIELD(listTemplate);
    VRELLIN_FIELD(itemTemplate);
    VRELLIN_FIELD(value);
    VRELLIN_FIELD(onValueChanged);
    VRELLIN_METHOD(SetValue);
    VRELLIN_METHOD(Show);
    VRELLIN_METHOD(Hide);
}

namespace {

/// Above every canvas of the game.
constexpr int overlaySortOrder = 30000;

// The cast is to a reference, so an object without a RectTransform throws std::bad_cast here.
RectTransform& rectOf(GameObject& object) {
    return dynamic_cast<RectTransform&>(object.GetTransform());
}

/// A widget covering the whole canvas, as a top canvas does.
GameObject& fullScreen(std::string name, GameObject* parent) {
    GameObject& object = parent ? GameObject::Create(std::move(name), *parent) : GameObject::Create(std::move(name));
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchors = {{0, 0}, {1, 1}};
    rect.sizeDelta = {0, 0};
    return object;
}

} // namespace

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The open list is a root object of its own, not a child of the dropdown, so it has to be
    // closed explicitly.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Set directly rather than through `set`, so listeners do not hear of it.
    value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::set(int index, bool notify) {
    // With 3 options an index of 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs its upper bound not to be below the lower one.
    const int clamped = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (clamped == value)
        return;
    // Stored before the listeners run, so one that reads Value() already sees the new index.
    value = clamped;
    RefreshShownValue();
    if (notify)
        onValueChanged(value);
}

void Dropdown::RefreshShownValue() {
    // An index past the last option blanks the caption, as happens when there are no options yet.
    if (Label* caption = captionText.Get())
        caption->text = value < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value)] : "";
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnSubmit() {
    // Does nothing while the list is open, unlike a click, which closes it.
    Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || !listTemplate)
        return;
    GameObject& root = fullScreen("DropdownList", nullptr);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = overlaySortOrder;
    canvas.overrideSorting = true;
    // Set before the rows are built, so a list that ends up without rows can still be closed by
    // Hide.
    overlay = &root;

    // An invisible sheet under the list takes every tap that misses it.
    GameObject& blocker = fullScreen("Blocker", &root);
    auto& sheet = blocker.AddComponent<Image>();
    auto& close = blocker.AddComponent<Button>();
    close.tintColors = false;
    sheet.color = Color{0, 0, 0, 0};
    close.onClick.Listen([this] { Hide(); }, this).Keep();

    GameObject& source = *listTemplate;
    const Rect bounds = rectOf(source).WorldBounds();
    GameObject& list = source.Clone(&root);
    list.SetActive(true);
    auto& listRect = rectOf(list);
    // With anchors and pivot in the lower left corner the template's bounds carry over directly: a
    // template from (100, 50) to (300, 250) gives a size of (200, 200) at position (100, 50).
    listRect.anchors = {{0, 0}, {0, 0}};
    listRect.pivot = {0, 0};
    listRect.sizeDelta = bounds.Size();
    listRect.localPosition = bounds.min;

    GameObject* item = nullptr;
    if (GameObject* original = itemTemplate.Get()) {
        // Cuts the list's own path and the separator off the item's path, leaving a path that can
        // be looked up inside the copy: "Menu/List/Item" under "Menu/List" gives "Item". The
        // minimum keeps the start within the string, as substr throws beyond its end.
        const std::string path = original->Path().substr(std::min(source.Path().size() + 1, original->Path().size()));
        item = &source == original ? nullptr : list.Find(path);
    }
    if (!item)
        return;
    const float step = rectOf(*item).Size().y;
    for (int index = 0; index < static_cast<int>(options.size()); ++index)
        addItem(*item, index, step);
    // Hidden only after the rows are copied from it; the item itself never stands for an option.
    item->SetActive(false);
}

void Dropdown::addItem(GameObject& item, int index, float step) {
    GameObject& row = item.Clone(item.Parent());
    row.SetName(item.Name() + " " + std::to_string(index));
    row.SetActive(true);
    // Rows are placed down from the item's own position: with a step of 30, index 0 stays there
    // and index 2 lies 60 lower.
    rectOf(row).localPosition.y -= step * static_cast<float>(index);
    if (auto* label = row.GetComponentInChildren<Label>(true))
        label->text = options[static_cast<std::size_t>(index)];
    auto choose = [this, index] {
        SetValue(index);
        Hide();
    };
    if (auto* toggle = row.GetComponent<Toggle>()) {
        // Set silently and before the listener is added, so that opening the list does not count
        // as choosing.
        toggle->SetIsOnWithoutNotify(index == value);
        // Turning off counts as much as turning on: tapping the row already chosen leaves the
        // value alone and just closes the list.
        toggle->onValueChanged.Listen([choose](bool) { choose(); }, this).Keep();
    } else {
        auto* button = row.GetComponent<Button>();
        if (!button)
            button = &row.AddComponent<Button>();
        button->onClick.Listen(choose, this).Keep();
    }
}

void Dropdown::Hide() {
    if (GameObject* shown = overlay.Get())
        Destroy(*shown);
    // Cleared here so that IsExpanded is false as soon as Hide returns.
    overlay.Reset();
}

} // namespace engine
