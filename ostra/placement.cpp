// Placement: the turning centre, the radius around it, and the one linear map that applies both.
#include "ostra/placement.h"

#include <cmath>
#include <string>

#include "ostra/tool_error.h"

namespace ostra {

namespace {

using Vec = std::array<double, 3>;

// Real48 coordinates are turned into doubles for all the placement arithmetic.
Vec D(const geo::Vec3& p) {
  return {p.x.ToDouble(), p.y.ToDouble(), p.z.ToDouble()};
}

Vec MeanOf(const EdgePart& part) {
  Vec s{};
  for (const geo::Vec3& p : part.points) {
    const Vec d = D(p);
    for (int i = 0; i < 3; ++i) s[i] += d[i];
  }
  // An empty part would divide by 1 and give the origin; TurningCentre skips empty parts first.
  const double n = part.points.empty() ? 1.0 : static_cast<double>(part.points.size());
  return {s[0] / n, s[1] / n, s[2] / n};
}

}  // namespace

std::array<double, 3> TurningCentre(const std::vector<EdgePart>& parts, bool compound) {
  Vec s{};
  double n = 0;
  for (const EdgePart& part : parts) {
    if (part.points.empty()) continue;
    const Vec m = MeanOf(part);
    // An object file weights each part by its points, which gives the mean of all points. A
    // compound file weights each child as 1: child A with 2 points at mean 0 and child B with 6 at
    // mean 4 give 2 rather than 3.
    const double w = compound ? 1.0 : static_cast<double>(part.points.size());
    for (int i = 0; i < 3; ++i) s[i] += m[i] * w;
    n += w;
  }
  if (n == 0) return {};
  return {s[0] / n, s[1] / n, s[2] / n};
}

void PlaceParts(std::vector<EdgePart>& parts, bool compound, const Placement& placement,
                const std::string& source) {
  const Vec c = TurningCentre(parts, compound);
  double factor = placement.scale;
  if (placement.fit) {
    double radius = 0;
    for (const EdgePart& part : parts) {
      for (const geo::Vec3& p : part.points) {
        const Vec d = D(p);
        radius = std::max(radius, std::hypot(d[0] - c[0], d[1] - c[1], d[2] - c[2]));
      }
    }
    // The factor maps the farthest point to kFitRadius; when every point sits on the centre, the
    // radius is 0 and the scale alone is kept.
    if (radius > 0) factor *= kFitRadius / radius;
  }
  // p -> (p - c) * factor + target, where the centre goes to target.
  Vec target{};
  for (int i = 0; i < 3; ++i) {
    target[i] = placement.centre ? (*placement.centre)[i]
                : placement.fit  ? 0.0
                                 : c[i] * placement.scale;
  }
  // Nothing to change, so points skip the trip through double and back.
  if (factor == 1.0 && !placement.centre && !placement.fit) return;
  for (EdgePart& part : parts) {
    for (geo::Vec3& p : part.points) {
      const Vec d = D(p);
      Vec q;
      for (int i = 0; i < 3; ++i) {
        q[i] = (d[i] - c[i]) * factor + target[i];
        // Points placed before the one out of range keep their new values when this throws.
        if (!std::isfinite(q[i]) || std::fabs(q[i]) > 1e30) {
          throw ToolError(kExitUnreadable, source +
                                               ": placed as asked, a coordinate is out of range (" +
                                               std::to_string(q[i]).substr(0, 40) + ")");
        }
      }
      p = geo::Vec3{geo::Real48(q[0]), geo::Real48(q[1]), geo::Real48(q[2])};
    }
  }
}

}  // namespace ostra
