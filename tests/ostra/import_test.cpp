// Importing models: faces to outline edges, merged points, the limits, round trips, bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "lib3d/geometry/projection.h"
#include "ostra/model_import.h"
#include "ostra/object_io.h"
#include "ostra/placement.h"
#include "ostra/tool_error.h"
#include "tests/animator/zelmo_run.h"

namespace {

using ostra::EdgePart;
using Edges = std::vector<std::pair<int, int>>;

// The square 0..1 as two triangles, written by hand.
constexpr const char* kGltfSquare =
    "{\"asset\": {\"version\": \"2.0\"}, \"scenes\": [{\"nodes\": [0]}], \"nodes\": [{\"mesh\": 0, "
    "\"name\": \"square\"}], \"meshes\": [{\"primitives\": [{\"attributes\": {\"POSITION\": 0}, "
    "\"indices\": 1}]}], \"buffers\": [{\"byteLength\": 60, \"uri\": "
    "\"data:application/"
    "octet-stream;base64,"
    "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAACAPwAAgD8AAAAAAAAAAAAAgD8AAAAAAAABAAIAAAACAAMA\"}], "
    "\"bufferViews\": [{\"buffer\": 0, \"byteOffset\": 0, \"byteLength\": 48}, {\"buffer\": 0, "
    "\"byteOffset\": 48, \"byteLength\": 12}], \"accessors\": [{\"bufferView\": 0, "
    "\"componentType\": 5126, \"count\": 4, \"type\": \"VEC3\", \"min\": [0, 0, 0], \"max\": [1, "
    "1, 0]}, {\"bufferView\": 1, \"componentType\": 5123, \"count\": 6, \"type\": \"SCALAR\"}]}";

// Writes the text under the given name in the scratch directory, then imports it by that bare
// name, so it reads the file just written. It expects exactly one part. When none comes back it
// returns an empty EdgePart, so the caller's size and edge checks fail with their own messages
// instead of indexing an empty vector.
EdgePart ImportOne(const ScratchDir& dir, const std::string& name, const std::string& text) {
  dir.Write(name, text);
  const auto parts = ostra::ImportModel(name).parts;
  EXPECT_EQ(parts.size(), 1u);
  return parts.empty() ? EdgePart{} : parts[0];
}

// Builds n OBJ point lines with x = i, y = i % 7 and z = 0. For example, n = 3 gives "v 0 0 0", "v
// 1 1 0" and "v 2 2 0". Every x differs, so no two points are identical and none can merge on
// import.
std::string Points(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "v " + std::to_string(i) + " " + std::to_string(i % 7) + " 0\n";
  return s;
}

// Holds one case: a trace label, the OBJ text, the number of points expected after import, and the
// expected edges as 1-based pairs into the imported part's points.
struct FaceCase {
  const char* what;
  const char* obj;
  int points;
  Edges edges;
};

// The cases are traced as follows. In the shared-edge case, the second face walks 3→2, which is
// edge 2-3 reversed, so it is written once. With three points, -3 is point 1. In the unused-points
// case, points 1 and 4 are dropped and the other two become 1 and 2. In the merge case, points 2
// and 3 are both (5,0,0), so "l 3 4" becomes 2-3.
TEST(Import, FacesBecomeTheirOutlineEdgesOnce) {
  const FaceCase cases[] = {
      {"a quad gives 4 edges, no diagonal",
       "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n",
       4,
       {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
      {"an edge shared by two faces is written once",
       "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\nf 1 2 3 4\nf 2 5 6 3\n",
       6,
       {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {2, 5}, {5, 6}, {6, 3}}},
      {"negative indices count back from the last point",
       "v 0 0 0\nv 1 0 0\nv 1 1 0\nf -3 -2 -1\n",
       3,
       {{1, 2}, {2, 3}, {3, 1}}},
      {"a Latin-1 comment is only a comment", "# caf\xe9\nv 0 0 0\nv 1 0 0\nl 1 2\n", 2, {{1, 2}}},
      {"points in no edge are left out",
       "v 9 9 9\nv 0 0 0\nv 1 0 0\nv 5 5 5\nl 2 3\n",
       2,
       {{1, 2}}},
      {"lines stay lines, identical points merge",
       "v 0 0 0\nv 5 0 0\nv 5 0 0\nv 5 5 5\nl 1 2\nl 3 4\n",
       3,
       {{1, 2}, {2, 3}}},
  };
  // One scratch directory serves every case, and each case overwrites the same m.obj.
  ScratchDir dir;
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const EdgePart part = ImportOne(dir, "m.obj", c.obj);
    EXPECT_EQ(static_cast<int>(part.points.size()), c.points);
    EXPECT_EQ(part.edges, c.edges);
  }
}

// The two triangles share the diagonal from (0,0,0) to (4,4,0). Only the four outline edges may
// survive. Points keep first-seen order, so index 2 is the third distinct corner, (4,4,0).
TEST(Import, StlTrianglesComeInWithoutTheirDiagonal) {
  ScratchDir dir;
  const EdgePart part = ImportOne(dir, "sq.stl",
                                  "solid s\n"
                                  "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 4 0 0\n"
                                  "vertex 4 4 0\nendloop\nendfacet\n"
                                  "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 4 4 0\n"
                                  "vertex 0 4 0\nendloop\nendfacet\nendsolid s\n");
  ASSERT_EQ(part.points.size(), 4u);
  EXPECT_EQ(part.points[2], (geo::Vec3{geo::Real48(4), geo::Real48(4), geo::Real48(0)}));
  EXPECT_EQ(part.edges, (Edges{{1, 2}, {2, 3}, {3, 4}, {4, 1}}));
}

// The OFF file gives one quad face, and the PLY file gives two triangles that share a diagonal.
// Each format must yield the same four points and four outline edges.
TEST(Import, EveryFormatBringsInASquareAsItsOutline) {
  const std::pair<const char*, const char*> models[] = {
      {"sq.off", "OFF\n4 1 0\n0 0 0\n4 0 0\n4 4 0\n0 4 0\n4 0 1 2 3\n"},
      {"sq.ply",
       "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
       "property float z\nelement face 2\nproperty list uchar int vertex_indices\nend_header\n"
       "0 0 0\n4 0 0\n4 4 0\n0 4 0\n3 0 1 2\n3 0 2 3\n"},
      // Two triangles in a glTF with its buffer inside.
      {"sq.gltf", "GLTF"},
  };
  ScratchDir dir;
  for (auto [name, text] : models) {
    SCOPED_TRACE(name);
    // The entry named sq.gltf takes its body from kGltfSquare, which is two triangles with their
    // buffer embedded in the file as a data URI.
    const std::string body = std::string(text) == "GLTF" ? std::string(kGltfSquare) : text;
    const EdgePart part = ImportOne(dir, name, body);
    EXPECT_EQ(part.points.size(), 4u);
    EXPECT_EQ(part.edges, (Edges{{1, 2}, {2, 3}, {3, 4}, {4, 1}}));
  }
}

// The three points are (10,20,30), (14,22,31) and (12,20,30). Their mean is (36/3, 62/3, 91/3).
// The second argument to PlaceParts is false, so the parts are placed as a single, non-compound
// object.
TEST(Import, ScaleAndCentreMoveThePointTheModelTurnsAbout) {
  ScratchDir dir;
  dir.Write("m.obj", "v 10 20 30\nv 14 22 31\nv 12 20 30\nl 1 2\nl 2 3\n");
  std::vector<EdgePart> parts = ostra::ImportModel("m.obj").parts;
  ostra::Placement byHand;
  byHand.scale = 2;
  byHand.centre = {{0, 0, 0}};
  ostra::PlaceParts(parts, false, byHand, "m.obj");
  // The mean of the points (12, 20.666..., 30.333...) goes to the origin, doubled around it.
  EXPECT_EQ(parts[0].points[1].x, geo::Real48(4));
  EXPECT_EQ(parts[0].points[2].x, geo::Real48(0));
  EXPECT_NEAR(parts[0].points[0].y.ToDouble(), -4.0 / 3, 1e-9);
}

// The model has 256 distinct points chained by 255 lines (1-2 … 255-256), one point over the
// single-object limit quoted in the expected message.
TEST(Import, A256PointModelIsRefusedWithItsMessage) {
  ScratchDir dir;
  std::string obj = Points(256);
  for (int i = 1; i < 256; ++i)
    obj += "l " + std::to_string(i) + " " + std::to_string(i + 1) + "\n";
  dir.Write("big.obj", obj);
  const auto parts = ostra::ImportModel("big.obj").parts;
  try {
    ostra::WriteObjectFile(parts, "big.3d2", "big.obj", false);
    FAIL() << "written";
  } catch (const ostra::ToolError& e) {
    EXPECT_EQ(e.code(), ostra::kExitTooLarge);
    EXPECT_STREQ(
        e.what(),
        "big.obj: 256 points in one object, the limit is 255 (write a .3ds with --split to "
        "spread it over up to 15 children, or --simplify)");
  }
  // A refused write must leave no output file behind.
  EXPECT_FALSE(std::filesystem::exists("big.3d2"));
  // Split over two children, every point and edge kept.
  ostra::WriteObjectFile(parts, "big.3ds", "big.obj", true);
  const auto back = ostra::ReadObjectFile("big.3ds");
  ASSERT_EQ(back.parts.size(), 2u);
  EXPECT_EQ(back.parts[0].points.size() + back.parts[1].points.size(), 257u);  // one shared
  EXPECT_EQ(back.parts[0].edges.size() + back.parts[1].edges.size(), 255u);
}

// The OBJ holds two named objects. The line "l 4 5" uses file-wide indices, so it joins the two
// points of object b. The file goes through the chain OBJ → .3ds → OBJ → .3ds, and the two
// read-backs must match part by part.
TEST(Import, ImportExportImportKeepsPointsAndEdges) {
  ScratchDir dir;
  dir.Write("m.obj",
            "o a\nv 0.1 -2.5 3\nv 7 8 9\nv -1e3 0 0.25\nf 1 2 3\n"
            "o b\nv 1 1 1\nv 2 2 2\nl 4 5\n");
  const auto parts = ostra::ImportModel("m.obj").parts;
  ASSERT_EQ(parts.size(), 2u);
  ostra::WriteObjectFile(parts, "m.3ds", "m.obj", false);
  const auto first = ostra::ReadObjectFile("m.3ds");
  ostra::WriteObj(first, "back.obj");
  ostra::WriteObjectFile(ostra::ImportModel("back.obj").parts, "again.3ds", "back.obj", false);
  const auto second = ostra::ReadObjectFile("again.3ds");
  ASSERT_EQ(second.parts.size(), first.parts.size());
  for (std::size_t i = 0; i < first.parts.size(); ++i) {
    EXPECT_EQ(second.parts[i].points, first.parts[i].points);
    EXPECT_EQ(second.parts[i].edges, first.parts[i].edges);
  }
  // Imported coordinates pass through float32, so 0.1 arrives as the double value of 0.1f, not as
  // 0.1.
  EXPECT_EQ(first.parts[0].points[0].x, geo::Real48(static_cast<double>(0.1f)));
}

TEST(Import, BadFilesNameTheFileAndTheReason) {
  ScratchDir dir;
  std::filesystem::create_directory("folder.obj");
  // The length is given explicitly because the bytes contain a zero byte, and a plain C-string
  // constructor would stop there. The same applies to the two files that follow.
  dir.Write("garbage.stl", std::string("\x01\xff\x13\x00\x7f garbage", 13));
  dir.Write("short.3d2", std::string("\x82\0\0\0\0\0", 6));
  dir.Write("binary.obj", std::string("v 1 2 3\n\x89PNG\r\n", 13));
  // Each case pairs a call that must throw with the exact message expected. All cases in the table
  // must also carry kExitUnreadable.
  struct Case {
    std::function<void()> run;
    std::string message;
  };
  const Case cases[] = {
      {[] { ostra::ImportModel("folder.obj"); }, "folder.obj: is a directory, not a model"},
      {[] { ostra::ImportModel("none.obj"); }, "none.obj: no such file"},
      {[] { ostra::ImportModel("binary.obj"); },
       "binary.obj: cannot read the model: OBJ-file is too small."},
      {[] { ostra::ReadObjectFile("short.3d2"); },
       "short.3d2: truncated: its counts promise more records than it holds"},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      // This is reached only when the call did not throw. The message names which case failed.
      ADD_FAILURE() << c.message;
    } catch (const ostra::ToolError& e) {
      EXPECT_EQ(e.what(), c.message);
      EXPECT_EQ(e.code(), ostra::kExitUnreadable);
    }
  }
  // garbage.stl is checked apart from the table: only its message is compared, not its exit code.
  // The 13 bytes fall short of the 84-byte binary header.
  try {
    ostra::ImportModel("garbage.stl");
    ADD_FAILURE();
  } catch (const ostra::ToolError& e) {
    EXPECT_STREQ(e.what(),
                 "garbage.stl: not an STL file: 13 bytes, shorter than a binary STL header (84)");
  }
}

}  // namespace

