#pragma once
// The rendering quality level: an index into a list of named levels, 0 being the cheapest. The
// renderer reads it when it draws; small or slow screens lower it.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
  public:
    // The default levels, cheapest first; the game starts at the best one.
    static std::vector<std::string> DefaultNames();

    static int GetQualityLevel();
    // Out-of-range levels are clamped into the list, with a warning.
    static void SetQualityLevel(int level);
    // One step cheaper; stays at 0.
    static void DecreaseLevel();
    // One step better; stays at the best level.
    static void IncreaseLevel();

    static const std::vector<std::string>& names();
    static std::string GetQualityLevelName();
    // Replaces the list of levels (it may not be empty); the current level is clamped into it.
    static void SetNames(std::vector<std::string> names);

    static void ResetForTests();
};

}  // namespace engine
