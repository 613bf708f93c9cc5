#include "core/Extensions/SceneObjectExtension.h"

#include "engine/EngineTest.h"
#include "engine/widgets/Image.h"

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
    middle.SetActive(false);
    EXPECT_EQ(DictionaryExtensionMethodClass::FindTopmostComponentEx<Marker>(leaf), &rootMarker);
    ObjectExtension::SetLayerRecursively(&root, 5);
    for (auto* object : {&root, &middle, &leaf})
        EXPECT_EQ(object->Layer(), 5) << object->Name();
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
    const engine::Handle<engine::GameObject> copy = stored;
    EXPECT_EQ(ObjectExtension::DestroyIfNotNull(stored), nullptr);
    RunFrames();
    EXPECT_FALSE(copy);
    EXPECT_EQ(ObjectExtension::DestroyIfNotNull(copy), nullptr);
}

TEST_F(SceneObjectExtensionTest, SetsAlphaClampedOrAsGiven) {
    auto& image = engine::GameObject::Create("Image").AddComponent<engine::Image>();
    ColorExtension::SetAlpha(image, 1.5f);
    EXPECT_EQ(image.color.a, 1.0f);
    UIExtension::SetColorAlpha(image, 1.5f);
    EXPECT_EQ(image.color.a, 1.5f);
    EXPECT_EQ(image.color.r, 1.0f);
}

} // namespace
