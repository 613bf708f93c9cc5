/*
 * Checks the way from a crop frame on screen to the size of the saved picture. ImageCropper turns
 * the frame and its area into size and offset ratios, CropScale turns these into a pixel block and
 * scales it, and CropAreaController keeps the frame's size and position within the area. Pixel
 * positions count from the bottom-left, while custom offsets run from the right and top edges.
 * Pictures whose pixels hold their own position show exactly where a crop was taken.
 */
#include "workshop/CropImage/CropAreaController.h"
#include "workshop/CropImage/CropScale.h"
#include "workshop/CropImage/ImageCropper.h"

#include <gtest/gtest.h>

namespace {

// Each pixel holds its own position counted from the bottom-left: red and green the low bytes of x and y, blue and
// alpha their high bytes.
engine::Bitmap Numbered(int width, int height) {
    engine::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* pixel = picture.At(x, height - 1 - y);
            // One byte holds at most 255, so a coordinate takes two channels: x = 741 gives 229 in
            // red and 2 in blue, and Origin adds 229 + 2 * 256 back to 741.
            pixel[0] = static_cast<std::uint8_t>(x % 256);
            pixel[1] = static_cast<std::uint8_t>(y % 256);
            pixel[2] = static_cast<std::uint8_t>(x / 256);
            pixel[3] = static_cast<std::uint8_t>(y / 256);
        }
    return picture;
}

// The position a pixel of a numbered picture came from.
glm::ivec2 Origin(const engine::Bitmap& picture, int x, int yFromBottom) {
    const auto* pixel = picture.At(x, picture.height - 1 - yFromBottom);
    return {pixel[0] + pixel[2] * 256, pixel[1] + pixel[3] * 256};
}

TEST(CropStart, AnchorsTheCropAndTakesAStartJustBeforeAnEdgeAsTheEdge) {
    struct Case {
        CropOptions options;
        glm::vec2 crop;
        float x, y;
        std::optional<glm::vec2> start;
    };
    const glm::ivec2 picture{1000, 750};
    const Case cases[] = {
        {CropOptions::CENTER, {400, 250}, 0, 0, glm::vec2{300, 250}},
        {CropOptions::BOTTOM_RIGHT, {400, 250}, 0, 0, glm::vec2{600, 0}},
        {CropOptions::TOP_RIGHT, {400, 250}, 0, 0, glm::vec2{600, 500}},
        {CropOptions::TOP_LEFT, {400, 250}, 0, 0, glm::vec2{0, 500}},
        {CropOptions::BOTTOM_LEFT, {400, 250}, 0, 0, glm::vec2{0, 0}},
        {CropOptions::CUSTOM, {400, 250}, 100, 50, glm::vec2{500, 450}},
        // A distance beyond the picture counts as none.
        {CropOptions::CUSTOM, {400, 250}, 1200, 50, glm::vec2{600, 450}},
        // The frame on the left edge, its size rounded up: 1000 - 741 - 259.26.
        {CropOptions::CUSTOM, {741, 741}, 259.26f, 4.63f, glm::vec2{0, 4.37f}},
        {CropOptions::CUSTOM, {400, 250}, 600.004f, 0, glm::vec2{0, 500}},
        {CropOptions::CUSTOM, {400, 250}, 601.5f, 0, std::nullopt},
        {CropOptions::CENTER, {1001, 250}, 0, 0, std::nullopt},
    };
    for (const auto& each : cases) {
        const auto start = CropScale::CropStart(picture, each.crop, each.options, each.x, each.y);
        // Has to end the test on a mismatch, because the expected value is read below whenever a
        // start was returned.
        ASSERT_EQ(start.has_value(), each.start.has_value()) << static_cast<int>(each.options) << " x " << each.x;
        if (start) {
            EXPECT_NEAR(start->x, each.start->x, 0.01f) << static_cast<int>(each.options) << " x " << each.x;
            EXPECT_NEAR(start->y, each.start->y, 0.01f) << static_cast<int>(each.options) << " x " << each.x;
        }
    }
}

