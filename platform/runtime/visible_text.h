// Visible text: how a message shows text that came from outside (a script, a file, a name, the
// command line) so that no input can steer the terminal it is printed on.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// The text with every control character written as \xHH (two upper-case hex digits, one per
// byte): C0 (0x00-0x1F), DEL (0x7F), and the C1 controls U+0080-U+009F in their UTF-8 form
// (C2 80 - C2 9F). Everything else, UTF-8 included, is kept as it is.
std::string VisibleText(std::string_view text);

}  // namespace rt
