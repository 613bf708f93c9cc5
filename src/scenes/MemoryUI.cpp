/*
 * Slides a strip of memories to the one a script names, plays it and tells the waiting spawn when
 * it is over. SetSpawnParameters starts the work without waiting for it, and AwaitSpawn polls two
 * flags: isEnded for a finished memory, requestFailed for a bad request. TitleOf turns fixed title
 * keys into the titles currently shown.
 */
#include "scenes/MemoryUI.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "novel/text/ManagedText.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace {

// The keys of the titles in the document "UI", which are their Chinese texts.
const std::array<std::string, 8> TitleKeys = MemoryUI::MemoryTitles;

// TitleKeys is copied first, so the keys stay as they are when the registered strings in
// MemoryTitles change.
const novel::ManagedTextFields::Registration managedTexts{[] {
    std::vector<std::pair<const char*, std::string*>> fields;
    for (std::size_t i = 0; i < TitleKeys.size(); ++i)
        fields.emplace_back(TitleKeys[i].c_str(), &MemoryUI::MemoryTitles[i]);
    return fields;
}()};

} // namespace

// The unknown key comes back as the caller's own reference, so the result must not outlive the
// argument.
const std::string& MemoryUI::TitleOf(const std::string& key) {
    for (std::size_t i = 0; i < TitleKeys.size(); ++i)
        if (TitleKeys[i] == key)
            return MemoryTitles[i];
    return key;
}

VRELLIN_COMPONENT(MemoryUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(rootTransform);
    VRELLIN_FIELD(memoryScenes);
    VRELLIN_FIELD(speed);
}

void MemoryUI::InitializeMemoryScenes() {
    for (auto& scene : memoryScenes)
        if (scene)
            scene->InitializeState();
}

void MemoryUI::SetSpawnParameters(const std::vector<std::string>& parameters, bool) {
    if (parameters.empty() || parameters[0].empty()) {
        engine::Log::Error("参数数量不正确。MemoryUI 需要场景名。");
        requestFailed = true;
        return;
    }
    requestFailed = false;
    if (!IsVisible())
        ChangeVisibility(true, 0).Forget();
    playRequested(parameters[0]).Forget();
}

engine::Task<> MemoryUI::playRequested(std::string name) {
    try {
        co_await PlayMemoryScene(std::move(name));
    } catch (const engine::Cancelled&) {
        // Cancellation passes on, while other errors become a flag that AwaitSpawn can see, as
        // nobody awaits this task.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[MemoryUI] {}", error.what());
        requestFailed = true;
    }
}

engine::Task<> MemoryUI::AwaitSpawn(engine::CancellationToken token) {
    // Only isEnded is reset: a request may already have failed by now, and clearing requestFailed
    // would leave the spawn waiting.
    isEnded = false;
    co_await engine::WaitUntil([this] { return isEnded || requestFailed; }, token);
}

engine::Task<> MemoryUI::PlayMemoryScene(std::string memorySceneName) {
    MemoryScene* scene = nullptr;
    for (auto& each : memoryScenes)
        if (each && each->GetGameObject().Name() == memorySceneName) {
            scene = each.Get();
            break;
        }
    if (!scene)
        throw std::out_of_range("memorySceneName: no memory '" + memorySceneName + "'");
    InitializeMemoryScenes();
    // A memory already seen was just put on its last frame; rewinding it lets it play again.
    scene->SetToFirstFrame();
    float duration = 0;
    if (rootTransform) {
        auto strip = rootTransform;
        strip->localPosition = {0, 0};
        // Brings the scene to the middle: with a width of 1920 and a scene at x 1500 the target is
        // -540, which takes 1.08 s at speed 500.
        const float target = strip->Size().x / 2 - scene->GetTransform().localPosition.x;
        duration = std::abs(target) / (speed > 0 ? speed : 500);
        engine::Tweens::To<float>([strip] { return strip->localPosition.x; },
                                  [strip](float x) { strip->localPosition.x = x; }, target, engine::Seconds(duration))
            .SetEase(engine::Ease::OutCubic)
            .SetLink(*strip);
    }
    // The tween is not awaited, so this covers the slide and one more second.
    co_await engine::Delay(std::chrono::duration<float>(duration + 1));
    co_await scene->PlayAndWait();
    isEnded = true;
}
