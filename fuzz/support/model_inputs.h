// What the model fuzz targets share: a file name whose ending picks each format the model reader
// knows, and the check whose failure is a finding.
#pragma once

#include <cstdlib>

namespace fuzz {

inline constexpr const char* kModelNames[] = {"m.obj", "m.stl",  "m.ply",
                                              "m.off", "m.gltf", "m.glb"};
inline constexpr int kModelFormats = sizeof kModelNames / sizeof kModelNames[0];

// Ends the run as a finding when a property does not hold.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace fuzz
