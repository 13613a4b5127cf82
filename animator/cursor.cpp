// Script cursor: line advance, argument search and word reading.
#include "animator/cursor.h"

namespace zelmo {

void Cursor::Start(const Script& s) {
  script = &s;
  LineNo = 1;
  Column = 1;
  // An empty script leaves CurrentLine empty and LineNo 1 past LineCount 0, so the cursor starts
  // exhausted.
  CurrentLine = s.LineCount() >= 1 ? s.Line(1) : std::string();
  ArgChar = 0;
}

void Cursor::NextLine() {
  ++LineNo;
  // Past the last line CurrentLine keeps its old text; Exhausted then reports the end.
  if (LineNo <= script->LineCount()) CurrentLine = script->Line(LineNo);
  Column = 1;
}

bool Cursor::NextArgChar() {
  ++Column;
  while (LineNo <= script->LineCount()) {
    if (PastEnd()) {
      NextLine();
      continue;
    }
    char ch = CurrentLine[Column - 1];
    ArgChar = ch;
    // A "\" ends the line's arguments: the rest of the line is skipped.
    if (ch == '\\') {
      NextLine();
    } else if (ch == ' ') {
      ++Column;
    } else {
      return true;
    }
  }
  return false;
}

std::string Cursor::ReadWord() {
  std::string word;
  while (!PastEnd()) {
    char ch = CurrentLine[Column - 1];
    if (ch == ' ' || ch == '(' || ch == '\\') break;
    word.push_back(ch);
    ++Column;
  }
  return word;
}

}  // namespace zelmo
