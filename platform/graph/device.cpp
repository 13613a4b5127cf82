// The current device: a recorder until a program installs its own.
#include "platform/graph/graph.h"
#include "platform/graph/recording.h"

namespace graph {

namespace {
RecordingDevice g_fallback;
Device* g_current = nullptr;
}  // namespace

Device& Current() {
  return g_current ? *g_current : g_fallback;
}

void Install(Device* device) {
  g_current = device;
}

}  // namespace graph