namespace {

using V = std::array<double, 3>;

// x turned by the angles a, b, c (radians) about X, then Y, then Z.
V Turn(V p, double a, double b, double c) {
  // Rotates about X by a (y and z mix), then about Y by b, then about Z by c. For example,
  // Turn({1,0,0}, 0, 0, π/2) gives (0,1,0) up to rounding.
  p = {p[0], p[1] * std::cos(a) - p[2] * std::sin(a), p[1] * std::sin(a) + p[2] * std::cos(a)};
  p = {p[0] * std::cos(b) + p[2] * std::sin(b), p[1], -p[0] * std::sin(b) + p[2] * std::cos(b)};
  return {p[0] * std::cos(c) - p[1] * std::sin(c), p[0] * std::sin(c) + p[1] * std::cos(c), p[2]};
}

// A binary STL of the triangles given, corners as float32 as every STL stores them.
std::string Stl(const std::vector<std::array<V, 3>>& triangles) {
  // Lays out a binary STL. An 80-byte header of spaces comes first, then the triangle count as a
  // uint32 in the host's byte order. Each triangle follows as 50 bytes: a zero normal (12), nine
  // float32 corners (36) and a two-byte attribute. Twelve triangles therefore make 84 + 600 = 684
  // bytes.
  std::string s(80, ' ');
  const auto n = static_cast<std::uint32_t>(triangles.size());
  s.append(reinterpret_cast<const char*>(&n), 4);
  for (const auto& t : triangles) {
    const float normal[3] = {0, 0, 0};
    s.append(reinterpret_cast<const char*>(normal), 12);
    for (const V& p : t) {
      for (double x : p) {
        const float f = static_cast<float>(x);
        s.append(reinterpret_cast<const char*>(&f), 4);
      }
    }
    s.append(2, '\0');
  }
  return s;
}

// A box of sides w, h, d at (x, y, z), turned, as 12 triangles.
std::vector<std::array<V, 3>> Box(V at, V size, V turn) {
  // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z. For example, i = 5 gives (w, 0, d). Each
  // corner is turned about corner 0 and then moved to at.
  std::vector<V> c;
  for (int i = 0; i < 8; ++i) {
    const V p{(i & 1) * size[0], ((i >> 1) & 1) * size[1], ((i >> 2) & 1) * size[2]};
    const V q = Turn(p, turn[0], turn[1], turn[2]);
    c.push_back({q[0] + at[0], q[1] + at[1], q[2] + at[2]});
  }
  // These are the six faces as quads of corner numbers. Each quad is cut along q0-q2 into two
  // triangles, giving 8 points, 12 box edges and 6 diagonals.
  const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  std::vector<std::array<V, 3>> t;
  for (const auto& q : quads) {
    t.push_back({c[q[0]], c[q[1]], c[q[2]]});
    t.push_back({c[q[0]], c[q[2]], c[q[3]]});
  }
  return t;
}

}  // namespace

