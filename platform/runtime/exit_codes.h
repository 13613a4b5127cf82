// Every exit code of every program (zelmo, rotawin, ostra), in one place. The numbers are what
// scripts, shells and tests rely on: change a name here, never a number.
#pragma once

namespace rt::exit_code {

inline constexpr int kDone = 0;
// zelmo: no script named, or no screen. rotawin: no display. ostra: a usage error.
inline constexpr int kUsage = 1;
// zelmo: the window was closed while the script played.
inline constexpr int kClosedWhilePlaying = 2;
// ostra: an input cannot be read (missing, not a regular file, truncated, not a model).
inline constexpr int kUnreadable = 3;
// ostra: a model over the object files' limits.
inline constexpr int kTooLarge = 4;
// ostra: an output cannot be written.
inline constexpr int kUnwritable = 5;
// ostra check: the script was still running at its bound (--max-seconds).
inline constexpr int kBoundReached = 6;
// zelmo: the script file cannot be opened; also a keyed table read past its end.
inline constexpr int kNotFound = 8;
inline constexpr int kPastEnd = 8;
// zelmo: an error in the script (shown with its line).
inline constexpr int kScriptError = 100;
// Run-time arithmetic failures, reported as "Runtime error N at SSSS:OOOO.".
inline constexpr int kDivisionByZero = 200;
inline constexpr int kFloatingOverflow = 205;
inline constexpr int kInvalidOperation = 207;
// Keyed tables: an index out of range, a table over its capacity.
inline constexpr int kCollectionIndexError = 213;
inline constexpr int kCollectionOverflow = 214;
// Killed by a signal: 128 + the signal's number (SIGINT 130, SIGTERM 143).
inline constexpr int kSignalBase = 128;

}  // namespace rt::exit_code
