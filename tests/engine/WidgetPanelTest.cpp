/*
 * Puts the widgets together on one canvas, drives them with pointer, key and text events, and
 * checks what they report and how they draw. One test loads a settings panel from text and listens
 * through a component that the file binds by name. The other builds its widgets in code, runs a
 * frame to lay them out, sends the input, checks the state and then takes a picture at a smaller
 * size.
 */
#include "WidgetInput.h"

#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/Mask.h"
#include "engine/widgets/RecyclingList.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

using testing::AddWidget;
using testing::RectOf;

const Color paper = *Color::FromHex("#F6EEDC");
const Color ink = *Color::FromHex("#3A2A2E");
const Color accent = *Color::FromHex("#D77BC5");

Label& Text(GameObject& parent, std::string text, float size = 32, TextAlign align = TextAlign::Left) {
    auto& label = AddWidget(parent, "Text", *Anchors::FromName("stretch"), {-16, 0}).AddComponent<Label>();
    label.text = std::move(text);
    label.style = {.font = "LXGW WenKai", .size = size, .color = ink};
    label.align = align;
    label.verticalAlign = VerticalAlign::Middle;
    label.wrap = false;
    // Lets a tap on the words reach the widget underneath.
    label.raycastTarget = false;
    return label;
}

/// Every kind of widget on one panel, drawn offscreen and driven by real events first.
class WidgetPanelTest : public testing::WidgetInputTest {};

/// What a settings panel hears from its widgets.
class SettingsPanel : public Component {
public:
    std::vector<std::string> heard;
    void OnNight(bool on) { heard.push_back(on ? "night" : "day"); }
    void OnVolume(float value) { heard.push_back("volume " + std::to_string(static_cast<int>(value))); }
    void OnName(const std::string& name) { heard.push_back("name " + name); }
};

// Makes the handlers reachable by the names the panel file uses in its event attributes.
VRELLIN_COMPONENT(SettingsPanel) {
    VRELLIN_METHOD(OnNight);
    VRELLIN_METHOD(OnVolume);
    VRELLIN_METHOD(OnName);
}

TEST_F(WidgetPanelTest, APanelFileSetsTheWidgetsFieldsAndBindsTheirEvents) {
    // Paths such as Night/Mark start at the panel's root, not at the widget that holds them; the
    // handlers sit on that root too.
    GameObject& panel = Loader::InstantiateText(R"(<Node name="Settings" anchor="stretch" size="0,0">
  <SettingsPanel/>
  <ColumnLayout padding="100,0,0,100" spacing="20" controlChildWidth="false" controlChildHeight="false"/>
  <Node name="Night" size="300,80"><Image/><Toggle onValueChanged="SettingsPanel.OnNight" graphic="Night/Mark"/>
    <Node name="Mark" size="20,20"><Image/></Node>
  </Node>
  <Node name="Volume" size="500,40"><Image/>
    <Slider maxValue="10" wholeNumbers="true" fillRect="Volume/Fill" onValueChanged="SettingsPanel.OnVolume"/>
    <Node name="Fill" size="0,0"><Image/></Node>
  </Node>
  <Node name="Name" size="600,80"><Image/>
    <InputField textComponent="Name/Text" characterLimit="4" lineType="singleLine" onSubmit="SettingsPanel.OnName"/>
    <Node name="Text" anchor="stretch" size="0,0"><Label/></Node>
  </Node>
</Node>)",
                                                "Panels/Settings.xml", &root);
    Frame();
    // The column puts each 100 in from the left and the top, 20 apart.
    Tap({250, 1080 - 140});
    // The first box is 80 high, so its middle is 140 from the top; the slider then spans 200 to
    // 240, with its middle at 220. It is 500 wide from x 100, so 30% along gives 3 of 10.
    Tap({100 + 500 * 0.3f, 1080 - 220});
    Tap({400, 1080 - 300});
    // Five characters against a limit of 4: the last one is dropped.
    Frame({TextTyped{"焦面包师傅"}});
    Press(Key::Enter);
    EXPECT_EQ(panel.GetComponent<SettingsPanel>()->heard,
              (std::vector<std::string>{"night", "volume 3", "name 焦面包师"}));
    EXPECT_TRUE(panel.Find("Night/Mark")->GetComponent<Image>()->Enabled());
}

