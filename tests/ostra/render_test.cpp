// Rendering: the GIF holds, frame for frame and delay for delay, what the recorder's screen held
// at the sampled clock times under the window's whole-picture rule; errors and check reports.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "animator/zelmo.h"
#include "ostra/check.h"
#include "ostra/render.h"
#include "platform/graph/dirty_box.h"
#include "platform/graph/frame_keeper.h"
#include "platform/graph/palette.h"
#include "platform/graph/virtual_clock.h"
#include "tests/animator/zelmo_run.h"

#ifdef OSTRA_HAVE_VIDEO
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}
#endif

namespace {

using graph::Raster;

// The recorder, with the clock the window paces by and the keeper it shows pictures with: the
// picture of sample k is the one a refresh at virtual time k * period offers.
class SampledRecorder : public graph::RecordingDevice {
 public:
  SampledRecorder(double period, bool raw) : period_(period) { keeper_.SetRaw(raw); }
  std::vector<Raster> samples;

  void InitGraph(int& d, int& m, const std::string& p) override {
    RecordingDevice::InitGraph(d, m, p);
    keeper_.Reset(raster());
  }
  void Line(int x1, int y1, int x2, int y2) override {
    keeper_.BeforeDrawing(raster(), graph::Ink(colour()) == 0, now_);
    RecordingDevice::Line(x1, y1, x2, y2);
    Spend(Raster().Line(x1, y1, x2, y2, 15) * graph::kPixelCost);
  }
  void Rectangle(int l, int t, int r, int b) override {
    keeper_.BeforeDrawing(raster(), graph::Ink(colour()) == 0, now_);
    RecordingDevice::Rectangle(l, t, r, b);
    Spend(Raster().Rectangle(l, t, r, b, 15) * graph::kPixelCost);
  }
  void Ellipse(int x, int y, int a0, int a1, int rx, int ry) override {
    keeper_.BeforeDrawing(raster(), graph::Ink(colour()) == 0, now_);
    RecordingDevice::Ellipse(x, y, a0, a1, rx, ry);
    Spend(Raster().Ellipse(x, y, a0, a1, rx, ry, 15) * graph::kPixelCost);
  }
  void OutTextXY(int x, int y, const std::string& text) override {
    keeper_.BeforeDrawing(raster(), graph::Ink(colour()) == 0, now_);
    RecordingDevice::OutTextXY(x, y, text);
    Spend(Raster().Text(x, y, text, 15) * graph::kPixelCost);
  }
  void ClearDevice() override {
    keeper_.BeforeDrawing(raster(), true, now_);
    RecordingDevice::ClearDevice();
    Spend(Raster::kWidth * Raster::kHeight * graph::kFillPixelCost);
  }
  void CountCommand() override { Spend(graph::kCommandCost); }
  int ReadKey() override {
    keeper_.Finish();
    return RecordingDevice::ReadKey();
  }
  // The samples of the second the last picture is held for.
  void Hold(int samples) {
    for (int i = 0; i < samples; ++i) Sample();
  }

 private:
  void Spend(graph::Nanos cost) {
    now_ += cost;
    while (std::llround(static_cast<double>(samples.size()) * period_) < now_) Sample();
  }
  void Sample() { samples.push_back(*keeper_.Present(raster(), now_).picture); }

