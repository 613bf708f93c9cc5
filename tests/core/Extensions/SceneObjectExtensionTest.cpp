/*
 * Checks the small helpers for scene objects: walking a tree, destroying, depth and turning,
 * sprite names, skeletal animation, colours, buttons and labels. Most tests build a few objects,
 * call a helper and read the fields back. Where something is destroyed, a frame is run before the
 * result is checked.
 */
#include "core/Extensions/SceneObjectExtension.h"

#include "engine/EngineTest.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

namespace {

using SceneObjectExtensionTest = EngineTest;

struct Marker : engine::Component {};

TEST_F(SceneObjectExtensionTest, WalksTheTreeForLayersAndTopmostComponents) {
    auto& root = engine::GameObject::Create("Root");
    auto& middle = engine::GameObject::Create("Middle", root);
    auto& leaf = engine::GameObject::Create("Leaf", middle);
    auto& rootMarker = root.AddComponent<Marker>();
    middle.AddComponent<Marker>();
    leaf.AddComponent<Marker>();
    // Neither the search nor the layer change may stop at an inactive object.
    middle.SetActive(false);
    // The highest marker is returned, not the nearest: the leaf and the middle have one too.
    EXPECT_EQ(DictionaryExtensionMethodClass::FindTopmostComponentEx<Marker>(leaf), &rootMarker);
    ObjectExtension::SetLayerRecursively(&root, 5);
    for (auto* object : {&root, &middle, &leaf})
        EXPECT_EQ(object->Layer(), 5) << object->Name();
    // Starting from the middle's transform changes it and what lies below, so the root keeps 5. A
    // null transform is ignored.
    ObjectExtension::SetLayerRecursively(&middle.GetTransform(), 7);
    ObjectExtension::SetLayerRecursively(static_cast<engine::Transform*>(nullptr), 9);
    for (auto [object, layer] : {std::pair{&root, 5}, {&middle, 7}, {&leaf, 7}})
        EXPECT_EQ(object->Layer(), layer) << object->Name() << " from the middle's transform";
}

TEST_F(SceneObjectExtensionTest, DestroysChildrenAndAnswersNullForStoredObjects) {
    auto& parent = engine::GameObject::Create("Parent");
    for (const char* name : {"a", "b", "c"})
        engine::GameObject::Create(name, parent);
    Utils::DestroyChildren(&parent);
    Utils::DestroyChildren(nullptr);
    RunFrames();
    EXPECT_EQ(parent.ChildCount(), 0u);

    engine::Handle<engine::GameObject> stored = &engine::GameObject::Create("Stored");
    // A second handle to the same object shows that it is really gone, since it reads as empty
    // after the frame. Passing such an empty handle is allowed.
    const engine::Handle<engine::GameObject> copy = stored;
    // The null result lets a caller destroy an object and clear the stored handle in one
    // assignment.
    EXPECT_EQ(ObjectExtension::DestroyIfNotNull(stored), nullptr);
    RunFrames();
    EXPECT_FALSE(copy);
    EXPECT_EQ(ObjectExtension::DestroyIfNotNull(copy), nullptr);
}

TEST_F(SceneObjectExtensionTest, DepthsGoThroughTheParentsDepthScale) {
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Child", parent);
    auto& outer = parent.GetTransform();
    auto& inner = child.GetTransform();
    UIExtension::SetLocalPositionZ(outer, 10);
    UIExtension::SetLocalScaleZ(outer, 2);
    // Adds to the scale: 2 + 1 = 3. The inner depth becomes 1 + 1 = 2 in the same way, which gives
    // the 16 below.
    UIExtension::AddLocalScaleZ(outer, 1);
    UIExtension::SetLocalPositionZ(inner, 1);
    UIExtension::AddLocalPositionZ(inner, 1);
    EXPECT_FLOAT_EQ(inner.PositionZ(), 16) << "10 + 3 × 2";

    // World depths are turned back into local ones through the parent: (4 - 10) / 3 = -2, and
    // after adding 3, (7 - 10) / 3 = -1.
    UIExtension::SetPositionZ(inner, 4);
    EXPECT_FLOAT_EQ(inner.localZ, -2);
    UIExtension::AddPositionZ(inner, 3);
    EXPECT_FLOAT_EQ(inner.PositionZ(), 7);
    EXPECT_FLOAT_EQ(inner.localZ, -1);

    UIExtension::SetLocalScaleZ(outer, 0);
    // With a parent scale of 0 no local depth can give 50, and the division has no result, so the
    // old value is kept.
    UIExtension::SetPositionZ(inner, 50);
    EXPECT_FLOAT_EQ(inner.localZ, -1) << "no depth reaches a child of a flattened parent";

    auto& rect = engine::GameObject::Create("Widget").AddComponent<engine::RectTransform>();
    rect.localPosition = {3, 4};
    UIExtension::SetAnchoredPosition3DZ(rect, 5);
    EXPECT_EQ(rect.localPosition, glm::vec2(3, 4));
    EXPECT_FLOAT_EQ(rect.PositionZ(), 5);
}

TEST_F(SceneObjectExtensionTest, LookAt2DTurnsAboutTheVerticalAxisToFaceAGroundPoint) {
    auto& parent = engine::GameObject::Create("Parent");
    auto& object = engine::GameObject::Create("Looker", parent);
    auto& transform = object.GetTransform();
    parent.GetTransform().localYaw = 30;
    transform.localPosition = {2, 7};
    transform.localZ = 3;
    // The height of the point looked from does not count: only x and z.
    for (auto [point, yaw] : {std::pair{glm::vec2{2, 9}, 0.0f},
                              {glm::vec2{5, 3}, 90.0f},
                              {glm::vec2{2, -1}, 180.0f},
                              {glm::vec2{0, 3}, -90.0f},
                              {glm::vec2{4, 5}, 45.0f}}) {
        // Set again before each call, so that the zero checked below comes from LookAt2D and not
        // from an earlier round.
        transform.localRotation = 20;
        UIExtension::LookAt2D(transform, point);
        EXPECT_FLOAT_EQ(transform.Yaw(), yaw) << point.x << "," << point.y;
        EXPECT_FLOAT_EQ(transform.Rotation(), 0) << "no turn but about the vertical axis";
    }
    EXPECT_FLOAT_EQ(transform.localYaw, 15) << "45 in the world under a parent turned by 30";

    transform.localRotation = 20;
    // The point has the looker's own x and z, so there is no direction to face, and neither the
    // yaw nor the rotation changes.
    UIExtension::LookAt2D(transform, {2, 3});
    EXPECT_FLOAT_EQ(transform.Yaw(), 45) << "standing on the point: left as it was";
    EXPECT_FLOAT_EQ(transform.localRotation, 20);
}

TEST(SpriteAtlasExtension, NamesTheKeyAndLockIconsOfAColour) {
    using namespace SpriteAtlasExtension;
    // The key's sprite is named "unlock_icon", the lock's "lock_icon". Without a colour there is
    // no name at all, rather than one with an open end.
    EXPECT_EQ(GetKeySpriteFromZuroUgcAtlasByColor("UI/Editor/", "red"), "UI/Editor/unlock_icon_red");
    EXPECT_EQ(GetLockSpriteFromZuroUgcAtlasByColor("UI/Editor/", "red"), "UI/Editor/lock_icon_red");
    for (const std::optional<std::string>& none : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        EXPECT_EQ(GetKeySpriteFromZuroUgcAtlasByColor("UI/Editor/", none), std::nullopt);
        EXPECT_EQ(GetLockSpriteFromZuroUgcAtlasByColor("UI/Editor/", none), std::nullopt);
    }
}

TEST_F(SceneObjectExtensionTest, SkeletalShortcutsRestOnTheLastPoseOrWaitForTheEnd) {
    // "lift" turns the root bone from 0 to 90 over one second, while "nod" holds it at 0. The
    // angle therefore tells which animation is applied and how far it has come.
    auto data = std::make_shared<const engine::SkeletonData>(engine::ParseSkeleton(
        "bone root\nanimation lift\nrotate root 0:0 1:90\nanimation nod\nrotate root 0:0\n", "Test/Lift.skel"));
    engine::Skeleton skeleton(data);
    engine::AnimationState state(data);

    state.SetAnimation(0, "nod", true);
    // Time no longer moves this entry: half a second later the bone is still at 90, and the same
    // entry is current.
    auto rest = Utils::SetSkAnimToEndFrameAndPause(state, 0, "lift");
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("root")->rotation, 90) << "held on the last pose, the nod cleared";
    EXPECT_EQ(state.GetCurrent(0), rest);