TEST_F(WidgetPanelTest, EveryWidgetDrawsOnOnePanel) {
    root.AddComponent<Image>().color = *Color::FromHex("#5A3B35");

    // Toggles in a group, the second on.
    auto& toggles = Box(root, "Toggles", {360, 900}, {560, 100});
    toggles.GetComponent<Image>()->color = paper;
    toggles.AddComponent<RowLayout>().spacing = 20;
    toggles.GetComponent<RowLayout>()->padding = {20, 10, 20, 10};
    toggles.GetComponent<RowLayout>()->expandWidth = true;
    auto& group = toggles.AddComponent<ToggleGroup>();
    for (const char* name : {"白天", "夜晚", "全部"}) {
        auto& object = Box(toggles, name, {}, {150, 80});
        object.GetComponent<Image>()->color = *Color::FromHex("#E8D8C0");
        auto& toggle = object.AddComponent<Toggle>();
        auto& mark = AddWidget(object, "Mark", *Anchors::FromName("left"), {28, 28}, {28, 0}).AddComponent<Image>();
        mark.color = accent;
        toggle.graphic = &mark;
        toggle.SetGroup(&group);
        Text(object, name, 32, TextAlign::Center);
    }

    // A slider, set by a drag.
    auto& bar = Box(root, "Volume", {360, 760}, {520, 24});
    bar.GetComponent<Image>()->color = *Color::FromHex("#E8D8C0");
    auto& slider = bar.AddComponent<Slider>();
    auto& fill = AddWidget(bar, "Fill", {}, {0, 0});
    fill.AddComponent<Image>().color = accent;
    auto& handle = AddWidget(bar, "Handle", {}, {36, 48});
    handle.AddComponent<Image>().color = paper;
    slider.fillRect = &RectOf(fill);
    slider.handleRect = &RectOf(handle);

    // A dropdown, open.
    auto& mode = Box(root, "ScreenMode", {360, 620}, {520, 80});
    mode.GetComponent<Image>()->color = paper;
    auto& dropdown = mode.AddComponent<Dropdown>();
    dropdown.captionText = &Text(mode, "");
    auto& list = Box(mode, "Template", {0, 0}, {520, 240});
    RectOf(list).anchors = *Anchors::FromName("bottom");
    // The list is 240 high, so a centre 124 below the box leaves a gap of 4 under it.
    RectOf(list).localPosition = {0, -124};
    list.GetComponent<Image>()->color = *Color::FromHex("#FFF8EC");
    auto& item = AddWidget(list, "Item", *Anchors::FromName("stretchTop"), {0, 80}, {0, -40});
    item.AddComponent<Image>().color = Color{1, 1, 1, 0};
    auto& chosen = item.AddComponent<Toggle>();
    auto& tick = AddWidget(item, "Tick", *Anchors::FromName("right"), {20, 20}, {-30, 0}).AddComponent<Image>();
    tick.color = accent;
    chosen.graphic = &tick;
    Text(item, "");
    list.SetActive(false);
    dropdown.listTemplate = &list;
    dropdown.itemTemplate = &item;
    dropdown.AddOptions({"全屏", "无边框全屏", "窗口模式"});

    // A recycling list of ranks in a masked scroll view.
    auto& board = Box(root, "Board", {1000, 700}, {400, 420});
    board.GetComponent<Image>()->color = paper;
    board.AddComponent<Mask>();
    auto& content = AddWidget(board, "Content", *Anchors::FromName("stretchTop"), {});
    auto& scroll = board.AddComponent<ScrollRect>();
    scroll.content = &RectOf(content);
    scroll.horizontal = false;
    auto& ranks = board.AddComponent<RecyclingList>();
    auto& row = Box(content, "Row", {}, {400, 70});
    row.GetComponent<Image>()->color = *Color::FromHex("#EADBC4");
    Text(row, "");
    row.SetActive(false);
    ranks.spacing = 6;
    // A few row objects stand in for 200, so the callback must set whatever depends on the index:
    // a reused row still holds the text of the rank it showed before.
    ranks.Generate(row, 200, [](int index, GameObject& made) {
        made.Find("Text")->GetComponent<Label>()->text = "第 " + std::to_string(index + 1) + " 名  Player";
    });

    // Keyword chips that wrap, and a grid of cells.
    auto& chips = Box(root, "Keywords", {1560, 820}, {600, 300});
    chips.GetComponent<Image>()->color = paper;
    auto& flex = chips.AddComponent<FlexibleLayout>();
    flex.padding = {20, 20, 20, 20};
    flex.gap = 14;
    flex.lineGap = 14;
    for (const char* word : {"焦面包", "故意", "橱窗", "The burnt loaf", "面包师", "早上"}) {
        auto& chip = Box(chips, word, {}, {10, 64});
        chip.GetComponent<Image>()->color = accent;
        auto& label = Text(chip, word, 30, TextAlign::Center);
        label.style.color = paper;
        // Replaces the width of 10 given above: the measured word plus 20 on either side. The
        // text, size and font must be set before it is measured.
        chip.AddComponent<LayoutElement>().preferredWidth = label.PreferredWidth() + 40;
    }
    auto& grid = Box(root, "Items", {1560, 480}, {600, 260});
    grid.GetComponent<Image>()->color = paper;
    auto& cells = grid.AddComponent<GridLayout>();
    // Inside the padding 560 is left; four cells and three gaps take 448, a fifth would need 564,
    // so eight cells make two rows.
    cells.cellSize = {100, 100};
    cells.spacing = {16, 16};
    cells.padding = {20, 20, 20, 20};
    for (int i = 0; i < 8; ++i)
        Box(grid, "Cell", {}, {1, 1}).GetComponent<Image>()->color = i % 2 ? *Color::FromHex("#66E1F3") : accent;

    // An input field with a selection, and one composing Chinese.
    auto& name = Box(root, "Name", {700, 300}, {900, 80});
    name.GetComponent<Image>()->color = paper;
    auto& field = name.AddComponent<InputField>();
    field.textComponent = &Text(name, "");
    field.SetText("完美的橱窗 The burnt loaf");
    auto& note = Box(root, "Note", {700, 180}, {900, 80});
    note.GetComponent<Image>()->color = paper;
    auto& composing = note.AddComponent<InputField>();
    composing.textComponent = &Text(note, "");
    composing.SetText("面包");
    Frame();

    // The middle toggle is centred near x 360 and at least 150 wide, so 420 is still on it.
    Tap({420, 900}); // the second toggle
    // The bar runs from x 100 to 620, so letting go at 460 gives 360 of its 520.
    Drag({150, 760}, {460, 760});
    Tap({360, 620}); // opens the dropdown
    field.ActivateInputField();
    // Positions count characters, not bytes: five Chinese ones and a space come before index 6,
    // and 'The burnt' is 9 long, up to 15.
    field.SetSelection(6, 15);
    // Takes the focus from the first field, which still keeps its selection.
    composing.ActivateInputField();
    composing.SetCaretPosition(1);
    Frame({TextComposed{"jiao", 4}});
    // A frame collects the widgets before it passes on its events, so the composed text is first
    // collected here.
    Frame();

    EXPECT_TRUE(toggles.Find("夜晚")->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(toggles.Find("白天/Mark")->GetComponent<Image>()->Enabled());
    EXPECT_NEAR(slider.Value(), 360.0f / 520, 0.001f);
    EXPECT_TRUE(dropdown.IsExpanded());
    // A row and its gap take 76. In a board 420 high the sixth row starts at 380 and shows in
    // part; the seventh would start at 456.
    EXPECT_EQ(ranks.RowsMade(), 6u);
    EXPECT_EQ(field.SelectedText(), "The burnt");
    EXPECT_FALSE(field.IsFocused()) << "the caret went to the other field";
    EXPECT_TRUE(Input::Instance().typing);

    auto& renderer = testing::GlContext::Get().renderer;
    // The fit outlasts this call, so it is set back to full size right after the picture.
    ApplyDesignFit(DesignFit::For({1280, 720}));
    Bitmap shot = drawer.Screenshot(renderer);
    ApplyDesignFit(DesignFit::For({1920, 1080}));
    // Set the variable to a path to keep the picture; unset, nothing is written.
    if (const char* out = std::getenv("VRELLIN_WIDGET_SHOT"))
        SaveImageFile(shot, out);
    // The grid's first cell is pink, at (1330, 540) in design units, 540 from the top as well.
    auto* cell = shot.At(1330 * 2 / 3, 540 * 2 / 3);
    // The grid's left edge is at 1260 and its top at 610; 20 of padding and half a cell of 100
    // lead to 1330 and 540. At two thirds scale that is pixel 886, 360.
    EXPECT_EQ((glm::ivec3{cell[0], cell[1], cell[2]}), (glm::ivec3{0xD7, 0x7B, 0xC5}));
}

} // namespace
} // namespace engine