  double period_;
  graph::Nanos now_ = 0;
  graph::FrameKeeper keeper_;
};

struct Decoded {
  std::vector<Raster> pictures;  // after each GIF frame, as colour numbers
  std::vector<int> delays;
  int width = 0, height = 0;
  bool loops = false;
};

// The examples and their objects, into the working directory (a ScratchDir).
void CopyExamples() {
  for (const auto& f : std::filesystem::directory_iterator(OSTRA_EXAMPLES_DIR)) {
    if (f.is_regular_file()) std::filesystem::copy_file(f.path(), f.path().filename());
  }
}

Raster FromColours(const std::vector<std::uint8_t>& canvas) {
  // Rebuilt pixel by pixel through the raster's own primitives.
  Raster r;
  for (int y = 0; y < Raster::kHeight; ++y) {
    for (int x = 0; x < Raster::kWidth; ++x) {
      const std::uint8_t c = canvas[static_cast<std::size_t>(y * Raster::kWidth + x)];
      if (c) r.Line(x, y, x, y, c);
    }
  }
  return r;
}

// The GIF's pictures, each put on the screen with its top-left pixel at (left, top), background
// around it.
Decoded Decode(const std::string& path, int scale, int left = 0, int top = 0) {
  Decoded d;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr);
  if (!gif) return d;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  d.width = gif->SWidth;
  d.height = gif->SHeight;
  // Some of the screen's 16 colours, each once, in the GIF's own order.
  std::set<std::uint32_t> table;
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType c = gif->SColorMap->Colors[i];
    table.insert(static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue));
  }
  EXPECT_EQ(table.size(), static_cast<std::size_t>(gif->SColorMap->ColorCount));
  for (const std::uint32_t rgb : table) {
    EXPECT_NE(std::find(graph::kPalette.begin(), graph::kPalette.end(), rgb), graph::kPalette.end())
        << std::hex << rgb;
  }
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(d.width * d.height), 0);
  for (int f = 0; f < gif->ImageCount; ++f) {
    const SavedImage& image = gif->SavedImages[f];
    GraphicsControlBlock control;
    DGifSavedExtensionToGCB(gif, f, &control);
    d.delays.push_back(control.DelayTime);
    EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    const GifImageDesc& desc = image.ImageDesc;
    // A frame's own colour table, or the screen's: each entry one of the 16 colours exactly.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    std::vector<int> colourOf(static_cast<std::size_t>(map->ColorCount), -1);
    for (int i = 0; i < map->ColorCount; ++i) {
      const GifColorType c = map->Colors[i];
      const auto rgb = static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
      for (int k = 0; k < 16; ++k) {
        if (graph::kPalette[static_cast<std::size_t>(k)] == rgb)
          colourOf[static_cast<std::size_t>(i)] = k;
      }
    }
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const int c = image.RasterBits[y * desc.Width + x];
        if (c == control.TransparentColor) continue;  // what was shown stays
        EXPECT_LT(c, map->ColorCount);
        if (c >= map->ColorCount) continue;
        EXPECT_GE(colourOf[static_cast<std::size_t>(c)], 0) << "not one of the 16 colours";
        canvas[static_cast<std::size_t>((desc.Top + y) * d.width + desc.Left + x)] =
            static_cast<std::uint8_t>(colourOf[static_cast<std::size_t>(c)]);
      }
    }
    std::vector<std::uint8_t> unscaled(Raster::kWidth * Raster::kHeight);
    for (int y = 0; y < d.height / scale && top + y < Raster::kHeight; ++y) {
      for (int x = 0; x < d.width / scale && left + x < Raster::kWidth; ++x) {
        unscaled[static_cast<std::size_t>((top + y) * Raster::kWidth + left + x)] =
            canvas[static_cast<std::size_t>(y * scale * d.width + x * scale)];
      }
    }
    d.pictures.push_back(FromColours(unscaled));
  }
  // The loop block, stored with the first frame: "NETSCAPE2.0", then 1 and a count of 0.
  if (gif->ImageCount > 0) {
    const SavedImage& first = gif->SavedImages[0];
    for (int e = 0; e + 1 < first.ExtensionBlockCount; ++e) {
      const ExtensionBlock& b = first.ExtensionBlocks[e];
      const ExtensionBlock& next = first.ExtensionBlocks[e + 1];
      if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
          std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0" &&
          next.ByteCount == 3 && next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0)
        d.loops = true;
    }
  }
  DGifCloseFile(gif, &error);
  return d;
}

// Frame i covers the samples whose start falls within its delay, and shows what they show; no
// frame repeats the one before it.
void ExpectFramesAreSamples(const Decoded& gif, const std::vector<Raster>& samples, int fps) {
  ASSERT_FALSE(gif.delays.empty());
  std::size_t frame = 0;
  long frameEnd = gif.delays.at(0);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const long start = ostra::StartHundredths(static_cast<long>(k), fps);
    while (start >= frameEnd) frameEnd += gif.delays.at(++frame);
    ASSERT_TRUE(gif.pictures[frame] == samples[k]) << "sample " << k;
  }
  EXPECT_EQ(frame + 1, gif.pictures.size());
  EXPECT_EQ(frameEnd, ostra::StartHundredths(static_cast<long>(samples.size()), fps));
  for (std::size_t i = 0; i + 1 < gif.pictures.size(); ++i) {
    EXPECT_FALSE(gif.pictures[i] == gif.pictures[i + 1]) << "frame " << i << " repeats";
    EXPECT_GE(gif.delays[i], 2);
  }
}