// Every box must import as exactly 8 points and 12 edges, with all six face diagonals counted as
// dropped despite float32 rounding.
TEST(Import, Float32FlatFacesLoseTheirDiagonalsAndRealFoldsStay) {
  ScratchDir dir;
  struct BoxCase {
    V at, size, turn;
  };
  // Far from the origin and turned: every flat face's two halves disagree a little in float32.
  const BoxCase boxes[] = {
      {{0, 0, 0}, {1, 1, 1}, {0.3, 0.7, 1.1}},
      {{1000, 2000, 500}, {100, 60, 40}, {0.1, 0.2, 0.3}},
      {{-35000, 12000, 800}, {12, 30, 7}, {1.3, 0.4, 2.2}},
      {{3.5e6, 0, 0}, {900, 800, 700}, {0.01, 0.02, 0.03}},
  };
  for (const BoxCase& b : boxes) {
    // Each box has a different x position, which serves as its trace label.
    SCOPED_TRACE(b.at[0]);
    dir.Write("box.stl", Stl(Box(b.at, b.size, b.turn)));
    const auto part = ostra::ImportModel("box.stl");
    ASSERT_EQ(part.parts.size(), 1u);
    EXPECT_EQ(part.parts[0].points.size(), 8u);
    EXPECT_EQ(part.parts[0].edges.size(), 12u);
    EXPECT_EQ(part.diagonals, 6);
  }
  // A roof folded by 1 degree keeps its ridge.
  const double rise = std::tan(M_PI / 360) * 50;
  dir.Write("roof.stl", Stl({{V{0, 0, 0}, V{50, 0, rise}, V{50, 80, rise}},
                             {V{0, 0, 0}, V{50, 80, rise}, V{0, 80, 0}},
                             {V{50, 0, rise}, V{100, 0, 0}, V{100, 80, 0}},
                             {V{50, 0, rise}, V{100, 80, 0}, V{50, 80, rise}}}));
  const auto roof = ostra::ImportModel("roof.stl");
  // The roof is four triangles over six points. Its two flat diagonals are dropped, while the fold
  // at x = 50 is kept as an edge.
  EXPECT_EQ(roof.parts.at(0).edges.size(), 7u);  // outline 6, the ridge, no diagonal
  EXPECT_EQ(roof.diagonals, 2);
}