TEST(CropTexture, CutsTheBlockCountedFromTheBottomLeft) {
    const auto picture = Numbered(8, 6);
    const auto block = CropScale::CropTexture(picture, glm::vec2{3, 2}, CropOptions::BOTTOM_LEFT, 0, 0);
    ASSERT_EQ(glm::ivec2(block.width, block.height), glm::ivec2(3, 2));
    EXPECT_EQ(Origin(block, 0, 0), glm::ivec2(0, 0));
    EXPECT_EQ(Origin(block, 2, 1), glm::ivec2(2, 1));

    const auto custom = CropScale::CropTexture(picture, glm::vec2{3, 2}, CropOptions::CUSTOM, 1, 1);
    EXPECT_EQ(Origin(custom, 0, 0), glm::ivec2(4, 3));
    EXPECT_EQ(Origin(custom, 2, 1), glm::ivec2(6, 4));
}

TEST(CropTexture, GivesBackThePictureForANegativeOrOutlyingCropAndNothingForAZeroSide) {
    const auto picture = Numbered(8, 6);
    for (const auto& kept : {CropScale::CropTexture(picture, glm::vec2{-1, 2}, CropOptions::CENTER, 0, 0),
                             CropScale::CropTexture(picture, glm::vec2{9, 2}, CropOptions::CENTER, 0, 0),
                             CropScale::CropTexture(picture, glm::vec2{-1, -1}, glm::vec2{0, 0})})
        EXPECT_EQ(kept.pixels, picture.pixels);
    // A zero side is accepted as a size: the result has no columns but keeps its height of 2.
    const auto empty = CropScale::CropTexture(picture, glm::vec2{0, 2}, CropOptions::CENTER, 0, 0);
    EXPECT_EQ(glm::ivec2(empty.width, empty.height), glm::ivec2(0, 2));
}

TEST(CropTexture, AFrameOnThePicturesLeftEdgeCropsFromThatEdge) {
    // A 1000 × 750 picture in a 540 × 405 area, a 400-unit frame at the left, centred in height.
    const auto picture = Numbered(1000, 750);
    const engine::Rect area{{0, 0}, {540, 405}};
    const engine::Rect frame{{0, 2.5f}, {400, 402.5f}};
    // The frame covers 400 / 540 of the width, 740.74 pixels, rounded up to 741. The gap at its
    // right is 140 / 540 of 1000, 259.26, so the start is -0.26 and must be taken as 0. In height
    // it is 750 - 741 - 4.63 = 4.37, which reads from row 4.
    const auto crop = CropScale::CropTexture(picture, ImageCropper::CalculateSizeRatio(frame, area),
                                             ImageCropper::CalculateOffsetRatio(frame, area));
    ASSERT_EQ(glm::ivec2(crop.width, crop.height), glm::ivec2(741, 741));
    EXPECT_EQ(Origin(crop, 0, 0), glm::ivec2(0, 4));
}

// A crop above the maximum height is first scaled down to it, then its sides are rounded to whole
// numbers, halves to even, and then raised to a multiple of 4. A crop within the height is only
// raised, so 401 becomes 404.
TEST(CropResult, IsNoTallerThanTheMaximumAndHasSidesInFours) {
    struct Case {
        glm::ivec2 crop;
        int maxHeight;
        glm::ivec2 result;
    };
    const Case cases[] = {
        {{400, 400}, 512, {400, 400}},   {{401, 401}, 512, {404, 404}},
        {{1030, 1030}, 512, {512, 512}}, {{800, 1030}, 512, {400, 512}}, // 397.67 rounds to 398, then 400
        {{9, 1024}, 512, {4, 512}},                                      // 4.5 rounds to the even 4
        {{11, 1024}, 512, {8, 512}},                                     // 5.5 rounds to the even 6
    };
    for (const auto& each : cases)
        EXPECT_EQ(CropScale::ResultSize(each.crop, each.maxHeight), each.result) << each.crop.x << " × " << each.crop.y;
    // SavedSize uses the same limit and rounding but leaves out the step to fours.
    EXPECT_EQ(CropScale::SavedSize({401, 401}, 512), glm::ivec2(401, 401));
    EXPECT_EQ(CropScale::SavedSize({800, 1030}, 512), glm::ivec2(398, 512));

    const auto result = CropScale::CropToResult(Numbered(401, 401), {1, 1}, {0, 0}, 512);
    EXPECT_EQ(glm::ivec2(result.width, result.height), glm::ivec2(404, 404));
}

