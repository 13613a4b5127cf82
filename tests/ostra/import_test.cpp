// Importing models: faces to outline edges, merged points, the limits, round trips, bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/animator/zelmo_run.h"
#include "ostra/model_import.h"
#include "ostra/object_io.h"
#include "ostra/tool_error.h"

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

EdgePart ImportOne(const ScratchDir& dir, const std::string& name, const std::string& text) {
  dir.Write(name, text);
  const auto parts = ostra::ImportModel(name, {});
  EXPECT_EQ(parts.size(), 1u);
  return parts.empty() ? EdgePart{} : parts[0];
}

std::string Points(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "v " + std::to_string(i) + " " + std::to_string(i % 7) + " 0\n";
  return s;
}

struct FaceCase {
  const char* what;
  const char* obj;
  int points;
  Edges edges;
};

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
      {"lines stay lines, identical points merge",
       "v 0 0 0\nv 5 0 0\nv 5 0 0\nv 5 5 5\nl 1 2\nl 3 4\n",
       3,
       {{1, 2}, {2, 3}}},
  };
  ScratchDir dir;
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const EdgePart part = ImportOne(dir, "m.obj", c.obj);
    EXPECT_EQ(static_cast<int>(part.points.size()), c.points);
    EXPECT_EQ(part.edges, c.edges);
  }
}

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
    const std::string body = std::string(text) == "GLTF" ? std::string(kGltfSquare) : text;
    const EdgePart part = ImportOne(dir, name, body);
    EXPECT_EQ(part.points.size(), 4u);
    EXPECT_EQ(part.edges, (Edges{{1, 2}, {2, 3}, {3, 4}, {4, 1}}));
  }
}

TEST(Import, FitCentresAndScalesIntoTheView) {
  ScratchDir dir;
  dir.Write("m.obj", "v 10 20 30\nv 14 22 31\nl 1 2\n");
  ostra::Placement fit;
  fit.fit = true;
  const auto part = ostra::ImportModel("m.obj", fit).at(0);
  EXPECT_EQ(part.points[0], (geo::Vec3{geo::Real48(-250), geo::Real48(-125), geo::Real48(-62.5)}));
  EXPECT_EQ(part.points[1], (geo::Vec3{geo::Real48(250), geo::Real48(125), geo::Real48(62.5)}));
  ostra::Placement byHand;
  byHand.scale = 2;
  byHand.centre = {{0, 0, 0}};
  const auto moved = ostra::ImportModel("m.obj", byHand).at(0);
  EXPECT_EQ(moved.points[0], (geo::Vec3{geo::Real48(-4), geo::Real48(-2), geo::Real48(-1)}));
}

TEST(Import, A256PointModelIsRefusedWithItsMessage) {
  ScratchDir dir;
  std::string obj = Points(256);
  for (int i = 1; i < 256; ++i)
    obj += "l " + std::to_string(i) + " " + std::to_string(i + 1) + "\n";
  dir.Write("big.obj", obj);
  const auto parts = ostra::ImportModel("big.obj", {});
  try {
    ostra::WriteObjectFile(parts, "big.3d2", "big.obj", false);
    FAIL() << "written";
  } catch (const ostra::ToolError& e) {
    EXPECT_EQ(e.code(), ostra::kExitTooLarge);
    EXPECT_STREQ(
        e.what(),
        "big.obj: 256 points in one object, the limit is 255 (write a .3ds with --split to "
        "spread it over up to 15 children)");
  }
  EXPECT_FALSE(std::filesystem::exists("big.3d2"));
  // Split over two children, every point and edge kept.
  ostra::WriteObjectFile(parts, "big.3ds", "big.obj", true);
  const auto back = ostra::ReadObjectFile("big.3ds");
  ASSERT_EQ(back.parts.size(), 2u);
  EXPECT_EQ(back.parts[0].points.size() + back.parts[1].points.size(), 257u);  // one shared
  EXPECT_EQ(back.parts[0].edges.size() + back.parts[1].edges.size(), 255u);
}

TEST(Import, ImportExportImportKeepsPointsAndEdges) {
  ScratchDir dir;
  dir.Write("m.obj",
            "o a\nv 0.1 -2.5 3\nv 7 8 9\nv -1e3 0 0.25\nf 1 2 3\n"
            "o b\nv 1 1 1\nv 2 2 2\nl 4 5\n");
  const auto parts = ostra::ImportModel("m.obj", {});
  ASSERT_EQ(parts.size(), 2u);
  ostra::WriteObjectFile(parts, "m.3ds", "m.obj", false);
  const auto first = ostra::ReadObjectFile("m.3ds");
  ostra::WriteObj(first, "back.obj");
  ostra::WriteObjectFile(ostra::ImportModel("back.obj", {}), "again.3ds", "back.obj", false);
  const auto second = ostra::ReadObjectFile("again.3ds");
  ASSERT_EQ(second.parts.size(), first.parts.size());
  for (std::size_t i = 0; i < first.parts.size(); ++i) {
    EXPECT_EQ(second.parts[i].points, first.parts[i].points);
    EXPECT_EQ(second.parts[i].edges, first.parts[i].edges);
  }
  EXPECT_EQ(first.parts[0].points[0].x, geo::Real48(static_cast<double>(0.1f)));
}

TEST(Import, BadFilesNameTheFileAndTheReason) {
  ScratchDir dir;
  std::filesystem::create_directory("folder.obj");
  dir.Write("garbage.stl", std::string("\x01\xff\x13\x00\x7f garbage", 13));
  dir.Write("short.3d2", std::string("\x82\0\0\0\0\0", 6));
  dir.Write("binary.obj", std::string("v 1 2 3\n\x89PNG\r\n", 13));
  struct Case {
    std::function<void()> run;
    std::string message;
  };
  const Case cases[] = {
      {[] { ostra::ImportModel("folder.obj", {}); }, "folder.obj: is a directory, not a model"},
      {[] { ostra::ImportModel("none.obj", {}); }, "none.obj: no such file"},
      {[] { ostra::ImportModel("binary.obj", {}); },
       "binary.obj: not a model: not UTF-8 text (byte 8)"},
      {[] { ostra::ReadObjectFile("short.3d2"); },
       "short.3d2: truncated: its counts promise more records than it holds"},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.message;
    } catch (const ostra::ToolError& e) {
      EXPECT_EQ(e.what(), c.message);
      EXPECT_EQ(e.code(), ostra::kExitUnreadable);
    }
  }
  try {
    ostra::ImportModel("garbage.stl", {});
    ADD_FAILURE();
  } catch (const ostra::ToolError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("garbage.stl: cannot read the model: ", 0), 0u);
  }
}

}  // namespace
