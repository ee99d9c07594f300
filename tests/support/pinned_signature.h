// The race signature as the game plays today (`tarmaq-cli simulate --signature`). A change
// that alters play, however slightly, changes it: update it in the same commit and say
// there why play changed.
#pragma once

namespace tarmaq::testing {

inline constexpr const char* PinnedRaceSignature = "e184be866cccf12d";

}  // namespace tarmaq::testing