TEST(Import, FitKeepsEveryPointOnTheScreenHoweverItTurns) {
  ScratchDir dir;
  // Lopsided: a long arm off a small cluster, so the mean is far from the middle of the box.
  std::string obj = "o arm\nv 0 0 0\nv 900 40 -20\nl 1 2\no cluster\n";
  for (int i = 0; i < 30; ++i) {
    obj += "v " + std::to_string(i % 3) + " " + std::to_string(i % 5) + " " +
           std::to_string(i % 7) + "\n";
  }
  // Points 1 and 2 belong to the arm. This loop chains the cluster's points 3…32 with 29 lines.
  for (int i = 3; i < 32; ++i) obj += "l " + std::to_string(i) + " " + std::to_string(i + 1) + "\n";
  dir.Write("m.obj", obj);
  for (const char* out : {"m.3d2", "m.3ds"}) {
    SCOPED_TRACE(out);
    // The same model is written both as a single object and as a compound file. The compound flag
    // comes from the output name and is passed to PlaceParts.
    const bool compound = ostra::IsCompoundName(out);
    auto children = ostra::ArrangeParts(ostra::ImportModel("m.obj").parts, out, "m.obj", false);
    ostra::Placement fit;
    fit.fit = true;
    ostra::PlaceParts(children, compound, fit, "m.obj");
    ostra::WriteParts(children, out);
    const auto back = ostra::ReadObjectFile(out);
    // Zelmo turns the object about the centre it computes when it loads the file.
    const V c{back.centre.x.ToDouble(), back.centre.y.ToDouble(), back.centre.z.ToDouble()};
    // After fitting, the centre read back from the file must lie within 1e-6 of the origin.
    EXPECT_NEAR(std::hypot(c[0], c[1], c[2]), 0, 1e-6);
    geo::Projection projection;
    geo::InitProjection(projection);
    const geo::Viewport screen{639, 479};
    int inside = 0, border = 0;
    for (bool perspective : {false, true}) {
      projection.PerspectiveMode = perspective;
      for (int axis = 0; axis < 3; ++axis) {
        // There are 72 steps of π/36 (5°), which make a full turn. Over three axes and two
        // projection modes, that is 432 orientations for every point read back.
        for (int step = 0; step < 72; ++step) {
          const double angle = step * M_PI / 36;
          const V turn{axis == 0 ? angle : 0, axis == 1 ? angle : 0, axis == 2 ? angle : 0};
          for (const auto& part : back.parts) {
            for (const geo::Vec3& p : part.points) {
              const V q =
                  Turn({p.x.ToDouble() - c[0], p.y.ToDouble() - c[1], p.z.ToDouble() - c[2]},
                       turn[0], turn[1], turn[2]);
              geo::ScreenPoint s;
              // The point is turned about c and shifted back before projection, so the turn is
              // made about the read-back centre.
              geo::ProjectPoint(
                  projection, screen,
                  {geo::Real48(q[0] + c[0]), geo::Real48(q[1] + c[1]), geo::Real48(q[2] + c[2])},
                  s);
              // Lines join points, so a line between two inner points lights no border pixel.
              if (s.x > 0 && s.x < 639 && s.y > 0 && s.y < 479) {
                ++inside;
              } else {
                // A point on row 0 or 479, or column 0 or 639, counts as border, as does any point
                // outside the screen.
                ++border;
              }
            }
          }
        }
      }
    }
    // No point may reach the screen's edge pixels in any orientation, and at least one point must
    // have been projected inside.
    EXPECT_EQ(border, 0);
    EXPECT_GT(inside, 0);
  }
}

