#pragma once

/// How a scene was entered; scenes and the way back read it.
enum class SceneLoadMode {
    None = 0,
    PressStart = 1,
    ReturnFromZuro = 2,
    ReturnFromUgc = 3,
    SwitchDayNight = 4,
    UgcTest = 5,
    Ugc = 6,
    MobileUgc = 7,
};
