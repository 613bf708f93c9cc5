#include "core/TemplateLoading.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"

namespace {

using TemplateLoadingTest = EngineTest;

TEST_F(TemplateLoadingTest, AMissingTemplateFailsTheTask) {
    auto& parent = engine::GameObject::Create("Panel");
    auto load = Utils::LoadTemplateAndGetComponent<engine::Transform>("Templates/NoSuchThing", &parent);
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_EQ(parent.ChildCount(), 0u);
    engine::LogCapture quiet;
    load = {};
}

} // namespace
