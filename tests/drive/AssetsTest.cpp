#include "engine/assets/Loader.h"

#include <gtest/gtest.h>

// Every scene, panel and template of the built data folder loads, with every component of the game and the driver,
// and so does the theme.
TEST(Assets, EveryXmlAssetLoads) {
    EXPECT_EQ(engine::Loader::CheckAll(), std::vector<std::string>{});
}