// The turning box of the gallery, short, then a stretch in which nothing changes.
const char* kScript =
    "E1 l box\n"
    "> 20 W P B P r Z 9 r X 4 <\n"
    "W P\n"
    "> 20000 V1 = 1 <\n";

// A script ("t" is kScript, others are the gallery's), frames a second, raw, scale.
class Render : public ::testing::TestWithParam<std::tuple<const char*, int, bool, int>> {};

TEST_P(Render, GifHoldsTheRecordersPicturesAtTheSampledTimes) {
  const auto [script, fps, raw, scale] = GetParam();
  ScratchDir dir;
  CopyExamples();
  dir.Write("t.m3d", kScript);

  SampledRecorder recorder(1e9 / fps, raw);
  ASSERT_EQ(zelmo::RunZelmo(recorder, {script}), 0);
  recorder.Hold(fps * ostra::kHoldSeconds);

  ostra::RenderOptions options;
  options.fps = fps;
  options.raw = raw;
  options.scale = scale;
  std::ostringstream err;
  ASSERT_EQ(ostra::RenderScript(script, "t.gif", ostra::OutputKind::kGif, options, err), 0);
  const Decoded gif = Decode("t.gif", scale);
  EXPECT_EQ(gif.width, 640 * scale);
  EXPECT_EQ(gif.height, 480 * scale);
  EXPECT_TRUE(gif.loops);

  ExpectFramesAreSamples(gif, recorder.samples, fps);
  // The quiet stretch and the held end are one frame with their summed delay.
  if (std::string(script) == "t") {
    EXPECT_GE(gif.delays.back(), 150);
  }
}

std::string RenderCaseName(
    const ::testing::TestParamInfo<std::tuple<const char*, int, bool, int>>& info) {
  const auto& [script, fps, raw, scale] = info.param;
  return std::string(script) + "_" + std::to_string(fps) + "fps" + (raw ? "_raw" : "") + "_x" +
         std::to_string(scale);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, Render,
    ::testing::Values(std::tuple{"t", 30, false, 1}, std::tuple{"t", 50, true, 1},
                      std::tuple{"t", 7, false, 2}, std::tuple{"robot", 30, false, 1},
                      std::tuple{"colours", 50, false, 1}, std::tuple{"macros", 25, false, 1},
                      std::tuple{"orbit", 30, true, 1}),
    RenderCaseName);

// Frames compressed on any number of threads, or on the playing thread, give the same file.
TEST(Render, TheGifIsTheSameForEveryNumberOfJobs) {
  ScratchDir dir;
  CopyExamples();
  std::string first;
  for (const int jobs : {1, 2, 8}) {
    ostra::RenderOptions options;
    options.jobs = jobs;
    std::ostringstream err;
    const std::string out = "robot" + std::to_string(jobs) + ".gif";
    ASSERT_EQ(ostra::RenderScript("robot", out, ostra::OutputKind::kGif, options, err), 0);
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    if (first.empty()) {
      first = bytes;
    } else {
      EXPECT_TRUE(bytes == first) << "--jobs " << jobs;
    }
  }
}

// Cropping. A script that outlines the rectangle (l, t)-(r, b) in red and moves a yellow line
// inside it: every pixel it draws lies in the outline, which it draws first.
std::string OutlineScript(int l, int t, int r, int b) {
  std::ostringstream s;
  s << "#4 !RECTANGLE(" << l << ", " << t << ", " << r << ", " << b << ")\n"
    << "V1 = 0\n"
    << "> 9 #14 !LINE(" << l + 2 << "+V1, " << t + 2 << ", " << l + 2 << "+V1, " << b - 2
    << ") > 400 V9 = 1 < B !LINE(" << l + 2 << "+V1, " << t + 2 << ", " << l + 2 << "+V1, " << b - 2
    << ") V1 = V1 + 2 <\n"
    << "W !LINE(" << l + 2 << ", " << t + 2 << ", " << r - 2 << ", " << b - 2 << ")\n";
  return s.str();
}

