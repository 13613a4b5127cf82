// Simplifying models over the object files' limits: the limits met, named parts kept, and the
// decimated shape alike to the full one (silhouettes from three sides overlap by IoU >= 0.8).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "ostra/mesh_simplify.h"
#include "ostra/model_import.h"
#include "ostra/object_io.h"
#include "tests/animator/zelmo_run.h"
#include "tests/ostra/generated_models.h"

namespace {

using ostra::TriangleMesh;
using ostra_test::GeneratedPart;

constexpr int kGrid = 160;  // pixels a side of each silhouette

std::vector<TriangleMesh> Meshes(const std::vector<GeneratedPart>& parts) {
  std::vector<TriangleMesh> meshes;
  for (const GeneratedPart& p : parts) meshes.push_back(ostra::WeldMesh(p.name, p.points, p.faces));
  return meshes;
}

// The filled triangles seen along `axis` on a kGrid square over [lo, hi] of the other two axes.
std::vector<bool> Silhouette(const std::vector<TriangleMesh>& meshes, int axis,
                             const std::array<double, 2>& lo, const std::array<double, 2>& hi) {
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  std::vector<bool> lit(kGrid * kGrid, false);
  auto px = [&](const std::array<double, 3>& p) {
    return std::array<double, 2>{(p[u] - lo[0]) / (hi[0] - lo[0]) * kGrid,
                                 (p[v] - lo[1]) / (hi[1] - lo[1]) * kGrid};
  };
  for (const TriangleMesh& m : meshes) {
    for (const auto& t : m.triangles) {
      const auto a = px(m.points[t[0]]), b = px(m.points[t[1]]), c = px(m.points[t[2]]);
      const double area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
      if (area == 0) continue;
      const int x0 = std::max(0, static_cast<int>(std::min({a[0], b[0], c[0]})));
      const int x1 = std::min(kGrid - 1, static_cast<int>(std::max({a[0], b[0], c[0]})));
      const int y0 = std::max(0, static_cast<int>(std::min({a[1], b[1], c[1]})));
      const int y1 = std::min(kGrid - 1, static_cast<int>(std::max({a[1], b[1], c[1]})));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const double sx = x + 0.5, sy = y + 0.5;
          auto side = [&](const auto& p, const auto& q) {
            return ((q[0] - p[0]) * (sy - p[1]) - (q[1] - p[1]) * (sx - p[0])) / area;
          };
          if (side(a, b) >= 0 && side(b, c) >= 0 && side(c, a) >= 0) lit[y * kGrid + x] = true;
        }
      }
    }
  }
  return lit;
}

// The lowest IoU of the two models' silhouettes along X, Y and Z.
double LeastOverlap(const std::vector<TriangleMesh>& full, const std::vector<TriangleMesh>& less) {
  double least = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    std::array<double, 2> lo{1e300, 1e300}, hi{-1e300, -1e300};
    for (const TriangleMesh& m : full) {
      for (const auto& p : m.points) {
        lo = {std::min(lo[0], p[u]), std::min(lo[1], p[v])};
        hi = {std::max(hi[0], p[u]), std::max(hi[1], p[v])};
      }
    }
    const auto a = Silhouette(full, axis, lo, hi), b = Silhouette(less, axis, lo, hi);
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      both += a[i] && b[i];
      either += a[i] || b[i];
    }
    least = std::min(least, either ? static_cast<double>(both) / either : 0.0);
  }
  return least;
}

struct Case {
  const char* name;
  std::vector<GeneratedPart> (*make)();
  std::size_t faces;
};

const Case kCases[] = {{"bumpy ball", ostra_test::BumpyBall, 35000},
                       {"figure", ostra_test::Figure, 6 * 2 * 24 * 32}};

