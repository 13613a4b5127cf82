// ostra info: counts, bounds and centre, and with the options the points and edges.
#include "ostra/info.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "numeric/decimal_text.h"
#include "ostra/object_io.h"
#include "platform/runtime/visible_text.h"

namespace ostra {

namespace {

// Every number shown is a Real48 of the file (bounds too), shown as the shortest decimal that
// reads back to it: 20.2, not 20.20000000001164.
double Shown(double v) {
  // Rounding to Real48 first makes each value the number the file holds, then the shortest decimal
  // that reads back to it is chosen.
  return num::ShortestDecimal(num::Real48(v));
}

std::string Number(double v) {
  return num::ShortestDecimalText(num::Real48(v));
}

std::array<double, 3> Xyz(const geo::Vec3& p) {
  return {Shown(p.x.ToDouble()), Shown(p.y.ToDouble()), Shown(p.z.ToDouble())};
}

std::string Triple(const std::array<double, 3>& v) {
  return Number(v[0]) + " " + Number(v[1]) + " " + Number(v[2]);
}

}  // namespace

// Point and edge counts are summed over every part, then the file is printed either as one JSON
// document or as labelled text lines.
void PrintInfo(const std::string& path, const InfoOptions& options, std::ostream& out) {
  const ObjectContents c = ReadObjectFile(path);
  std::size_t points = 0, edges = 0;
  for (const EdgePart& p : c.parts) {
    points += p.points.size();
    edges += p.edges.size();
  }
  // The bounds cover every part together; they are empty only when no part has a point.
  const Bounds b = BoundsOf(c.parts);

  if (options.json) {
    nlohmann::ordered_json j;
    j["file"] = path;
    j["kind"] = c.compound ? "compound" : "object";
    // Only compound objects get a children count; a plain object omits the key.
    if (c.compound) j["children"] = c.parts.size();
    j["points"] = points;
    j["edges"] = edges;
    if (b.empty) {
      j["bounds"] = nullptr;
    } else {
      // Bound values are rounded through Real48 like the points, so JSON shows the same shortest
      // decimals as the text output.
      auto shown = [](const std::array<double, 3>& v) {
        return std::array<double, 3>{Shown(v[0]), Shown(v[1]), Shown(v[2])};
      };
      j["bounds"] = {{"min", shown(b.min)}, {"max", shown(b.max)}};
    }
    // The centre is written even when the bounds are null.
    j["centre"] = Xyz(c.centre);
    auto& parts = j["parts"] = nlohmann::ordered_json::array();
    for (const EdgePart& p : c.parts) {
      nlohmann::ordered_json part;
      part["name"] = p.name;
      part["points"] = p.points.size();
      part["edges"] = p.edges.size();
      if (options.points) {
        auto& list = part["pointList"] = nlohmann::ordered_json::array();
        for (const geo::Vec3& v : p.points) list.push_back(Xyz(v));
      }
      if (options.edges) part["edgeList"] = p.edges;
      parts.push_back(std::move(part));
    }
    // A name that is not UTF-8 is shown with U+FFFD where its bad bytes were.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Returns here so the text form is not printed as well.
    return;
  }

  // The text form passes the path through VisibleText, whereas the JSON form relies on the dump's
  // replace handler for bad bytes.
  out << "file:    " << rt::VisibleText(path) << "\n";
  out << "kind:    "
      << (c.compound ? "compound object, " + std::to_string(c.parts.size()) + " children"
                     : std::string("object"))
      << "\n";
  out << "points:  " << points << "\n";
  out << "edges:   " << edges << "\n";
  if (b.empty) {
    out << "bounds:  none (no points)\n";
  } else {
    out << "bounds:  x " << Number(b.min[0]) << " .. " << Number(b.max[0]) << ", y "
        << Number(b.min[1]) << " .. " << Number(b.max[1]) << ", z " << Number(b.min[2]) << " .. "
        << Number(b.max[2]) << "\n";
  }
  out << "centre:  " << Triple(Xyz(c.centre)) << "\n";
  for (std::size_t i = 0; i < c.parts.size(); ++i) {
    const EdgePart& p = c.parts[i];
    // For a compound object each point and edge line is prefixed, for example "child 2 point 5:
    // ..."; both counts start at 1, while a plain object gets no prefix.
    const std::string prefix = c.compound ? "child " + std::to_string(i + 1) + " " : "";
    if (c.compound) {
      out << "child " << i + 1 << ": " << p.points.size() << " points, " << p.edges.size()
          << " edges\n";
    }
    if (options.points) {
      for (std::size_t n = 0; n < p.points.size(); ++n) {
        out << prefix << "point " << n + 1 << ": " << Triple(Xyz(p.points[n])) << "\n";
      }
    }
    if (options.edges) {
      for (std::size_t n = 0; n < p.edges.size(); ++n) {
        // The two endpoint values are printed exactly as stored in the part.
        out << prefix << "edge " << n + 1 << ": " << p.edges[n].first << " " << p.edges[n].second
            << "\n";
      }
    }
  }
}

}  // namespace ostra
