/*
 * Pushes mouse, keyboard and pad events into Input and checks which widgets the EventSystem calls.
 * The fixture supplies its own ray cast over the graphics that Widget creates, so no renderer is
 * needed. Frame queues a batch of events and runs one frame to have them handled. The tests then
 * read click counts or a shared list of names, which also shows the order of the calls.
 */
#include "EngineTest.h"

#include "engine/input/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectTransform.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

/// Notes each drag event it gets.
class DragSpy : public Graphic, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Has to be set before the first drag event, since the handlers write through it without a
    // check.
    std::vector<std::string>* heard = nullptr;
    void OnBeginDrag(PointerEventData&) override { heard->push_back("begin"); }
    void OnDrag(PointerEventData&) override { heard->push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { heard->push_back("end"); }
};

class DropSpy : public Graphic, public IDropHandler {
public:
    std::vector<std::string>* heard = nullptr;
    void OnDrop(PointerEventData&) override { heard->push_back("drop"); }
};

/// Widgets on a 1920 × 1080 canvas, found by a ray cast that takes the last hit graphic as the topmost.
class EventSystemTest : public EngineTest {
protected:
    EventSystemTest() {
        RectTransform::SetCanvasSize({1920, 1080});
        // The second function returns pixels unchanged, so event positions and widget positions
        // use the same units.
        EventSystem::Instance().Attach(
            [this](glm::vec2 point) -> Graphic* {
                // Goes from the newest graphic to the oldest, so a later widget covers an earlier
                // one. A handle whose graphic is gone gives null and is passed over, as are
                // disabled graphics and those whose group lets rays through.
                for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
                    if (Graphic* graphic = it->Get(); graphic && graphic->IsActiveAndEnabled() &&
                                                      CanvasGroup::EffectOn(graphic->GetGameObject()).blocksRaycasts &&
                                                      graphic->Rect().ContainsWorldPoint(point))
                        return graphic;
                return nullptr;
            },
            [](glm::vec2 pixels) { return pixels; });
    }
    void TearDown() override {
        // The ray cast captures this fixture, so it is detached while the fixture's members are
        // still alive.
        EventSystem::Instance().Detach();
        EngineTest::TearDown();
    }

    template <class T = Graphic>
    T& Widget(const std::string& name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& object = parent ? GameObject::Create(name, *parent) : GameObject::Create(name);
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors in the lower left corner, sizeDelta is the whole size and the position
        // counts from that corner of the parent. In a card of 200 by 200, {100, 100} is therefore
        // the centre.
        rect.anchors = {{0, 0}, {0, 0}};
        rect.sizeDelta = size;
        rect.localPosition = center;
        T& graphic = object.AddComponent<T>();
        // The ray cast searches this list alone, so a graphic created without Widget would not be
        // hit.
        graphics.emplace_back(&graphic);
        return graphic;
    }

    void Frame(std::vector<InputEvent> events) {
        for (auto& event : events)
            Input::Instance().Push(std::move(event));
        RunFrames(1);
    }
    void Tap(glm::vec2 at) {
        // Press and release go in separate frames, so the press has been handled before the
        // release arrives.
        Frame({MouseMoved{at}, KeyChanged{Key::MouseLeft, true}});
        Frame({KeyChanged{Key::MouseLeft, false}});
    }

    std::vector<Handle<Graphic>> graphics;
};

TEST_F(EventSystemTest, AButtonClicksOnlyWhenPressedAndReleasedOnItAndInteractable) {
    Graphic& face = Widget("Yes", {300, 300}, {200, 100});
    Button& button = face.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    // The listener ends with its subscription, so the result has to be kept in a local for as long
    // as clicks are counted.
    auto counted = button.onClick.Listen([&] { ++clicks; });

    Tap({300, 300});
    EXPECT_EQ(clicks, 1);

    Frame({MouseMoved{{300, 300}}, KeyChanged{Key::MouseLeft, true}});
    // The move is queued ahead of the release, so the mouse button comes up at (900, 900), far
    // outside the face.
    Frame({MouseMoved{{900, 900}}, KeyChanged{Key::MouseLeft, false}});
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    // The group changes nothing but interactable, so the ray still finds the face and it is the
    // button that has to refuse the click.
    face.GetGameObject().AddComponent<CanvasGroup>().interactable = false;
    Tap({300, 300});
    EXPECT_EQ(clicks, 1) << "a group above is not interactable";
    EXPECT_EQ(button.State(), SelectionState::Disabled);
}

