// Edge models: merging points and edges, bounds, and spreading a part over several.
#include "ostra/edge_model.h"

#include <algorithm>
#include <unordered_map>

namespace ostra {

// Points are keyed by their coordinates as doubles, so points equal after conversion share one
// number. A new point gets the next number from 1: three distinct points are 1, 2, 3, and a repeat
// of the first returns 1.
int PartBuilder::Point(const geo::Vec3& p) {
  const std::array<double, 3> key{p.x.ToDouble(), p.y.ToDouble(), p.z.ToDouble()};
  auto [it, added] = pointIndex_.try_emplace(key, static_cast<int>(part_.points.size()) + 1);
  if (added) part_.points.push_back(p);
  return it->second;
}

// Keyed with the smaller number first, so (3, 1) after (1, 3) is dropped; the direction first seen
// is the one kept.
void PartBuilder::Edge(int a, int b) {
  if (a == b) return;
  if (edgeSeen_.try_emplace({std::min(a, b), std::max(a, b)}, true).second) {
    part_.edges.emplace_back(a, b);
  }
}

// number maps the other part's point numbers (from 1) to this builder's. Merged points can turn
// some edges into repeats or self-loops, which Edge drops.
void PartBuilder::Add(const EdgePart& other) {
  std::vector<int> number;
  number.reserve(other.points.size());
  for (const geo::Vec3& p : other.points) number.push_back(Point(p));
  for (auto [a, b] : other.edges) Edge(number[a - 1], number[b - 1]);
}

// The first point sets min and max outright; after it each axis only widens.
void Bounds::Add(double x, double y, double z) {
  const std::array<double, 3> p{x, y, z};
  for (int i = 0; i < 3; ++i) {
    min[i] = empty ? p[i] : std::min(min[i], p[i]);
    max[i] = empty ? p[i] : std::max(max[i], p[i]);
  }
  empty = false;
}

// An empty Bounds gives zeros here, since min and max start at zero.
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

namespace {

// The points and edges of part that the edges chosen use, renumbered from 1.
EdgePart PieceOf(const EdgePart& part, const std::vector<std::pair<int, int>>& edges,
                 std::string name) {
  EdgePart piece{std::move(name), {}, {}};
  std::unordered_map<int, int> local;
  auto number = [&](int n) {
    auto [it, added] = local.try_emplace(n, static_cast<int>(piece.points.size()) + 1);
    if (added) piece.points.push_back(part.points[static_cast<std::size_t>(n - 1)]);
    return it->second;
  };
  for (auto [a, b] : edges) {
    const int la = number(a);
    piece.edges.emplace_back(la, number(b));
  }
  return piece;
}

bool Fits(const EdgePart& p, int maxPoints, int maxEdges) {
  return static_cast<int>(p.points.size()) <= maxPoints &&
         static_cast<int>(p.edges.size()) <= maxEdges;
}

// Cuts part across its longest side, each side holding the edges whose middles lie there, in the
// proportion that lets each side fill whole pieces; sides still over the limits are cut again.
void Cut(const EdgePart& part, int maxPoints, int maxEdges, std::vector<EdgePart>& out) {
  // A part with fewer than two edges cannot be split by its edges, so it is kept even when over
  // the limits; this ends the recursion.
  if (Fits(part, maxPoints, maxEdges) || part.edges.size() < 2) {
    out.push_back(part);
    return;
  }
  Bounds bounds;
  for (const geo::Vec3& p : part.points) bounds.Add(p.x.ToDouble(), p.y.ToDouble(), p.z.ToDouble());
  // The axis of the longest side; on a tie the lower axis is kept.
  int axis = 0;
  for (int i = 1; i < 3; ++i) {
    if (bounds.max[i] - bounds.min[i] > bounds.max[axis] - bounds.min[axis]) axis = i;
  }
  auto middle = [&](std::pair<int, int> e) {
    const auto& a = part.points[static_cast<std::size_t>(e.first - 1)];
    const auto& b = part.points[static_cast<std::size_t>(e.second - 1)];
    const geo::Real48 geo::Vec3::*c = axis == 0   ? &geo::Vec3::x
                                      : axis == 1 ? &geo::Vec3::y
                                                  : &geo::Vec3::z;
    // The sum of both ends stands for the middle, since halving would not change the order.
    return (a.*c).ToDouble() + (b.*c).ToDouble();
  };
  std::vector<std::pair<int, int>> edges = part.edges;
  // stable_sort keeps edges with equal middles in their first order, so the same part always cuts
  // the same way.
  std::stable_sort(edges.begin(), edges.end(),
                   [&](auto e1, auto e2) { return middle(e1) < middle(e2); });
  // The larger of the pieces needed for points and for edges, each rounded up, and at least 2:
  // 2500 points and 1200 edges with limits of 1000 give max(3, 2) = 3.
  const std::size_t pieces = std::max<std::size_t>(
      2, std::max((part.points.size() + static_cast<std::size_t>(maxPoints) - 1) /
                      static_cast<std::size_t>(maxPoints),
                  (part.edges.size() + static_cast<std::size_t>(maxEdges) - 1) /
                      static_cast<std::size_t>(maxEdges)));
  // The low side takes pieces/2 of pieces of the edges: with 3 pieces and 1200 edges, at = 1200 *
  // 1 / 3 = 400, so the low side fills one piece and the high side two.
  const std::size_t at = edges.size() * (pieces / 2) / pieces;
  const std::vector<std::pair<int, int>> low(edges.begin(), edges.begin() + static_cast<long>(at));
  const std::vector<std::pair<int, int>> high(edges.begin() + static_cast<long>(at), edges.end());
  // Each side is renumbered into its own part and cut again while it is too big; a point used by
  // edges on both sides is copied into both.
  Cut(PieceOf(part, low, part.name), maxPoints, maxEdges, out);
  Cut(PieceOf(part, high, part.name), maxPoints, maxEdges, out);
}

}  // namespace

std::vector<EdgePart> PackParts(const std::vector<EdgePart>& parts, int maxPoints, int maxEdges,
                                int maxChildren) {
  // When everything fits, the parts come back unchanged, names included.
  bool allFit = static_cast<int>(parts.size()) <= maxChildren;
  for (const EdgePart& p : parts) allFit = allFit && Fits(p, maxPoints, maxEdges);
  if (allFit) return parts;

  std::vector<EdgePart> pieces;
  for (const EdgePart& p : parts) {
    const std::size_t first = pieces.size();
    Cut(p, maxPoints, maxEdges, pieces);
    // A part cut into several pieces gets -1, -2 and so on in cut order; an uncut part keeps its
    // name.
    if (pieces.size() - first > 1) {
      for (std::size_t i = first; i < pieces.size(); ++i) {
        pieces[i].name = p.name + "-" + std::to_string(i - first + 1);
      }
    }
  }
  // First fit, largest first: a piece joins the first child it fits in beside the others.
  auto load = [&](const EdgePart& p) {
    // A piece's load is the fuller of its two ratios to the limits: 500 points of 1000 and 900
    // edges of 1000 give 0.9.
    return std::max(static_cast<double>(p.points.size()) / maxPoints,
                    static_cast<double>(p.edges.size()) / maxEdges);
  };
  // Heaviest first, with equal loads kept in cut order.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [&](const EdgePart& a, const EdgePart& b) { return load(a) > load(b); });
  std::vector<PartBuilder> children;
  std::vector<std::pair<std::size_t, std::size_t>> used;  // points and edges of each child
  for (const EdgePart& piece : pieces) {
    // The first child whose running totals stay within both limits takes the piece; the totals
    // count points before merging, so a child may hold fewer than used says.
    std::size_t c = 0;
    for (; c < children.size(); ++c) {
      if (used[c].first + piece.points.size() <= static_cast<std::size_t>(maxPoints) &&
          used[c].second + piece.edges.size() <= static_cast<std::size_t>(maxEdges)) {
        break;
      }
    }
    // No child has room: a new one, named after the piece that starts it.
    if (c == children.size()) {
      children.emplace_back(piece.name);
      used.emplace_back(0, 0);
    }
    // Add merges identical points and repeated edges within the child.
    children[c].Add(piece);
    used[c].first += piece.points.size();
    used[c].second += piece.edges.size();
  }
  std::vector<EdgePart> out;
  // Take moves each child's part out, leaving the builder empty.
  for (PartBuilder& child : children) out.push_back(child.Take());
  return out;
}

}  // namespace ostra
