/*
 * Parses scripts with the story commands registered and checks them through
 * ScriptLibrary::CheckAll, first those in the game's own catalogue, then two small ones with known
 * mistakes. Both tests go through `check`, which returns the errors found.
 */
#include "story/script/QKCommands.h"
#include "story/script/QKScriptAssetParser.h"

#include "novel/resources/CatalogueResourceProvider.h"
#include "novel/script/ScriptLibrary.h"

#include "engine/EngineTest.h"

using namespace novel;

namespace {

struct ScriptCheck : EngineTest {
    CommandRegistry commands;
    QKScriptAssetParser parser{commands};
    ScriptCheck() { RegisterStoryCommands(commands); }

    std::vector<ParseError> check(IResourceProvider& resources) {
        ScriptLibrary library{resources, parser};
        std::vector<ParseError> errors;
        // The lambda takes parameters because a coroutine's captures live in the closure, here a
        // temporary gone after this statement; the locals it refers to last until the helper
        // returns.
        auto checking = [](ScriptLibrary& l, std::vector<ParseError>& out) -> engine::Task<> {
            out = co_await l.CheckAll();
        }(library, errors);
        RunFrames(1);
        EXPECT_TRUE(checking.IsDone());
        return errors;
    }
};

} // namespace

TEST_F(ScriptCheck, EveryScriptOfTheGameParsesAndReachesItsLabels) {
    engine::Catalogue catalogue;
    catalogue.Open(engine::Catalogue::DefaultFolder());
    CatalogueResourceProvider resources(catalogue);
    for (const auto& error : check(resources))
        ADD_FAILURE() << error.What();
}

TEST_F(ScriptCheck, FindsABrokenFixture) {
    MemoryResourceProvider resources;
    resources.Add("Scripts/Day", "# Start\n@goto Night.Missing\n@unlock\n");
    resources.Add("Scripts/Night", "# Begin\n@gosub .Begin\n");
    auto errors = check(resources);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].What(), "Day:3: 'unlock' needs a value");
    EXPECT_EQ(errors[1].What(), "Day:2: no label 'Missing' in 'Night'");
}
