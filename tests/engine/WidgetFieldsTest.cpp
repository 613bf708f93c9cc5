#include "EngineTest.h"

#include "engine/Errors.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Theme.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextTypewriter.h"

namespace engine {
namespace {

/// Just enough of a load for fields that need no other object.
class SimpleFieldContext : public FieldContext {
public:
    explicit SimpleFieldContext(GameObject& node) : node(node) {}
    GameObject& Node() override { return node; }
    void Later(std::function<void()> resolve) override { resolve(); }
    GameObject& Resolve(std::string_view) override { return node; }
    void RequireAsset(std::string_view) override {}
    const Theme& GetTheme() override { return theme; }

    GameObject& node;
    Theme theme = Theme::Parse(R"(<Theme><Color name="Ink" value="#F6EEDC"/>
        <TextStyle name="Story" font="LXGW WenKai" size="40" color="Ink"/></Theme>)",
                               "Theme.xml");
};

class WidgetFieldsTest : public EngineTest {
protected:
    void set(Component& component, std::string_view field, std::string_view text) {
        const auto* type = ComponentRegistry::Instance().TypeOf(component);
        ASSERT_NE(type, nullptr) << typeid(component).name();
        const auto* described = type->FindField(field);
        ASSERT_NE(described, nullptr) << type->Name() << "." << field;
        SimpleFieldContext context(component.GetGameObject());
        described->read(component, text, context);
    }
};

TEST_F(WidgetFieldsTest, ScenesCanSetEveryKindOfWidgetField) {
    auto& object = GameObject::Create("Widget");
    auto& rect = object.AddComponent<RectTransform>();
    auto& image = object.AddComponent<Image>();
    auto& label = object.AddComponent<Label>();
    auto& group = object.AddComponent<CanvasGroup>();
    auto& canvas = object.AddComponent<Canvas>();

    set(rect, "anchor", "stretchTop");
    EXPECT_EQ(rect.anchors, (Anchors{{0, 1}, {1, 1}}));
    set(rect, "anchor", "0.25,0.5");
    EXPECT_EQ(rect.anchors, (Anchors{{0.25f, 0.5f}, {0.25f, 0.5f}}));
    set(rect, "size", "300,88");
    set(rect, "position", "-180,-120");
    EXPECT_EQ(rect.sizeDelta, (glm::vec2{300, 88}));
    EXPECT_EQ(rect.localPosition, (glm::vec2{-180, -120}));

    set(image, "type", "sliced");
    set(image, "fillMethod", "radial360");
    set(image, "color", "Ink");
    set(image, "raycastTarget", "false");
    EXPECT_EQ(image.type, ImageType::Sliced);
    EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(image.color, *Color::FromHex("#F6EEDC"));
    EXPECT_FALSE(image.raycastTarget);

    set(label, "style", "Story");
    set(label, "text", "<b>焦面包</b>");
    set(label, "align", "center");
    set(label, "overflow", "truncate");
    EXPECT_EQ(label.Settings().fontSize, 40);
    EXPECT_EQ(label.Settings().typeface, Typeface::Story);
    EXPECT_EQ(label.align, TextAlign::Center);
    EXPECT_EQ(label.overflow, TextOverflow::Truncate);

    set(group, "alpha", "0.5");
    set(canvas, "sortOrder", "3");
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(canvas.sortOrder, 3);

    SimpleFieldContext context(object);
    const auto* anchor = ComponentRegistry::Instance().TypeOf(rect)->FindField("anchor");
    EXPECT_THROW(anchor->read(rect, "middle", context), AssetError);
    EXPECT_THROW(ComponentRegistry::Instance().TypeOf(image)->FindField("type")->read(image, "nine", context),
                 AssetError);
    for (const char* name :
         {"RectTransform", "Canvas", "CanvasGroup", "Image", "RawImage", "Label", "Mask", "TextTypewriter"})
        EXPECT_NE(ComponentRegistry::Instance().Find(name), nullptr) << name;
}

} // namespace
} // namespace engine
