/*
 * Runs a carousel whose only position state is the content's x. Setup sizes the row and puts it at
 * 0, Update derives the selection and the item scales from x each frame, and SnapTo moves x to the
 * value at which Update finds the wanted item centred. Drags and clicks only decide when SnapTo
 * runs and for which item.
 */
#include "ui/ScrollListViewBehavior.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"

#include <algorithm>
#include <cmath>

VRELLIN_COMPONENT(ScrollListViewBehavior) {
    VRELLIN_FIELD(scroll);
    VRELLIN_FIELD(itemRoot);
    VRELLIN_FIELD(leftSpacer);
    VRELLIN_FIELD(rightSpacer);
    VRELLIN_FIELD(viewport);
    VRELLIN_FIELD(content);
    VRELLIN_FIELD(itemSize);
}

void ScrollListViewBehavior::Setup(std::vector<engine::RectTransform*> objs) {
    // Children that are passed in again are kept; the rest of the old row is destroyed.
    if (itemRoot)
        for (auto* child : itemRoot->GetGameObject().Children())
            if (std::ranges::find(objs, child->GetComponent<engine::RectTransform>()) == objs.end())
                engine::Destroy(*child);
    objList.clear();
    currentSelection.Reset();
    for (auto* each : objs)
        objList.emplace_back(each);
    if (objList.empty() || !itemRoot || !content)
        return;
    for (auto* item : objs) {
        item->GetGameObject().SetParent(&itemRoot->GetGameObject());
        item->SetSize(itemSize);
    }
    const float scrollWidth = scroll ? scroll->GetComponent<engine::RectTransform>()->Size().x : 0;
    // Half the free width on either side lets the first and last items reach the centre: a scroll
    // 500 wide with items of 100 gives spacers of 200.
    const glm::vec2 spacer{(scrollWidth - itemSize.x) * 0.5f, itemSize.y};
    if (leftSpacer)
        leftSpacer->SetSize(spacer);
    if (rightSpacer)
        rightSpacer->SetSize(spacer);
    const float viewportWidth = viewport ? viewport->Size().x : 0;
    // The content is wider than the viewport by one item width per item, which covers SnapTo's
    // farthest target, one width less.
    content->SetSize({viewportWidth + itemSize.x * static_cast<float>(objList.size()), itemSize.y});
    content->localPosition = {0, 0};
}

void ScrollListViewBehavior::Update() {
    if (objList.empty() || !content)
        return;
    // With items 100 wide, x = -200 gives f = 2.5: item 2, exactly centred. The clamp keeps the
    // index valid when the row is pulled past either end.
    const float f = (itemSize.x * 0.5f - content->localPosition.x) / itemSize.x;
    const int last = static_cast<int>(objList.size()) - 1;
    const int index = std::clamp(static_cast<int>(f), 0, last);
    currentSelection = objList[index];
    const float d = std::abs(f - static_cast<float>(index) - 0.5f);
    for (int i = 0; i <= last; ++i)
        if (auto& item = objList[i]) {
            // Full size holds up to a quarter item off centre, then shrinks evenly: d = 0.4 gives
            // 0.85, and d = 0.5 gives 0.75, so neighbours swap selection without a jump.
            const float scale = i != index ? 0.75f : d <= 0.25f ? 1.0f : 1.25f - d;
            item->localScale = {scale, scale};
        }
}

void ScrollListViewBehavior::SnapTo(engine::RectTransform* obj) {
    // Stopped before the checks, so a null or unknown item still ends a running glide.
    snapTween.Kill();
    if (!obj || !content)
        return;
    auto found = std::ranges::find_if(objList, [obj](const auto& item) { return item.Get() == obj; });
    if (found == objList.end())
        return;
    // The inverse of the sum in Update: item 3 at width 100 gives -300, where f is 3.5.
    const float target = -itemSize.x * static_cast<float>(found - objList.begin());
    snapTween = engine::Tweens::To<float>([this] { return content ? content->localPosition.x : 0.0f; },
                                          [this](float x) {
                                              if (content)
                                                  content->localPosition.x = x;
                                          },
                                          target, engine::Seconds(400));
    snapTween.SetSpeedBased().SetLink(*this);
}

void ScrollListViewBehavior::OnBeginDrag(engine::PointerEventData&) {
    // A glide left running would pull the content against the player's finger.
    SnapTo(nullptr);
    isDrag = true;
}

void ScrollListViewBehavior::OnEndDrag(engine::PointerEventData&) {
    // Centres the item that the latest Update selected.
    SnapTo(CurrentSelection());
    isDrag = false;
}

void ScrollListViewBehavior::OnPointerClick(engine::PointerEventData& event) {
    // A click that arrives while a drag is open must not pick the item under the press.
    if (isDrag)
        return;
    // The press may land on a picture inside an item: glide to the item that holds it, and to nothing outside one.
    for (auto* object = engine::EventSystem::Instance().ObjectUnder(event.pressPosition); object;
         object = object->Parent())
        for (const auto& item : objList)
            if (item && &item->GetGameObject() == object) {
                SnapTo(item.Get());
                return;
            }
}

void ScrollListViewBehavior::SetActiveScrollListView(bool sw) {
    GetGameObject().SetActive(sw);
    if (sw)
        revealItems().Forget();
}

engine::Task<> ScrollListViewBehavior::revealItems() {
    // Sets the colours outright, so items end up white whatever tint they had before.
    const auto paint = [this](engine::Color color) {
        for (auto& item : objList) {
            if (!item)
                continue;
            if (auto* image = item->GetComponent<engine::Image>())
                image->color = color;
            if (auto* cloud = item->GetGameObject().Find("CludImage"))
                if (auto* image = cloud->GetComponent<engine::Image>())
                    image->color = color;
        }
    };
    // The items are laid out during the first frame; they show from the second.
    paint({0, 0, 0, 0});
    co_await engine::NextFrame();
    co_await engine::Yield(engine::Phase::EndOfFrame);
    paint(engine::Color::White());
}
