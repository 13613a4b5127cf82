// Importing models through assimp: node placements, the placement asked for, faces to edges.
#include "ostra/model_import.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <filesystem>
#include <map>

#include "ostra/tool_error.h"
#include "ostra/utf8_text.h"

namespace ostra {

namespace {

struct RawPart {
  std::string name;
  std::vector<std::array<double, 3>> vertices;
  std::vector<std::vector<int>> faces;  // indices into vertices; 1 a point, 2 a line, 3+ a face
};

void Collect(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent,
             std::vector<RawPart>& parts) {
  const aiMatrix4x4 world = parent * node.mTransformation;
  if (node.mNumMeshes > 0) {
    RawPart part;
    part.name = node.mName.length ? node.mName.C_Str() : "part";
    for (unsigned m = 0; m < node.mNumMeshes; ++m) {
      const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
      const int base = static_cast<int>(part.vertices.size());
      for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        const aiVector3D p = world * mesh.mVertices[v];
        part.vertices.push_back({p.x, p.y, p.z});
      }
      for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        std::vector<int> indices;
        for (unsigned i = 0; i < face.mNumIndices; ++i) {
          indices.push_back(base + static_cast<int>(face.mIndices[i]));
        }
        part.faces.push_back(std::move(indices));
      }
    }
    parts.push_back(std::move(part));
  }
  for (unsigned c = 0; c < node.mNumChildren; ++c) {
    Collect(scene, *node.mChildren[c], world, parts);
  }
}

std::array<double, 3> Cross(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

std::array<double, 3> Minus(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

std::array<double, 3> At(const EdgePart& part, int n) {
  const geo::Vec3& p = part.points[static_cast<std::size_t>(n - 1)];
  return {p.x.ToDouble(), p.y.ToDouble(), p.z.ToDouble()};
}

// Two triangles that share an edge and lie in one plane: that edge only splits a flat face.
bool Coplanar(const EdgePart& part, const std::vector<int>& t1, const std::vector<int>& t2) {
  auto normal = [&](const std::vector<int>& t) {
    return Cross(Minus(At(part, t[1]), At(part, t[0])), Minus(At(part, t[2]), At(part, t[0])));
  };
  const auto n1 = normal(t1), n2 = normal(t2);
  const auto c = Cross(n1, n2);
  const double len1 = std::hypot(n1[0], n1[1], n1[2]), len2 = std::hypot(n2[0], n2[1], n2[2]);
  if (len1 == 0 || len2 == 0) return false;
  return std::hypot(c[0], c[1], c[2]) <= 1e-9 * len1 * len2;
}

using EdgeKey = std::pair<int, int>;
EdgeKey Key(int a, int b) {
  return {std::min(a, b), std::max(a, b)};
}

EdgePart BuildPart(const RawPart& raw, const std::vector<geo::Vec3>& placed) {
  PartBuilder builder(raw.name);
  // Faces in merged point numbers, with repeated corners dropped.
  std::vector<std::vector<int>> faces;
  for (const auto& face : raw.faces) {
    std::vector<int> corners;
    for (int index : face) {
      const int n = builder.Point(placed[static_cast<std::size_t>(index)]);
      if (corners.empty() || corners.back() != n) corners.push_back(n);
    }
    if (corners.size() > 2 && corners.front() == corners.back()) corners.pop_back();
    faces.push_back(std::move(corners));
  }
  const EdgePart merged = [&] {
    PartBuilder copy = builder;
    return copy.Take();
  }();
  // Which faces use each edge: an edge between exactly two flat triangles is a diagonal.
  std::map<EdgeKey, std::vector<std::size_t>> users;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const auto& c = faces[f];
    if (c.size() == 2) users[Key(c[0], c[1])].push_back(f);
    if (c.size() < 3) continue;
    for (std::size_t i = 0; i < c.size(); ++i) users[Key(c[i], c[(i + 1) % c.size()])].push_back(f);
  }
  auto diagonal = [&](int a, int b) {
    const auto& u = users[Key(a, b)];
    return u.size() == 2 && faces[u[0]].size() == 3 && faces[u[1]].size() == 3 &&
           Coplanar(merged, faces[u[0]], faces[u[1]]);
  };
  for (const auto& c : faces) {
    if (c.size() == 2) builder.Edge(c[0], c[1]);
    if (c.size() < 3) continue;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const int a = c[i], b = c[(i + 1) % c.size()];
      if (!diagonal(a, b)) builder.Edge(a, b);
    }
  }
  return builder.Take();
}

}  // namespace

std::vector<EdgePart> ImportModel(const std::string& path, const Placement& placement) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) throw ToolError(kExitUnreadable, path + ": no such file");
  if (std::filesystem::is_directory(status)) {
    throw ToolError(kExitUnreadable, path + ": is a directory, not a model");
  }
  // The text formats: a file that is not text is no model, whatever a lenient reader makes of it.
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".obj" || ext == ".OBJ" || ext == ".gltf" || ext == ".GLTF") {
    if (const long bad = FirstBadUtf8ByteOfFile(path); bad >= 0) {
      throw ToolError(kExitUnreadable,
                      path + ": not a model: not UTF-8 text (byte " + std::to_string(bad) + ")");
    }
  }
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(path, 0);
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    std::string why = importer.GetErrorString();
    if (why.empty()) why = "not a model assimp can read";
    throw ToolError(kExitUnreadable, path + ": cannot read the model: " + why);
  }
  std::vector<RawPart> raw;
  Collect(*scene, *scene->mRootNode, aiMatrix4x4(), raw);

  Bounds bounds;
  for (const RawPart& part : raw) {
    for (const auto& v : part.vertices) bounds.Add(v[0], v[1], v[2]);
  }
  if (bounds.empty) throw ToolError(kExitUnreadable, path + ": holds no points to draw");

  const auto middle = bounds.Middle();
  const double side = bounds.LargestSide();
  const double fitFactor = placement.fit && side > 0 ? kFitSide / side : 1.0;
  const double factor = fitFactor * placement.scale;
  std::array<double, 3> shift{};  // added after scaling
  for (int i = 0; i < 3; ++i) {
    const double middleAfter = (placement.fit ? 0.0 : middle[i]) * placement.scale;
    if (placement.fit) shift[i] = -middle[i] * factor;
    if (placement.centre) shift[i] += (*placement.centre)[i] - middleAfter;
  }

  std::vector<EdgePart> parts;
  for (const RawPart& part : raw) {
    std::vector<geo::Vec3> placed;
    placed.reserve(part.vertices.size());
    for (const auto& v : part.vertices) {
      std::array<geo::Real48, 3> r;
      for (int i = 0; i < 3; ++i) {
        const double x = v[i] * factor + shift[i];
        if (!std::isfinite(x) || std::fabs(x) > 1e30) {
          throw ToolError(kExitUnreadable,
                          path + ": a coordinate is out of range (" + std::to_string(x) + ")");
        }
        r[i] = geo::Real48(x);
      }
      placed.push_back({r[0], r[1], r[2]});
    }
    EdgePart built = BuildPart(part, placed);
    if (!built.points.empty()) parts.push_back(std::move(built));
  }
  return parts;
}

}  // namespace ostra
