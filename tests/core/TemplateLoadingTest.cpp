/*
 * Loads interface templates, builds them under a parent object and hands back a component of the
 * result. One path takes a bare resource path, the other a loader that keeps the template loaded
 * for a holder. The in-memory source answers a frame late, which opens a gap between request and
 * building in which the parent can disappear.
 */
#include "core/TemplateLoading.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"
#include "engine/widgets/Image.h"

namespace {

using TemplateLoadingTest = EngineTest;

TEST_F(TemplateLoadingTest, AMissingTemplateFailsTheTask) {
    auto& parent = engine::GameObject::Create("Panel");
    auto load = Utils::LoadTemplateAndGetComponent<engine::Transform>("Templates/NoSuchThing", &parent);
    // The task has failed already, without a frame being run.
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_EQ(parent.ChildCount(), 0u);
    engine::LogCapture quiet;
    load = {};
}

/// Templates in memory that take a frame to arrive, as a loader's sources may.
struct SlowTemplates : novel::MemoryResourceProvider {
    // The path is taken by value because the coroutine suspends before using it, when a reference
    // might no longer be valid.
    engine::Task<std::optional<std::string>> Load(std::string path) override {
        co_await engine::NextFrame();
        co_return co_await MemoryResourceProvider::Load(std::move(path));
    }
};

// Passes the result out through a pointer, so the target must outlive the task.
engine::Task<> keep(engine::Task<engine::Image*> load, engine::Image** answer) {
    *answer = co_await load;
}

class LoaderTemplateTest : public EngineTest {
protected:
    LoaderTemplateTest() {
        templates.Add("Templates/Card", R"(<Node name="Card" transform="RectTransform"><Image/></Node>)");
    }

    SlowTemplates templates;
    // The loader points at the templates, so they are declared first and destroyed last.
    novel::LocalizableResourceLoader loader{{&templates}, nullptr, "Templates"};
    // Only the address matters; it identifies who holds the resource.
    const int holder = 0;
};

TEST_F(LoaderTemplateTest, BuildsTheTemplateUnderItsParentAndKeepsItForTheHolder) {
    auto& parent = engine::GameObject::Create("Panel");
    engine::Image* answer = nullptr;
    auto load = keep(Utils::LoadTemplateAndGetComponent<engine::Image>(loader, "Card", &parent, &holder), &answer);
    RunFrames();
    ASSERT_TRUE(load.IsDone());
    ASSERT_EQ(parent.ChildCount(), 1u);
    auto* card = parent.Children().front();
    EXPECT_EQ(card->Name(), "Card");
    EXPECT_EQ(answer, card->GetComponent<engine::Image>());
    EXPECT_TRUE(loader.IsLoaded("Card"));
    // This was the only holder, so releasing its resources unloads the template.
    loader.ReleaseAll(&holder);
    EXPECT_FALSE(loader.IsLoaded("Card"));
}

TEST_F(LoaderTemplateTest, FailsForAMissingTemplateOrAParentGoneDuringTheLoad) {
    engine::LogCapture quiet;
    auto& parent = engine::GameObject::Create("Panel");
    auto missing = Utils::LoadTemplateAndGetComponent<engine::Image>(loader, "NoSuchCard", &parent, &holder);
    auto orphaned = Utils::LoadTemplateAndGetComponent<engine::Image>(loader, "Card", &parent, &holder);
    // Both loads are still waiting for their frame, so the parent vanishes in the middle of them.
    // The missing template still counts as an error, while the found one is cancelled for lack of
    // a parent.
    engine::SceneManager::Instance().DestroyImmediately(parent);
    RunFrames(2);
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_FALSE(missing.IsCancelled()) << "a missing template is an error";
    EXPECT_TRUE(orphaned.IsCancelled());
    EXPECT_TRUE(engine::SceneManager::Instance().ActiveScene().Roots().empty()) << "nothing built at the top";
}

} // namespace
