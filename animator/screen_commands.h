// Screen commands: background colour, highest colour, clear screen. Each stays on its letter.
#pragma once

#include "animator/interpreter.h"

namespace zelmo {

void BackgroundColour(Interpreter& in);  // "B": colour 0
void HighestColour(Interpreter& in);     // "W": colour MaxColor
void ClearScreen(Interpreter& in);       // "C": ClearDevice

}  // namespace zelmo
