// Importing models through assimp: the checked bytes handed over in memory, files the model names
// served only from its folder, every index checked, faces to edges.
#include "ostra/model_import.h"

#include <assimp/scene.h>

#include <assimp/MemoryIOWrapper.h>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "ostra/model_file.h"
#include "ostra/object_io.h"
#include "ostra/tool_error.h"

namespace ostra {

namespace {

namespace fs = std::filesystem;

// What assimp may open: the model itself from memory, and when the model lives in a folder,
// regular files inside that folder or below it, each read whole under the size cap.
class ModelFiles : public Assimp::IOSystem {
 public:
  ModelFiles(std::string name, const std::string& bytes, bool folder)
      : name_(std::move(name)), bytes_(bytes), folder_(folder) {}

  bool Exists(const char* file) const override {
    if (file == name_) return true;
    const auto path = Inside(file);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
  }
  char getOsSeparator() const override { return '/'; }
  Assimp::IOStream* Open(const char* file, const char* mode) override {
    if (std::string(mode).find_first_of("wa+") != std::string::npos) return nullptr;
    if (file == name_) {
      return new Assimp::MemoryIOStream(reinterpret_cast<const std::uint8_t*>(bytes_.data()),
                                        bytes_.size());
    }
    const auto path = Inside(file);
    if (!path) return nullptr;
    try {
      others_.push_back(std::make_unique<std::string>(ReadModelBytes(*path)));
    } catch (const ToolError&) {
      return nullptr;
    }
    return new Assimp::MemoryIOStream(reinterpret_cast<const std::uint8_t*>(others_.back()->data()),
                                      others_.back()->size());
  }
  void Close(Assimp::IOStream* stream) override { delete stream; }
  bool ComparePaths(const char* one, const char* second) const override {
    return std::string(one) == second;
  }

 private:
  // The file named, when it lies in the model's folder or below it.
  std::optional<std::string> Inside(const std::string& file) const {
    if (!folder_ || file.empty()) return std::nullopt;
    const fs::path base = fs::path(name_).parent_path().lexically_normal();
    const fs::path wanted = fs::path(file).lexically_normal();
    const fs::path rel = wanted.lexically_relative(base.empty() ? fs::path(".") : base);
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    for (const auto& segment : rel) {
      if (segment == "..") return std::nullopt;
    }
    if (wanted.is_absolute() != fs::path(name_).is_absolute()) return std::nullopt;
    // A link inside the folder may point out of it: the real file must lie inside the real folder.
    std::error_code ec;
    const fs::path realBase = fs::weakly_canonical(base.empty() ? fs::path(".") : base, ec);
    if (ec) return std::nullopt;
    const fs::path real = fs::weakly_canonical(wanted, ec);
    if (ec) return std::nullopt;
    const fs::path realRel = real.lexically_relative(realBase);
    bool escapes = realRel.empty() || realRel.is_absolute();
    for (const auto& segment : realRel) escapes = escapes || segment == "..";
    if (escapes) {
      refused = file + " leads out of the model's folder through a link";
      return std::nullopt;
    }
    return wanted.string();
  }

 public:
  // Why a file the model names was refused, for the one line the import ends with.
  mutable std::string refused;

 private:
  std::string name_;
  const std::string& bytes_;
  bool folder_;
  std::vector<std::unique_ptr<std::string>> others_;
};

struct RawPart {
  std::string name;
  std::vector<std::array<double, 3>> vertices;
  std::vector<std::vector<int>> faces;  // indices into vertices; 1 a point, 2 a line, 3+ a face
};

class Collector {
 public:
  Collector(const std::string& name, const aiScene& scene) : name_(name), scene_(scene) {}

  void Node(const aiNode& node, const aiMatrix4x4& parent, int depth) {
    if (depth > kMaxNodeDepth) {
      throw ToolError(kExitUnreadable, name_ + ": nodes nested more than " +
                                           std::to_string(kMaxNodeDepth) + " deep");
    }
    const aiMatrix4x4 world = parent * node.mTransformation;
    if (node.mNumMeshes > 0) {
      RawPart part;
      part.name = node.mName.length ? node.mName.C_Str() : "part";
      for (unsigned m = 0; m < node.mNumMeshes; ++m) Mesh(node.mMeshes[m], world, part);
      parts.push_back(std::move(part));
    }
    for (unsigned c = 0; c < node.mNumChildren; ++c) {
      if (node.mChildren && node.mChildren[c]) Node(*node.mChildren[c], world, depth + 1);
    }
  }

  std::vector<RawPart> parts;