// The smallest rectangle around every pixel not 0 of the pictures, looked at one by one.
graph::DirtyBox DrawnBy(const std::vector<Raster>& pictures) {
  graph::DirtyBox box;
  for (const Raster& picture : pictures) {
    for (int y = 0; y < Raster::kHeight; ++y) {
      for (int x = 0; x < Raster::kWidth; ++x) {
        if (picture.Row(y)[x]) box.Add(x, y, x, y);
      }
    }
  }
  return box;
}

// The PNG's pixels as colour numbers, put on the screen at (left, top); its size.
Raster ReadPng(const std::string& path, int scale, int left, int top, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Raster r;
  width = height = 0;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << path << ": " << image.message;
    return r;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  for (int y = 0; y < height / scale; ++y) {
    for (int x = 0; x < width / scale; ++x) {
      const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * scale * width + x * scale) * 3)];
      const auto c = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
      for (int k = 1; k < 16; ++k) {
        if (graph::kPalette[static_cast<std::size_t>(k)] == c)
          r.Line(left + x, top + y, left + x, top + y, k);
      }
    }
  }
  return r;
}

struct CropCase {
  const char* name;
  std::string script;
  int margin, scale;
  int left, top, width, height;  // the rectangle written, in screen pixels
};

void PrintTo(const CropCase& c, std::ostream* os) {
  *os << c.name;
}

class Crop : public ::testing::TestWithParam<CropCase> {};

