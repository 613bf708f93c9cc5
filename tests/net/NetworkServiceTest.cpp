/*
 * Starts QKNetworkService and checks what it makes reachable: the caches, the API client and the
 * server addresses, which come from the shipped configuration or from the network.apiServerRootUrl
 * setting. The setting and the client instance outlive a single test, so the fixture's destructor
 * resets both. What the persistent caches write is checked at its destination, in the preferences
 * and in the cache folder.
 */
#include "NetTest.h"

#include "net/QKNetwork/QKApiClient.h"

#include "engine/io/Settings.h"

using namespace QKNetwork;

namespace {

class NetworkServiceTest : public NetTest {
protected:
    // Runs before the destructor of NetTest, so the service goes down while the clocks, the
    // scheduler and the temporary folder still exist.
    ~NetworkServiceTest() override {
        engine::Settings::Instance().Set("network.apiServerRootUrl", "null");
        service.DestroyService();
    }
    QKNetworkService service;
};

TEST_F(NetworkServiceTest, StartsTheCachesTheClientAndTheShippedLoopbackConfiguration) {
    Await(service.InitializeService());
    EXPECT_NE(service.GetService<IMemoryCacheService>(), nullptr);
    EXPECT_NE(service.GetService<IPersistentCacheService>(), nullptr);
    EXPECT_NE(service.GetService<ILitePersistentCacheService>(), nullptr);
    EXPECT_NE(QKApiClient::Instance(), nullptr);
    EXPECT_EQ(QKNetworkConfig::ApiServerBaseUrl(), "http://127.0.0.1:8750/api/v1/vrellin");
    EXPECT_EQ(QKNetworkConfig::CosBaseUrl(), "http://127.0.0.1:8750/cos");
    EXPECT_EQ(QKNetworkConfig::PlayerPlatform(), "mobile");
    // The fixture's destructor calls this again, so a second call must do no harm.
    service.DestroyService();
    EXPECT_EQ(QKApiClient::Instance(), nullptr);
}

TEST_F(NetworkServiceTest, TheSettingsPointTheGameAtAnotherServer) {
    // Has to come before InitializeService, which derives the addresses from it.
    engine::Settings::Instance().Set("network.apiServerRootUrl", "\"http://127.0.0.1:4242\"");
    Await(service.InitializeService());
    EXPECT_EQ(QKNetworkConfig::ApiServerBaseUrl(), "http://127.0.0.1:4242/api/v1/vrellin");
}

TEST(MiniIocContainer, OneServiceATypeTheLastOneWins) {
    MiniIocContainer container;
    EXPECT_EQ(container.GetService<IMemoryCacheService>(), nullptr);
    auto first = std::make_shared<MemoryCacheService>(), second = std::make_shared<MemoryCacheService>();
    container.RegisterService<IMemoryCacheService>(first);
    container.RegisterService<IMemoryCacheService>(second);
    EXPECT_EQ(container.GetService<IMemoryCacheService>(), second.get());
}

TEST_F(NetworkServiceTest, StoresOfTheTwoPersistentCachesOutliveTheService) {
    Await(service.InitializeService());
    auto* lite = service.GetService<ILitePersistentCacheService>();
    CacheSetting<int> setting;
    setting.options = CacheOptions::Default();
    EXPECT_TRUE(lite->AddOrUpdate(12, 7, setting));
    // The lite cache stores under the key's decimal text, so key 12 becomes the preference "12".
    EXPECT_EQ(engine::Preferences::Instance().GetInt("12"), 7);
    int read = 0;
    EXPECT_TRUE(lite->TryGetCache(12, read, setting));
    EXPECT_EQ(read, 7);
    lite->Remove<int>(12);
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("12"));

    auto* files = service.GetService<IPersistentCacheService>();
    CacheSetting<std::optional<std::string>> text;
    text.options = CacheOptions::Default();
    files->AddOrUpdate(-5, std::optional<std::string>("表"), text);
    // A negative key keeps its sign in the file name.
    EXPECT_TRUE(std::filesystem::exists(LocalFileStorage::CacheFolder() / "-5.cache"));
    std::optional<std::string> back;
    // A newly built cache object does the reading, so the value must come from the file and not
    // from memory held by the first one.
    EXPECT_TRUE(FileSystemCacheService().TryGetCache(-5, back, text));
    EXPECT_EQ(back, "表");
}

} // namespace
