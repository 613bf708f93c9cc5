/*
 * Checks that a picture in a scene swaps its sprite when the locale changes. The fixture registers
 * the locale service over an in-memory provider and makes its container the current one; Picture
 * then builds a node from markup, and Select changes the locale. Both run a frame, because the
 * component's start and the locale change take effect through the frame loop.
 */
#include "state/ManagedSpriteProvider.h"
#include "state/QKLocalizationManager.h"

#include "novel/resources/ResourceProvider.h"
#include "novel/services/ServiceContainer.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"
#include "engine/assets/Loader.h"

namespace {

/// The game's locale service over pictures held in memory; "en" is the default locale, "zh-CN" the source.
class ManagedSprite : public EngineTest {
protected:
    ManagedSprite() {
        // "logo_en" is there to be passed over: for the default locale the picture keeps its plain
        // name even though a variant exists.
        for (const char* path : {"UI/Title/logo", "UI/Title/logo_ja", "UI/Title/logo_en", "badge", "badge_ja"})
            pictures.Add(path, "");
        services.Add<QKLocalizationManager, novel::LocalizationService>(0, [this](novel::ServiceContainer&) {
            auto locales =
                std::make_unique<QKLocalizationManager>(LocaleConfiguration{}, [] { return StartLocaleInputs{}; });
            locales->providers = {&pictures};
            return locales;
        });
        services.CreateAll();
        novel::ServiceContainer::SetCurrent(&services);
    }
    void TearDown() override {
        // The scene is torn down while the services still exist. The container then stops being
        // current before they are destroyed, so nobody can reach a dead service through it.
        EngineTest::TearDown();
        novel::ServiceContainer::SetCurrent(nullptr);
        services.DestroyAll();
    }
    engine::Image& Picture(const std::string& refName) {
        auto& object =
            engine::Loader::InstantiateText("<Node name=\"Logo\" transform=\"RectTransform\"><Image "
                                            "sprite=\"UI/Kit/chip_normal\"/><ManagedSpriteProvider refName=\"" +
                                                refName + "\"/></Node>",
                                            "test.xml", nullptr);
        RunFrames(1);
        // The image belongs to the scene object, so the reference is good only until that object
        // is destroyed.
        return *object.GetComponent<engine::Image>();
    }
    void Select(std::string locale) {
        // The task isn't awaited; the frame that follows carries the change through.
        services.Get<novel::LocalizationService>().SelectLocale(std::move(locale)).Forget();
        RunFrames(1);
    }

    // Declared before the container because the locale service keeps a pointer to it, and members
    // are destroyed in reverse order.
    novel::MemoryResourceProvider pictures;
    novel::ServiceContainer services;
    engine::LogCapture log;
};

TEST_F(ManagedSprite, ThePictureTakesTheSelectedLocalesVariantAndFallsBackToItsOwnName) {
    struct Case {
        const char* refName;
        const char* locale;
        const char* shown;
    };
    // There is no "zh-TW" variant of the logo, so that case shows the plain name. The missing
    // picture keeps the sprite from the markup.
    for (auto [refName, locale, shown] :
         {Case{"UI/Title/logo", "ja", "UI/Title/logo_ja"}, Case{"UI/Title/logo", "zh-TW", "UI/Title/logo"},
          Case{"UI/Title/logo", "en", "UI/Title/logo"}, Case{"badge", "ja", "badge_ja"},
          Case{"UI/Title/missing", "ja", "UI/Kit/chip_normal"}}) {
        auto& image = Picture(refName);
        EXPECT_EQ(image.sprite.name, "UI/Kit/chip_normal") << refName << ": nothing loads before a change of locale";
        Select(locale);
        EXPECT_EQ(image.sprite.name, shown) << refName << " in " << locale;
        // Removed before the next case, so that only one picture reacts to each change of locale.
        engine::Destroy(image.GetGameObject());
        RunFrames(1);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Failed to load sprite with reference name: UI/Title/missing (fileName: missing)"));
}

} // namespace
