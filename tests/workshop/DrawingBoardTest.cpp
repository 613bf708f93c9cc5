/*
 * Checks the drawing board and the painter controls around it, including what reaches the disk.
 * DrawingBoard collects points into a stroke and paints them into its picture; PainterController
 * reads names and sizes from input fields, sets the board's pen, and starts, saves or loads a
 * picture. The fixture gives each painter test a fresh node tree and a storage folder of its own.
 * Whether an action took effect is read from the board, the files and the logged messages.
 */
#include "workshop/Painter/DrawingBoard.h"
#include "workshop/Painter/PainterController.h"

#include "ui/UITest.h"

#include "core/Utils/Storage/LocalFileStorage.h"
#include "engine/Log.h"

#include <filesystem>

#include <unistd.h>

namespace {

// The pixel at (x, y) from the bottom-left.
const std::uint8_t* Pixel(const DrawingBoard& board, int x, int y) {
    return board.Picture().At(x, board.Height() - 1 - y);
}

TEST(DrawingBoard, AStillPointerLeavesADotAndAMovingOneAPointPerFrame) {
    DrawingBoard board(100, 100);
    board.SetPen({1, 0, 0, 1}, 10);
    std::vector<bool> added;
    // The first point and one repeat are taken, enough for a dot; further frames at the same place
    // add nothing.
    for (int frame = 0; frame < 4; ++frame)
        added.push_back(board.AddPoint({20, 30}));
    EXPECT_EQ(added, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Pixel(board, 20, 30)[0], 255);

    for (float x : {40.0f, 50.0f, 60.0f})
        EXPECT_TRUE(board.AddPoint({x, 30}));
    // Two points come from the still pointer and three from the moves.
    EXPECT_EQ(board.StrokePoints().size(), 5u);
    EXPECT_EQ(Pixel(board, 45, 30)[0], 255) << "the segment between points is painted";
    EXPECT_EQ(Pixel(board, 45, 60)[3], 0) << "and nothing far from it";

    board.EndStroke();
    EXPECT_TRUE(board.StrokePoints().empty());
    // Painting overwrites the pixels, alpha included, so a fully transparent pen erases. The dot
    // at (20, 30) is 25 away from the next point, out of reach for a width of 19.
    board.SetPen({0, 0, 0, 0}, 19);
    board.AddPoint({45, 30});
    EXPECT_EQ(Pixel(board, 45, 30)[3], 0) << "the eraser replaces what was painted";
    EXPECT_EQ(Pixel(board, 20, 30)[0], 255);
}

class PainterTest : public UITest {
protected:
    PainterTest() {
        // The process id keeps test processes that run at the same time apart; a folder left by an
        // earlier process with the same id is removed.
        folder = std::filesystem::temp_directory_path() / ("painter-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        // Has to come before the painter is built and used, so that its files land in the test's
        // folder.
        LocalFileStorage::SetPersistentDataPath(folder);
        auto& root = Build(R"(
<Node name="Board" transform="RectTransform" size="400,600">
  <Image/>
  <PainterController fileNameInput="Name" widthInput="Width" heightInput="Height"/>
  <Node name="Name" size="300,80"><Image/><InputField/></Node>
  <Node name="Width" size="300,80"><Image/><InputField/></Node>
  <Node name="Height" size="300,80"><Image/><InputField/></Node>
</Node>)");
        painter = root.GetComponent<PainterController>();
        name = root.Find("Name")->GetComponent<engine::InputField>();
        width = root.Find("Width")->GetComponent<engine::InputField>();
        height = root.Find("Height")->GetComponent<engine::InputField>();
    }
    ~PainterTest() override {
        LocalFileStorage::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    // This and the input fields point into the node tree from Build; the fixture does not delete
    // them.
    PainterController* painter = nullptr;
    engine::InputField* name = nullptr;
    engine::InputField* width = nullptr;
    engine::InputField* height = nullptr;
};

TEST_F(PainterTest, APenButtonPaintsWithThePenColourNotThePickedOne) {
    ASSERT_EQ(painter->Board()->Width(), 400);
    painter->OnColorClicked({0, 0, 1, 1});
    EXPECT_EQ(painter->Board()->PenColor(), (engine::Color{0, 0, 1, 1}));
    painter->OnEraserClicked(0);
    EXPECT_EQ(painter->Board()->PenColor(), (engine::Color{0, 0, 0, 0}));
    painter->OnPenClicked(0);
    // The pen button brings its own red and a width of 19, and does not return to the blue picked
    // before.
    EXPECT_EQ(painter->Board()->PenColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(painter->Board()->PenWidth(), 19);
    painter->OnPenClicked(1);
    painter->OnColorClicked({0, 1, 0, 1});
    EXPECT_EQ(painter->Board()->PenWidth(), 32) << "a colour keeps the width last chosen";
}

TEST_F(PainterTest, NewTakesOnlyWholeSidesWithinThePictureLimit) {
    // One bad side is enough to refuse the pair: not a number, zero, negative, too large or a
    // fraction. The board then keeps its width of 400.
    for (auto [w, h] : {std::pair{"300", "abc"}, {"0", "200"}, {"-5", "200"}, {"300", "9000"}, {"2.5", "200"}}) {
        width->SetTextWithoutNotify(w);
        height->SetTextWithoutNotify(h);
        engine::LogCapture log;
        painter->OnNewClicked();
        EXPECT_EQ(painter->Board()->Width(), 400) << w << " × " << h;
        EXPECT_FALSE(log.Contains(engine::LogLevel::Message, "NEWED.")) << w << " × " << h;
    }
    width->SetTextWithoutNotify("300");
    height->SetTextWithoutNotify("200");
    painter->OnNewClicked();
    EXPECT_EQ(painter->Board()->Width(), 300);
    EXPECT_EQ(painter->Board()->Height(), 200);
}

TEST_F(PainterTest, SavesAndLoadsByPlainNamesAndSaysSoOnlyWhenItDid) {
    width->SetTextWithoutNotify("300");
    height->SetTextWithoutNotify("200");
    painter->OnNewClicked();
    // These names hold a path separator or mean the parent folder, and both buttons must refuse
    // them.
    for (const char* refused : {"../escape", "a/b", "..", "c\\d"}) {
        name->SetTextWithoutNotify(refused);
        engine::LogCapture log;
        painter->OnSaveClicked();
        painter->OnLoadClicked();
        EXPECT_FALSE(log.Contains(engine::LogLevel::Message, "SAVED.")) << refused;
        EXPECT_FALSE(log.Contains(engine::LogLevel::Message, "LOADED.")) << refused;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "note-escape.png"));

    name->SetTextWithoutNotify("missing");
    {
        engine::LogCapture log;
        painter->OnLoadClicked();
        EXPECT_FALSE(log.Contains(engine::LogLevel::Message, "LOADED."));
    }

    name->SetTextWithoutNotify("sky");
    {
        engine::LogCapture log;
        painter->OnSaveClicked();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "SAVED."));
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "Paintings" / "note-sky.png"));

    // The board gets another size first, so 300 × 200 afterwards can only have come from the file.
    painter->New(400, 600);
    {
        engine::LogCapture log;
        painter->OnLoadClicked();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "LOADED."));
    }
    EXPECT_EQ(painter->Board()->Width(), 300);
    EXPECT_EQ(painter->Board()->Height(), 200);
    EXPECT_EQ(painter->FileName(), "sky");
}

} // namespace