TEST(Simplify, SilhouettesOfTheReducedMeshOverlapTheFullOneFromThreeSides) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto full = Meshes(c.make());
    for (int objects : {1, ostra::kMaxChildren}) {
      ostra::SimplifyReport report;
      std::vector<TriangleMesh> reduced;
      ostra::SimplifyMeshes(full, objects, ostra::kMaxPoints, ostra::kMaxEdges, report, &reduced);
      EXPECT_LE(report.facesIn, static_cast<long>(c.faces));  // less the poles' slivers
      EXPECT_GT(report.facesIn, static_cast<long>(c.faces * 9 / 10));
      EXPECT_LE(report.facesKept, objects * ostra::kMaxEdges);
      const double iou = LeastOverlap(full, reduced);
      RecordProperty(std::string(c.name) + "_" + std::to_string(objects), std::to_string(iou));
      EXPECT_GE(iou, 0.8) << objects << " object(s)";
    }
  }
}

TEST(Simplify, ImportFitsOneObjectOrFifteenChildrenAndKeepsNamedParts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    const auto parts = c.make();
    dir.Write("model.obj", ostra_test::ObjText(parts));
    const ostra::SimplifyGoal one{1}, fifteen{ostra::kMaxChildren};

    const ostra::ImportedModel a = ostra::ImportModel("model.obj", &one);
    ASSERT_TRUE(a.simplified);
    EXPECT_GT(a.simplified->edgesIn, 1000);
    const auto single = ostra::ArrangeParts(a.parts, "model.3d2", "model.obj", false);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_LE(single[0].points.size(), 255u);
    EXPECT_LE(single[0].edges.size(), 255u);
    EXPECT_GT(single[0].edges.size(), 200u);  // the budget is used, not wasted

    const ostra::ImportedModel b = ostra::ImportModel("model.obj", &fifteen);
    const auto children = ostra::ArrangeParts(b.parts, "model.3ds", "model.obj", true);
    EXPECT_LE(children.size(), 15u);
    std::size_t edges = 0;
    for (const auto& child : children) {
      EXPECT_LE(child.points.size(), 255u);
      EXPECT_LE(child.edges.size(), 255u);
      edges += child.edges.size();
    }
    EXPECT_GT(edges, 1500u);  // far more of the shape than one object holds
    // Each child is one named part or a piece of one ("body-2"): parts are never mixed.
    EXPECT_GE(children.size(), parts.size());
    for (const auto& child : children) {
      EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const GeneratedPart& p) {
        return child.name == p.name || child.name.rfind(p.name + "-", 0) == 0;
      })) << child.name;
    }
  }
}

TEST(Simplify, FlatDiagonalsGoAndSmallPartsComeInTogether) {
  const ScratchDir dir;
  // A cube as 12 triangles: its 12 edges and 8 corners, not the 6 diagonals of its faces.
  dir.Write("cube.obj",
            "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
            "f 1 3 2\nf 1 4 3\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\nf 2 3 7\nf 2 7 6\n"
            "f 3 4 8\nf 3 8 7\nf 4 1 5\nf 4 5 8\n");
  const ostra::SimplifyGoal one{1};
  const auto cube = ostra::ImportModel("cube.obj", &one).parts;
  ASSERT_EQ(cube.size(), 1u);
  EXPECT_EQ(cube[0].points.size(), 8u);
  EXPECT_EQ(cube[0].edges.size(), 12u);
  // 1000 parts of one triangle each: no part's share reaches one edge, together they fill it.
  std::string many;
  for (int k = 0; k < 1000; ++k) {
    many += "o p" + std::to_string(k) + "\nv " + std::to_string(k) + " 0 0\nv " +
            std::to_string(k) + " 1 0\nv " + std::to_string(k) + " 0 1\nf -3 -2 -1\n";
  }
  dir.Write("many.obj", many);
  const ostra::ImportedModel m = ostra::ImportModel("many.obj", &one);
  const auto single = ostra::ArrangeParts(m.parts, "many.3d2", "many.obj", false);
  EXPECT_GT(single.at(0).edges.size(), 200u);
  EXPECT_EQ(m.simplified->partsDropped, 0);
}

}  // namespace
