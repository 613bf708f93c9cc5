#pragma once

#include "story/script/QKScriptAssetParser.h"

#include "novel/PlayerTest.h"

/// The engine's script player reading scripts with the game's parser rule.
using StoryPlayerTest = PlayerTest<QKScriptAssetParser>;
