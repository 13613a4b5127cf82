// Graphics start-up: switches the run's device to graphics mode, records its size and colours,
// and installs the exit step that closes graphics at every end of the run.
#pragma once

namespace zelmo {

class Interpreter;

// Installs the step that closes graphics (CloseGraphicsOnExit), then starts graphics with
// autodetection and sets the run's MaxColor and viewport. On failure writes "Graphics error: "
// and the device's text and ends the program with exit code 1.
void InitGraphics(Interpreter& in);

}  // namespace zelmo
