// Simplifying a triangle model until it fits the object files (see mesh_simplify.h).
#include "ostra/mesh_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace ostra {

namespace {

using Vec = std::array<double, 3>;
using EdgeKey = std::pair<int, int>;

EdgeKey Key(int a, int b) {
  return {std::min(a, b), std::max(a, b)};
}

Vec Normal(const std::vector<Vec>& at, const std::array<int, 3>& t) {
  const Vec& a = at[t[0]];
  const Vec& b = at[t[1]];
  const Vec& c = at[t[2]];
  const Vec u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const Vec n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double len = std::hypot(n[0], n[1], n[2]);
  if (len == 0) return {0, 0, 0};
  return {n[0] / len, n[1] / len, n[2] / len};
}

// Two triangles whose normals differ by less than this (radians, about 0.06 degrees) lie in one
// flat face: the edge between them carries no shape and is never kept.
constexpr double kFlatFold = 1e-3;

// The mesh's edges in the order of the shape they carry: lines, borders and edges of more than two
// triangles first, then by the angle between the two triangles' normals, sharpest first.
std::vector<EdgeKey> RankedEdges(const TriangleMesh& mesh,
                                 const std::vector<std::array<int, 3>>& triangles) {
  std::map<EdgeKey, std::vector<int>> users;
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    const auto& c = triangles[t];
    for (int i = 0; i < 3; ++i) {
      if (c[i] != c[(i + 1) % 3]) users[Key(c[i], c[(i + 1) % 3])].push_back(static_cast<int>(t));
    }
  }
  std::vector<std::pair<double, EdgeKey>> ranked;
  std::set<EdgeKey> seen;
  for (auto [a, b] : mesh.lines) {
    if (a != b && seen.insert(Key(a, b)).second) ranked.emplace_back(4.0, Key(a, b));
  }
  for (const auto& [key, u] : users) {
    if (!seen.insert(key).second) continue;
    double fold = std::numbers::pi;  // a border or an edge of three or more triangles
    if (u.size() == 2) {
      const Vec n1 = Normal(mesh.points, triangles[u[0]]),
                n2 = Normal(mesh.points, triangles[u[1]]);
      const double dot = n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2];
      fold = std::acos(std::clamp(dot, -1.0, 1.0));
    }
    if (fold >= kFlatFold) ranked.emplace_back(fold, key);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<EdgeKey> edges;
  edges.reserve(ranked.size());
  for (const auto& r : ranked) edges.push_back(r.second);
  return edges;
}

long CountEdges(const TriangleMesh& mesh) {
  std::set<EdgeKey> edges;
  for (const auto& c : mesh.triangles) {
    for (int i = 0; i < 3; ++i) {
      if (c[i] != c[(i + 1) % 3]) edges.insert(Key(c[i], c[(i + 1) % 3]));
    }
  }
  for (auto [a, b] : mesh.lines) {
    if (a != b) edges.insert(Key(a, b));
  }
  return static_cast<long>(edges.size());
}

// One part within maxPoints and maxEdges: decimated to about as many triangles as edges it may
// keep (a closed mesh has 1.5 edges a triangle, so the flattest third are left out), then its
// edges taken in rank while the points they need fit.
EdgePart SimplifyPart(const TriangleMesh& mesh, int maxPoints, int maxEdges, SimplifyReport& report,
                      std::vector<TriangleMesh>* reduced) {
  std::vector<std::array<int, 3>> triangles = mesh.triangles;
  if (triangles.size() > static_cast<std::size_t>(maxEdges)) {
    triangles = DecimateTriangles(mesh, static_cast<std::size_t>(maxEdges));
  }
  report.facesKept += static_cast<long>(triangles.size());
  if (reduced) reduced->push_back({mesh.name, mesh.points, triangles, mesh.lines});
  EdgePart part{mesh.name, {}, {}};
  std::map<int, int> number;
  for (auto [a, b] : RankedEdges(mesh, triangles)) {
    if (static_cast<int>(part.edges.size()) >= maxEdges) break;
    const int needed = (number.count(a) ? 0 : 1) + (number.count(b) ? 0 : 1);
    if (static_cast<int>(number.size()) + needed > maxPoints) continue;
    for (int i : {a, b}) {
      if (number.try_emplace(i, static_cast<int>(part.points.size()) + 1).second) {
        const Vec& p = mesh.points[i];
        part.points.push_back({geo::Real48(p[0]), geo::Real48(p[1]), geo::Real48(p[2])});
      }
    }
    part.edges.emplace_back(number[a], number[b]);
  }
  return part;
}

}  // namespace

TriangleMesh WeldMesh(std::string name, const std::vector<std::array<double, 3>>& vertices,
                      const std::vector<std::vector<int>>& faces) {
  TriangleMesh mesh;
  mesh.name = std::move(name);
  std::map<std::array<float, 3>, int> index;
  std::vector<int> welded(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const auto& v = vertices[i];
    const std::array<float, 3> key{static_cast<float>(v[0]), static_cast<float>(v[1]),
                                   static_cast<float>(v[2])};
    auto [it, added] = index.try_emplace(key, static_cast<int>(mesh.points.size()));
    if (added) mesh.points.push_back(v);
    welded[i] = it->second;
  }
  for (const auto& face : faces) {
    if (face.size() == 2) mesh.lines.emplace_back(welded[face[0]], welded[face[1]]);
    for (std::size_t i = 2; i < face.size(); ++i) {
      const std::array<int, 3> t{welded[face[0]], welded[face[i - 1]], welded[face[i]]};
      if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2]) mesh.triangles.push_back(t);
    }
  }
  return mesh;
}

