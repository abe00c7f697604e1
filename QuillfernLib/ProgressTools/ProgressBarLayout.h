#pragma once

namespace QuillfernLib::ProgressTools {

// Which screen edge a progress bar hangs from.
enum class ProgressBarLayout { TopOfScreen = 0, BottomOfScreen = 1 };

}  // namespace QuillfernLib::ProgressTools