 private:
  void Mesh(unsigned index, const aiMatrix4x4& world, RawPart& part) {
    if (index >= scene_.mNumMeshes || !scene_.mMeshes || !scene_.mMeshes[index]) {
      throw ToolError(kExitUnreadable, name_ + ": a node names mesh " + std::to_string(index) +
                                           ", the model has " + std::to_string(scene_.mNumMeshes));
    }
    const aiMesh& mesh = *scene_.mMeshes[index];
    points_ += mesh.mNumVertices;
    faces_ += mesh.mNumFaces;
    if (points_ > kMaxModelPoints || faces_ > kMaxModelFaces) {
      throw ToolError(
          kExitUnreadable,
          name_ + ": more than " +
              std::to_string(points_ > kMaxModelPoints ? kMaxModelPoints : kMaxModelFaces) +
              (points_ > kMaxModelPoints ? " points" : " faces") +
              " in all (counting each mesh as often as nodes place it)");
    }
    const long base = static_cast<long>(part.vertices.size());
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
      const aiVector3D p = world * mesh.mVertices[v];
      for (const double x : {p.x, p.y, p.z}) {
        // The object files' reals reach about 1.7e38; anything near that is no model.
        if (!std::isfinite(x) || std::fabs(x) > 1e30) {
          throw ToolError(kExitUnreadable, name_ + ": a coordinate is out of range (" +
                                               std::to_string(x).substr(0, 40) + ")");
        }
      }
      part.vertices.push_back({p.x, p.y, p.z});
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
      const aiFace& face = mesh.mFaces[f];
      std::vector<int> indices;
      indices.reserve(face.mNumIndices);
      for (unsigned i = 0; i < face.mNumIndices; ++i) {
        if (face.mIndices[i] >= mesh.mNumVertices) {
          throw ToolError(kExitUnreadable, name_ + ": face " + std::to_string(f) + " uses point " +
                                               std::to_string(face.mIndices[i]) +
                                               ", the mesh has " +
                                               std::to_string(mesh.mNumVertices));
        }
        indices.push_back(static_cast<int>(base + face.mIndices[i]));
      }
      part.faces.push_back(std::move(indices));
    }
  }

  const std::string& name_;
  const aiScene& scene_;
  long points_ = 0, faces_ = 0;
};

using Vec = std::array<double, 3>;

Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec Minus(const Vec& a, const Vec& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Two triangles that share an edge and lie in one plane: that edge only splits a flat face. One
// plane within kFlatSine, or each triangle's far corner within kFlatUlps float32 units in the last
// place (of the largest coordinate) of the other's plane: corners far from the origin carry that
// much rounding whatever the face's size.
bool Coplanar(const std::vector<Vec>& at, const std::vector<int>& t1, const std::vector<int>& t2) {
  auto normal = [&](const std::vector<int>& t) {
    return Cross(Minus(at[t[1]], at[t[0]]), Minus(at[t[2]], at[t[0]]));
  };
  const Vec n1 = normal(t1), n2 = normal(t2);
  const double len1 = std::hypot(n1[0], n1[1], n1[2]), len2 = std::hypot(n2[0], n2[1], n2[2]);
  if (len1 == 0 || len2 == 0) return false;
  // Facing apart (a fold of 180 degrees) is no flat face either.
  if (n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2] <= 0) return false;
  const Vec c = Cross(n1, n2);
  if (std::hypot(c[0], c[1], c[2]) <= kFlatSine * len1 * len2) return true;
  double largest = 0;
  for (const auto* t : {&t1, &t2}) {
    for (int i : *t) {
      for (double x : at[i]) largest = std::max(largest, std::fabs(x));
    }
  }
  const double tolerance = kFlatUlps * std::ldexp(largest, -24);
  auto off = [&](const std::vector<int>& t, const Vec& n, double len,
                 const std::vector<int>& other) {
    for (int i : other) {
      if (i == t[0] || i == t[1] || i == t[2]) continue;
      const Vec d = Minus(at[i], at[t[0]]);
      return std::fabs(n[0] * d[0] + n[1] * d[1] + n[2] * d[2]) / len;
    }
    return 0.0;
  };
  return off(t1, n1, len1, t2) <= tolerance && off(t2, n2, len2, t1) <= tolerance;
}

using EdgeKey = std::pair<int, int>;
EdgeKey Key(int a, int b) {
  return {std::min(a, b), std::max(a, b)};
}

EdgePart BuildPart(const RawPart& raw, ImportedModel& model) {
  // Points merged where they are equal as the object files hold them (Real48).
  std::map<Vec, int> index;
  std::vector<geo::Vec3> points;
  std::vector<Vec> exact;  // the merged points as doubles, for the plane test
  std::vector<int> merged(raw.vertices.size());
  for (std::size_t i = 0; i < raw.vertices.size(); ++i) {
    const auto& v = raw.vertices[i];
    const geo::Vec3 p{geo::Real48(v[0]), geo::Real48(v[1]), geo::Real48(v[2])};
    const Vec key{p.x.ToDouble(), p.y.ToDouble(), p.z.ToDouble()};
    auto [it, added] = index.try_emplace(key, static_cast<int>(points.size()));
    if (added) {
      points.push_back(p);
      exact.push_back(v);
    }
    merged[i] = it->second;
  }
  // Faces in merged point numbers, with repeated corners dropped.
  std::vector<std::vector<int>> faces;
  faces.reserve(raw.faces.size());
  for (const auto& face : raw.faces) {
    std::vector<int> corners;
    for (int i : face) {
      const int n = merged[static_cast<std::size_t>(i)];
      if (corners.empty() || corners.back() != n) corners.push_back(n);
    }
    if (corners.size() > 2 && corners.front() == corners.back()) corners.pop_back();
    faces.push_back(std::move(corners));
  }
  // Which faces use each edge: an edge between exactly two flat triangles is a diagonal.
  std::map<EdgeKey, std::vector<std::size_t>> users;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const auto& c = faces[f];
    if (c.size() < 3) continue;
    for (std::size_t i = 0; i < c.size(); ++i) users[Key(c[i], c[(i + 1) % c.size()])].push_back(f);
  }
  auto diagonal = [&](int a, int b) {
    const auto& u = users[Key(a, b)];
    return u.size() == 2 && faces[u[0]].size() == 3 && faces[u[1]].size() == 3 &&
           Coplanar(exact, faces[u[0]], faces[u[1]]);
  };
  std::vector<EdgeKey> edges;
  std::set<EdgeKey> seen, dropped;
  auto add = [&](int a, int b) {
    if (a != b && seen.insert(Key(a, b)).second) edges.emplace_back(a, b);
  };
  for (const auto& c : faces) {
    if (c.size() == 2) add(c[0], c[1]);
    if (c.size() < 3) continue;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const int a = c[i], b = c[(i + 1) % c.size()];
      if (diagonal(a, b)) {
        dropped.insert(Key(a, b));
      } else {
        add(a, b);
      }
    }
  }
  model.diagonals += static_cast<long>(dropped.size());
  // Points in no edge are not written: number the used ones in the order they first came.
  std::vector<bool> used(points.size(), false);
  for (auto [a, b] : edges) used[a] = used[b] = true;
  std::vector<int> number(points.size(), 0);
  EdgePart part{raw.name, {}, {}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!used[i]) continue;
    part.points.push_back(points[i]);
    number[i] = static_cast<int>(part.points.size());
  }
  model.unusedPoints += static_cast<long>(points.size() - part.points.size());
  for (auto [a, b] : edges) part.edges.emplace_back(number[a], number[b]);
  return part;
}

