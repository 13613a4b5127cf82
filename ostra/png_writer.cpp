// PNG output: palette, 4 bits a pixel, rows scaled by repetition.
#include "ostra/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ostra/crop.h"
#include "ostra/tool_error.h"
#include "ostra/whole_file.h"
#include "platform/graph/palette.h"

namespace ostra {

namespace {

// libpng reports failures by longjmp; the reason is kept for the message.
std::string Encode(const graph::Raster& picture, int scale, const graph::DirtyBox& crop,
                   std::FILE* file) {
  // Every libpng failure after this point longjmps back to the setjmp below; a non-empty string is
  // the reason handed to the caller, and an empty one means the PNG was written.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return "libpng could not start";
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed";
  }
  png_init_io(png, file);
  // Crop edges are inclusive: left 10 and right 19 at scale 3 give (19 - 10 + 1) * 3 = 30 pixels a
  // row.
  const int width = (crop.right - crop.left + 1) * scale;
  const int height = (crop.bottom - crop.top + 1) * scale;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // kPalette packs each colour as 0xRRGGBB; the shifts and byte casts split it into red, green and
  // blue.
  png_color colours[graph::kColours];
  for (int i = 0; i < graph::kColours; ++i) {
    const std::uint32_t rgb = graph::kPalette[static_cast<std::size_t>(i)];
    colours[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                  static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, colours, graph::kColours);
  png_write_info(png, info);
  png_set_packing(png);  // rows are given one byte a pixel
  std::vector<png_byte> row(static_cast<std::size_t>(width));
  // Each screen row is widened once, x / scale repeating every source pixel scale times, then
  // written scale times, so every screen row becomes scale output rows.
  for (int y = crop.top; y <= crop.bottom; ++y) {
    const std::uint8_t* src = picture.Row(y) + crop.left;
    for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = src[x / scale];
    for (int r = 0; r < scale; ++r) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return "";
}

}  // namespace

long WritePng(const graph::Raster& picture, int scale, const std::string& path,
              const graph::DirtyBox& crop) {
  const graph::DirtyBox within = ShownPart(crop);
  long size = 0;
  // size is the stream position once Encode returns, which is how many bytes went through this
  // handle; the lambda's string is what WriteWhole gets back as the reason for a failure.
  WriteWhole(path, [&](std::FILE* file) -> std::string {
    std::string why = Encode(picture, scale, within, file);
    size = std::ftell(file);
    return why;
  });
  return size;
}

}  // namespace ostra