// The GIF and the PNG are the rectangle's size (scaled), and every frame placed back at the
// rectangle is the recorder's whole picture at its sampled time: nothing drawn is cut off.
TEST_P(Crop, WritesTheDrawnRectangleAndItsMarginAndNothingDrawnIsLost) {
  const CropCase& c = GetParam();
  ScratchDir dir;
  dir.Write("c.m3d", c.script);
  const int fps = 30;
  SampledRecorder recorder(1e9 / fps, false);
  ASSERT_EQ(zelmo::RunZelmo(recorder, {"c"}), 0);
  recorder.Hold(fps * ostra::kHoldSeconds);
  // The table's rectangle is what the recorder's pictures draw, widened, within the screen.
  const graph::DirtyBox drawn = DrawnBy(recorder.samples);
  if (drawn.Empty()) {
    EXPECT_EQ(c.width * c.height, 640 * 480);
  } else {
    EXPECT_EQ(c.left, std::max(0, drawn.left - c.margin));
    EXPECT_EQ(c.top, std::max(0, drawn.top - c.margin));
    EXPECT_EQ(c.left + c.width - 1, std::min(639, drawn.right + c.margin));
    EXPECT_EQ(c.top + c.height - 1, std::min(479, drawn.bottom + c.margin));
  }

  ostra::RenderOptions options;
  options.crop = true;
  options.margin = c.margin;
  options.scale = c.scale;
  options.fps = fps;
  std::ostringstream err;
  ASSERT_EQ(ostra::RenderScript("c", "c.gif", ostra::OutputKind::kGif, options, err), 0);
  const Decoded gif = Decode("c.gif", c.scale, c.left, c.top);
  EXPECT_EQ(gif.width, c.width * c.scale);
  EXPECT_EQ(gif.height, c.height * c.scale);
  EXPECT_TRUE(gif.loops);
  ASSERT_GT(gif.pictures.size(), drawn.Empty() ? 0u : 3u);  // the line moves
  ExpectFramesAreSamples(gif, recorder.samples, fps);

  ASSERT_EQ(ostra::RenderScript("c", "c.png", ostra::OutputKind::kPng, options, err), 0);
  int width = 0, height = 0;
  EXPECT_TRUE(ReadPng("c.png", c.scale, c.left, c.top, width, height) == recorder.samples.back());
  EXPECT_EQ(width, c.width * c.scale);
  EXPECT_EQ(height, c.height * c.scale);
  // The script's texts are shown once, by the real run.
  EXPECT_EQ(err.str().find("Zelmo"), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, Crop,
    ::testing::Values(
        // The margin stops at the screen's top and left edges.
        CropCase{"top_left_corner", OutlineScript(3, 2, 60, 40), 8, 1, 0, 0, 69, 49},
        CropCase{"middle_no_margin", OutlineScript(300, 200, 340, 230), 0, 1, 300, 200, 41, 31},
        CropCase{"middle_wide_margin", OutlineScript(300, 200, 340, 230), 200, 1, 100, 0, 441, 431},
        // ... and at the bottom and right; --scale applies to the crop.
        CropCase{"bottom_right_scaled", OutlineScript(600, 450, 639, 479), 8, 2, 592, 442, 48, 38},
        // Nothing drawn (a line in the background's colour): the whole screen.
        CropCase{"nothing_drawn", "> 20 B !LINE(0, 0, 639, 479) #4 > 400 V9 = 1 < <\n", 8, 1, 0, 0,
                 640, 480}),
    [](const auto& info) { return std::string(info.param.name); });

#ifdef OSTRA_HAVE_VIDEO

struct DecodedVideo {
  std::vector<std::vector<std::uint8_t>> frames;  // RGB, width x height as asked
  AVRational rate{0, 1};
  std::string codec;
  int codedWidth = 0, codedHeight = 0;  // as encoded
};

// The video read back through the same libraries, every frame's top-left width x height as RGB.
DecodedVideo DecodeVideo(const std::string& path, int width = 640, int height = 480) {
  DecodedVideo v;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    ADD_FAILURE() << "cannot open " << path;
    return v;
  }
  EXPECT_GE(avformat_find_stream_info(format, nullptr), 0);
  const AVCodec* decoder = nullptr;
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  EXPECT_GE(index, 0);
  if (index < 0) return v;
  AVStream* stream = format->streams[index];
  v.rate = stream->r_frame_rate;
  v.codec = decoder->name;
  AVCodecContext* codec = avcodec_alloc_context3(decoder);
  avcodec_parameters_to_context(codec, stream->codecpar);
  EXPECT_EQ(avcodec_open2(codec, decoder, nullptr), 0);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* convert = nullptr;
  auto receive = [&] {
    while (avcodec_receive_frame(codec, frame) == 0) {
      v.codedWidth = frame->width;
      v.codedHeight = frame->height;
      convert = sws_getCachedContext(
          convert, width, height, static_cast<AVPixelFormat>(frame->format), width, height,
          AV_PIX_FMT_RGB24, SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr,
          nullptr);
      std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
      std::uint8_t* out[1] = {rgb.data()};
      const int stride[1] = {width * 3};
      // The encoded picture may be larger (even sides); the top-left width x height is ours.
      sws_scale(convert, frame->data, frame->linesize, 0, height, out, stride);
      v.frames.push_back(std::move(rgb));
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == index) {
      avcodec_send_packet(codec, packet);
      receive();
    }
    av_packet_unref(packet);
  }
  avcodec_send_packet(codec, nullptr);
  receive();
  sws_freeContext(convert);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return v;
}

double Psnr(const Raster& picture, const std::vector<std::uint8_t>& rgb) {
  double squares = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t c = graph::kPalette[picture.Pixel(x, y)];
      const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * 640 + x) * 3)];
      for (int k = 0; k < 3; ++k) {
        const double d = static_cast<double>((c >> (16 - 8 * k)) & 0xFF) - p[k];
        squares += d * d;
      }
    }
  }
  if (squares == 0) return INFINITY;
  return 10 * std::log10(255.0 * 255.0 * 640 * 480 * 3 / squares);
}

// The video's frame k is the recorder's picture at k / fps: as many frames, at that rate, each
// within the stated bound (or exact, lossless).
class Video : public ::testing::TestWithParam<std::tuple<const char*, const char*, int, bool>> {};

