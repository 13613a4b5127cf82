// Console: the standard streams as the default.
#include "platform/runtime/console.h"

#include <iostream>

namespace rt {

Console::Console() : out_(&std::cout), err_(&std::cerr) {}

}  // namespace rt
