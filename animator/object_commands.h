// Object-slot commands: select, load, draw, move, scale, rotate, place, colour, projection.
#pragma once

#include "animator/interpreter.h"

namespace zelmo {

void SelectSlot(Interpreter& in);        // "E" number-word
void LoadWire(Interpreter& in);          // "l" name  (".3d2")
void LoadGroup(Interpreter& in);         // "L" name  (".3ds")
void DrawObject(Interpreter& in);        // "P"
void MoveAlong(Interpreter& in);         // "m" axis d
void ScaleAlong(Interpreter& in);        // "s" axis d
void RotateAbout(Interpreter& in);       // "r" axis d
void MoveCentre(Interpreter& in);        // "G" x , y , z
void BackToOrigin(Interpreter& in);      // "Z"
void MoveChild(Interpreter& in);         // "M" n d
void ScaleChild(Interpreter& in);        // "S" n axis d
void RotateChild(Interpreter& in);       // "R" n axis d
void SetColour(Interpreter& in);         // "#" a
void ChooseProjection(Interpreter& in);  // "O" 0|1

}  // namespace zelmo
