// Model files before the model library sees them: read as bytes from regular files only, under a
// size cap, and refused when a header promises more than the file holds, when a glTF nests too
// deep or names a file outside the model's folder.
#pragma once

#include <cstdint>
#include <string>

namespace ostra {

// A model file and each file it names (glTF buffers, OBJ materials): at most this many bytes.
inline constexpr std::uint64_t kMaxModelBytes = 64u << 20;
// Points and faces in the whole model (with meshes that nodes repeat counted each time): at these
// limits an import takes about 250 MB; the object files hold 15 x 255 points and edges at most.
// Points are three times faces, for STL's triangles that each bring their own corners.
inline constexpr long kMaxModelPoints = 600'000;
inline constexpr long kMaxModelFaces = 200'000;
// glTF: nodes inside nodes, and JSON arrays and objects inside each other.
inline constexpr int kMaxNodeDepth = 64;
inline constexpr int kMaxJsonDepth = 64;

enum class ModelFormat { kObj, kStl, kPly, kOff, kGltf, kGlb };

// The format a name's extension (any case) stands for; ToolError for any other name.
ModelFormat FormatOfName(const std::string& name);

// The whole file: a regular file of at most kMaxModelBytes, else ToolError naming it.
std::string ReadModelBytes(const std::string& path);

// Refuses (ToolError, exit code for an unreadable input, one line naming what is wrong) a file
// whose header promises more than it holds, whose counts pass the limits, or a glTF that nests
// too deep or names a file other than one in its folder or below.
void CheckModelBytes(const std::string& name, ModelFormat format, const std::string& bytes);

// A glTF uri as a file name inside the model's folder (percent-decoded), or empty for a data:
// uri; ToolError for an absolute name, a `..` segment or another scheme.
std::string LocalUriPath(const std::string& name, const std::string& uri);

}  // namespace ostra
