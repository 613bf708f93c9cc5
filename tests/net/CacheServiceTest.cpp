/*
 * Checks the cache rules on three levels. A small store with countable reads shows which options
 * let the base class ask or fill a store, the memory cache is driven through expiry, sweeps and
 * pooled values by moving the device clock, and the key-value store is compared with the
 * preferences it writes. Lookups in the memory cache can themselves trigger a sweep, so the order
 * of calls and clock steps in those tests matters.
 */
#include "NetTest.h"

#include "core/Utils/ObjectPool/UObjectPool.h"
#include "core/Utils/Storage/Codec/Texture2DCodec.h"

using namespace QKNetwork;

namespace {

/// A store that supplies only its cores, over one text; it counts how often the rules let it be asked.
class OneTextStore : public BaseCacheService {
public:
    // Public, so that a test can fill the store or look into it without passing through the rules
    // under test.
    std::optional<std::string> held;
    int reads = 0;

    void ClearCache() override { held.reset(); }

protected:
    bool TryGetCacheCore(int, std::any& result, const CacheSettingView&) override {
        ++reads;
        if (held)
            result = *held;
        return held.has_value();
    }
    void AddOrUpdateCore(int, const std::any& data, const CacheSettingView&) override {
        // The cast throws for anything but a string, so this store works only with string
        // settings.
        held = std::any_cast<const std::string&>(data);
    }
    // Empties the store and reports whether it held something, in one step.
    bool RemoveCore(int, const CacheValueType&) override { return std::exchange(held, {}).has_value(); }
};

TEST(BaseCacheService, TheOptionsDecideWhatAStoreIsAskedAndWhatItKeeps) {
    constexpr auto NoFlags = CacheBehaviour::None;
    const auto Default = CacheOptions::Default().cacheBehaviour;
    const auto Forced = CacheOptions::ForceRefresh().cacheBehaviour;
    const auto WriteOnly = CacheOptions::WriteOnly().cacheBehaviour;
    const auto ReadOnly = CacheOptions::ReadCacheOnly({}).cacheBehaviour;
    // One row of the read table: the setup, then the expected return value, the text left in the
    // result, and whether the core was reached.
    struct Lookup {
        CacheBehaviour behaviour;
        bool held;
        bool validatorRejects;
        bool hit;
        const char* result;
        bool storeAsked;
    };
    for (const auto& row : std::initializer_list<Lookup>{
             {Default, true, false, true, "held", true},
             {Default, false, false, false, "", true},
             {Default, true, true, false, "held", true},
             {Forced, true, false, false, "", false},
             {WriteOnly, true, false, false, "", false},
             {NoFlags, true, false, false, "", false},
             // Read-cache-only is a hit even on an empty store, and the validator is not asked.
             {ReadOnly, false, false, true, "", true},
             {ReadOnly, true, true, true, "held", true},
         }) {
        OneTextStore store;
        if (row.held)
            store.held = "held";
        CacheSetting<std::string> setting;
        setting.options = CacheOptions{{}, {}, row.behaviour};
        if (row.validatorRejects)
            setting.readValidator = [](const std::string&) { return false; };
        // No row expects this text, so a lookup that leaves the caller's old value in place fails.
        // A miss without a stored value must reset it to empty, while a value turned down by the
        // validator is still handed out along with the false.
        std::string result = "stale";
        const auto label = ::testing::Message() << "behaviour " << static_cast<int>(row.behaviour) << ", held "
                                                << row.held << ", rejected " << row.validatorRejects;
        EXPECT_EQ(store.TryGetCache(1, result, setting), row.hit) << label;
        EXPECT_EQ(result, row.result) << label;
        EXPECT_EQ(store.reads, row.storeAsked ? 1 : 0) << label;
    }

    struct Store {
        CacheBehaviour behaviour;
        bool validatorRejects;
        bool kept;
    };
    // Forcing a refresh skips reading but still writes; read-only and no flags at all keep
    // nothing, and a rejecting validator overrules the default options.
    for (const auto& row : std::initializer_list<Store>{{Default, false, true},
                                                        {Forced, false, true},
                                                        {WriteOnly, false, true},
                                                        {Default, true, false},
                                                        {ReadOnly, false, false},
                                                        {NoFlags, false, false}}) {
        OneTextStore store;
        CacheSetting<std::string> setting;
        setting.options = CacheOptions{{}, {}, row.behaviour};
        // Rejects exactly the text that is added below.
        if (row.validatorRejects)
            setting.writeValidator = [](const std::string& text) { return text != "new"; };
        EXPECT_EQ(store.AddOrUpdate(1, std::string("new"), setting), row.kept) << static_cast<int>(row.behaviour);
        EXPECT_EQ(store.held.has_value(), row.kept) << static_cast<int>(row.behaviour);
    }
}

/// An answer object of a pool.
struct PooledAnswer : IReusable {
    void OnCreated() override {}
    void OnRequired() override {}
    void OnRelease() override {}
};

class MemoryCacheTest : public NetTest {
protected:
    // Not a pure question: the lookup goes through TryGetCache and may run a due sweep that
    // removes other entries.
    template <class T>
    bool Has(int key) {
        T value{};
        return memory.TryGetCache(key, value, Setting<T>());
    }
    // An empty ttl keeps the default lifetime, which the expiry test below shows to be 300 s; 0
    // and negative values make an entry last.
    template <class T>
    void Put(int key, const T& value, std::optional<int> ttl = {}) {
        auto setting = Setting<T>();
        setting.options = setting.options.WithTTL(ttl);
        memory.AddOrUpdate(key, value, setting);
    }
    template <class T>
    static CacheSetting<T> Setting() {
        CacheSetting<T> setting;
        setting.options = CacheOptions::Default();
        return setting;
    }
    void After(int seconds) { deviceClock.Advance(std::chrono::seconds(seconds)); }