    // The first 0.6 seconds fall short of the one-second animation and the next 0.6 pass its end
    // at 1.2, so the wait finishes only after the second update.
    auto wait = Utils::SetSkAnimAndWaitComplete(state, 0, "lift");
    state.Update(0.6f);
    RunFrames();
    EXPECT_FALSE(wait.IsDone());
    state.Update(0.6f);
    RunFrames();
    EXPECT_TRUE(wait.IsDone());
    // The new entry plays at normal speed, so the pause made before does not carry over.
    EXPECT_EQ(state.GetCurrent(0)->timeScale, 1);
}

TEST_F(SceneObjectExtensionTest, SetsAlphaClampedOrAsGiven) {
    auto& image = engine::GameObject::Create("Image").AddComponent<engine::Image>();
    // SetAlpha limits the value to 1, while SetColorAlpha stores 1.5 unchanged. Both leave the
    // other colour parts alone.
    ColorExtension::SetAlpha(image, 1.5f);
    EXPECT_EQ(image.color.a, 1.0f);
    UIExtension::SetColorAlpha(image, 1.5f);
    EXPECT_EQ(image.color.a, 1.5f);
    EXPECT_EQ(image.color.r, 1.0f);
}

TEST_F(SceneObjectExtensionTest, ClearsEveryClickListenerOfAButton) {
    auto& object = engine::GameObject::Create("Yes");
    object.AddComponent<engine::RectTransform>();
    auto& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Listen([&] { ++clicks; }).Keep();
    button.onClick.Listen([&] { ++clicks; }).Keep();
    // Returns the same button, so that a new listener can be added in the same expression.
    EXPECT_EQ(&WidgetExtension::Clear(button), &button);
    button.onClick.Invoke();
    EXPECT_EQ(clicks, 0);
}

TEST_F(SceneObjectExtensionTest, CopiesTheLookOfOneLabelToAnother) {
    const auto label = [](const char* name) -> engine::Label& {
        auto& object = engine::GameObject::Create(name);
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<engine::Label>();
    };
    auto& source = label("Source");
    auto& target = label("Target");
    source.fontSize = 40;
    source.autoSize = true;
    source.align = engine::TextAlign::Right;
    source.color.g = 0.5f;
    // The text is content and not look, so it must survive the copy.
    target.text = "kept";
    WidgetExtension::CopyTextSettingsFrom(&target, &source);
    // A null target is ignored.
    WidgetExtension::CopyTextSettingsFrom(nullptr, &source);
    EXPECT_EQ(target.fontSize, 40);
    EXPECT_TRUE(target.autoSize);
    EXPECT_EQ(target.align, engine::TextAlign::Right);
    EXPECT_EQ(target.color.g, 0.5f);
    EXPECT_EQ(target.text, "kept");
}

} // namespace
