/*
 * Checks a manager that counts how many images show each registered sprite and lets go of the
 * sprite when the last one stops. Assigning to an image releases its old sprite and counts the new
 * one; sprites never registered pass through uncounted. The last test reaches the manager through
 * shortcuts that look it up in the current service container. Weak pointers and captured log
 * messages reveal when something is really freed.
 */
#include "core/SpriteManager.h"

#include "novel/services/ServiceContainer.h"

#include "engine/EngineTest.h"
#include "engine/GlContext.h"
#include "engine/Log.h"

namespace {

using SpriteManagerTest = EngineTest;

// An empty sprite will do where only identity and counts matter.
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
    // Assigning what the image already shows must not count again, so two images give 2 and not 3.
    manager.Assign(&second, truth);
    EXPECT_EQ(manager.RefCount(truth), 2);
    const auto other = MakeSprite();
    // The first image drops its hold here, but the second still shows the sprite, so it stays
    // registered.
    manager.Assign(&first, other);
    EXPECT_TRUE(manager.IsRegistered(truth));
    manager.Assign(&second, nullptr);
    EXPECT_FALSE(manager.IsRegistered(truth));
    EXPECT_EQ(log.Count(engine::LogLevel::Message), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "Sprite destroyed: truth"));
    // Neither call may touch an unregistered sprite; otherwise the count would fall back to 0 and
    // a second message would appear.
    manager.AddRef(other);
    manager.DecRef(other);
    EXPECT_EQ(log.Count(engine::LogLevel::Message), 1u) << "an asset sprite is never counted";
}

TEST_F(SpriteManagerTest, KeepsASharedTextureUntilTheLastSpriteOverItGoes) {
    engine::testing::GlContext::Get();
    engine::LogCapture log;
    SpriteManager manager;
    auto& left = engine::GameObject::Create("Left").AddComponent<engine::Image>();
    auto& right = engine::GameObject::Create("Right").AddComponent<engine::Image>();
    // Weak pointers watch the objects without keeping them alive, which strong ones would do and
    // so hide a release.
    std::weak_ptr<engine::Texture> sheet;
    std::weak_ptr<const engine::Sprite> leftHalf;
    std::weak_ptr<const engine::Sprite> rightHalf;
    {
        const auto texture = std::make_shared<engine::Texture>(glm::ivec2{8, 4});
        sheet = texture;
        auto half = [&](int x, const char* name) {
            auto sprite = std::make_shared<engine::Sprite>(engine::Sprite::Whole(texture));
            // The sheet is 8 by 4, so the halves start at x = 0 and x = 4 and share one texture.
            sprite->rect = {x, 0, 4, 4};
            return manager.Register(std::move(sprite), name);
        };
        const auto l = half(0, "left");
        const auto r = half(4, "right");
        leftHalf = l;
        rightHalf = r;
        manager.Assign(&left, l);
        manager.Assign(&right, r);
    }
    // The block above has ended, so the test holds no strong pointers any more. Releasing the left
    // half frees that sprite, while the right one still owns the texture.
    manager.Assign(&left, nullptr);
    EXPECT_TRUE(leftHalf.expired());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "Sprite destroyed: left"));
    ASSERT_FALSE(sheet.expired()) << "the right half still shows the texture";
    EXPECT_EQ(right.CurrentSprite()->texture, sheet.lock());

    manager.Assign(&right, nullptr);
    EXPECT_TRUE(rightHalf.expired());
    EXPECT_TRUE(sheet.expired());
    EXPECT_EQ(log.Count(engine::LogLevel::Message), 2u);
}

TEST_F(SpriteManagerTest, KeepsUnassignedSpritesUntilReset) {
    SpriteManager manager;
    const auto kept = manager.Register(MakeSprite());
    // Registering again changes nothing: the count stays 0. A count of 0 alone does not release a
    // sprite, so one may be registered well before it is shown.
    manager.Register(kept);
    EXPECT_EQ(manager.RefCount(kept), 0);
    const auto dropped = manager.Register(MakeSprite());
    engine::LogCapture quiet;
    // The count goes from 0 to -1, and a decrease that ends below 1 releases the sprite.
    manager.DecRef(dropped);
    EXPECT_FALSE(manager.IsRegistered(dropped)) << "a count below 1 lets go";
    EXPECT_TRUE(manager.IsRegistered(kept));
    // A reset ignores the counts and drops whatever is still registered.
    manager.ResetService();
    EXPECT_FALSE(manager.IsRegistered(kept));
}

TEST_F(SpriteManagerTest, ShortcutsReachTheServiceOfTheRunningEngineAndNothingWithout) {
    auto sprite = MakeSprite();
    // With no current container the shortcuts do nothing: registering answers null and the field
    // keeps its old value.
    EXPECT_EQ(SpriteExtension::Register(sprite), nullptr);
    SpriteManager::SpritePtr field;
    SpriteExtension::Assign(field, sprite);
    EXPECT_EQ(field, nullptr);

    novel::ServiceContainer services;
    services.Add<SpriteManager>(0);
    services.CreateAll();
    novel::ServiceContainer::SetCurrent(&services);
    EXPECT_EQ(SpriteExtension::Register(sprite), sprite);
    SpriteExtension::Assign(field, sprite);
    EXPECT_EQ(field, sprite);
    EXPECT_EQ(services.Get<SpriteManager>().RefCount(sprite), 1);
    services.ResetAll();
    EXPECT_FALSE(services.Get<SpriteManager>().IsRegistered(sprite)) << "the engine's reset lets go of every sprite";
    // The container is a local, so the global pointer must be cleared before it goes out of scope.
    novel::ServiceContainer::SetCurrent(nullptr);
}

} // namespace
