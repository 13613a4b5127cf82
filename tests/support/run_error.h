// Test support: the run-time error code a piece of code ends with (0 when it does not fail).
#pragma once

#include <functional>

#include "platform/runtime/program.h"

inline int RunErrorOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const rt::RunTimeError& e) {
    return e.code;
  }
  return 0;
}
