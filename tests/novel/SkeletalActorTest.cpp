/*
 * Checks skeletal actors from their configuration to the pixels they draw. The actor manager under
 * test gets its templates from a host function in the fixture, which builds a small object with a
 * skeleton, a canvas and a recording controller. Tests then change the actor through the manager
 * or directly and look at the controller, the canvas group's alpha and the drawn texture. The size
 * calculation and the configuration parser are tested alone, without the fixture.
 */
#include "novel/actors/SkeletalActor.h"
#include "novel/actors/ActorManager.h"

#include "engine/EngineTest.h"
#include "engine/GlContext.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace novel;

namespace {

TEST(SkeletalDrawer, TextureSizeRoundsHalvesToTheEvenNeighbour) {
    // Canvas units times pixels per unit gives the texture size. 512.25 * 2 = 1024.5 goes down to
    // 1024 and 512.75 * 2 = 1025.5 goes up to 1026, both to the even neighbour; rounding halves up
    // would turn the first into 1025. The fractions are exact in binary, so the products are true
    // halves.
    for (auto [size, ppu, pixels] : {std::tuple{glm::vec2{10.25f, 5}, 100.f, glm::ivec2{1025, 500}},
                                     {glm::vec2{512.25f, 1}, 2.f, glm::ivec2{1024, 2}},
                                     {glm::vec2{512.75f, 1}, 2.f, glm::ivec2{1026, 2}},
                                     {glm::vec2{400, 360}, 1.5f, glm::ivec2{600, 540}}})
        EXPECT_EQ(SkeletalDrawer::TextureSize(size, ppu), pixels) << size.x << " x " << size.y << " at " << ppu;
}

/// Takes the appearances the actor hands on, as a character's controller would apply them.
struct RecordingController : SkeletalController {
    std::vector<std::string> received;
    void ChangeAppearance(const std::optional<std::string>& appearance) override {
        // A change without an appearance leaves no entry, so the list holds just the values that
        // were really handed on.
        if (appearance)
            received.push_back(*appearance);
    }
};

struct SkeletalActors : EngineTest {
    // The templates refer to their skeleton by a catalogue name, so the catalogue must be open
    // before an actor is made.
    SkeletalActors() { engine::Catalogue::Instance().Open(engine::Catalogue::DefaultFolder()); }

    /// The day host standing in a canvas of 400 x 360 units.
    static engine::GameObject* host(const std::string& name, engine::GameObject& parent) {
        // Any other name counts as a missing template. The failure test relies on this for an
        // actor that is configured but has no template.
        if (name != "Templates/Characters/小昼")
            return nullptr;
        auto& root = engine::GameObject::Create("Template", parent);
        auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
        skeleton.skeleton.name = "Skeletons/小昼";
        // With the 0.5 pixels per unit configured below, 400 x 360 units become a texture of 200 x
        // 180 pixels.
        root.AddComponent<RenderCanvas>().size = {400, 360};
        root.AddComponent<RecordingController>();
        return &root;
    }

