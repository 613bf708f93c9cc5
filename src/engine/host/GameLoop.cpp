#include "engine/host/GameLoop.h"

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/EventSystem.h"

#include <SDL.h>

#include <malloc.h>

namespace engine {
namespace {

GameLoop* current = nullptr;

} // namespace

GameLoop::GameLoop(const Options& chosen) : options(chosen) {
    // The video subsystem stays up until the process ends, so that windows can come and go without the GL driver
    // being unloaded and loaded again.
    static const bool videoKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)videoKept;
    // Pictures are decoded into blocks of megabytes that live only until their upload, and the driver keeps
    // textures in blocks as large. Past the allocator's sliding threshold such blocks come from the heap, where
    // what they leave stays resident; with a fixed one each is mapped alone and given back when freed.
    static const bool largeBlocksMapped = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
    (void)largeBlocksMapped;
    window = std::make_unique<Window>(options.window);
    renderer = std::make_unique<Renderer>();
    screen = std::make_unique<Screen>(*window, *renderer);
    EventSystem::Instance().Attach([this](glm::vec2 point) { return screen->Canvases().Raycast(point); },
                                   [this](glm::vec2 pixels) { return window->Fit().ToCanvas(pixels); });
    drawHook = Scheduler::Instance().OnPhase(Phase::Draw, [this] {
        if (options.drawFrames)
            screen->DrawFrame();
        else
            screen->Canvases().Collect(*renderer);
    });
    current = this;
}

GameLoop::~GameLoop() {
    current = nullptr;
    drawHook.Reset();
    EventSystem::Instance().Detach();
}

GameLoop* GameLoop::Current() {
    return current;
}

void GameLoop::RunFrame() {
    pumpEvents();
    Scheduler::Instance().RunFrame();
    pace();
}

int GameLoop::Run() {
    while (!exitCode)
        RunFrame();
    return *exitCode;
}

void GameLoop::Quit(int code) {
    if (!exitCode)
        exitCode = code;
}

void GameLoop::pumpEvents() {
    SDL_Event event;
    const glm::ivec2 pixels = window->PixelSize();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->Native(), &width, &height);
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Quit(0);
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                SceneManager::Instance().SendFocus(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_RESTORED)
                SceneManager::Instance().SendPause(event.window.event == SDL_WINDOWEVENT_MINIMIZED);
        }
        if (window->HandleEvent(event))
            continue;
        if (auto translated = TranslateSdlEvent(event, glm::vec2(width, height), glm::vec2(pixels))) {
            Input::Instance().Push(std::move(*translated));
            lastInputMs = SDL_GetTicks64();
        }
    }
    allowSleepWhenIdle();
}

void GameLoop::allowSleepWhenIdle() {
    const auto idle = std::chrono::milliseconds(SDL_GetTicks64() - lastInputMs);
    const bool allow = sleepTimeout.count() > 0 && idle >= sleepTimeout;
    if (allow == sleepAllowed)
        return;
    sleepAllowed = allow;
    if (allow)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void GameLoop::pace() {
    if (options.framesPerSecond <= 0)
        return;
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t frame = frequency / static_cast<std::uint64_t>(options.framesPerSecond);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (lastTick != 0 && now - lastTick < frame)
        SDL_Delay(static_cast<Uint32>((frame - (now - lastTick)) * 1000 / frequency));
    lastTick = SDL_GetPerformanceCounter();
}

} // namespace engine
