// The race signature as the game plays today (`tarmaq-cli simulate --signature`). A change
// that alters play, however slightly, changes it: update it in the same commit and say
// there why play changed.
#pragma once

namespace tarmaq::testing {

inline constexpr const char* PinnedRaceSignature = "ef10f2b6736c1c0e";

}  // namespace tarmaq::testing
