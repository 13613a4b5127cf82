// Console: the two current text streams.
#include "platform/runtime/console.h"

#include <iostream>

namespace rt {

namespace {
std::ostream* g_out = &std::cout;
std::ostream* g_err = &std::cerr;
}  // namespace

std::ostream& Out() {
  return *g_out;
}
std::ostream& Err() {
  return *g_err;
}

void SetConsole(std::ostream& out, std::ostream& err) {
  g_out = &out;
  g_err = &err;
}

}  // namespace rt
