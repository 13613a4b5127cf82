// Control flow and variables.
#include "animator/control_flow.h"

#include "animator/script_error.h"
#include "expr/evaluator.h"
#include "expr/text_cursor.h"
#include "numeric/real48.h"

namespace zelmo {

namespace {

num::Real48 Evaluate(Interpreter& in) {
  return in.Evaluate();
}
void SkipBlanks(Interpreter& in) {
  expr::SkipBlanks(in.cur.CurrentLine, in.cur.Column);
}

}  // namespace

// loop := ">" count body "<" ; the count is read from the ">" line only.
void OpenLoop(Interpreter& in) {
  // LoopDepth is one more than the open loops, so with ten open it is 11 and the ">" is ignored
  // without reading its count.
  if (in.LoopDepth > kMaxLoops) return;  // ten loops open: opens nothing
  Cursor& cur = in.cur;
  ++cur.Column;
  // Only the low 16 bits are kept: 65537 becomes 1.
  auto count = static_cast<std::int16_t>(num::Trunc(Evaluate(in)) & 0xFFFF);
  // CloseLoop jumps back to this column, where the count expression ended; the main loop then
  // steps past it, so the count is not evaluated again.
  in.LoopStack[in.LoopDepth - 1] = LoopEntry{cur.Column, cur.LineNo, count};
  ++in.LoopDepth;
}

void CloseLoop(Interpreter& in) {
  Cursor& cur = in.cur;
  if (in.LoopDepth > 1) {
    LoopEntry& loop = in.LoopStack[in.LoopDepth - 2];
    // A count of 3 sends the cursor back three times, so the body runs four times; a count of 0 or
    // less runs it once.
    if (loop.count > 0) {
      --loop.count;
      cur.LineNo = loop.resumeLine;
      // The loop may span lines, so the text of the resume line is reloaded.
      cur.CurrentLine = cur.script->Line(cur.LineNo);
      cur.Column = loop.resumeColumn;
      return;
    }
  }
  if (in.LoopDepth < 2) ScriptError(in, "Unmarched loop encountered");
  --in.LoopDepth;
}

// condition := "?" expr op expr "[" ; op := "=" | ">" | "<" | "<>" | "!=" | ">=" | "<="
void Condition(Interpreter& in) {
  Cursor& cur = in.cur;
  if (!cur.NextArgChar()) return;
  num::Real48 a = Evaluate(in);
  SkipBlanks(in);
  std::string op(1, cur.At());
  ++cur.Column;
  // A following "=" or ">" joins the first operator character, forming "<>", ">=", "<=" or "!=".
  if (cur.At() == '=' || cur.At() == '>') {
    op += cur.At();
    ++cur.Column;
  }
  num::Real48 b = Evaluate(in);
  SkipBlanks(in);
  Expect(in, '[', "[ expected");
  bool holds;
  if (op == "=") {
    holds = a == b;
  } else if (op == ">") {
    holds = a > b;
  } else if (op == "<") {
    holds = a < b;
  } else if (op == "<>" || op == "!=") {
    holds = a != b;
  } else if (op == ">=") {
    holds = a >= b;
  } else if (op == "<=") {
    holds = a <= b;
  } else {
    ScriptError(in, "Unknown condition operator");
  }
  // A failed test skips to the "|" or "]"; from a "|" the main loop steps on into the else part.
  if (!holds) SkipToTerminator(in);
}

void SkipBlock(Interpreter& in) {
  // Past this "|" so the search does not stop on it; the then part just ran, and the else part is
  // skipped up to its "]".
  ++in.cur.Column;
  SkipToTerminator(in);
}

void EndOfBlock(Interpreter&) {}

void Assignment(Interpreter& in) {
  Evaluate(in);
}

void SkipToTerminator(Interpreter& in) {
  Cursor& cur = in.cur;
  int depth = 0;
  for (; !cur.PastEnd(); ++cur.Column) {
    char c = cur.At();
    if (c == '[') ++depth;
    // A "]" that takes depth below zero closes the block being skipped; an inner block's "]" only
    // unwinds its own "[".
    if (c == ']' && --depth < 0) return;
    if (c == '|' && depth == 0) return;
  }
  ScriptError(in, "No Terminator Found");
}

// quoted := ( '"' text '"' ) | ( "'" text "'" ) ; the closing quote may be missing at line end
std::string ReadQuotedText(Interpreter& in) {
  Cursor& cur = in.cur;
  SkipBlanks(in);
  char q = cur.At();
  if (q != '"' && q != '\'') ScriptError(in, "String Delimiter Expected");
  std::string text;
  for (++cur.Column; !cur.PastEnd() && cur.At() != q; ++cur.Column) text.push_back(cur.At());
  // A missing closing quote leaves the cursor just past the line's end.
  if (!cur.PastEnd()) ++cur.Column;  // past the closing quote
  return text;
}

}  // namespace zelmo
