// Graphics start-up: switches the screen to graphics mode, records its size and colours, and
// installs the exit step that closes graphics at every program end.
#pragma once

#include <cstdint>

namespace zelmo {

// Largest colour number of the graphics mode (the screen size lives in the projection state).
std::int16_t MaxColor();

// Installs CloseGraphicsOnExit, then starts graphics with autodetection. On failure writes
// "Graphics error: " and the device's text and ends the program with exit code 1.
void InitGraphics();

// Back to the state before InitGraphics (MaxColor 0).
void ResetGraphicsStartup();

}  // namespace zelmo
