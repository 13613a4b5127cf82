// The object files seen from the toolkit: loading, limits, Save, OBJ, whole-file writes.
#include "ostra/object_io.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "lib3d/objects/group_object.h"
#include "lib3d/objects/wire_object.h"
#include "ostra/output_rules.h"
#include "ostra/tool_error.h"
#include "ostra/whole_file.h"
#include "platform/runtime/program.h"
#include "platform/runtime/regular_file.h"

namespace ostra {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Turns a library result into the text after "path: ". Positive values are system error numbers:
// the platform's not-a-regular-file code is tested first, and three write errors go to
// WriteFailure. The library's own codes get messages about the format. Any other positive value
// uses strerror, and any other value prints as "error N".
std::string Reason(obj::IoResult r) {
  if (r > 0 && r == rt::NotRegularFileError())
    return "not a regular file (a pipe, a device or a socket)";
  if (r > 0 && (r == EISDIR || r == ENOSPC || r == EFBIG)) return WriteFailure(r);
  switch (r) {
    case obj::kIoReadPastEnd:
      return "truncated: its counts promise more records than it holds";
    case obj::kIoBadCount:
      return "not an object file: a point or edge count outside 0 to 255";
    case obj::kIoBadEdge:
      return "not an object file: an edge joins a point it does not hold";
    case obj::kIoBadChildCount:
      return "not a compound file: a child count outside 0 to 15";
    case obj::kIoUnknown:
      return "the system failed without saying why";
    default:
      return r > 0 ? std::string(std::strerror(r)) : "error " + std::to_string(r);
  }
}

// Copies a library object into a part, reading points and edges by position from 1 up to each
// count. Edge endpoints are copied unchanged, so they keep the library's own numbering of points.
EdgePart PartOf(const obj::WireObject& o, std::string name) {
  EdgePart part{std::move(name), {}, {}};
  for (int i = 1; i <= o.PointCount(); ++i) part.points.push_back(o.Points().At(i));
  for (int j = 1; j <= o.EdgeCount(); ++j) {
    part.edges.emplace_back(o.Edges().At(j).a, o.Edges().At(j).b);
  }
  return part;
}

// The reverse of PartOf: points are added in order, and edge endpoints are narrowed to int16.
// WriteObjectFile only calls this after CheckPart or SplitPart has kept each child within the
// 255-point and 255-edge limits.
std::unique_ptr<obj::WireObject> ObjectOf(const EdgePart& part, const std::string& name) {
  auto o = std::make_unique<obj::WireObject>(name, 15);
  for (const geo::Vec3& p : part.points) o->AddPoint(p);
  for (auto [a, b] : part.edges) {
    o->AddEdge(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
  }
  return o;
}

// The hint given for a .3d2 output without --split.
const char* kSplitHint = "write a .3ds with --split to spread it over up to 15 children";

// Throws kExitTooLarge when part is over a limit. Points are tested before edges, so a part over
// both limits reports only its points, e.g. "m.obj: 300 points in one object, the limit is 255
// (hint)".
void CheckPart(const EdgePart& part, const std::string& source, const std::string& what,
               const std::string& hint) {
  const int points = static_cast<int>(part.points.size());
  const int edges = static_cast<int>(part.edges.size());
  if (points > kMaxPoints) {
    throw ToolError(kExitTooLarge, source + ": " + std::to_string(points) + " points in " + what +
                                       ", the limit is " + std::to_string(kMaxPoints) + " (" +
                                       hint + ")");
  }
  if (edges > kMaxEdges) {
    throw ToolError(kExitTooLarge, source + ": " + std::to_string(edges) + " edges in " + what +
                                       ", the limit is " + std::to_string(kMaxEdges) + " (" + hint +
                                       ")");
  }
}

// to_chars with no format gives the shortest text that reads back as the same double, independent
// of the locale, e.g. "0.1" rather than a rounded printf form.
std::string Number(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

}  // namespace

// Only the last component's extension counts, compared in lower case: "A.3DS" is compound,
// "x.3ds.bak" is not.
bool IsCompoundName(const std::string& path) {
  return Lower(fs::path(path).extension().string()) == ".3ds";
}

namespace {

// Loads o; the library's arithmetic failure (a centre past the number range) becomes one line.
obj::IoResult LoadChecked(obj::Object3D& o, const std::string& path) {
  // Only the library's RunTimeError becomes a ToolError here. Every IoResult, failures included,
  // goes back to the caller, which words it with Reason.
  try {
    return o.Load();
  } catch (const rt::RunTimeError& e) {
    throw ToolError(kExitUnreadable,
                    path + ": coordinates too large: their centre overflows (run-time error " +
                        std::to_string(e.code) + ")");
  }
}

}  // namespace

ObjectContents ReadObjectFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw, and a status it cannot get is not "exists", so that
  // case also reports "no such file".
  const auto status = fs::status(path, ec);
  if (!fs::exists(status)) throw ToolError(kExitUnreadable, path + ": no such file");
  if (fs::is_directory(status)) {
    throw ToolError(kExitUnreadable, path + ": is a directory, not an object file");
  }
  ObjectContents contents;
  contents.compound = IsCompoundName(path);
  std::unique_ptr<obj::Object3D> loaded;
  // A compound file gives one part per child, named child1, child2 and so on in the library's
  // order. An object file gives one part named after the file's stem.
  if (contents.compound) {
    auto group = std::make_unique<obj::GroupObject>(path, 15);
    if (obj::IoResult r = LoadChecked(*group, path); r != obj::kIoOk) {
      throw ToolError(kExitUnreadable, path + ": " + Reason(r));
    }
    for (int i = 1; i <= group->ChildCount(); ++i) {
      contents.parts.push_back(PartOf(group->Child(i), "child" + std::to_string(i)));
    }
    loaded = std::move(group);
  } else {
    auto wire = std::make_unique<obj::WireObject>(path, 15);
    if (obj::IoResult r = LoadChecked(*wire, path); r != obj::kIoOk) {
      throw ToolError(kExitUnreadable, path + ": " + Reason(r));
    }
    contents.parts.push_back(PartOf(*wire, fs::path(path).stem().string()));
    loaded = std::move(wire);
  }
  // The centre is read after Load, through the base pointer that both branches fill.
  contents.centre = loaded->Centre;
  return contents;
}

void WriteObjectFile(const std::vector<EdgePart>& parts, const std::string& out,
                     const std::string& source, bool split) {
  // Every check (the ending, output against input, the limits) runs before Save, so a refused call
  // leaves out untouched.
  RequireEnding(out, {".3d2", ".3ds"});
  CheckOutputs({source}, {out});
  std::unique_ptr<obj::Object3D> object;
  if (!IsCompoundName(out)) {
    // A .3d2 holds one object, so all parts are merged before the limits are checked; --split
    // cannot help here, and its hint says so.
    PartBuilder all(fs::path(out).stem().string());
    for (const EdgePart& part : parts) all.Add(part);
    const EdgePart one = all.Take();
    CheckPart(one, source, "one object",
              split ? "--split needs a .3ds to spread over" : kSplitHint);
    object = ObjectOf(one, out);
  } else {
    std::vector<EdgePart> children;
    for (const EdgePart& part : parts) {
      if (split) {
        // Pieces from SplitPart are not checked again here; only their number is checked below.
        for (EdgePart& piece : SplitPart(part, kMaxPoints, kMaxEdges)) {
          children.push_back(std::move(piece));
        }
      } else {
        CheckPart(part, source, "part \"" + part.name + "\"",
                  "--split spreads a part over several of the 15 children");
        children.push_back(part);
      }
    }
    // The number of children is checked only after every part is placed, e.g. 20 parts that each
    // fit give "20 children for one compound file, the limit is 15".
    if (children.size() > static_cast<std::size_t>(kMaxChildren)) {
      throw ToolError(kExitTooLarge,
                      source + ": " + std::to_string(children.size()) +
                          " children for one compound file, the limit is " +
                          std::to_string(kMaxChildren) +
                          (split ? " (the model is too large even when split)"
                                 : " (write a .3d2 to merge the parts into one object)"));
    }
    auto group = std::make_unique<obj::GroupObject>(out, 15);
    // Every child is named "Child"; only the group carries the output's name.
    for (const EdgePart& child : children) group->AddChild(ObjectOf(child, "Child"));
    object = std::move(group);
  }
  // Save writes through the same whole-file writer.
  object->Name = out;
  // A failed Save exits with kExitUnwritable and the reason from the same Reason mapping used for
  // loading.
  if (const obj::IoResult r = object->Save(); r != obj::kIoOk) {
    throw ToolError(kExitUnwritable, out + ": cannot write: " + Reason(r));
  }
}

void WriteObj(const ObjectContents& contents, const std::string& out) {
  WriteWhole(out, [&](std::FILE* f) -> std::string {
    // OBJ indices run over the whole file, so base adds the points of earlier parts: after a part
    // with 8 points, an edge (1, 2) is written as "l 9 10".
    int base = 0;
    for (const EdgePart& part : contents.parts) {
      if (contents.compound) std::fprintf(f, "o %s\n", part.name.c_str());
      for (const geo::Vec3& p : part.points) {
        std::fprintf(f, "v %s %s %s\n", Number(p.x.ToDouble()).c_str(),
                     Number(p.y.ToDouble()).c_str(), Number(p.z.ToDouble()).c_str());
      }
      for (auto [a, b] : part.edges) std::fprintf(f, "l %d %d\n", base + a, base + b);
      base += static_cast<int>(part.points.size());
    }
    return "";
  });
}

}  // namespace ostra
