/*
 * Checks the player's portrait: a character whose skeleton is drawn into a render texture of its
 * own, and the behaviour that shows this texture on an image once a line is printed. The fixture
 * gets a GL context first, then creates an actor manager with a template built in code, then makes
 * the container current. The tests call Draw themselves between frames and read pixels back to see
 * whether anything was drawn. The last test instantiates the real template and compares its skin
 * with the player's profile.
 */
#include "story/actors/SkeletalAuthorImageBehavior.h"

#include "story/actors/AuthorPortraitSkin.h"

#include "state/GlobalData.h"

#include "novel/actors/ActorManager.h"
#include "novel/actors/SkeletalActor.h"
#include "novel/actors/SkeletalDrawer.h"
#include "novel/services/ServiceContainer.h"
#include "novel/text/TextPrinter.h"

#include "engine/EngineTest.h"
#include "engine/GlContext.h"
#include "engine/assets/Loader.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"

#include <algorithm>

namespace {

// Accepts appearance changes and does nothing with them, so the skeleton's look stays out of these
// tests.
struct StillController : novel::SkeletalController {
    void ChangeAppearance(const std::optional<std::string>&) override {}
};

/// The player's portrait as the character service makes it: the day host's skeleton in a canvas of its own.
engine::GameObject* portrait(const std::string& name, engine::GameObject& parent) {
    if (name != "Templates/Characters/我头像")
        return nullptr;
    auto& root = engine::GameObject::Create("Template", parent);
    root.AddComponent<engine::SkeletonAnimation>().skeleton.name = "Skeletons/小昼";
    // The canvas is 300 × 300 while the configuration below asks for a texture of 64 × 64. The
    // first test finds 64 × 64, so the configuration decides the size.
    root.AddComponent<novel::RenderCanvas>().size = {300, 300};
    root.AddComponent<StillController>();
    return &root;
}

// Looks at the alpha byte of each four-byte pixel, at 3, 7, 11 and so on. One byte above 0 is
// enough, so even a faint picture counts as drawn.
bool drawnOn(const engine::RenderTexture& texture) {
    const auto pixels = texture.ReadPixels().pixels;
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        if (pixels[alpha] > 0)
            return true;
    return false;
}

class SkeletalAuthorImageTest : public EngineTest {
protected:
    SkeletalAuthorImageTest() {
        // The character's texture is made on the graphics device.
        engine::testing::GlContext::Get();
        services.Add<novel::ActorManager>(0, [](novel::ServiceContainer&) {
            novel::ActorConfiguration configuration;
            configuration.characters.byId["我头像"] = {.implementation = "SkeletalCharacter",
                                                       .renderTexture = glm::ivec2{64, 64}};
            return std::make_unique<novel::ActorManager>(configuration, novel::AppearancePicture{}, &portrait);
        });
        services.CreateAll();
        novel::ServiceContainer::SetCurrent(&services);
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that nothing running there finds the
        // fixture's services through the static pointer.
        novel::ServiceContainer::SetCurrent(nullptr);
        EngineTest::TearDown();
    }

    novel::SkeletalActor& Author() {
        // The cast is to a reference, so an actor of another kind throws std::bad_cast instead of
        // giving null.
        return dynamic_cast<novel::SkeletalActor&>(actors().GetOrAddActor("我头像", novel::ActorKind::Character));
    }
    void Draw(novel::SkeletalActor& author) { author.DrawSkeleton(engine::testing::GlContext::Get().renderer); }
    void Show(novel::SkeletalActor& author, bool visible) {
        // A duration of 0 leaves out the fade. The task is let go, and the frames run afterwards
        // give the change time to land.
        author.ChangeVisibility(visible, {0, {}}).Forget();
        RunFrames();
    }
    novel::ActorManager& actors() { return services.Get<novel::ActorManager>(); }

    novel::ServiceContainer services;
};

TEST_F(SkeletalAuthorImageTest, ACharacterWithARenderTextureIsDrawnIntoItAndNotOnTheStage) {
    // The texture can be had before the test has fetched the actor; the drawer is then found to
    // use this same one.
    auto texture = actors().CharacterRenderTexture("我头像");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Size(), glm::ivec2(64, 64));
    EXPECT_EQ(actors().CharacterRenderTexture("小昼"), nullptr) << "its metadata asks for none";

    auto& author = Author();
    EXPECT_EQ(author.Drawer().Texture(), texture.get());
    EXPECT_FALSE(author.Picture().GetGameObject().ActiveSelf()) << "nothing of it on the stage";
    Draw(author);
    EXPECT_FALSE(drawnOn(*texture)) << "a hidden character leaves the texture empty";
    Show(author, true);
    Draw(author);
    EXPECT_TRUE(drawnOn(*texture));
    Show(author, false);
    // Drawing a hidden character is not skipped: this call is what empties the texture of the
    // earlier picture.
    Draw(author);
    EXPECT_FALSE(drawnOn(*texture));
}

