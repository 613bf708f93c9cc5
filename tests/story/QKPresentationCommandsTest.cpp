#include "story/script/QKPresentationCommands.h"
#include "story/StoryPlayerTest.h"
#include "story/ui/QKUIManager.h"

#include "novel/ui/EnginePanels.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"

using namespace novel;

namespace {

struct NotePanel : CustomPanel, IParameterized {
    std::vector<std::string> received;
    bool asap = false;
    engine::Task<> SetUIParameters(std::vector<std::string> parameters, bool now) override {
        received = std::move(parameters);
        asap = now;
        return engine::CompletedTask();
    }
};

struct Backdrop : CustomPanel, ITitleBackdrop {
    std::vector<float> hides;
    std::vector<bool> looks;
    engine::Task<> HideCharacter(float seconds) override {
        hides.push_back(seconds);
        return engine::CompletedTask();
    }
    void EnableFreeLook(bool enable) override { looks.push_back(enable); }
};

struct Presentation : StoryPlayerTest {
    QKUIManager* ui = nullptr;
    engine::LogCapture log;

    Presentation() {
        RegisterPresentationCommands(commands);
        services.Add<QKUIManager>(0, [](ServiceContainer&) {
            return std::make_unique<QKUIManager>(
                [](const std::string& path, engine::GameObject& parent) -> engine::GameObject* {
                    auto& object = engine::GameObject::Create(path, parent);
                    if (path == "ReasoningNote")
                        object.AddComponent<NotePanel>();
                    else if (path == "TitleBackground")
                        object.AddComponent<Backdrop>();
                    else if (path == "ClickThroughPanel")
                        object.AddComponent<ClickThroughPanel>();
                    else
                        return nullptr;
                    return &object;
                });
        });
        services.CreateAll();
        ui = services.TryGet<QKUIManager>();
        auto started = ui->InitializeService();
        StartPlayer();
    }
    ~Presentation() override {
        player->Stop();
        ui->DestroyService();
    }

    void play(const std::string& text) {
        player->PlayTransient("Test", text);
        RunFrames(3);
    }
    template <typename T>
    T* load(const std::string& name) {
        T* found = nullptr;
        auto loading = [](QKUIManager& manager, std::string path, T*& out) -> engine::Task<> {
            out = dynamic_cast<T*>(co_await manager.GetOrLoadUI(path, false));
        }(*ui, name, found);
        return found;
    }
    bool warned(const std::string& text) { return log.Contains(engine::LogLevel::Warning, text); }
};

} // namespace

TEST(EasingTypeExtensions, MapsEveryScriptEasingToItsCurve) {
    using engine::Ease;
    auto sameAs = [](EasingType type, auto expected) {
        auto curve = EasingTypeExtensions::ToEase(type);
        for (float t : {0.f, 0.2f, 0.5f, 0.9f, 1.f})
            EXPECT_NEAR(curve(t), expected(t), 1e-5f) << static_cast<int>(type) << " at " << t;
    };
    auto engineCurve = [](Ease ease) { return [ease](float t) { return engine::Evaluate(ease, t); }; };
    auto linear = [](float t) { return t; };
    sameAs(EasingType::Linear, linear);
    sameAs(EasingType::SmoothStep, linear);
    sameAs(static_cast<EasingType>(40), linear);
    sameAs(EasingType::Spring, engineCurve(Ease::OutElastic));
    sameAs(EasingType::EaseOutBounce, engineCurve(Ease::OutBounce));
    sameAs(EasingType::EaseInQuad, engineCurve(Ease::InQuad));
    sameAs(EasingType::EaseInQuint, [](float t) { return t * t * t * t * t; });
    sameAs(EasingType::EaseInOutCirc, [](float t) {
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    });
    auto elastic = EasingTypeExtensions::ToEase(EasingType::EaseInOutElastic);
    EXPECT_FLOAT_EQ(elastic(0), 0);
    EXPECT_NEAR(elastic(0.5f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(elastic(1), 1);
}

TEST_F(Presentation, ShowsAPanelWithItsParametersAndWarnsForOneThatCannotLoad) {
    play("@showUIParams ReasoningNote params:3,,晚上\n@showUIParams NoSuchPanel\n");
    auto note = ui->GetUI<NotePanel>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->received, (std::vector<std::string>{"3", "", "晚上"}));
    EXPECT_FALSE(note->asap);
    EXPECT_TRUE(note->Visible());
    EXPECT_TRUE(warned("Test:2: Failed to show 'NoSuchPanel' UI: managed UI with the specified resource name not "
                       "found."));
}

TEST_F(Presentation, TitleBackdropCommandsWarnOutsideTheTitleScene) {
    play("@hidePresenter time:0.2\n@freeLook false\n");
    EXPECT_TRUE(warned("Test:1: hidePresenter命令只能在标题场景中使用"));
    EXPECT_TRUE(warned("Test:2: freeLook命令只能在标题场景中使用"));

    auto backdrop = load<Backdrop>("TitleBackground");
    ASSERT_NE(backdrop, nullptr);
    play("@hidePresenter\n@hidePresenter time:0\n@freeLook\n@freeLook false\n");
    EXPECT_EQ(backdrop->hides, (std::vector<float>{0.5f, 0.f}));
    EXPECT_EQ(backdrop->looks, (std::vector<bool>{true, false}));
}

TEST_F(Presentation, ClickWaitsForTheTapAndWarnsWithoutACatcher) {
    play("@click\n@set after = true\n");
    EXPECT_TRUE(warned("Test:1: 找不到 ClickThroughPanel，无法等待点击"));

    auto catcher = load<ClickThroughPanel>("ClickThroughPanel");
    ASSERT_NE(catcher, nullptr);
    play("@click\n@set clicked = true\n");
    EXPECT_FALSE(player->GetVariable("clicked"));
    EXPECT_FALSE(catcher->Ignores("Submit"));
    EXPECT_FALSE(catcher->Ignores("Cancel"));
    catcher->OnClick();
    RunFrames(2);
    EXPECT_EQ(player->GetVariable("clicked"), Value(true));
}
