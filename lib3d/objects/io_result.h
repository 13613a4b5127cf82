// IoResult in the object library: the system's one file result (platform/runtime/io_result.h).
#pragma once

#include "platform/runtime/io_result.h"

namespace obj {

using rt::IoResult;
using rt::kIoBadChildCount;
using rt::kIoBadCount;
using rt::kIoBadEdge;
using rt::kIoOk;
using rt::kIoReadPastEnd;
using rt::kIoUnknown;

}  // namespace obj
