// The object files seen from the toolkit: reading a .3d2 or .3ds into parts, writing parts
// through the library's Save within the formats' limits, writing OBJ, all written whole or not at
// all (a temporary name, then a rename).
#pragma once

#include <string>
#include <vector>

#include "lib3d/geometry/vec3.h"
#include "ostra/edge_model.h"

namespace ostra {

inline constexpr int kMaxPoints = 255;
inline constexpr int kMaxEdges = 255;
inline constexpr int kMaxChildren = 15;

// True for a name ending in ".3ds" (any case): a compound file; anything else is an object file.
bool IsCompoundName(const std::string& path);

struct ObjectContents {
  bool compound = false;
  std::vector<EdgePart> parts;  // one for an object file, one per child for a compound file
  geo::Vec3 centre;             // as the library computes it when it loads the file
};

// Loads the file as Zelmo would; ToolError naming the file and the reason when that fails.
ObjectContents ReadObjectFile(const std::string& path);

// The objects a file named out holds for parts: one merged object (.3d2), or the children of a
// compound file (.3ds): one per part, or with split, parts cut and packed to fit (see
// PackParts). ToolError naming source, the counts and the limits when they do not fit.
std::vector<EdgePart> ArrangeParts(const std::vector<EdgePart>& parts, const std::string& out,
                                   const std::string& source, bool split);

// Writes what ArrangeParts gave as out, whole or not at all.
void WriteParts(const std::vector<EdgePart>& children, const std::string& out);

// Writes parts to out as one object (.3d2: the parts merged) or as a compound file (.3ds: one
// child per part; with split, a part over the limits spreads over several children). source
// names the model in messages. ToolError when over the limits or when writing fails.
void WriteObjectFile(const std::vector<EdgePart>& parts, const std::string& out,
                     const std::string& source, bool split);

// "o" per child, "v" per point, "l" per edge.
void WriteObj(const ObjectContents& contents, const std::string& out);

}  // namespace ostra
