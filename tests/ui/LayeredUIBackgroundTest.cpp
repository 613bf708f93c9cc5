/*
 * Builds layered backgrounds through the actor manager, with a function standing in for the
 * template assets, and checks that an appearance is applied as a composition. The path runs from
 * the configuration to the template name, then to the background actor and the layered behaviour
 * on the template's root. The implementation has to be added to the manager before an actor is
 * asked for.
 */
#include "ui/LayeredUIBackground.h"
#include "ui/LayeredUIBehaviour.h"

#include "novel/actors/ActorManager.h"

#include "engine/EngineTest.h"
#include "engine/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

namespace {

/// A night market whose sky is day or dark, made in code as the template "Templates/Backgrounds/夜市".
engine::GameObject* nightMarket(const std::string& name, engine::GameObject& parent) {
    // Any other name gets null, which is how the second background in the configuration ends up
    // without a template.
    if (name != "Templates/Backgrounds/夜市")
        return nullptr;
    auto& root = engine::GameObject::Create("Template", parent);
    root.AddComponent<engine::RectTransform>();
    auto& sky = engine::GameObject::Create("Sky", root);
    sky.AddComponent<engine::RectTransform>();
    for (const char* layer : {"Day", "Dark"}) {
        auto& each = engine::GameObject::Create(layer, sky);
        each.AddComponent<engine::RectTransform>();
        each.AddComponent<engine::Image>();
    }
    // Dark starts hidden and Day shown, so applying "Sky>Dark" changes both layers.
    sky.Find("Dark")->SetActive(false);
    root.AddComponent<LayeredUIBehaviour>().compositionMap = {{"Night", "Sky>Dark"}};
    return &root;
}

struct LayeredBackground : EngineTest {
    novel::ActorManager actors{[] {
                                   novel::ActorConfiguration configuration;
                                   configuration.backgrounds = novel::ActorMetadataMap::Parse(
                                       R"({"夜市": {"implementation": "LayeredUIBackground",
                                                   "templateFolder": "Templates/Backgrounds/"},
                                           "荒地": {"implementation": "LayeredUIBackground",
                                                   "templateFolder": "Templates/Backgrounds/"}})",
                                       "Config/Actors.json", novel::BackgroundDefaults());
                                   return configuration;
                               }(),
                               {},
                               &nightMarket};

    // The body runs after actors is constructed, and before a test can ask for a background whose
    // configuration names this implementation.
    LayeredBackground() { AddLayeredUIBackground(actors); }
    LayeredUIBackground& market() {
        // A cast to a reference throws when the type is wrong, so an actor of another class fails
        // the test here.
        return dynamic_cast<LayeredUIBackground&>(actors.GetOrAddActor("夜市", novel::ActorKind::Background));
    }
};

TEST_F(LayeredBackground, AnAppearanceSwitchesLayersAndEndsWithItsTween) {
    auto& background = market();
    EXPECT_EQ(background.GetAppearance(), "");
    // The layers switch before any frame has run; only the returned task lasts as long as the
    // tween. At 60 frames a second, 20 frames are 0.33 s, short of 0.35 s, and 22 frames are 0.37
    // s.
    auto change = background.ChangeAppearance("Night", {0.35f, {}});
    EXPECT_EQ(background.Behaviour().Composition(), "Sky-Day,Sky+Dark");
    EXPECT_EQ(background.GetAppearance(), "Night");
    RunFrames(20); // 0.33 s
    EXPECT_FALSE(change.IsDone());
    RunFrames(2);
    EXPECT_TRUE(change.IsDone());

    auto empty = background.ChangeAppearance("", {});
    RunFrames(1);
    EXPECT_TRUE(empty.IsDone());
    EXPECT_EQ(background.GetAppearance(), "");
    EXPECT_EQ(background.Behaviour().Composition(), "Sky-Day,Sky+Dark") << "the empty composition switches nothing";
}

TEST_F(LayeredBackground, AMissingTemplateFailsTheActorByName) {
    // Caught by hand because the message is checked too: it must name the actor in quotes.
    // ADD_FAILURE records a failure without throwing, so this catch does not swallow it.
    try {
        actors.GetOrAddActor("荒地", novel::ActorKind::Background);
        ADD_FAILURE() << "no template, no actor";
    } catch (const engine::Error& error) {
        EXPECT_NE(std::string(error.what()).find("'荒地'"), std::string::npos) << error.what();
    }
}

} // namespace
