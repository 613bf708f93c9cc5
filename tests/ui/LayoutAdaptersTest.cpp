/*
 * Checks components that adapt a layout: fitting a root to its canvas, spinning an object, playing
 * a badge's effects and swapping a picture by locale. The fit is first tested as a plain function
 * of canvas size and mask flag, then through a component in a scene. The picture tests replace two
 * things shared by the whole process, the open catalogue and the current service container, and
 * must put both back when they end.
 */
#include "UITest.h"

#include "ui/LayoutAdapters.h"
#include "ui/UIEffectModifierBase.h"

#include "state/SheetConfig/InventoryConfig.h"

#include "novel/resources/Localization.h"

#include "engine/assets/Catalogue.h"
#include "engine/render/Bitmap.h"
#include "engine/widgets/Mask.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using LayoutAdaptersTest = UITest;

TEST(UIRootAdapterFit, KeepsTheDesignShapeOnNarrowScreensAndGrowsToTheWidestLayout) {
    struct Case {
        glm::vec2 canvas;
        bool useMask;
        glm::vec2 size;
        bool masked;
    };
    // 960 by 720 is narrower than 16:9, so the height becomes 960 * 9 / 16 = 540 and the mask is
    // on even without the flag. 1440 wide fits as it is and goes unmasked even with the flag. 1728
    // wide is held to 1572, and there the flag decides about the mask.
    for (auto [canvas, useMask, size, masked] : {
             Case{{960, 720}, false, {960, 540}, true},
             Case{{1280, 720}, true, {1280, 720}, true},
             Case{{1440, 720}, true, {1440, 720}, false},
             Case{{1728, 720}, true, {1572, 720}, true},
             Case{{1728, 720}, false, {1572, 720}, false},
         }) {
        const auto fit = UIRootAdapter::FitFor(canvas, useMask);
        EXPECT_NEAR(fit.size.x, size.x, 0.5f) << canvas.x << " wide";
        EXPECT_NEAR(fit.size.y, size.y, 0.5f) << canvas.x << " wide";
        EXPECT_EQ(fit.masked, masked) << canvas.x << " wide";
    }
}

TEST_F(LayoutAdaptersTest, ARootFitsItsCanvasOnTheFirstFrame) {
    auto& canvas = Build(R"(<Node name="Canvas" transform="RectTransform" size="960,720">
  <Node name="Root" size="100,100"><UIRootAdapter useMask="false"/></Node>
</Node>)");
    // The root is authored at 100 by 100 and has its fitted size after one frame.
    RunFrames(1);
    auto* root = canvas.Find("Root");
    EXPECT_EQ(root->GetComponent<engine::RectTransform>()->sizeDelta, glm::vec2(960, 540));
    EXPECT_NE(root->GetComponent<engine::Mask>(), nullptr) << "a narrow screen always clips";
}

TEST_F(LayoutAdaptersTest, ASpinTakesItsSecondsPerTurnEitherWay) {
    // The speed is seconds per turn, so 2 gives 360 / 2 = 180 degrees in one second, and a
    // negative value turns the other way. Zero means no turning.
    for (auto [speed, degrees] : {std::pair{2.0f, 180.0f}, {-2.0f, -180.0f}, {0.0f, 0.0f}}) {
        auto& object = Build(R"(<Node name="Star" transform="RectTransform"><EasyRotate/></Node>)");
        auto& spin = *object.GetComponent<EasyRotate>();
        spin.SetRotationSpeed({0, 0, speed});
        // Frames run before Play to show that setting a speed does not start the spin.
        RunSeconds(0.5);
        EXPECT_EQ(object.GetTransform().localRotation, 0) << "still until played";
        spin.Play();
        RunSeconds(1);
        EXPECT_NEAR(object.GetTransform().localRotation, degrees, 1) << speed;
        spin.Stop();
        EXPECT_EQ(object.GetTransform().localRotation, 0) << "a stop turns it back";
    }
}