// The expected counts follow from the 255-point limit. 20 × 20 = 400 points need at least 2
// children, 2000 points need at least 8, and 4000 would need at least 16, which is more than the
// 15 allowed.
TEST(Import, SplitKeepsNamedGroupsAndPacksWhenTheyDoNotFit) {
  ScratchDir dir;
  // n groups of k points in a ring each, side by side.
  auto groups = [](int n, int k) {
    std::string obj;
    int base = 0;
    for (int g = 0; g < n; ++g) {
      obj += "o g" + std::to_string(g) + "\n";
      for (int i = 0; i < k; ++i) {
        // x = g*100 + i keeps every point distinct within and across groups, because k ≤ 100
        // wherever there are several groups. No points merge, so the counts stay as built.
        obj += "v " + std::to_string(g * 100 + i) + " " + std::to_string(i * i % 17) + " 0\n";
      }
      for (int i = 0; i < k; ++i) {
        // Closes each group into a ring: point i joins point (i + 1) % k, offset by the points of
        // earlier groups.
        obj += "l " + std::to_string(base + i + 1) + " " + std::to_string(base + (i + 1) % k + 1) +
               "\n";
      }
      base += k;
    }
    return obj;
  };
  struct SplitCase {
    const char* what;
    std::string obj;
    std::size_t children;  // 0: refused
  };
  const SplitCase cases[] = {
      {"three named groups stay three children", groups(3, 40), 3},
      {"twenty small groups pack into two children", groups(20, 20), 2},
      {"one ring of 2000 points is cut into eight children", groups(1, 2000), 8},
      {"too much even when split", groups(1, 4000), 0},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("m.obj", c.obj);
    const auto parts = ostra::ImportModel("m.obj").parts;
    // The total edge count is taken before the write, because a split must keep every edge.
    std::size_t edges = 0;
    for (const auto& p : parts) edges += p.edges.size();
    try {
      ostra::WriteObjectFile(parts, "m.3ds", "m.obj", true);
    } catch (const ostra::ToolError& e) {
      // Only the case marked 0 may be refused. A refused case that writes anyway fails later, when
      // its child count is compared with 0.
      EXPECT_EQ(c.children, 0u);
      EXPECT_NE(std::string(e.what()).find("even when split, the limit is 15"), std::string::npos)
          << e.what();
      continue;
    }
    const auto back = ostra::ReadObjectFile("m.3ds");
    EXPECT_EQ(back.parts.size(), c.children);
    std::size_t backEdges = 0;
    for (const auto& p : back.parts) backEdges += p.edges.size();
    EXPECT_EQ(backEdges, edges);
  }
}
