// Console: where the programs write their texts. Reports go to Err, everything else to Out.
// Tests point both at string streams.
#pragma once

#include <iosfwd>

namespace rt {

std::ostream& Out();
std::ostream& Err();

// Redirects the console; SetConsole(std::cout, std::cerr) restores the default.
void SetConsole(std::ostream& out, std::ostream& err);

}  // namespace rt
