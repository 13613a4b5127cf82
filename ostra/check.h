// ostra check: runs a script headless with no output and reports its first error in the form
// editors and CI jump to, FILE:LINE: message.
#pragma once

#include <iosfwd>
#include <string>

namespace ostra {

// Runs the script for at most maxSeconds virtual seconds. Writes the report to err and returns
// Zelmo's exit code: 0 when clean, rt::exit_code::kBoundReached (with a line saying so) when
// the script still ran at the bound. Reports without a script line (the script cannot be opened,
// an arithmetic failure) are passed on as Zelmo words them, after the file name.
int CheckScript(const std::string& script, double maxSeconds, std::ostream& err);

}  // namespace ostra
