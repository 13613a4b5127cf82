// Test support: small object files written into a scratch folder, as records of 6-byte reals.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "numeric/real48.h"
#include "tests/animator/zelmo_run.h"

// Each value as one 6-byte record.
inline std::string Records(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) {
    num::Real48::Bytes b = num::Real48(v).ToBytes();
    out.append(b.begin(), b.end());
  }
  return out;
}

// "stick.3d2": one edge from (0, 0, 0) to (0, 0, 100); drawn on the 640 x 480 screen in the
// parallel projection as Line(320,240,320,192). Its centre is (0, 0, 50).
// "pair.3ds": a group of two sticks.
inline void WriteObjects(const ScratchFolder& dir) {
  std::string stick = Records({2, 0, 0, 0, 0, 0, 100, 1, 1, 2});
  dir.Write("stick.3d2", stick);
  dir.Write("pair.3ds", Records({2}) + stick + stick);
}

inline const std::string kStick = "Line(320,240,320,192)";

inline std::string ErrorReport(int line, const std::string& message) {
  return "\nZelmo error detected in line " + std::to_string(line) + "\n Message Received - " +
         message + "\n";
}

// "This script gives this error on this line": the script, the line the report names, the
// message, and (when given) the drawing calls made before the error.
struct ScriptErrorCase {
  std::string script;
  int line;
  std::string message;
  std::optional<std::vector<std::string>> drawing = std::nullopt;
};

// Plays prefix + each case's script, with objects from folder; each must end with code 100 and
// exactly its report.
inline void ExpectScriptErrors(const std::vector<ScriptErrorCase>& cases, const std::string& folder,
                               const std::string& prefix = "") {
  for (const ScriptErrorCase& c : cases) {
    ZelmoRun r = RunScriptText(prefix + c.script, folder);
    EXPECT_EQ(r.code, 100) << c.script;
    EXPECT_EQ(r.err, ErrorReport(c.line, c.message)) << c.script;
    if (c.drawing) {
      EXPECT_EQ(r.drawing, *c.drawing) << c.script;
    }
  }
}

// The Line calls only.
inline std::vector<std::string> Lines(const ZelmoRun& r) {
  std::vector<std::string> out;
  for (const auto& c : r.drawing)
    if (c.rfind("Line", 0) == 0) out.push_back(c);
  return out;
}