ImportedModel Import(const std::string& name, const std::string& bytes, bool folder,
                     const SimplifyGoal* goal) {
  const ModelFormat format = FormatOfName(name);
  CheckModelBytes(name, format, bytes);
  Assimp::Importer importer;
  auto* files = new ModelFiles(name, bytes, folder);
  importer.SetIOHandler(files);  // the importer owns it
  const aiScene* scene = importer.ReadFile(name, 0);
  if (!files->refused.empty()) throw ToolError(kExitUnreadable, name + ": " + files->refused);
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    std::string why = importer.GetErrorString();
    if (why.empty()) why = "not a model assimp can read";
    if (why.size() > 200) why = why.substr(0, 200) + "...";
    for (char& c : why) {
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    throw ToolError(kExitUnreadable, name + ": cannot read the model: " + why);
  }
  Collector collector(name, *scene);
  collector.Node(*scene->mRootNode, aiMatrix4x4(), 1);
  ImportedModel model;
  long points = 0;
  if (goal) {
    std::vector<TriangleMesh> meshes;
    for (const RawPart& raw : collector.parts) {
      points += static_cast<long>(raw.vertices.size());
      meshes.push_back(WeldMesh(raw.name, raw.vertices, raw.faces));
    }
    if (points == 0) throw ToolError(kExitUnreadable, name + ": holds no points to draw");
    model.simplified.emplace();
    model.parts = SimplifyMeshes(meshes, goal->objects, kMaxPoints, kMaxEdges, *model.simplified);
    if (model.parts.empty()) throw ToolError(kExitUnreadable, name + ": holds no edges to draw");
    return model;
  }
  for (const RawPart& raw : collector.parts) {
    points += static_cast<long>(raw.vertices.size());
    EdgePart part = BuildPart(raw, model);
    if (!part.edges.empty()) model.parts.push_back(std::move(part));
  }
  if (points == 0) throw ToolError(kExitUnreadable, name + ": holds no points to draw");
  if (model.parts.empty()) throw ToolError(kExitUnreadable, name + ": holds no edges to draw");
  return model;
}

}  // namespace

ImportedModel ImportModel(const std::string& path, const SimplifyGoal* goal) {
  FormatOfName(path);  // an unknown kind of file is refused before it is read
  return Import(path, ReadModelBytes(path), true, goal);
}

ImportedModel ImportModelBytes(const std::string& name, const std::string& bytes,
                               const SimplifyGoal* goal) {
  return Import(name, bytes, false, goal);
}

}  // namespace ostra
