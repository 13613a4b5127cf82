// Macro commands: argument reading by parameter type, and the built-in macros' handlers.
#include "animator/macro_commands.h"

#include "animator/control_flow.h"
#include "animator/interpreter.h"
#include "animator/script_error.h"
#include "expr/evaluator.h"
#include "expr/text_cursor.h"

namespace zelmo {

num::Real48 MacroArgument::Real() const {
  if (auto* r = std::get_if<num::Real48>(&value)) return *r;
  // Integer forms convert to real; an empty slot gives 0.
  return num::Real48(Whole());
}

std::int32_t MacroArgument::Whole() const {
  if (auto* i = std::get_if<std::int16_t>(&value)) return *i;
  if (auto* l = std::get_if<std::int32_t>(&value)) return *l;
  // A real is cut by num::Trunc; a slot with no value gives 0.
  if (auto* r = std::get_if<num::Real48>(&value)) return num::Trunc(*r);
  return 0;
}

std::string MacroArgument::Text() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  // A numeric or empty slot reads as the empty text.
  return {};
}

namespace {

void SkipBlanks(Interpreter& in) {
  expr::SkipBlanks(in.cur.CurrentLine, in.cur.Column);
}

// argument := expr (types 1, 2, 3) | quoted-text (type 4)
MacroArgument ReadArgument(Interpreter& in, std::uint16_t type) {
  MacroArgument a;
  a.type = type;
  switch (type) {
    case reg::kParamReal:
      a.value = in.Evaluate();
      break;
    case reg::kParamInteger:
      // Only the low 16 bits are kept: 70000 becomes 4464 and -1 stays -1.
      a.value = static_cast<std::int16_t>(num::Trunc(in.Evaluate()) & 0xFFFF);
      break;
    case reg::kParamLongInt:
      a.value = num::Trunc(in.Evaluate());
      break;
    case reg::kParamString:
      a.value = ReadQuotedText(in);
      break;
    default:
      break;  // an unknown type reads nothing
  }
  return a;
}

bool IsNumeric(std::uint16_t type) {
  return type == reg::kParamReal || type == reg::kParamInteger || type == reg::kParamLongInt;
}

}  // namespace

void InvokeMacro(Interpreter& in) {
  Cursor& cur = in.cur;
  // Past the "!", then the name up to a blank, "(" or "\" is upper-cased, so "!line" calls LINE.
  ++cur.Column;
  SkipBlanks(in);
  std::string name = expr::UpperCase(cur.ReadWord());
  std::int16_t count = 0;
  if (!in.registry.GetMacroParamCount(name, count)) ScriptError(in, "Unknow Macro " + name);
  // A macro without parameters takes no parentheses at all.
  if (count > 0) {
    SkipBlanks(in);
    Expect(in, '(', "Expecting \"(\"");
  }
  std::vector<MacroArgument>& args = in.macros.args;
  // The slots are rebuilt for every call, one per parameter, in parameter order.
  args.clear();
  for (std::int16_t i = 1; i <= count; ++i) {
    std::uint16_t type = 0;
    in.registry.GetMacroParamType(name, i, type);
    args.push_back(ReadArgument(in, type));
    if (i < count) {
      SkipBlanks(in);
      Expect(in, ',', "Expecting \",\"");
    } else if (IsNumeric(type)) {
      // A string argument already ends past its quote, so only a numeric one needs this step.
      ++cur.Column;  // past the expression's last character
    }
  }
  in.registry.CallMacro(name);  // runs before the closing ")" is tested
  // A macro whose ")" is missing has therefore already drawn when the script error is raised.
  if (count > 0) {
    SkipBlanks(in);
    Expect(in, ')', "Expecting \")\"");
  }
  // Cleared after the call, so the handlers' arg() sees empty slots outside a call.
  args.clear();
}

void RegisterBuiltinMacros(Interpreter& in) {
  MacroState& m = in.macros;
  graph::Device& device = in.device;
  // Each handler sets the registry's result flag to true.
  bool& result = in.registry.MacroResult();
  // Argument i of the call in progress; an empty one where the call has fewer.
  auto arg = [&m](std::size_t i) -> const MacroArgument& {
    // An empty argument: Whole gives 0 and Text gives an empty text.
    static const MacroArgument kNone;
    return i >= 1 && i <= m.args.size() ? m.args[i - 1] : kNone;
  };
  struct Builtin {
    const char* name;
    std::uint16_t type;
    int params;
    reg::MacroHandler run;
  };
  // The handlers hold references into this Interpreter, so they are valid only while it lives.
  const Builtin builtins[] = {
      {"GOTOXY", reg::kParamLongInt, 2,
       [&m, &result, arg] {
         result = true;
         m.TextX = arg(1).Whole();
         m.TextY = arg(2).Whole();
       }},
      {"TEXTOUT", reg::kParamString, 1,
       [&m, &device, &result, arg] {
         result = true;
         // The stored position keeps its low 16 bits when drawn: GOTOXY(70000, 5) puts text at x
         // 4464.
         device.OutTextXY(static_cast<std::int16_t>(m.TextX & 0xFFFF),
                          static_cast<std::int16_t>(m.TextY & 0xFFFF), arg(1).Text());
       }},
      {"ELLIPSE", reg::kParamInteger, 4,
       [&device, &result, arg] {
         result = true;
         device.Ellipse(arg(1).Whole(), arg(2).Whole(), 0, 360, arg(3).Whole(), arg(4).Whole());
       }},
      {"LINE", reg::kParamInteger, 4,
       [&device, &result, arg] {
         result = true;
         device.Line(arg(1).Whole(), arg(2).Whole(), arg(3).Whole(), arg(4).Whole());
       }},
      {"RECTANGLE", reg::kParamInteger, 4,
       [&device, &result, arg] {
         result = true;
         device.Rectangle(arg(1).Whole(), arg(2).Whole(), arg(3).Whole(), arg(4).Whole());
       }},
  };
  for (const Builtin& b : builtins) {
    in.registry.RegisterMacro(b.name, 0, b.run);
    // Every parameter of a built-in has the one type in its entry, added in order, so
    // GetMacroParamType sees that type for positions 1 to params.
    for (int i = 0; i < b.params; ++i) in.registry.AddMacroParam(b.name, b.type, 0);
  }
}

}  // namespace zelmo
