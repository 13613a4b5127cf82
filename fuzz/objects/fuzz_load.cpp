// Fuzz target: object and compound files through Load. The first byte picks the class, the rest
// is the file. A file that loads saves and reloads to the same file, and draws on the bounded
// screen; arithmetic may end through a run-time error, nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "lib3d/objects/group_object.h"
#include "lib3d/objects/wire_object.h"
#include "platform/runtime/console.h"
#include "platform/runtime/program.h"

namespace {

std::unique_ptr<obj::Object3D> Make(bool group, const std::string& name) {
  if (group) return std::make_unique<obj::GroupObject>(name, 15);
  return std::make_unique<obj::WireObject>(name, 15);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool group = data[0] & 1;
  fuzz::WriteFile("in", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  static fuzz::BoundedScreen screen(graph::Nanos{1'000'000'000});
  std::ostringstream quiet;
  rt::ExitChain exits;
  geo::Projection projection;
  geo::InitProjection(projection);
  const geo::Viewport viewport{639, 479};
  const obj::draw::Screen target{screen, projection, viewport};
  // As in the player, the run-time error report may end any step (a centre that overflows).
  rt::RunProgram(exits, rt::Console(quiet, quiet), [&] {
    auto object = Make(group, "in");
    if (object->Load() != obj::kIoOk) return;

    // What was read is what is written, and that reads back the same.
    object->Name = "out";
    if (object->Save() != obj::kIoOk) __builtin_trap();
    auto again = Make(group, "out");
    if (again->Load() != obj::kIoOk) __builtin_trap();
    again->Name = "out2";
    if (again->Save() != obj::kIoOk || fuzz::ReadFile("out") != fuzz::ReadFile("out2"))
      __builtin_trap();

    int driver = graph::kDetect, mode = 0;
    screen.InitGraph(driver, mode, "");
    object->Draw(target);
    object->RotateAboutAxis(obj::Axis::Y, num::Real48(30));
    object->Draw(target);
  });
  return 0;
}
