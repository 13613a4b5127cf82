// Script errors: graphics closed first so the report shows on the text screen, the message shown
// with its control characters escaped; Expect.
#include "animator/script_error.h"

#include <ostream>

#include "platform/runtime/program.h"
#include "platform/runtime/visible_text.h"

namespace zelmo {

void ScriptError(const Interpreter& in, const std::string& message) {
  in.device.CloseGraph();
  std::ostream& err = in.console.Err();
  err << "\n";
  err << "Zelmo error detected in line " << in.cur.LineNo << "\n";
  // Messages carry names and characters from the script: shown visibly, never as controls.
  err << " Message Received - " << rt::VisibleText(message) << std::endl;
  rt::Halt(kScriptErrorCode);
}

void Expect(Interpreter& in, char ch, const std::string& message, Report report) {
  if (in.cur.At() == ch && !in.cur.PastEnd()) {
    ++in.cur.Column;
    return;
  }
  if (report == Report::kScriptError) ScriptError(in, message);
  in.console.Err() << message << std::endl;
  rt::Halt(kScriptErrorCode);
}

}  // namespace zelmo
