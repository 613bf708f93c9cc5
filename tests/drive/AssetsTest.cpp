#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

// Every scene, panel and template of the built data folder loads, with every component of the game and the driver.
TEST(Assets, EveryXmlAssetLoads) {
    auto names = Catalogue::Instance().Names("", ".xml");
    for (const auto& name : names)
        EXPECT_NO_THROW(Loader::Check(name)) << name;
    SceneManager::Instance().Reset();
}
