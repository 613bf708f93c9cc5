#pragma once

#include "engine/Clock.h"
#include "engine/async/Task.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <chrono>

/// A fresh scene and main loop on a virtual clock, with one frame at 60 frames a second.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine::Clocks::Install(frameClock, deviceClock, random);
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
    }
    // Before the fixture's members go, since the scene's last calls may reach them.
    void TearDown() override {
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        engine::Clocks::Uninstall();
    }

    void RunFrames(int count = 1, std::chrono::nanoseconds frame = std::chrono::nanoseconds(16'666'667)) {
        for (int i = 0; i < count; ++i) {
            frameClock.Advance(frame);
            engine::Scheduler::Instance().RunFrame();
        }
    }

    engine::VirtualFrameClock frameClock;
    engine::VirtualDeviceClock deviceClock;
    engine::DefaultRandom random{7};
};
