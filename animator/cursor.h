// Script cursor: the one reading position that every command reads its arguments from.
#pragma once

#include <string>

#include "animator/script.h"

namespace zelmo {

struct Cursor {
  const Script* script = nullptr;
  int LineNo = 1;           // line being run, from 1; LineCount + 1 once the script is exhausted
  int Column = 1;           // 1-based position in CurrentLine; may be one past its end
  std::string CurrentLine;  // copy of the line LineNo
  char ArgChar = 0;         // the character found by the last NextArgChar

  // To line 1, column 1.
  void Start(const Script& s);
  bool Exhausted() const { return LineNo > script->LineCount(); }
  bool PastEnd() const { return Column > static_cast<int>(CurrentLine.size()); }
  // The character at Column ('\0' past the end).
  char At() const { return PastEnd() || Column < 1 ? '\0' : CurrentLine[Column - 1]; }

  // To the start of the next line.
  void NextLine();
  // To the next non-blank character after the current one, across "\" and line ends; sets
  // ArgChar. False when the script is exhausted.
  bool NextArgChar();
  // The characters from the cursor up to a blank, "(", "\" or the end of the line; the cursor
  // is left on the terminating character (or just past the end).
  std::string ReadWord();
};

}  // namespace zelmo