TEST_P(Video, DecodedFramesAreTheRecordersPicturesAtTheirTimes) {
  const auto [script, out, fps, lossless] = GetParam();
  ScratchDir dir;
  CopyExamples();
  SampledRecorder recorder(1e9 / fps, false);
  ASSERT_EQ(zelmo::RunZelmo(recorder, {script}), 0);
  recorder.Hold(fps * ostra::kHoldSeconds);

  ostra::RenderOptions options;
  options.fps = fps;
  options.lossless = lossless;
  options.jobs = 2;
  std::ostringstream err;
  ASSERT_EQ(ostra::RenderScript(script, out, ostra::KindOf(out), options, err), 0) << err.str();
  const DecodedVideo video = DecodeVideo(out);
  EXPECT_EQ(video.codec, std::string(out).ends_with(".mp4") ? "h264" : "vp9");
  EXPECT_EQ(video.rate.num, fps);
  EXPECT_EQ(video.rate.den, 1);
  ASSERT_EQ(video.frames.size(), recorder.samples.size());
  double worst = INFINITY;
  for (std::size_t k = 0; k < video.frames.size(); ++k) {
    const double psnr = Psnr(recorder.samples[k], video.frames[k]);
    worst = std::min(worst, psnr);
    if (lossless) {
      ASSERT_EQ(psnr, INFINITY) << "frame " << k;
    } else {
      ASSERT_GE(psnr, 28.0) << "frame " << k;
    }
  }
  std::cout << out << ": " << video.frames.size() << " frames, worst PSNR " << worst << " dB"
            << std::endl;
}

