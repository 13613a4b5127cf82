// Object-slot commands. Each check comes before any argument is read, so a failing check
// reports the line of the command letter.
#include "animator/object_commands.h"

#include "animator/file_lookup.h"
#include "animator/file_name.h"
#include "animator/script_error.h"
#include "expr/evaluator.h"
#include "expr/numeral.h"
#include "expr/text_cursor.h"
#include "lib3d/objects/group_object.h"
#include "lib3d/objects/wire_object.h"

namespace zelmo {

namespace {

using num::Real48;

Real48 Evaluate(Interpreter& in) {
  return in.Evaluate();
}
void SkipBlanks(Interpreter& in) {
  expr::SkipBlanks(in.cur.CurrentLine, in.cur.Column);
}

// The usable-object check; child commands also need a compound object.
obj::Object3D& Usable(Interpreter& in, bool needGroup = false) {
  ObjectSlots& s = in.objectSlots;
  if (!s.Valid() || !s.Current().Loaded || (needGroup && s.Current().Kind != kGroupKind))
    ScriptError(in, "Invalid object reference");
  return *s.Current().Object;
}

obj::GroupObject& UsableGroup(Interpreter& in) {
  return static_cast<obj::GroupObject&>(Usable(in, true));
}

// axis := "X" | "x" | "Y" | "y" | "Z" | "z"  (read from ArgChar; the cursor moves past it)
void ReadAxisLetter(Interpreter& in) {
  switch (in.cur.ArgChar) {
    case 'X':
    case 'x':
      in.objectSlots.CurrentAxis = obj::Axis::X;
      break;
    case 'Y':
    case 'y':
      in.objectSlots.CurrentAxis = obj::Axis::Y;
      break;
    case 'Z':
    case 'z':
      in.objectSlots.CurrentAxis = obj::Axis::Z;
      break;
    default:
      // At the end of a line there is no character to name: the message ends at the dash.
      ScriptError(in, in.cur.PastEnd() ? std::string("Bad Axis found -")
                                       : std::string("Bad Axis found - ") + in.cur.ArgChar);
  }
  ++in.cur.Column;
}

// load := ("l" | "L") name ; the class follows the command letter, never the extension.
template <class Kind>
void Load(Interpreter& in, const char* extension, ObjectKind kind) {
  if (!in.objectSlots.Valid()) ScriptError(in, "Invalid object reference");
  if (!in.cur.NextArgChar()) return;
  std::string name = in.cur.ReadWord();
  AddDefaultExtension(name, extension);
  const std::string file = FindObjectFile(name, extension, in.scriptFolder).value_or(name);
  ObjectSlot& slot = in.objectSlots.Current();
  slot.Object = std::make_unique<Kind>(file, in.MaxColor);
  slot.Kind = kind;
  if (slot.Object->Load() != 0) ScriptError(in, "Can not load " + name);
  slot.Loaded = true;
}

// axis command := ("m" | "s" | "r") axis-letter expr
template <class Apply>
void AxisCommand(Interpreter& in, Apply apply) {
  obj::Object3D& object = Usable(in);
  if (!in.cur.NextArgChar()) return;
  ReadAxisLetter(in);
  Real48 d = Evaluate(in);
  apply(object, in.objectSlots.CurrentAxis, d);
}

// child command := "M" n expr | ("S" | "R") n axis-letter expr
template <class Apply>
void ChildCommand(Interpreter& in, bool readsAxis, Apply apply) {
  obj::GroupObject& group = UsableGroup(in);
  if (!in.cur.NextArgChar()) return;
  Real48 n = Evaluate(in);
  SkipBlanks(in);
  if (readsAxis) {
    in.cur.ArgChar = in.cur.At();
    ReadAxisLetter(in);
  }
  Real48 d = Evaluate(in);
  apply(group, num::Round16(n), in.objectSlots.CurrentAxis, d);
}

}  // namespace

// select := "E" number-word ; a plain number, not an expression
void SelectSlot(Interpreter& in) {
  if (!in.cur.NextArgChar()) return;
  in.objectSlots.CurrentSlot = num::Round16(expr::NumberWordValue(in.cur.ReadWord()));
}

void LoadWire(Interpreter& in) {
  Load<obj::WireObject>(in, "3d2", kWireKind);
}
void LoadGroup(Interpreter& in) {
  Load<obj::GroupObject>(in, "3ds", kGroupKind);
}

void DrawObject(Interpreter& in) {
  Usable(in).Draw(in.Screen());
}

void MoveAlong(Interpreter& in) {
  AxisCommand(in, [](obj::Object3D& o, obj::Axis a, Real48 d) { o.MoveAlongAxis(a, d); });
}
void ScaleAlong(Interpreter& in) {
  AxisCommand(in, [](obj::Object3D& o, obj::Axis a, Real48 d) { o.ScaleAlongAxis(a, d); });
}
void RotateAbout(Interpreter& in) {
  AxisCommand(in, [](obj::Object3D& o, obj::Axis a, Real48 d) { o.RotateAboutAxis(a, d); });
}

// place := "G" expr "," expr "," expr ; the separators are tested even when the script ended
void MoveCentre(Interpreter& in) {
  obj::Object3D& object = Usable(in);
  bool found = in.cur.NextArgChar();
  Real48 c[3];
  for (int i = 0; i < 3; ++i) {
    if (found) c[i] = Evaluate(in);
    if (i < 2) {
      SkipBlanks(in);
      Expect(in, ',', "Error - , expected", Report::kMessageOnly);
      SkipBlanks(in);
    }
  }
  object.MoveCentreTo(c[0], c[1], c[2]);
}

void BackToOrigin(Interpreter& in) {
  obj::Object3D& object = Usable(in);
  object.MoveCentreTo(Real48(), Real48(), Real48());
  object.Projected = false;
}

void MoveChild(Interpreter& in) {
  ChildCommand(in, false,
               [](obj::GroupObject& g, int n, obj::Axis a, Real48 d) { g.MoveChild(n, a, d); });
}
void ScaleChild(Interpreter& in) {
  ChildCommand(in, true,
               [](obj::GroupObject& g, int n, obj::Axis a, Real48 d) { g.ScaleChild(n, a, d); });
}
void RotateChild(Interpreter& in) {
  ChildCommand(in, true,
               [](obj::GroupObject& g, int n, obj::Axis a, Real48 d) { g.RotateChild(n, a, d); });
}

// colour := "#" expr ; the low 8 bits of the truncated value
void SetColour(Interpreter& in) {
  if (!in.cur.NextArgChar()) return;
  in.device.SetColor(num::Trunc(Evaluate(in)) & 0xFF);
}

// projection := "O" ("0" | "1" | any) ; the character is consumed in every case
void ChooseProjection(Interpreter& in) {
  if (!in.cur.NextArgChar()) return;
  if (in.cur.ArgChar == '0') in.projection.PerspectiveMode = false;
  if (in.cur.ArgChar == '1') in.projection.PerspectiveMode = true;
}

}  // namespace zelmo
