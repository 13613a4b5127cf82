// Dispatch: the command table is data; characters compare exactly ("l" and "L" differ).
#include "animator/dispatch.h"

#include <array>

#include "animator/control_flow.h"
#include "animator/macro_commands.h"
#include "animator/object_commands.h"
#include "animator/screen_commands.h"
#include "platform/graph/graph.h"

namespace zelmo {

namespace {

// "\" (end of line) is handled by the main loop itself; every character not listed is stepped
// over.
struct Entry {
  char ch;
  Command run;
};

constexpr Entry kCommands[] = {
    {'!', InvokeMacro},                                //
    {'#', SetColour},                                  //
    {'>', OpenLoop},         {'<', CloseLoop},         //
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

const std::array<Command, 256>& Table() {
  static const std::array<Command, 256> table = [] {
    std::array<Command, 256> t{};
    for (const Entry& e : kCommands) t[static_cast<unsigned char>(e.ch)] = e.run;
    return t;
  }();
  return table;
}

}  // namespace

Command CommandFor(char c) {
  return Table()[static_cast<unsigned char>(c)];
}

void RunScript(Interpreter& in) {
  Cursor& cur = in.cur;
  while (!cur.Exhausted()) {
    char c = '\0';
    if (!cur.PastEnd()) {
      c = cur.At();
      if (Command run = CommandFor(c)) {
        graph::CountCommand();
        run(in);
      }
    }
    ++cur.Column;
    if (c == '\\' || cur.PastEnd()) cur.NextLine();
  }
}

}  // namespace zelmo
