#pragma once
// What a new process of the game starts from, for tests that run the game more than once in one
// process: no preferences in memory (nor their observers), no quit request or URL opener, an unseeded
// random generator, the default screen.

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"

namespace testsupport {

inline void FreshProcess() {
    engine::PlayerPrefs::ResetForTests();
    engine::Application::ResetForTests();
    engine::Random::Unseed();
    engine::Screen::ResetForTests();
}

}  // namespace testsupport
