/*
 * Takes a button through hover, press, release and disabling, and checks what its image shows. The
 * fixture writes four small pictures and a catalogue into a folder of its own and opens that in
 * place of the default one. Swapping pictures changes the image's sprite itself, while tinting
 * affects only the drawn colour.
 */
#include "WidgetInput.h"

#include "engine/assets/Catalogue.h"
#include "engine/render/Bitmap.h"
#include "engine/widgets/Button.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

/// A catalogue of one small picture for each look of a button.
class SelectableTest : public testing::WidgetInputTest {
protected:
    SelectableTest() {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("vrellin-selectable-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream catalogue(folder / "catalogue.json");
        catalogue << "{";
        for (const char* name : {"Normal", "Hover", "Down", "Off"}) {
            SaveImageFile(Bitmap(8, 8), folder / (std::string(name) + ".png"));
            // The comma is left out for the one name that starts with N, so "Normal" has to stay
            // first in the list for the JSON to be valid.
            catalogue << (name[0] == 'N' ? "" : ",") << "\"Ui/" << name << "\":\"" << name << ".png\"";
        }
        catalogue << "}";
        // Closing writes out what the stream still holds, and the catalogue is read from disk on
        // the next line.
        catalogue.close();
        Catalogue::Instance().Open(folder);
    }
    void TearDown() override {
        WidgetInputTest::TearDown();
        // The default catalogue is opened before the folder goes, so the shared instance is not
        // left pointing at deleted files.
        Catalogue::Instance().Open(Catalogue::DefaultFolder());
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(SelectableTest, AButtonSwapsItsPictureForHoverPressAndDisabled) {
    auto& object = Box(root, "Start", {300, 300}, {200, 100});
    auto& image = *object.GetComponent<Image>();
    image.sprite = {"Ui/Normal"};
    auto& button = object.AddComponent<Button>();
    button.swapSprites = true;
    button.highlightedSprite = {"Ui/Hover"};
    button.pressedSprite = {"Ui/Down"};
    button.disabledSprite = {"Ui/Off"};
    Frame();

    Frame({MouseMoved{{300, 300}}});
    EXPECT_EQ(image.sprite.name, "Ui/Hover");
    Frame({KeyChanged{Key::MouseLeft, true}});
    EXPECT_EQ(image.sprite.name, "Ui/Down");
    Frame({KeyChanged{Key::MouseLeft, false}});
    Frame({MouseMoved{{900, 900}}});
    EXPECT_EQ(image.sprite.name, "Ui/Normal") << "selected has no picture of its own";
    // The flag alone changes nothing yet; the next frame brings the new look.
    button.interactable = false;
    Frame();
    EXPECT_EQ(image.sprite.name, "Ui/Off");
    EXPECT_NE(image.CurrentSprite(), nullptr) << "each picture loads from the catalogue";
}

TEST_F(SelectableTest, AStateTintsTheGraphicsOwnColourAndLeavesItAsItWas) {
    auto& object = Box(root, "Start", {300, 300}, {200, 100});
    auto& image = *object.GetComponent<Image>();
    image.color = {1, 0.5f, 0, 1};
    auto& button = object.AddComponent<Button>();
    Frame();

    Frame({MouseMoved{{300, 300}}, KeyChanged{Key::MouseLeft, true}});
    const glm::vec4 pressed = button.pressedColor.ToVec4();
    // The state's colour multiplies the image's own, channel by channel: (1, 0.5, 0) becomes (r,
    // 0.5 g, 0).
    EXPECT_EQ(image.DrawnColor(), glm::vec4(pressed.r, 0.5f * pressed.g, 0, 1))
        << "an orange button darkens when pressed";
    Frame({KeyChanged{Key::MouseLeft, false}});
    Frame({MouseMoved{{900, 900}}});
    // A new colour set after the button has tinted the image must count from then on, so the tint
    // cannot rest on a colour remembered earlier.
    image.color = {0, 1, 0, 1};
    button.interactable = false;
    Frame();
    EXPECT_EQ(image.color, (Color{0, 1, 0, 1})) << "the graphic keeps the colour code gave it";
    EXPECT_EQ(image.DrawnColor(), glm::vec4(0, button.disabledColor.g, 0, button.disabledColor.a));
}

} // namespace
} // namespace engine
