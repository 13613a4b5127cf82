// Interpreter: one run of a script. Everything the run changes lives in this one object, and it
// draws only on the device it is handed, so runs in separate objects never meet (two may run at
// once on two threads).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "animator/cursor.h"
#include "animator/macro_commands.h"
#include "animator/object_slots.h"
#include "animator/script.h"
#include "expr/environment.h"
#include "expr/evaluator.h"
#include "lib3d/geometry/projection.h"
#include "lib3d/objects/screen_draw.h"
#include "macros/calendar_date.h"
#include "macros/macro_registry.h"
#include "platform/graph/graph.h"
#include "platform/runtime/console.h"
#include "platform/runtime/exit_chain.h"

namespace zelmo {

inline constexpr int kMaxLoops = 10;

// An open loop: where its body starts and how many more times it repeats.
struct LoopEntry {
  int resumeColumn = 0;  // the Column at which the count expression ended
  int resumeLine = 0;    // the LineNo of the ">"
  std::int16_t count = 0;
};

class Interpreter {
 public:
  // A run that draws on device and writes its texts to console; the device outlives the run.
  explicit Interpreter(graph::Device& device, rt::Console console = rt::Console());
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // The whole program (zelmo.cpp): start-up, command line and option files, the script file, the
  // run, the final key and the program end. Returns the exit code after the exit steps. One run
  // per object.
  int RunProgram(const std::vector<std::string>& args);
  // The same run with the script given as its text: no command line, no script file.
  int RunText(std::string_view text);
  // RunProgram's start-up up to the first command, inside a program run (rt::RunPart), for a
  // host that runs the script a step at a time (SteppedRun).
  void StartProgram(const std::vector<std::string>& args);

  // The start-up's clean state: cursor on line 1, column 1, no loop open, no slot loaded or
  // selected, axis X, variables 0.
  void Reset();

  // The screen objects draw on: the device with this run's projection and viewport.
  obj::draw::Screen Screen() const { return {device, projection, viewport}; }
  // The expression at the cursor (the cursor moves as the evaluator leaves it).
  num::Real48 Evaluate() { return expr::Evaluate(cur.CurrentLine, cur.Column, env); }

  graph::Device& device;
  rt::Console console;
  rt::ExitChain exits;  // this run's exit steps: graphics close, registry close

  Script script;
  Cursor cur;
  std::string scriptFolder;  // object files not found as named are looked for here too

  std::array<LoopEntry, kMaxLoops> LoopStack{};
  int LoopDepth = 1;  // 1 + the number of open loops

  ObjectSlots objectSlots;  // not "slots": Qt takes that word
  expr::Environment env;    // the ten variables and the random generator

  geo::Projection projection;  // mode and view
  geo::Viewport viewport;      // the screen size, set by the graphics start-up
  std::int16_t MaxColor = 0;   // the highest colour, set by the graphics start-up

  kt::KeyedTables tables;  // before the registry, whose tables it outlives
  reg::MacroRegistry registry{tables};
  MacroState macros;

 private:
  // The start-up around loading the script: projection, graphics, registry, built-in macros,
  // the clean state.
  template <class LoadScript>
  void StartUp(LoadScript load);
  // The main loop, the final key and graphics closed.
  void RunAndWait();
};

// A command runs with Column on its character and leaves the cursor on the last character it
// consumed (or one further, where its rules say so).
using Command = void (*)(Interpreter&);

}  // namespace zelmo
