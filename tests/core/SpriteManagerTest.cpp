#include "core/SpriteManager.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"

namespace {

using SpriteManagerTest = EngineTest;

SpriteManager::SpritePtr MakeSprite() {
    return std::make_shared<engine::Sprite>();
}

TEST_F(SpriteManagerTest, LetsGoOfASpriteWhenTheLastImageStopsShowingIt) {
    engine::LogCapture log;
    SpriteManager manager;
    auto& first = engine::GameObject::Create("First").AddComponent<engine::Image>();
    auto& second = engine::GameObject::Create("Second").AddComponent<engine::Image>();
    const auto truth = manager.Register(MakeSprite(), "truth");
    std::weak_ptr<const engine::Sprite> watch = truth;
    manager.Assign(&first, truth);
    manager.Assign(&second, truth);
    manager.Assign(&second, truth);
    EXPECT_EQ(manager.RefCount(truth), 2);
    const auto other = MakeSprite();
    manager.Assign(&first, other);
    EXPECT_TRUE(manager.IsRegistered(truth));
    manager.Assign(&second, nullptr);
    EXPECT_FALSE(manager.IsRegistered(truth));
    EXPECT_EQ(log.Count(engine::LogLevel::Message), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "Sprite destroyed: truth"));
    manager.AddRef(other);
    manager.DecRef(other);
    EXPECT_EQ(log.Count(engine::LogLevel::Message), 1u) << "an asset sprite is never counted";
}

TEST_F(SpriteManagerTest, KeepsUnassignedSpritesUntilReset) {
    SpriteManager manager;
    const auto kept = manager.Register(MakeSprite());
    manager.Register(kept);
    EXPECT_EQ(manager.RefCount(kept), 0);
    const auto dropped = manager.Register(MakeSprite());
    engine::LogCapture quiet;
    manager.DecRef(dropped);
    EXPECT_FALSE(manager.IsRegistered(dropped)) << "a count below 1 lets go";
    EXPECT_TRUE(manager.IsRegistered(kept));
    manager.ResetService();
    EXPECT_FALSE(manager.IsRegistered(kept));
}

TEST_F(SpriteManagerTest, ShortcutsDoNothingWithoutTheService) {
    SpriteExtension::Install(nullptr);
    auto sprite = MakeSprite();
    EXPECT_EQ(SpriteExtension::Register(sprite), nullptr);
    SpriteManager::SpritePtr field;
    SpriteExtension::Assign(field, sprite);
    EXPECT_EQ(field, nullptr);
    SpriteManager manager;
    SpriteExtension::Install(&manager);
    SpriteExtension::Register(sprite);
    SpriteExtension::Assign(field, sprite);
    EXPECT_EQ(field, sprite);
    EXPECT_EQ(manager.RefCount(sprite), 1);
    SpriteExtension::Install(nullptr);
}

} // namespace