TEST(ScaleTexture, BlendsNeighboursAndStaysInsideAPictureOnePixelWideOrHigh) {
    engine::Bitmap ramp(2, 1);
    ramp.At(1, 0)[0] = 255;
    const auto wide = CropScale::ScaleTexture(ramp, 4, 1);
    std::vector<int> reds;
    for (int x = 0; x < 4; ++x)
        reds.push_back(wide.At(x, 0)[0]);
    // Target column x reads source position x * (2 - 1) / 4, so 0, 0.25, 0.5 and 0.75; the last
    // column stops short of 255.
    EXPECT_EQ(reds, (std::vector<int>{0, 64, 128, 191}));

    // Under the address sanitizer a read past the last row or column fails the run.
    for (const auto& thin : {Numbered(1, 5), Numbered(5, 1), Numbered(1, 1)}) {
        const auto scaled = CropScale::ScaleTexture(thin, 3, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const auto origin = Origin(scaled, x, y);
                // With one column or row there is no neighbour to blend in, so the stored position
                // on that axis has to stay 0.
                EXPECT_TRUE((thin.width > 1 || origin.x == 0) && (thin.height > 1 || origin.y == 0))
                    << thin.width << " × " << thin.height << " at " << x << "," << y;
            }
    }
}

TEST(CropFrame, OpensAtTheLargestFitAndZoomsWithinTheArea) {
    EXPECT_EQ(ImageCropper::AreaSize({1000, 500}, 405), glm::vec2(810, 405));
    EXPECT_EQ(CropAreaController::InitialFrameSize({810, 405}, 1, 2), glm::vec2(405, 405));
    EXPECT_EQ(ImageCropper::AreaSize({500, 1000}, 405), glm::vec2(202.5f, 405));
    EXPECT_EQ(CropAreaController::InitialFrameSize({202.5f, 405}, 1, 0.5f), glm::vec2(202.5f, 202.5f));

    EXPECT_EQ(CropAreaController::ZoomedHeight(-100, 300, {810, 405}, 1), 50);
    // One zoom unit is 5 in height: 300 + 2 * 5 = 310. The result stays between 50 and the largest
    // frame that fits, which for 16:9 in a width of 600 is 600 * 9 / 16 = 337.5.
    EXPECT_EQ(CropAreaController::ZoomedHeight(2, 300, {810, 405}, 1), 310);
    EXPECT_EQ(CropAreaController::ZoomedHeight(100, 300, {810, 405}, 1), 405);
    EXPECT_EQ(CropAreaController::ZoomedHeight(100, 100, {600, 405}, 16.0f / 9), 337.5f);

    // Positions run from the area's centre to the frame's centre, so x may go to (810 - 200) / 2 =
    // 305 either way and y to 102.5.
    EXPECT_EQ(CropAreaController::ClampInside({400, -10}, {200, 200}, {810, 405}), glm::vec2(305, -10));
    EXPECT_EQ(CropAreaController::ClampInside({-500, 200}, {200, 200}, {810, 405}), glm::vec2(-305, 102.5f));
}

TEST(CropRatios, MeasureTheFrameFromTheAreasRightAndTopEdges) {
    const engine::Rect area{{100, 100}, {910, 505}};
    const engine::Rect frame{{200, 150}, {605, 300}};
    EXPECT_EQ(ImageCropper::CalculateSizeRatio(frame, area), glm::vec2(0.5f, 150.0f / 405));
    const auto offset = ImageCropper::CalculateOffsetRatio(frame, area);
    // The offset is frame edge minus area edge, over the area's size: 605 - 910 = -305 at the
    // right and 300 - 505 = -205 at the top. Negative means inside the area.
    EXPECT_FLOAT_EQ(offset.x, -305.0f / 810);
    EXPECT_FLOAT_EQ(offset.y, -205.0f / 405);
}

} // namespace