TEST_F(SkeletalAuthorImageTest, ThePortraitFadesOutWithItsCharacter) {
    auto& author = Author();
    Show(author, true);
    auto& shown = engine::Loader::InstantiateText(
        R"(<Node name="Author" transform="RectTransform" size="200,200"><RawImage/><SkeletalAuthorImageBehavior/></Node>)",
        "test.xml");
    auto& image = *shown.GetComponent<engine::RawImage>();
    shown.GetComponent<SkeletalAuthorImageBehavior>()->HandlePrintStarted(
        {.authorId = "我头像", .text = "我来尝一口。"});
    Draw(author);
    RunFrames(1);
    EXPECT_EQ(image.color, engine::Color::White());
    const auto texture = actors().CharacterRenderTexture("我头像");

    // The easing is linear and the fade lasts 1 s, so 30 frames at 60 a second should leave an
    // alpha of 0.5.
    author.ChangeVisibility(false, {1, [](float t) { return t; }}).Forget();
    RunFrames(30);
    Draw(author);
    EXPECT_NEAR(image.color.a, 0.5f, 0.05f) << "half way through the fade";
    EXPECT_TRUE(drawnOn(*texture)) << "still drawn while it fades";
    // Makes 65 frames in all, five more than the fade needs.
    RunFrames(35);
    Draw(author);
    EXPECT_EQ(image.color.a, 0);
    EXPECT_FALSE(drawnOn(*texture)) << "gone at the end";
}

TEST_F(SkeletalAuthorImageTest, ThePortraitShowsAFrameAfterTheFirstLineAndLeavesWhenDisabled) {
    auto& author = Author();
    Show(author, true);
    // Leaves a picture in the texture, so that the check for the wipe below has something to lose.
    Draw(author);
    auto& shown = engine::Loader::InstantiateText(
        R"(<Node name="Author" transform="RectTransform" size="200,200"><RawImage/><SkeletalAuthorImageBehavior/></Node>)",
        "test.xml");
    auto& image = *shown.GetComponent<engine::RawImage>();
    auto& behavior = *shown.GetComponent<SkeletalAuthorImageBehavior>();
    // The line belongs to another character, which shows that the portrait does not wait for a
    // line of its own.
    const novel::PrintedMessage line{.authorId = "小昼", .text = "汤刚热好。"};
    const auto texture = actors().CharacterRenderTexture("我头像");

    EXPECT_EQ(image.color, engine::Color::Clear()) << "empty from the start";
    behavior.HandlePrintStarted(line);
    EXPECT_EQ(image.CurrentTexture(), texture->Color());
    EXPECT_FALSE(drawnOn(*texture)) << "the old drawing is wiped";
    // The texture is already on the image but has just been wiped, so the image stays clear for
    // one frame and turns white after it.
    EXPECT_EQ(image.color.a, 0) << "clear until the frame's drawing is done";
    RunFrames(1);
    EXPECT_EQ(image.color, engine::Color::White());

    // Disabling lets go of the texture as well as the colour, so no old portrait is left on the
    // image when it is enabled again.
    shown.SetActive(false);
    EXPECT_EQ(image.CurrentTexture(), nullptr);
    EXPECT_EQ(image.color, engine::Color::Clear());
    shown.SetActive(true);
    behavior.HandlePrintStarted(line);
    RunFrames(1);
    EXPECT_EQ(image.CurrentTexture(), texture->Color());
    EXPECT_EQ(image.color, engine::Color::White()) << "back with the next line";
}

TEST_F(SkeletalAuthorImageTest, ThePlayersCharacterWearsThePortraitOfTheirProfile) {
    auto record = std::make_shared<GlobalData>();
    GlobalData::SetInstance(record);
    for (auto [chosen, worn] : {std::pair{"103", "103"}, {"104", "104"}, {"", "101"}, {"999", "101"}}) {
        // The choice is written before the template is instantiated, since the skin is checked
        // straight afterwards with no frame in between. 103 and 104 are worn as chosen, while an
        // unknown 999 falls back to 101.
        record->PlayerInfo.Portriat = chosen;
        auto& author = engine::Loader::Instantiate("Templates/Characters/我头像");
        EXPECT_EQ(author.GetComponent<engine::SkeletonAnimation>()->GetSkeleton().SkinName(), worn) << chosen;
        engine::Destroy(author);
        RunFrames();
    }
    // The record is held in a static place, so it is taken out again for the tests that follow.
    GlobalData::SetInstance(nullptr);
}

} // namespace
