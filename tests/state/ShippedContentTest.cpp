/*
 * Starts a new game on the built catalogue instead of the fixture's small tables, and checks that
 * the tables fit together: stories are counted, chapter progress updates, and each growth effect
 * named by an item exists. A reload in English must log neither of the two localization errors.
 */
#include "StateFixture.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"

/// A new game on the tables that the asset build makes from data/.
class ShippedContent : public StateTest {
protected:
    void SetUp() override {
        // The catalogue and the reader have to be ready before the base set-up, which loads the
        // tables through the reader and creates the new game from them.
        catalogue.Open(engine::Catalogue::DefaultFolder());
        reader = [this](const std::string& name) { return catalogue.ReadText(name); };
        StateTest::SetUp();
    }
    engine::Catalogue catalogue;
};

TEST_F(ShippedContent, StartsANewGameThatTheTitleCanCount) {
    GlobalDB& tables = *GlobalDB::Instance();
    ASSERT_TRUE(tables.StorysFlowData && tables.KeywordsData && tables.ChaptersData && tables.InventoryData &&
                tables.InventoryLevelEffectData);
    EXPECT_EQ(tables.ChaptersData->Count(), 8u);
    EXPECT_EQ(record().storyInfos.size(), tables.StorysFlowData->Count());
    EXPECT_NO_THROW(record().UpdateChapterProgress());
    EXPECT_EQ(record().GetSwitchState("101", 0), '2');
    EXPECT_EQ(record().GetSwitchState("201", 0), '2');
    for (const auto& [id, item] : *tables.InventoryData)
        for (const auto& effect : InventoryGrowthService::GetEffectIds(item))
            EXPECT_TRUE(tables.InventoryLevelEffectData->ContainsKey(effect)) << id << " names " << effect;

    engine::LogCapture log;
    tables.ReloadAll("en");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "story localization"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "keyword localization"));
}
