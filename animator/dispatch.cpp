// Dispatch: the command table is data; characters compare exactly ("l" and "L" differ).
#include "animator/dispatch.h"

#include <array>

#include "animator/control_flow.h"
#include "animator/macro_commands.h"
#include "animator/object_commands.h"
#include "animator/screen_commands.h"

namespace zelmo {

namespace {

// "\" (end of line) is handled by the main loop itself; every character not listed is stepped
// over.
struct Entry {
  char ch;
  Command run;
  bool jumpsBack = false;  // may move the cursor back in the text (a loop's close)
};

constexpr Entry kCommands[] = {
    {'!', InvokeMacro},                                //
    {'#', SetColour},                                  //
    {'>', OpenLoop},         {'<', CloseLoop, true},   //
    {'?', Condition},        {']', EndOfBlock},        //
    {'|', SkipBlock},                                  //
    {'B', BackgroundColour}, {'b', BackgroundColour},  //
    {'W', HighestColour},    {'w', HighestColour},     //
    {'C', ClearScreen},      {'c', ClearScreen},       //
    {'E', SelectSlot},       {'e', SelectSlot},        //
    {'l', LoadWire},         {'L', LoadGroup},         //
    {'P', DrawObject},       {'p', DrawObject},        //
    {'m', MoveAlong},        {'s', ScaleAlong},        //
    {'r', RotateAbout},                                //
    {'M', MoveChild},        {'S', ScaleChild},        //
    {'R', RotateChild},                                //
    {'G', MoveCentre},       {'g', MoveCentre},        //
    {'Z', BackToOrigin},     {'z', BackToOrigin},      //
    {'O', ChooseProjection}, {'o', ChooseProjection},  //
    {'V', Assignment},       {'v', Assignment},        //
};

const std::array<Entry, 256>& Table() {
  static const std::array<Entry, 256> table = [] {
    std::array<Entry, 256> t{};
    for (const Entry& e : kCommands) t[static_cast<unsigned char>(e.ch)] = e;
    return t;
  }();
  return table;
}

const Entry& EntryFor(char c) {
  return Table()[static_cast<unsigned char>(c)];
}

}  // namespace

Command CommandFor(char c) {
  return EntryFor(c).run;
}

bool StepScript(Interpreter& in) {
  Cursor& cur = in.cur;
  if (cur.Exhausted()) return false;
  char c = '\0';
  if (!cur.PastEnd()) {
    c = cur.At();
    if (const Entry& command = EntryFor(c); command.run) {
      in.device.CountCommand();
      const int line = cur.LineNo, column = cur.Column;
      command.run(in);
      // An argument that reads nothing leaves the cursor one place back; two such in a row
      // (as in "M)") would put it before the command, which would then run again for ever.
      // Only a loop's close goes back: any other command ends on its own character at least.
      if (!command.jumpsBack && cur.LineNo == line && cur.Column < column) cur.Column = column;
    }
  }
  ++cur.Column;
  if (c == '\\' || cur.PastEnd()) cur.NextLine();
  return !cur.Exhausted();
}

void RunScript(Interpreter& in) {
  while (StepScript(in)) {
  }
}

}  // namespace zelmo
