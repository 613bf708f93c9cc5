/*
 * Shows the author image taking its picture from a skeletal actor that a real actor manager holds.
 * The fixture registers the manager with a local portrait factory and makes the container current
 * before the behavior is instantiated. The test then handles a printed line, draws the actor by
 * hand and handles the line again, so the image passes from empty through set but clear to
 * visible. Disabling the node takes it back to empty.
 */
#include "ui/SkeletalAuthorImageBehavior.h"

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

namespace {

// The override does nothing, so a change of appearance leaves the skeleton as it was made.
struct StillController : novel::SkeletalController {
    void ChangeAppearance(const std::optional<std::string>&) override {}
};

/// The player's portrait as the character service makes it: the day host's skeleton in a canvas of its own.
engine::GameObject* portrait(const std::string& name, engine::GameObject& parent) {
    // The name is the actor id behind a folder prefix, so it has to stay in step with the id
    // configured below and the one asked for in the test.
    if (name != "Templates/Characters/我头像")
        return nullptr;
    auto& root = engine::GameObject::Create("Template", parent);
    root.AddComponent<engine::SkeletonAnimation>().skeleton.name = "Skeletons/小昼";
    root.AddComponent<novel::RenderCanvas>().size = {300, 300};
    root.AddComponent<StillController>();
    return &root;
}

class SkeletalAuthorImageTest : public EngineTest {
protected:
    SkeletalAuthorImageTest() {
        services.Add<novel::ActorManager>(0, [](novel::ServiceContainer&) {
            novel::ActorConfiguration configuration;
            configuration.characters.byId["我头像"] = {.implementation = "SkeletalCharacter"};
            return std::make_unique<novel::ActorManager>(configuration, novel::AppearancePicture{}, &portrait);
        });
        services.CreateAll();
        novel::ServiceContainer::SetCurrent(&services);
    }
    void TearDown() override {
        // The current container is a member of this fixture, so the global pointer is cleared
        // before that member is destroyed.
        novel::ServiceContainer::SetCurrent(nullptr);
        EngineTest::TearDown();
    }

    novel::ServiceContainer services;
};

TEST_F(SkeletalAuthorImageTest, TheDrawnPortraitShowsAFrameAfterTheFirstLineAndLeavesWhenDisabled) {
    auto& shown = engine::Loader::InstantiateText(
        R"(<Node name="Author" transform="RectTransform" size="200,200"><RawImage/><SkeletalAuthorImageBehavior/></Node>)",
        "test.xml");
    auto& image = *shown.GetComponent<engine::RawImage>();
    auto& behavior = *shown.GetComponent<SkeletalAuthorImageBehavior>();
    // The author is 小昼, while the picture comes from the actor 我头像.
    const novel::PrintedMessage line{.authorId = "小昼", .text = "汤刚热好。"};

    EXPECT_EQ(image.color, engine::Color::Clear()) << "empty from the start";
    behavior.HandlePrintStarted(line);
    EXPECT_EQ(image.CurrentTexture(), nullptr) << "no portrait before the character is drawn";

    // The reference cast throws if the manager made another kind of actor, which ends the test
    // here.
    auto& author = dynamic_cast<novel::SkeletalActor&>(
        services.Get<novel::ActorManager>().GetOrAddActor("我头像", novel::ActorKind::Character));
    // Drawing by hand gives the drawer a texture before the next line arrives, with no frame run
    // in between.
    author.DrawSkeleton(engine::testing::GlContext::Get().renderer);
    const auto texture = author.Drawer().Texture()->Color();
    behavior.HandlePrintStarted(line);
    EXPECT_EQ(image.CurrentTexture(), texture);
    EXPECT_EQ(image.color.a, 0) << "clear until the frame's drawing is done";
    RunFrames(1);
    EXPECT_EQ(image.color, engine::Color::White());

    shown.SetActive(false);
    EXPECT_EQ(image.CurrentTexture(), nullptr);
    EXPECT_EQ(image.color, engine::Color::Clear());
    // Disabling dropped the texture, so the line is handled again before the picture is expected
    // back.
    shown.SetActive(true);
    behavior.HandlePrintStarted(line);
    RunFrames(1);
    EXPECT_EQ(image.CurrentTexture(), texture);
    EXPECT_EQ(image.color, engine::Color::White()) << "back with the next line";
}

} // namespace