TEST_F(LayoutAdaptersTest, ABadgeSpinsAndShinesAsItsCollectibleSays) {
    auto& object = Build(R"(<Node name="Badge" transform="RectTransform" size="100,100">
  <Image/><EasyRotate/><UIShineEffectModifier/><BadgeVFXController/>
</Node>)");
    auto& badge = *object.GetComponent<BadgeVFXController>();
    // The tree does not link the badge to its effects, so the test sets both fields itself.
    badge._easyRotate = object.GetComponent<EasyRotate>();
    badge._shineEffect = object.GetComponent<UIShineEffectModifier>();
    // One badge serves all three cases. The empty options come last, so they also show that
    // effects left running by the case before are stopped.
    for (auto [options, spins, shines] :
         {std::tuple{"rot", true, false}, {"rot,shine", true, true}, {"", false, false}}) {
        InventoryConfigDB item;
        item.catagroy = InventoryCatagory::Mark;
        item.extArg = options;
        badge.ParseAndExecuteArgs(item);
        EXPECT_EQ(badge._easyRotate->IsRotating(), spins) << options;
        EXPECT_EQ(badge._shineEffect->IsPlaying(), shines) << options;
    }
}

/// A catalogue with a picture and its English variant, and a localisation service to switch locales.
class TranslatedImageTest : public UITest {
protected:
    TranslatedImageTest() {
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("vrellin-translated-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::SaveImageFile(engine::Bitmap(4, 4), folder / "logo.png");
        // Both names lead to the same file, which is enough because the tests compare sprite names
        // and not pixels. The file has to be written before the catalogue is opened.
        std::ofstream(folder / "catalogue.json") << R"({"Ui/logo":"logo.png","Ui/logo_en":"logo.png"})";
        engine::Catalogue::Instance().Open(folder);
        locales.Add<novel::LocalizationService>(0, [](novel::ServiceContainer&) {
            return std::make_unique<novel::LocalizationService>(novel::LocalizationService::Configuration{});
        });
        locales.CreateAll();
        // Made current only once its services exist.
        novel::ServiceContainer::SetCurrent(&locales);
    }
    // The base fixture's container comes back before the base tears down. The catalogue is a
    // single instance that outlives this test, so it returns to its default folder before the
    // temporary one is deleted.
    void TearDown() override {
        novel::ServiceContainer::SetCurrent(&services);
        UITest::TearDown();
        engine::Catalogue::Instance().Open(engine::Catalogue::DefaultFolder());
        std::filesystem::remove_all(folder);
    }
    void Select(std::string locale) {
        locales.Get<novel::LocalizationService>().SelectLocale(std::move(locale)).Forget();
        // One frame lets the change of locale reach the components.
        RunFrames(1);
    }

    std::filesystem::path folder;
    novel::ServiceContainer locales;
};

TEST_F(TranslatedImageTest, EachLocaleShowsItsVariantAndTheSourceLocaleItsOwnPicture) {
    auto& object = Build(R"(<Node name="Logo" transform="RectTransform">
  <Image sprite="Ui/logo"/><StaticImageTranslationBehavior refName="Ui/logo"/>
</Node>)");
    auto& image = *object.GetComponent<engine::Image>();
    auto& translation = *object.GetComponent<StaticImageTranslationBehavior>();
    Select("en");
    EXPECT_EQ(image.sprite.name, "Ui/logo_en");
    // The catalogue has no "Ui/logo_ja", so both the picture and the last applied language stay as
    // en left them.
    Select("ja");
    EXPECT_EQ(image.sprite.name, "Ui/logo_en") << "a locale without a variant keeps what is shown";
    EXPECT_EQ(translation.LastAppliedLanguage(), "en");
    // The source locale uses refName with no suffix, so it needs no variant in the catalogue.
    Select("zh-CN");
    EXPECT_EQ(image.sprite.name, "Ui/logo") << "the authored picture comes back";
    EXPECT_EQ(translation.LastAppliedLanguage(), "zh-CN");
}

} // namespace
