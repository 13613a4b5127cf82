// Fuzz target: model files through the importer, in memory: the same checks and the same model
// library as `ostra import`. The first byte picks the format (its value mod 6) and, when its value
// divided by 6 is odd, --simplify into 15 children; the rest is the file. A model is refused
// through ToolError or comes in as parts whose edges join points they hold, and packs into
// children that keep to the object files' limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/model_inputs.h"
#include "ostra/edge_model.h"
#include "ostra/model_import.h"
#include "ostra/object_io.h"
#include "ostra/tool_error.h"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string name = fuzz::kModelNames[data[0] % fuzz::kModelFormats];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  ostra::ImportedModel model;
  try {
    const ostra::SimplifyGoal goal{ostra::kMaxChildren};
    model = ostra::ImportModelBytes(name, bytes, data[0] / 6 % 2 ? &goal : nullptr);
  } catch (const ostra::ToolError& e) {
    Require(e.code() == ostra::kExitUnreadable);
    return 0;
  }
  Require(!model.parts.empty());
  for (const ostra::EdgePart& part : model.parts) {
    Require(!part.edges.empty());
    const int points = static_cast<int>(part.points.size());
    for (auto [a, b] : part.edges)
      Require(a >= 1 && a <= points && b >= 1 && b <= points && a != b);
  }
  try {
    const auto children = ostra::ArrangeParts(model.parts, "m.3ds", name, true);
    Require(children.size() <= static_cast<std::size_t>(ostra::kMaxChildren));
    for (const ostra::EdgePart& child : children) {
      Require(static_cast<int>(child.points.size()) <= ostra::kMaxPoints);
      Require(static_cast<int>(child.edges.size()) <= ostra::kMaxEdges);
    }
  } catch (const ostra::ToolError& e) {
    Require(e.code() == ostra::kExitTooLarge);
  }
  return 0;
}
