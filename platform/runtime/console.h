// Console: where one program writes its texts. Reports go to Err, everything else to Out.
// A program is handed its console; tests give it string streams.
#pragma once

#include <iosfwd>

namespace rt {

class Console {
 public:
  // Standard output and standard error.
  Console();
  Console(std::ostream& out, std::ostream& err) : out_(&out), err_(&err) {}

  std::ostream& Out() const { return *out_; }
  std::ostream& Err() const { return *err_; }

 private:
  std::ostream* out_;
  std::ostream* err_;
};

}  // namespace rt
