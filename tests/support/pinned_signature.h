// The race signature as the game plays today (`tarmaq-cli simulate --signature`). A change
// that alters play, however slightly, changes it: update it in the same commit and say
// there why play changed.
#pragma once

namespace tarmaq::testing {

inline constexpr const char* PinnedRaceSignature = "67ddc71470c4e89a";

}  // namespace tarmaq::testing
