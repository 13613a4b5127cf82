// ostra import MODEL OUT [--fit] [--scale S] [--centre X,Y,Z] [--split] [--simplify]: the options
// checked, the model read, arranged, placed and written, and one line saying what came in.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "ostra/commands/subcommand.h"
#include "ostra/model_import.h"
#include "ostra/object_io.h"
#include "ostra/placement.h"
#include "ostra/tool_error.h"

namespace ostra::commands {

namespace {

namespace fs = std::filesystem;

// Number checks these bounds when the action runs; the parser only stores the texts of these
// options.
constexpr double kMinScale = 1e-6, kMaxScale = 1e6;  // --scale
constexpr double kMaxCentre = 1e6;                   // each coordinate of --centre

// A number from the command line within [low, high], else a usage error naming the option.
double Number(const std::string& option, const std::string& text, double low, double high,
              const char* range) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  // from_chars must use the whole text, so "2x" fails on the leftover "x"; it also accepts "inf"
  // and "nan", which isfinite turns away. Example: "--scale 0" parses to 0, below 1e-6, and fails
  // as "--scale 0: give a number from 0.000001 to 1000000"; the echoed text is cut to 40
  // characters.
  if (ec != std::errc() || at != end || !std::isfinite(value) || value < low || value > high) {
    throw ToolError(kExitUsage, option + " " + text.substr(0, 40) + ": give a number " + range);
  }
  return value;
}

// The same file under two names: the model would be written over while it is read.
bool SameFile(const std::string& model, const std::string& out) {
  std::error_code ec;
  // When OUT does not exist yet, equivalent reports an error and returns false, so the normalised
  // absolute paths are compared as well; "dir/../m.obj" and "m.obj" then match.
  if (fs::equivalent(model, out, ec)) return true;
  return fs::absolute(model, ec).lexically_normal() == fs::absolute(out, ec).lexically_normal();
}

std::string Count(std::size_t n, const char* one, const char* many) {
  // Count(1, "point", "points") gives "1 point"; 0 and 2 take the plural.
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

Action SetUpImport(CLI::App& command) {
  struct Args {
    Placement placement;
    std::string model, out, scale;
    std::vector<std::string> centre;
    bool split = false, simplify = false;
  };
  // The options bind to fields of this shared record, which the returned action keeps alive.
  auto a = std::make_shared<Args>();
  command.add_option("MODEL", a->model, "the model file (.obj, .stl, .ply, .off, .gltf, .glb)")
      ->required();
  command.add_option("OUT", a->out, "OUT.3d2 (one object) or OUT.3ds (a child per group)")
      ->required();
  command.add_flag("--fit", a->placement.fit,
                   "put the point the model turns about in the middle of the view and scale it "
                   "so that it stays on the screen however it turns");
  command.add_option("--scale", a->scale,
                     "multiply every coordinate (after --fit), 0.000001 to 1000000");
  command
      .add_option("--centre", a->centre,
                  "move the point the model turns about to X,Y,Z (each -1000000 to 1000000)")
      ->delimiter(',')
      ->expected(3);
  command.add_flag("--split", a->split,
                   "with a .3ds: cut parts over the limits and pack small ones together");
  command.add_flag("--simplify", a->simplify,
                   "reduce the mesh and keep the edges that carry its shape until it fits one "
                   "object (15 children with --split)");
  return [a] {
    // The texts become numbers here, so a bad value fails with a usage error naming its option.
    if (!a->scale.empty()) {
      a->placement.scale =
          Number("--scale", a->scale, kMinScale, kMaxScale, "from 0.000001 to 1000000");
    }
    if (!a->centre.empty()) {
      std::array<double, 3> c{};
      for (int i = 0; i < 3; ++i) {
        c[i] = Number("--centre", a->centre[i], -kMaxCentre, kMaxCentre,
                      "from -1000000 to 1000000 for each of X, Y and Z");
      }
      a->placement.centre = c;
    }
    // Checked before the model is read, so nothing is written when OUT names the model.
    if (SameFile(a->model, a->out)) {
      throw ToolError(kExitUsage, a->out + ": OUT is the model itself; name another file");
    }
    // The goal is passed on only with --simplify: kMaxChildren for --split into a compound OUT,
    // else 1.
    const SimplifyGoal goal{a->split && IsCompoundName(a->out) ? kMaxChildren : 1};
    const ImportedModel model = ImportModel(a->model, a->simplify ? &goal : nullptr);
    const bool compound = IsCompoundName(a->out);
    // Placing works on the arranged children and writing on the placed ones, so these three calls
    // keep this order.
    std::vector<EdgePart> children = ArrangeParts(model.parts, a->out, a->model, a->split);
    PlaceParts(children, compound, a->placement, a->model);
    WriteParts(children, a->out);

    // Totals over the written children, so a point repeated between children counts each time.
    std::size_t points = 0, edges = 0;
    for (const EdgePart& child : children) {
      points += child.points.size();
      edges += child.edges.size();
    }
    std::string line = "ostra: " + a->out + ": " + Count(points, "point", "points") + ", " +
                       Count(edges, "edge", "edges");
    if (compound) line += " in " + Count(children.size(), "child", "children");
    // A simplified import reports its reduction and returns here; the line on diagonals and unused
    // points is written only otherwise.
    if (model.simplified) {
      const SimplifyReport& r = *model.simplified;
      // Of the model's own points and edges, before cuts between children repeat a point.
      std::size_t keptPoints = 0, keptEdges = 0;
      for (const EdgePart& part : model.parts) {
        keptPoints += part.points.size();
        keptEdges += part.edges.size();
      }
      line += "; simplified: kept " + Count(keptEdges, "edge", "edges") + " of " +
              std::to_string(r.edgesIn) + " and " + Count(keptPoints, "point", "points") + " of " +
              std::to_string(r.pointsIn) + ", the mesh reduced from " +
              Count(static_cast<std::size_t>(r.facesIn), "triangle", "triangles") + " to " +
              std::to_string(r.facesKept);
      // Dropped parts are named only when there are any.
      if (r.partsDropped > 0) {
        line += ", " + Count(static_cast<std::size_t>(r.partsDropped), "part", "parts") +
                " too small to keep";
      }
      std::cerr << line << std::endl;
      return 0;
    }
    // Example: "ostra: out.3ds: 120 points, 200 edges in 3 children; left out 4 diagonals of flat
    // faces and 0 points in no edge".
    line += "; left out " +
            Count(static_cast<std::size_t>(model.diagonals), "diagonal", "diagonals") +
            " of flat faces and " +
            Count(static_cast<std::size_t>(model.unusedPoints), "point", "points") + " in no edge";
    std::cerr << line << std::endl;
    return 0;
  };
}

}  // namespace ostra::commands
