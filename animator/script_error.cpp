// Script errors: graphics closed first so the report shows on the text screen; the message shown
// with its control characters escaped.
#include "animator/script_error.h"

#include <ostream>

#include "platform/graph/graph.h"
#include "platform/runtime/console.h"
#include "platform/runtime/program.h"
#include "platform/runtime/visible_text.h"

namespace zelmo {

void ScriptError(const Interpreter& in, const std::string& message) {
  graph::CloseGraph();
  std::ostream& err = rt::Err();
  err << "\n";
  err << "Zelmo error detected in line " << in.cur.LineNo << "\n";
  // Messages carry names and characters from the script: shown visibly, never as controls.
  err << " Message Received - " << rt::VisibleText(message) << std::endl;
  rt::Halt(kScriptErrorCode);
}

}  // namespace zelmo
