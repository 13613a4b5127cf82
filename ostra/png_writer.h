// PNG output: one picture of the screen as a 16-colour palette PNG, written with libpng.
#pragma once

#include <string>

#include "platform/graph/dirty_box.h"
#include "platform/graph/raster.h"

namespace ostra {

// Writes the rectangle crop of picture (the whole screen by default) to path whole (through
// WholeFile), every pixel as a scale x scale square; ToolError when it cannot be written.
// Returns the file's size in bytes.
long WritePng(const graph::Raster& picture, int scale, const std::string& path,
              const graph::DirtyBox& crop = graph::DirtyBox::Whole());

}  // namespace ostra