std::vector<std::array<int, 3>> DecimateTriangles(const TriangleMesh& mesh, std::size_t target) {
  std::vector<float> positions;
  positions.reserve(mesh.points.size() * 3);
  for (const Vec& p : mesh.points) {
    for (double x : p) positions.push_back(static_cast<float>(x));
  }
  std::vector<unsigned> indices;
  indices.reserve(mesh.triangles.size() * 3);
  for (const auto& t : mesh.triangles) {
    for (int i : t) indices.push_back(static_cast<unsigned>(i));
  }
  std::vector<unsigned> out(indices.size());
  const std::size_t goal = std::max<std::size_t>(target, 1) * 3;
  // Any error is accepted: the goal is the count, the quadric picks what goes first.
  std::size_t n = meshopt_simplify(out.data(), indices.data(), indices.size(), positions.data(),
                                   mesh.points.size(), sizeof(float) * 3, goal, 1.0f, 0, nullptr);
  if (n > goal) {
    const std::vector<unsigned> in(out.begin(), out.begin() + static_cast<long>(n));
    n = meshopt_simplifySloppy(out.data(), in.data(), in.size(), positions.data(),
                               mesh.points.size(), sizeof(float) * 3, goal, 1.0f, nullptr);
  }
  std::vector<std::array<int, 3>> triangles;
  triangles.reserve(n / 3);
  for (std::size_t i = 0; i + 2 < n; i += 3) {
    triangles.push_back(
        {static_cast<int>(out[i]), static_cast<int>(out[i + 1]), static_cast<int>(out[i + 2])});
  }
  return triangles;
}

namespace {

// Parts whose share of the edges would be under kFewestEdges, gathered into one part (named after
// the first of them) so that many small parts come in together rather than not at all.
constexpr double kFewestEdges = 8;

std::vector<TriangleMesh> GatherSmallParts(const std::vector<TriangleMesh>& meshes, int objects,
                                           int maxEdges) {
  double weight = 0;
  for (const TriangleMesh& m : meshes)
    weight += static_cast<double>(m.triangles.size() + m.lines.size());
  const double edges = (objects <= 1 ? 1.0 : 0.7 * objects) * maxEdges;
  std::vector<TriangleMesh> out;
  TriangleMesh small;
  bool any = false;
  for (const TriangleMesh& m : meshes) {
    const double share =
        weight > 0 ? edges * static_cast<double>(m.triangles.size() + m.lines.size()) / weight : 0;
    if (share >= kFewestEdges) {
      out.push_back(m);
      continue;
    }
    if (!any) small.name = m.name;
    any = true;
    const int base = static_cast<int>(small.points.size());
    small.points.insert(small.points.end(), m.points.begin(), m.points.end());
    for (const auto& t : m.triangles)
      small.triangles.push_back({base + t[0], base + t[1], base + t[2]});
    for (auto [a, b] : m.lines) small.lines.emplace_back(base + a, base + b);
  }
  if (any) out.push_back(std::move(small));
  return out;
}

}  // namespace

std::vector<EdgePart> SimplifyMeshes(const std::vector<TriangleMesh>& all, int objects,
                                     int maxPoints, int maxEdges, SimplifyReport& report,
                                     std::vector<TriangleMesh>* reduced) {
  for (const TriangleMesh& m : all) {
    report.facesIn += static_cast<long>(m.triangles.size());
    report.edgesIn += CountEdges(m);
    report.pointsIn += static_cast<long>(m.points.size());
  }
  const std::vector<TriangleMesh> meshes = GatherSmallParts(all, objects, maxEdges);
  double weight = 0;
  for (const TriangleMesh& m : meshes) {
    weight += static_cast<double>(m.triangles.size() + m.lines.size());
  }
  // Objects for each part: all of them for one object; in a compound with no more parts than
  // children, each part its own children (at least one, more for a bigger share) so that no two
  // parts share a child; else shares of the whole, 70% full so that first-fit packing has room.
  const std::size_t n = meshes.size();
  std::vector<double> objectsOf(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const TriangleMesh& m = meshes[i];
    const double w =
        weight > 0 ? static_cast<double>(m.triangles.size() + m.lines.size()) / weight : 0.0;
    objectsOf[i] = objects <= 1                            ? w
                   : n > static_cast<std::size_t>(objects) ? 0.7 * objects * w
                                                           : std::max(1.0, std::floor(objects * w));
  }
  if (objects > 1 && n <= static_cast<std::size_t>(objects)) {
    double total = 0;
    for (double k : objectsOf) total += k;
    while (total > objects) {
      auto most = std::max_element(objectsOf.begin(), objectsOf.end());
      *most -= 1;
      total -= 1;
    }
  }
  std::vector<EdgePart> parts;
  for (std::size_t i = 0; i < n; ++i) {
    const TriangleMesh& m = meshes[i];
    // A part over one object is cut across space into pieces; 85% full leaves the cuts room.
    const double k = objectsOf[i] > 1 && objects > 1 && n <= static_cast<std::size_t>(objects)
                         ? 0.85 * objectsOf[i]
                         : objectsOf[i];
    const int edges = static_cast<int>(std::floor(k * maxEdges));
    const int points = static_cast<int>(std::floor(k * maxPoints));
    EdgePart part = edges >= 1 && points >= 2 ? SimplifyPart(m, points, edges, report, reduced)
                                              : EdgePart{m.name, {}, {}};
    if (part.edges.empty()) {
      ++report.partsDropped;
      continue;
    }
    parts.push_back(std::move(part));
  }
  return parts;
}

}  // namespace ostra