// A cropped video is the rectangle's size, an odd side padded by one for 4:2:0 (H.264) and kept
// as it is in RGB (lossless VP9), whose every frame is the recorder's picture there exactly.
TEST(Video, ACroppedVideoIsTheRectanglesSize) {
  ScratchDir dir;
  dir.Write("c.m3d", OutlineScript(300, 200, 340, 230));
  SampledRecorder recorder(1e9 / 30, false);
  ASSERT_EQ(zelmo::RunZelmo(recorder, {"c"}), 0);
  recorder.Hold(30 * ostra::kHoldSeconds);
  ostra::RenderOptions options;
  options.crop = true;
  options.margin = 0;
  std::ostringstream err;
  ASSERT_EQ(ostra::RenderScript("c", "c.mp4", ostra::OutputKind::kMp4, options, err), 0);
  const DecodedVideo mp4 = DecodeVideo("c.mp4", 41, 31);
  EXPECT_EQ(mp4.codedWidth, 42);
  EXPECT_EQ(mp4.codedHeight, 32);
  EXPECT_EQ(mp4.frames.size(), recorder.samples.size());

  options.lossless = true;
  ASSERT_EQ(ostra::RenderScript("c", "c.webm", ostra::OutputKind::kWebm, options, err), 0);
  const DecodedVideo webm = DecodeVideo("c.webm", 41, 31);
  EXPECT_EQ(webm.codedWidth, 41);
  EXPECT_EQ(webm.codedHeight, 31);
  ASSERT_EQ(webm.frames.size(), recorder.samples.size());
  for (std::size_t k = 0; k < webm.frames.size(); ++k) {
    for (int y = 0; y < 31; ++y) {
      for (int x = 0; x < 41; ++x) {
        const std::uint32_t c = graph::kPalette[recorder.samples[k].Pixel(300 + x, 200 + y)];
        const std::uint8_t* p = &webm.frames[k][static_cast<std::size_t>((y * 41 + x) * 3)];
        ASSERT_EQ(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), c)
            << "frame " << k << " at " << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, Video,
                         ::testing::Values(std::tuple{"turning_box", "t.mp4", 30, false},
                                           std::tuple{"colours", "c.webm", 25, false},
                                           std::tuple{"turning_box", "l.webm", 10, true},
                                           std::tuple{"colours", "c.mp4", 24, false}),
                         [](const auto& info) {
                           std::string name = std::get<1>(info.param);
                           name[name.find('.')] = '_';
                           return name;
                         });

#endif

// The gallery: every example renders at the default options without an error into a GIF that
// lasts 6 to 30 seconds (the final picture's hold left out) in at most 500 KB, and opens with a
// comment line that says what it shows.
std::vector<std::string> GalleryScripts() {
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(OSTRA_EXAMPLES_DIR)) {
    if (f.path().extension() == ".m3d") names.push_back(f.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Gallery : public ::testing::TestWithParam<std::string> {};

TEST_P(Gallery, RendersWholeInSixToThirtySecondsAndAtMost500KB) {
  const std::string name = GetParam();
  const std::filesystem::path script = std::filesystem::path(OSTRA_EXAMPLES_DIR) / (name + ".m3d");
  std::ifstream in(script);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("\\ ", 0), 0u) << first;
  EXPECT_GE(first.size(), 40u) << first;

  ScratchDir dir;
  std::ostringstream err;
  ostra::RenderOptions options;  // the defaults, without the summary line
  options.quiet = true;
  ASSERT_EQ(
      ostra::RenderScript(script.string(), name + ".gif", ostra::OutputKind::kGif, options, err), 0)
      << err.str();
  EXPECT_EQ(err.str(), "") << name;  // no error, no bound reached
  const auto bytes = std::filesystem::file_size(name + ".gif");
  EXPECT_LE(bytes, 500u * 1024) << name;

  int error = 0;
  GifFileType* gif = DGifOpenFileName((name + ".gif").c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  long hundredths = 0;
  for (int f = 0; f < gif->ImageCount; ++f) {
    GraphicsControlBlock control;
    DGifSavedExtensionToGCB(gif, f, &control);
    hundredths += control.DelayTime;
  }
  DGifCloseFile(gif, &error);
  const double seconds = hundredths / 100.0 - ostra::kHoldSeconds;
  EXPECT_GE(seconds, 6) << name;
  EXPECT_LE(seconds, 30) << name;
}

INSTANTIATE_TEST_SUITE_P(Examples, Gallery, ::testing::ValuesIn(GalleryScripts()),
                         [](const auto& info) { return info.param; });

TEST(Render, DelaysSpreadOverHundredthsStayOnTheClock) {
  std::vector<long> delays;
  for (long k = 0; k < 6; ++k) {
    delays.push_back(ostra::StartHundredths(k + 1, 30) - ostra::StartHundredths(k, 30));
  }
  EXPECT_EQ(delays, (std::vector<long>{3, 3, 4, 3, 3, 4}));
  EXPECT_EQ(ostra::StartHundredths(30, 30), 100);
}

TEST(Render, AScriptErrorIsReportedAsZelmoDoesAndTheFramesBeforeItAreWritten) {
  ScratchDir dir;
  std::filesystem::copy_file(OSTRA_EXAMPLES_DIR "/box.3d2", "box.3d2");
  dir.Write("bad.m3d", "E1 l box\nW P\nl nothing\n");
  std::ostringstream err;
  const int code =
      ostra::RenderScript("bad", "bad.gif", ostra::OutputKind::kGif, ostra::RenderOptions{}, err);
  EXPECT_EQ(code, 100);
  EXPECT_EQ(err.str(),
            "\nZelmo error detected in line 3\n Message Received - Can not load nothing.3d2\n"
            "ostra: bad.m3d: 31 frames (2 distinct) up to the error written to bad.gif\n");
  EXPECT_TRUE(std::filesystem::exists("bad.gif"));
}

TEST(Render, ANeverEndingScriptStopsAtTheBoundAndSaysSo) {
  ScratchDir dir;
  dir.Write("loop.m3d", "> 2 > 30000 V1 = 1 < <\n");
  ostra::RenderOptions options;
  options.maxSeconds = 0.5;
  options.fps = 10;
  std::ostringstream err;
  EXPECT_EQ(ostra::RenderScript("loop", "f/", ostra::OutputKind::kFrames, options, err), 0);
  EXPECT_NE(err.str().find("loop.m3d: stopped at the bound of 0.5 virtual seconds"),
            std::string::npos);
  // Samples at 0, 0.1 .. 0.5 s, then the second the last picture is held.
  EXPECT_TRUE(std::filesystem::exists("f/loop-00015.png"));
  EXPECT_FALSE(std::filesystem::exists("f/loop-00016.png"));
}

TEST(Check, ReportsTheFirstErrorAsFileLineMessage) {
  ScratchDir dir;
  std::filesystem::copy_file(OSTRA_EXAMPLES_DIR "/box.3d2", "box.3d2");
  dir.Write("ok.m3d", "E1 l box\nW P\n");
  dir.Write("bad.m3d", "E1 l box\nW P\nr Q 5\nP\n");
  std::ostringstream err;
  EXPECT_EQ(ostra::CheckScript("ok", 60, err), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(ostra::CheckScript("bad.m3d", 60, err), 100);
  EXPECT_EQ(err.str(), "bad.m3d:3: Bad Axis found - Q\n");
}

}  // namespace
