/*
 * Holds the level names and an index into them in one function-local static. The index stays
 * inside the list because the methods that change it clamp it and an empty list is refused, which
 * lets GetQualityLevelName index without a check.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct QualityState {
    std::vector<std::string> names = QualitySettings::DefaultNames();
    // Needs `names` declared before it, as members are initialised in that order; six default
    // names give level 5.
    int level = static_cast<int>(names.size()) - 1;
};

QualityState& State() {
    static QualityState state;
    return state;
}

int BestLevel() {
    return static_cast<int>(State().names.size()) - 1;
}

}  // namespace

std::vector<std::string> QualitySettings::DefaultNames() {
    return {"VeryLow", "Low", "Medium", "High", "VeryHigh", "Ultra"};
}

int QualitySettings::GetQualityLevel() {
    return State().level;
}

void QualitySettings::SetQualityLevel(int level) {
    const int clamped = std::clamp(level, 0, BestLevel());
    if (clamped != level) {
        Log::Warning("QualitySettings.SetQualityLevel: level " + std::to_string(level) + " is outside 0.." +
                     std::to_string(BestLevel()) + "; using " + std::to_string(clamped) + ".");
    }
    State().level = clamped;
}

void QualitySettings::DecreaseLevel() {
    State().level = std::max(0, State().level - 1);
}

void QualitySettings::IncreaseLevel() {
    State().level = std::min(BestLevel(), State().level + 1);
}

// The reference is to the live list, so SetNames and ResetForTests change what its holder sees.
const std::vector<std::string>& QualitySettings::names() {
    return State().names;
}

std::string QualitySettings::GetQualityLevelName() {
    return State().names[static_cast<std::size_t>(State().level)];
}

void QualitySettings::SetNames(std::vector<std::string> names) {
    if (names.empty()) {
        Log::Warning("QualitySettings.SetNames: refused an empty list of levels.");
        return;
    }
    State().names = std::move(names);
    // Must follow the assignment, since BestLevel reads the new list: level 5 with three names
    // becomes 2.
    State().level = std::min(State().level, BestLevel());
}

void QualitySettings::ResetForTests() {
    State() = QualityState{};
}

}  // namespace engine
