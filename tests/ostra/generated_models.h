// Models our own code makes for the simplifying tests and benchmark: a bumpy ball of 35,000 faces
// and a figure of six named parts, as triangle lists and as OBJ text.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace ostra_test {

struct GeneratedPart {
  std::string name;
  std::vector<std::array<double, 3>> points;
  std::vector<std::vector<int>> faces;  // indices into points, from 0
};

// An ellipsoid of rows x columns quads (each two triangles) with radii r at centre, its radius
// scaled by 1 + bump(latitude, longitude).
template <class Bump>
GeneratedPart Ellipsoid(std::string name, std::array<double, 3> centre, std::array<double, 3> r,
                        int rows, int columns, Bump bump) {
  GeneratedPart part{std::move(name), {}, {}};
  for (int i = 0; i <= rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const double lat = M_PI * i / rows, lon = 2 * M_PI * j / columns;
      const double k = 1 + bump(lat, lon);
      // float32 coordinates, as files hold them
      part.points.push_back(
          {static_cast<float>(centre[0] + k * r[0] * std::sin(lat) * std::cos(lon)),
           static_cast<float>(centre[1] + k * r[1] * std::cos(lat)),
           static_cast<float>(centre[2] + k * r[2] * std::sin(lat) * std::sin(lon))});
    }
  }
  auto at = [&](int i, int j) { return i * columns + j % columns; };
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      part.faces.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      part.faces.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  }
  return part;
}

// 125 x 140 quads: 35,000 triangles on a ball of radius 100 with bumps of 15%.
inline std::vector<GeneratedPart> BumpyBall() {
  return {Ellipsoid("ball", {0, 0, 0}, {100, 100, 100}, 125, 140, [](double lat, double lon) {
    return 0.15 * std::sin(5 * lat) * std::cos(6 * lon);
  })};
}

// A standing figure: body, head, two arms and two legs, 24 x 32 quads each.
inline std::vector<GeneratedPart> Figure() {
  auto smooth = [](double, double) { return 0.0; };
  return {Ellipsoid("body", {0, 0, 0}, {40, 60, 25}, 24, 32, smooth),
          Ellipsoid("head", {0, 85, 0}, {22, 24, 22}, 24, 32, smooth),
          Ellipsoid("left_arm", {-58, 10, 0}, {12, 50, 12}, 24, 32, smooth),
          Ellipsoid("right_arm", {58, 10, 0}, {12, 50, 12}, 24, 32, smooth),
          Ellipsoid("left_leg", {-20, -110, 0}, {15, 55, 15}, 24, 32, smooth),
          Ellipsoid("right_leg", {20, -110, 0}, {15, 55, 15}, 24, 32, smooth)};
}

// The parts as OBJ text, each an `o` group.
inline std::string ObjText(const std::vector<GeneratedPart>& parts) {
  std::string s;
  char line[128];
  int base = 1;
  for (const GeneratedPart& part : parts) {
    s += "o " + part.name + "\n";
    for (const auto& p : part.points) {
      std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\n", p[0], p[1], p[2]);
      s += line;
    }
    for (const auto& f : part.faces) {
      s += "f";
      for (int i : f) s += " " + std::to_string(base + i);
      s += "\n";
    }
    base += static_cast<int>(part.points.size());
  }
  return s;
}

}  // namespace ostra_test