    MemoryCacheService memory;
};

TEST_F(MemoryCacheTest, EntriesLiveTheirTimeAndLeaveOnlyWithADueSweep) {
    Put<std::string>(1, "text");
    Put<std::string>(2, "forever", 0);
    Put<std::string>(3, "forever too", -1);
    // One key holds one entry per result type.
    Put<int>(1, 7, 50);
    // At 299 s the text has one second left, while the number, stored for 50 s, has run out.
    After(299);
    EXPECT_TRUE(Has<std::string>(1));
    EXPECT_FALSE(Has<int>(1));
    After(1);
    EXPECT_FALSE(Has<std::string>(1));
    // That lookup was the first due sweep: the expired entries left, the lasting ones stayed.
    EXPECT_FALSE(memory.Remove<std::string>(1));
    // False means there was nothing left to remove: the number had expired at 50 s and the sweep
    // at 300 s took it out.
    EXPECT_FALSE(memory.Remove<int>(1));
    After(1000);
    EXPECT_TRUE(Has<std::string>(2));
    EXPECT_TRUE(Has<std::string>(3));

    // The sweep that ran then is the last for 300 s: an expired entry stays until the next one.
    Put<std::string>(4, "short", 10);
    // Stored at 1300 s for 10 s, the entry has expired by 1400 s, but the next sweep is due at
    // 1600 s. So the lookup misses while Remove still finds something.
    After(100);
    EXPECT_FALSE(Has<std::string>(4));
    EXPECT_TRUE(memory.Remove<std::string>(4));
}

TEST_F(MemoryCacheTest, AReplacedOrClearedPooledValueGoesBackToItsPool) {
    auto pool = std::make_shared<UObjectPool<PooledAnswer>>();
    pool->Initialize();
    const auto first = pool->Rent();
    Put(9, first);
    // Storing the same object again must not count as replacing it; otherwise it would be back in
    // the pool while the cache still hands it out.
    Put(9, first);
    EXPECT_EQ(pool->IdleCount(), 0u);
    // The first object goes back although this test still holds a pointer to it, so the return is
    // made by the cache and does not wait for the last reference to go.
    Put(9, pool->Rent());
    EXPECT_EQ(pool->IdleCount(), 1u);
    memory.ClearCache();
    EXPECT_EQ(pool->IdleCount(), 2u);
    EXPECT_FALSE(Has<std::shared_ptr<PooledAnswer>>(9));
}

struct CachedNote {
    int count = 0;
    std::string text;
    static constexpr auto Fields() {
        return std::tuple{Utils::Member("count", &CachedNote::count), Utils::Member("text", &CachedNote::text)};
    }
};

TEST_F(NetTest, KeyValueStoreKeepsNumbersAndTextsAsThemselvesAndOtherValuesInAWrapper) {
    EXPECT_EQ(KeyValueCacheServiceLite::GetTypeCode<std::int32_t>(), CacheTypeCode::Int32);
    EXPECT_EQ(KeyValueCacheServiceLite::GetTypeCode<float>(), CacheTypeCode::Single);
    EXPECT_EQ(KeyValueCacheServiceLite::GetTypeCode<std::string>(), CacheTypeCode::String);
    // An optional text counts as an object, although the plain text above has a code of its own.
    EXPECT_EQ(KeyValueCacheServiceLite::GetTypeCode<std::optional<std::string>>(), CacheTypeCode::Object);
    EXPECT_EQ(KeyValueCacheServiceLite::GetTypeCode<CachedNote>(), CacheTypeCode::Object);

    KeyValueCacheServiceLite store;
    auto& prefs = engine::Preferences::Instance();
    CacheSetting<float> number;
    number.options = CacheOptions::Default();
    store.AddOrUpdate(11, 0.5f, number);
    // The integer key 11 becomes the preference name "11". The value 0.5 is exact in both float
    // and double, so the comparison does not suffer from the conversion.
    EXPECT_DOUBLE_EQ(prefs.GetFloat("11"), 0.5);

    CacheSetting<CachedNote> setting;
    setting.options = CacheOptions::Default();
    store.AddOrUpdate(13, CachedNote{3, "记"}, setting);
    // Reads the preference directly, past the store, to pin down the stored form: JSON of a
    // wrapper with the note in its content.
    const auto stored = Utils::FromJson<SerializationWrapper<CachedNote>>(prefs.GetString("13"));
    EXPECT_EQ(stored.content.count, 3);
    CachedNote back;
    ASSERT_TRUE(store.TryGetCache(13, back, setting));
    EXPECT_EQ(back.text, "记");
    store.Remove<CachedNote>(13);
    EXPECT_FALSE(prefs.HasKey("13"));
    EXPECT_FALSE(store.TryGetCache(13, back, setting));

    // Engine pictures have no preference form: refused, and nothing is stored.
    CacheSetting<StoredPicture> picture;
    picture.options = CacheOptions::Default();
    const auto image = std::make_shared<RuntimeTexture>(engine::Bitmap(1, 1));
    // Another type of exception would pass this handler and fail the test, so the type is checked
    // along with the exact message.
    try {
        store.AddOrUpdate(14, image, picture);
        ADD_FAILURE() << "a picture was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "KeyValueCacheServiceLite 不支持原生类型缓存");
    }
    // The refusal has to come before the write, so that no partial entry stays behind.
    EXPECT_FALSE(prefs.HasKey("14"));
}

} // namespace
