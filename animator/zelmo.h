// Zelmo: one whole run of the player, from start-up to the exit code, on the device it is given.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/runtime/console.h"

namespace zelmo {

class Interpreter;

// Runs the program with its arguments (without the program's own name) on a fresh Interpreter
// and returns the exit code after the exit steps have run.
int RunZelmo(graph::Device& device, const std::vector<std::string>& args,
             rt::Console console = rt::Console());

// The same run taken a step at a time, for a host that must never block (the web page): the
// start-up, one script position per Step, and the final key handed in by the host. Each Start
// begins a fresh run on the device and console given here, which outlive it.
class SteppedRun {
 public:
  explicit SteppedRun(graph::Device& device, rt::Console console = rt::Console());
  ~SteppedRun();

  // Start-up up to the first command. False when the program has already ended (Code()).
  bool Start(const std::vector<std::string>& args);
  // Runs the character at the cursor. False once the program has ended or waits for its key.
  bool Step();
  bool WaitingForKey() const { return waitingForKey_ && !code_; }
  // The final key: graphics close and the program ends with code 0.
  void Key();

  // The exit code once the program has ended.
  std::optional<int> Code() const { return code_; }
  // The line the cursor is on (the line an error names), 0 before the script is loaded.
  int LineNo() const;

 private:
  graph::Device& device_;
  rt::Console console_;
  std::unique_ptr<Interpreter> in_;
  bool waitingForKey_ = false;
  std::optional<int> code_;
};

}  // namespace zelmo
