// Edge models: merging points and edges, bounds, and spreading a part over several.
#include "ostra/edge_model.h"

#include <algorithm>
#include <unordered_map>

namespace ostra {

int PartBuilder::Point(const geo::Vec3& p) {
  const std::array<double, 3> key{p.x.ToDouble(), p.y.ToDouble(), p.z.ToDouble()};
  auto [it, added] = pointIndex_.try_emplace(key, static_cast<int>(part_.points.size()) + 1);
  if (added) part_.points.push_back(p);
  return it->second;
}

void PartBuilder::Edge(int a, int b) {
  if (a == b) return;
  if (edgeSeen_.try_emplace({std::min(a, b), std::max(a, b)}, true).second) {
    part_.edges.emplace_back(a, b);
  }
}

void PartBuilder::Add(const EdgePart& other) {
  std::vector<int> number;
  number.reserve(other.points.size());
  for (const geo::Vec3& p : other.points) number.push_back(Point(p));
  for (auto [a, b] : other.edges) Edge(number[a - 1], number[b - 1]);
}

void Bounds::Add(double x, double y, double z) {
  const std::array<double, 3> p{x, y, z};
  for (int i = 0; i < 3; ++i) {
    min[i] = empty ? p[i] : std::min(min[i], p[i]);
    max[i] = empty ? p[i] : std::max(max[i], p[i]);
  }
  empty = false;
}

std::array<double, 3> Bounds::Middle() const {
  return {(min[0] + max[0]) / 2, (min[1] + max[1]) / 2, (min[2] + max[2]) / 2};
}

double Bounds::LargestSide() const {
  return std::max({max[0] - min[0], max[1] - min[1], max[2] - min[2]});
}

Bounds BoundsOf(const std::vector<EdgePart>& parts) {
  Bounds b;
  for (const EdgePart& part : parts) {
    for (const geo::Vec3& p : part.points) b.Add(p.x.ToDouble(), p.y.ToDouble(), p.z.ToDouble());
  }
  return b;
}

std::vector<EdgePart> SplitPart(const EdgePart& part, int maxPoints, int maxEdges) {
  const int points = static_cast<int>(part.points.size());
  const int edges = static_cast<int>(part.edges.size());
  if (points <= maxPoints && edges <= maxEdges) return {part};

  std::vector<EdgePart> out;
  std::unordered_map<int, int> local;  // point number in part -> in the current piece
  std::vector<bool> placed(static_cast<std::size_t>(points) + 1, false);
  auto startPiece = [&] {
    out.push_back(EdgePart{part.name + "-" + std::to_string(out.size() + 1), {}, {}});
    local.clear();
  };
  auto localPoint = [&](int n) {
    auto [it, added] = local.try_emplace(n, static_cast<int>(out.back().points.size()) + 1);
    if (added) out.back().points.push_back(part.points[static_cast<std::size_t>(n - 1)]);
    placed[static_cast<std::size_t>(n)] = true;
    return it->second;
  };
  startPiece();
  for (auto [a, b] : part.edges) {
    const int needed = (local.count(a) ? 0 : 1) + (local.count(b) ? 0 : 1);
    if (static_cast<int>(out.back().points.size()) + needed > maxPoints ||
        static_cast<int>(out.back().edges.size()) >= maxEdges) {
      startPiece();
    }
    const int la = localPoint(a);
    out.back().edges.emplace_back(la, localPoint(b));
  }
  for (int n = 1; n <= points; ++n) {
    if (placed[static_cast<std::size_t>(n)]) continue;
    if (static_cast<int>(out.back().points.size()) >= maxPoints) startPiece();
    localPoint(n);
  }
  return out;
}

}  // namespace ostra