    ActorManager actors{[] {
                            ActorConfiguration configuration;
                            configuration.characters.byId["小昼"] = {.implementation = "SkeletalCharacter",
                                                                     .pixelsPerUnit = 0.5f};
                            // Names an implementation that does not exist, so making this actor
                            // has to fail.
                            configuration.characters.byId["幽灵"] = {.implementation = "Hologram"};
                            return configuration;
                        }(),
                        {},
                        &SkeletalActors::host};
};

TEST_F(SkeletalActors, AnActorStartsHiddenDrawsItsSkeletonAndShowsAtItsTintsAlpha) {
    // A cast to a reference throws if the manager made another kind of actor, which ends the test
    // before anything is used wrongly.
    auto& actor = dynamic_cast<SkeletalCharacter&>(actors.GetOrAddActor("小昼", ActorKind::Character));
    auto* controller = dynamic_cast<RecordingController*>(actor.Controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->authorId, "小昼");
    // The template was created under another name, so the manager must have renamed the object
    // after the actor.
    EXPECT_EQ(controller->GetGameObject().Name(), "小昼");
    EXPECT_FALSE(actor.Visible());
    EXPECT_EQ(actor.Object()->GetComponent<engine::CanvasGroup>()->alpha, 0);

    // Nothing but the appearance is set, yet the actor, hidden until now, is expected to be
    // visible after the change.
    ActorChange faces;
    faces.appearance = "大笑,s.状态.汗";
    auto change = actors.ChangeCharacter("小昼", faces, {});
    EXPECT_TRUE(change.IsDone());
    EXPECT_EQ(controller->received, (std::vector<std::string>{"大笑,s.状态.汗"})) << "handed on unchanged";
    EXPECT_EQ(actor.Appearance(), "大笑,s.状态.汗");
    EXPECT_TRUE(actor.Visible());

    EXPECT_EQ(actor.Drawer().Texture(), nullptr) << "nothing is drawn before the first frame";
    auto& renderer = engine::testing::GlContext::Get().renderer;
    // Drawn by hand here, so the test decides exactly when the texture comes into being.
    actor.DrawSkeleton(renderer);
    auto* texture = actor.Drawer().Texture();
    ASSERT_NE(texture, nullptr);
    // 400 * 0.5 = 200 and 360 * 0.5 = 180.
    EXPECT_EQ(texture->Size(), (glm::ivec2{200, 180}));
    auto picture = texture->ReadPixels();
    // Index 3 is the alpha channel. The picture is 200 pixels wide, so x = 100 is its middle.
    EXPECT_GT(picture.At(100, 120)[3], 200) << "the body stands in the middle, on the lower edge";
    EXPECT_EQ(picture.At(5, 5)[3], 0) << "around it the picture is clear";

    actor.DrawSkeleton(renderer);
    EXPECT_EQ(actor.Drawer().Texture(), texture) << "an unchanged size keeps its texture";
    // 300 * 0.5 = 150, so the width no longer fits and the next draw needs a texture of the new
    // size. The old pointer is not used after this; the test asks the drawer again.
    controller->Canvas()->size = {300, 360};
    actor.DrawSkeleton(renderer);
    EXPECT_EQ(actor.Drawer().Texture()->Size(), (glm::ivec2{150, 180}));

    auto hide = actors.HideActor("小昼", 0, {});
    EXPECT_FALSE(actor.Visible());
    auto tint = actor.ChangeTint({1, 0.5f, 0.5f, 0.6f}, {});
    // The tint's alpha of 0.6 must wait until the actor is shown, or tinting a hidden actor would
    // make it appear.
    EXPECT_EQ(actor.Object()->GetComponent<engine::CanvasGroup>()->alpha, 0) << "a tint keeps a hidden actor clear";
    auto show = actor.ChangeVisibility(true, {});
    // What reaches the screen is the group's alpha times the picture's own, so the product is
    // compared and either of the two may carry the tint.
    EXPECT_FLOAT_EQ(actor.Object()->GetComponent<engine::CanvasGroup>()->alpha * actor.Picture().color.a, 0.6f)
        << "shown, it takes its tint's alpha";
}

TEST_F(SkeletalActors, ATintColourBesideTheSkeletonHoldsEveryFrame) {
    auto& object = engine::GameObject::Create("Prop");
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton.skeleton.name = "Skeletons/小昼";
    object.AddComponent<SkeletalTintColor>().color = {1, 0.5f, 0.5f, 1};
    RunFrames(1);
    // Overwrites the colour the way an animation might. A tint applied just once at the start
    // would stay white after the next frame.
    skeleton.GetSkeleton().color = engine::Color::White();
    RunFrames(1);
    EXPECT_EQ(skeleton.GetSkeleton().color, (engine::Color{1, 0.5f, 0.5f, 1}));
}

TEST_F(SkeletalActors, AMissingTemplateOrImplementationFailsNamingTheActor) {
    // The two failures happen at different steps: the first actor's implementation is accepted but
    // its template is missing, the second is turned down for its implementation name.
    for (auto [id, message] : {std::pair{"小夜", "the skeletal template of the actor '小夜' failed to load"},
                               {"幽灵", "the actor '幽灵' names the implementation 'Hologram'"}}) {
        ActorConfiguration configuration;
        configuration.characters.byId["小夜"] = {.implementation = "QKSkeletalCharacter"};
        configuration.characters.byId["幽灵"] = {.implementation = "Hologram"};
        // A new manager for each case, so nothing left by one failure can affect the next.
        ActorManager manager(configuration, {}, &SkeletalActors::host);
        try {
            manager.GetOrAddActor(id, ActorKind::Character);
            // Reached if nothing was thrown; without it a wrongly successful creation would pass
            // unnoticed.
            ADD_FAILURE() << id << " was made";
        } catch (const engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        // A failed creation must not leave a half-made actor registered under the id.
        EXPECT_EQ(manager.GetActor(id), nullptr);
    }
}

TEST_F(SkeletalActors, AnActorGoesWithItsObjectWhetherOrNotItEverDrew) {
    actors.GetOrAddActor("小昼", ActorKind::Character);
    // The second request for the same id has to return the existing actor, so the count below
    // stays at 1.
    auto& drawn = actors.GetOrAddActor("小昼", ActorKind::Character);
    EXPECT_EQ(actors.Actors(ActorKind::Character).size(), 1u);
    // A handle can be asked whether its object still exists; the actor reference must not be used
    // once the service has been reset.
    auto object = engine::Handle<engine::GameObject>(*drawn.Object());
    actors.ResetService();
    // The frame gives the engine the chance to carry out the object's destruction before the
    // handle is checked.
    RunFrames(1);
    EXPECT_FALSE(object) << "the template and picture went with the actor";
}

TEST(ActorMetadata, TheConfigurationNamesEachActorsKindAndUnlistedIdsTakeTheDefaults) {
    auto map = ActorMetadataMap::Parse(
        R"({"小昼": {"implementation": "QKSkeletalCharacter", "pixelsPerUnit": 1.5, "bakedLookDirection": "Right"},
            "我头像": {"implementation": "QKSkeletalCharacter", "renderTexture": [180, 120]}})",
        "Actors.json");
    EXPECT_EQ(map.For("小昼").implementation, "QKSkeletalCharacter");
    // A render texture that is not configured reads as no value, which is different from a size of
    // zero.
    EXPECT_EQ(map.For("小昼").renderTexture, std::nullopt) << "drawn on the stage";
    EXPECT_EQ(map.For("我头像").renderTexture, glm::ivec2(180, 120));
    EXPECT_FLOAT_EQ(map.For("小昼").pixelsPerUnit, 1.5f);
    EXPECT_EQ(map.For("小昼").bakedLookDirection, LookDirection::Right);
    EXPECT_EQ(map.For("路人").implementation, "UIActor");
    // An unknown direction, a scale of zero, a height of zero, a size with one number and JSON
    // that breaks off. Even the syntax error has to arrive as an AssetError, so callers need to
    // catch just one type.
    for (const char* bad : {R"({"a": {"bakedLookDirection": "Up"}})", R"({"a": {"pixelsPerUnit": 0}})",
                            R"({"a": {"renderTexture": [180, 0]}})", R"({"a": {"renderTexture": [180]}})", "[1,"})
        EXPECT_THROW(ActorMetadataMap::Parse(bad, "Actors.json"), engine::AssetError) << bad;
}

} // namespace