TEST_F(EventSystemTest, ThePressGoesToTheTopmostWidgetAndBubblesToItsButton) {
    Graphic& back = Widget("Back", {500, 500}, {400, 400});
    Button& behind = back.GetGameObject().AddComponent<Button>();
    Graphic& face = Widget("Card", {500, 500}, {200, 200});
    Button& card = face.GetGameObject().AddComponent<Button>();
    // Created last, so the ray cast meets it first. It has no button of its own, and the click has
    // to climb to its parent, the card.
    Widget("Label", {100, 100}, {100, 50}, &face.GetGameObject()); // at the card's centre
    std::vector<std::string> clicked;
    auto a = behind.onClick.Listen([&] { clicked.push_back("back"); });
    auto b = card.onClick.Listen([&] { clicked.push_back("card"); });

    Tap({500, 500}); // on the label, inside the card
    // The card spans 400 to 600 and the back 300 to 700 on both axes, so this point is on the back
    // alone.
    Tap({650, 650}); // outside the card, on the back
    EXPECT_EQ(clicked, (std::vector<std::string>{"card", "back"}));
    EXPECT_EQ(EventSystem::Instance().Selected(), &back.GetGameObject());
}

TEST_F(EventSystemTest, ADragPastTheThresholdDropsWhereItIsLetGoAndDoesNotClick) {
    std::vector<std::string> heard;
    auto& target = Widget<DropSpy>("Slot", {1200, 500}, {200, 200});
    target.heard = &heard;
    auto& chip = Widget<DragSpy>("Chip", {300, 500}, {200, 100});
    chip.heard = &heard;
    Button& button = chip.GetGameObject().AddComponent<Button>();
    auto clicked = button.onClick.Listen([&] { heard.push_back("click"); });

    Frame({MouseMoved{{300, 500}}, KeyChanged{Key::MouseLeft, true}});
    Frame({MouseMoved{{305, 500}}});
    EXPECT_TRUE(heard.empty()) << "still within the threshold";
    // Both moves arrive in one frame, yet each gives its own drag event, and the first also gives
    // the begin.
    Frame({MouseMoved{{700, 500}}, MouseMoved{{1200, 500}}});
    Frame({KeyChanged{Key::MouseLeft, false}});
    // The slot hears the drop before the chip hears the end, and the chip's button adds no click.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag", "drag", "drop", "end"}));
}

TEST_F(EventSystemTest, DestroyingTheWidgetMidPressIsHarmless) {
    Graphic& face = Widget("Yes", {300, 300}, {200, 100});
    Button& button = face.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    auto counted = button.onClick.Listen([&] { ++clicks; });
    Frame({MouseMoved{{300, 300}}, KeyChanged{Key::MouseLeft, true}});
    Destroy(face.GetGameObject());
    // The frame lets the destruction finish while the mouse button is still down. The release then
    // finds no widget to click, and the list of graphics still holds the dead handle.
    RunFrames(1);
    Frame({KeyChanged{Key::MouseLeft, false}});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TheSelectedButtonTakesSubmitFromTheKeyboardAndPad) {
    Graphic& face = Widget("Start", {300, 300}, {200, 100});
    Button& button = face.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    auto counted = button.onClick.Listen([&] { ++clicks; });
    // Keys carry no position, so the button has to be selected to receive them.
    button.Select();
    Frame({KeyChanged{Key::Enter, true}});
    // Submit acts as a key goes down: releasing Enter adds no click, and PadSouth counts without
    // being released.
    Frame({KeyChanged{Key::Enter, false}, KeyChanged{Key::PadSouth, true}});
    EXPECT_EQ(clicks, 2);
}

} // namespace
