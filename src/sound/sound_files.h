#pragma once
// The data folder's sounds: effect n is Dat/Mofu<n>.wav, track n Dat/Mofu<n>.mid.
#include <string>

namespace koromu {

inline constexpr int kEffects = 5, kTracks = 8;

// appDir ends with a separator.
inline std::string EffectPath(const std::string& appDir, int n) { return appDir + "Dat/Mofu" + std::to_string(n) + ".wav"; }
inline std::string TrackPath(const std::string& appDir, int n) { return appDir + "Dat/Mofu" + std::to_string(n) + ".mid"; }

}  // namespace koromu
