// The video module: the encoder, the container, and the file they are written to through our own
// input/output callbacks onto the caller's stream (the one output writer's temporary), so FFmpeg
// never opens, names or leaves a file of its own.
#include "ostra/video_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ostra/crop.h"
#include "ostra/tool_error.h"
#include "platform/graph/palette.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace ostra {

namespace {

std::string Why(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

constexpr int kIoBuffer = 1 << 16;

int SystemError() {
  return AVERROR(errno != 0 ? errno : EIO);
}

// The container's bytes onto the stream.
int WriteTo(void* opaque, std::uint8_t* data, int size) {
  auto* file = static_cast<std::FILE*>(opaque);
  if (std::fwrite(data, 1, static_cast<std::size_t>(size), file) !=
      static_cast<std::size_t>(size)) {
    return SystemError();
  }
  return size;
}

// Reading back (MP4's index moved to the front) from a read-only handle on the same file.
int ReadFrom(void* opaque, std::uint8_t* data, int size) {
  auto* file = static_cast<std::FILE*>(opaque);
  const std::size_t got = std::fread(data, 1, static_cast<std::size_t>(size), file);
  if (got == 0) return std::ferror(file) ? SystemError() : AVERROR_EOF;
  return static_cast<int>(got);
}

std::int64_t SeekIn(void* opaque, std::int64_t offset, int whence) {
  auto* file = static_cast<std::FILE*>(opaque);
  if (whence & AVSEEK_SIZE) {
    if (std::fflush(file) != 0) return SystemError();
    struct stat st {};
    if (::fstat(::fileno(file), &st) != 0) return SystemError();
    return st.st_size;
  }
  if (::fseeko(file, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE) != 0) {
    return SystemError();
  }
  return ::ftello(file);
}

AVIOContext* NewIo(std::FILE* file, bool write) {
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
  if (!buffer) return nullptr;
  AVIOContext* io =
      avio_alloc_context(buffer, kIoBuffer, write ? 1 : 0, file, write ? nullptr : &ReadFrom,
                         write ? &WriteTo : nullptr, &SeekIn);
  if (!io) av_free(buffer);
  return io;
}

void FreeIo(AVIOContext** io) {
  if (!*io) return;
  av_freep(&(*io)->buffer);
  avio_context_free(io);
}

// The container opens nothing by name: a read is a second, read-only handle on the stream's own
// file (through the process's descriptor of it, so it is that file whatever its name).
int OpenAgain(AVFormatContext* format, AVIOContext** pb, const char*, int flags, AVDictionary**) {
  if (flags & AVIO_FLAG_WRITE) return AVERROR(EPERM);
  auto* writing = static_cast<std::FILE*>(format->pb->opaque);
  if (std::fflush(writing) != 0) return SystemError();
  const std::string self = "/proc/self/fd/" + std::to_string(::fileno(writing));
  const int fd = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemError();
  std::FILE* reading = ::fdopen(fd, "rb");
  if (!reading) {
    const int error = SystemError();
    ::close(fd);
    return error;
  }
  *pb = NewIo(reading, false);
  if (!*pb) {
    std::fclose(reading);
    return AVERROR(ENOMEM);
  }
  return 0;
}

int CloseAgain(AVFormatContext*, AVIOContext* pb) {
  if (!pb) return 0;
  auto* reading = static_cast<std::FILE*>(pb->opaque);
  FreeIo(&pb);
  return std::fclose(reading) == 0 ? 0 : SystemError();
}

}  // namespace

struct VideoWriter::State {
  std::string path;
  std::int64_t bytes = 0;  // the file's size, once written
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* convert = nullptr;
  int scale = 1;
  graph::DirtyBox crop;             // the screen's rectangle shown
  int width = 0, height = 0;        // the picture's, scaled
  bool rgb = false;                 // planes G, B, R (lossless) rather than Y, U, V
  std::vector<std::uint8_t> rgb24;  // the picture as RGB, padded to the encoded size

  ~State() {
    sws_freeContext(convert);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format) {
      FreeIo(&format->pb);
      avformat_free_context(format);
    }
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw ToolError(kExitUnwritable, path + ": cannot write: " + what);
  }
  void Check(int result, const char* what) {
    if (result >= 0) return;
    // As every output says it: a full disc or a file size limit leaves the old file as it was.
    const bool kept = result == AVERROR(ENOSPC) || result == AVERROR(EFBIG);
    Fail(std::string(what) + ": " + Why(result) + (kept ? " (the old file is kept)" : ""));
  }

  // Hands the encoder's finished packets to the container.
  void Drain() {
    for (;;) {
      const int got = avcodec_receive_packet(codec, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
      Check(got, "encoding");
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      Check(av_interleaved_write_frame(format, packet), "writing");
    }
  }
};

VideoWriter::VideoWriter(std::FILE* file, const std::string& name, VideoFormat kind,
                         const VideoOptions& options)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.path = name;
  s.scale = options.scale;
  const bool mp4 = kind == VideoFormat::kMp4;
  if (options.lossless && mp4) {
    throw ToolError(kExitUsage, name + ": --lossless is for WebM (VP9) only; name a .webm");
  }
  const int crf = options.crf >= 0 ? options.crf : DefaultCrf(kind);
  if (mp4 && crf > 51) {
    throw ToolError(kExitUsage, name + ": --crf for MP4 (H.264) is 0 to 51");
  }
  const char* encoderName = mp4 ? "libx264" : "libvpx-vp9";
  const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
  if (!encoder) {
    throw ToolError(kExitUsage,
                    name + ": FFmpeg's libraries here have no " + encoderName + " encoder");
  }

  av_log_set_level(AV_LOG_ERROR);
  // The container writes onto the stream; MP4's index is moved to the front by reading the file
  // back through OpenAgain.
  s.Check(avformat_alloc_output_context2(&s.format, nullptr, mp4 ? "mp4" : "webm", nullptr),
          "the container");
  s.format->pb = NewIo(file, true);
  if (!s.format->pb) s.Fail("out of memory");
  s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  s.format->io_open = &OpenAgain;
  s.format->io_close2 = &CloseAgain;

  s.crop = ShownPart(options.crop);
  s.width = (s.crop.right - s.crop.left + 1) * s.scale;
  s.height = (s.crop.bottom - s.crop.top + 1) * s.scale;
  s.rgb = options.lossless;
  s.codec = avcodec_alloc_context3(encoder);
  if (!s.codec) s.Fail("out of memory");
  // 4:2:0 needs even sides: an odd one gets a row or column of background.
  s.codec->width = s.rgb ? s.width : (s.width + 1) / 2 * 2;
  s.codec->height = s.rgb ? s.height : (s.height + 1) / 2 * 2;
  s.codec->pix_fmt = s.rgb ? AV_PIX_FMT_GBRP : AV_PIX_FMT_YUV420P;
  s.codec->time_base = AVRational{1, options.fps};
  s.codec->framerate = AVRational{options.fps, 1};
  s.codec->thread_count = options.threads;
  s.codec->gop_size = 10 * options.fps;  // a key frame every ten seconds
  s.codec->color_range = s.rgb ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
  s.codec->colorspace = s.rgb ? AVCOL_SPC_RGB : AVCOL_SPC_SMPTE170M;
  s.codec->color_primaries = AVCOL_PRI_SMPTE170M;
  s.codec->color_trc = AVCOL_TRC_SMPTE170M;
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

  AVDictionary* settings = nullptr;
  if (!options.lossless) av_dict_set(&settings, "crf", std::to_string(crf).c_str(), 0);
  // Measured on the benchmark's turning boxes: x264's "slow" and libvpx's cpu-used 2 make files
  // smaller than the GIF's (the faster settings did not), at the same quality, in about 1.3 times
  // the time.
  if (mp4) {
    av_dict_set(&settings, "preset", "slow", 0);
    av_dict_set(&settings, "tune", "animation", 0);
  } else {
    s.codec->bit_rate = 0;  // quality alone decides
    av_dict_set(&settings, "deadline", "good", 0);
    av_dict_set(&settings, "cpu-used", "2", 0);
    av_dict_set(&settings, "row-mt", "1", 0);
    if (options.lossless) av_dict_set(&settings, "lossless", "1", 0);
  }
  const int opened = avcodec_open2(s.codec, encoder, &settings);
  av_dict_free(&settings);
  s.Check(opened, "the encoder");

  s.stream = avformat_new_stream(s.format, nullptr);
  if (!s.stream) s.Fail("out of memory");
  s.stream->time_base = s.codec->time_base;
  s.stream->avg_frame_rate = s.codec->framerate;
  s.Check(avcodec_parameters_from_context(s.stream->codecpar, s.codec), "the stream");

  AVDictionary* muxing = nullptr;
  if (mp4) av_dict_set(&muxing, "movflags", "+faststart", 0);
  const int started = avformat_write_header(s.format, &muxing);
  av_dict_free(&muxing);
  s.Check(started, "the header");

  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.frame || !s.packet) s.Fail("out of memory");
  s.frame->format = s.codec->pix_fmt;
  s.frame->width = s.codec->width;
  s.frame->height = s.codec->height;
  s.Check(av_frame_get_buffer(s.frame, 0), "a frame");
  if (!s.rgb) {
    s.rgb24.assign(static_cast<std::size_t>(s.codec->width) * s.codec->height * 3, 0);
    s.convert = sws_getContext(s.codec->width, s.codec->height, AV_PIX_FMT_RGB24, s.codec->width,
                               s.codec->height, AV_PIX_FMT_YUV420P,
                               SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr,
                               nullptr, nullptr);
    if (!s.convert) s.Fail("no colour conversion to YUV 4:2:0");
  }
}

VideoWriter::~VideoWriter() = default;

std::int64_t VideoWriter::Bytes() const {
  return state_->bytes;
}

void VideoWriter::Add(const graph::Raster& picture) {
  State& s = *state_;
  s.Check(av_frame_make_writable(s.frame), "a frame");
  for (int y = 0; y < s.height; ++y) {
    const std::uint8_t* row = picture.Row(s.crop.top + y / s.scale) + s.crop.left;
    if (s.rgb) {
      std::uint8_t* g = s.frame->data[0] + static_cast<std::ptrdiff_t>(y) * s.frame->linesize[0];
      std::uint8_t* b = s.frame->data[1] + static_cast<std::ptrdiff_t>(y) * s.frame->linesize[1];
      std::uint8_t* r = s.frame->data[2] + static_cast<std::ptrdiff_t>(y) * s.frame->linesize[2];
      for (int x = 0; x < s.width; ++x) {
        const std::uint32_t c = graph::kPalette[row[x / s.scale] & 0x0F];
        r[x] = static_cast<std::uint8_t>(c >> 16);
        g[x] = static_cast<std::uint8_t>(c >> 8);
        b[x] = static_cast<std::uint8_t>(c);
      }
    } else {
      std::uint8_t* out = s.rgb24.data() + static_cast<std::size_t>(y) * s.codec->width * 3;
      for (int x = 0; x < s.width; ++x) {
        const std::uint32_t c = graph::kPalette[row[x / s.scale] & 0x0F];
        out[3 * x] = static_cast<std::uint8_t>(c >> 16);
        out[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
        out[3 * x + 2] = static_cast<std::uint8_t>(c);
      }
    }
  }
  if (!s.rgb) {
    const std::uint8_t* source[1] = {s.rgb24.data()};
    const int stride[1] = {s.codec->width * 3};
    sws_scale(s.convert, source, stride, 0, s.codec->height, s.frame->data, s.frame->linesize);
  }
  s.frame->pts = frames_++;
  s.Check(avcodec_send_frame(s.codec, s.frame), "encoding");
  s.Drain();
}

void VideoWriter::Finish() {
  State& s = *state_;
  s.Check(avcodec_send_frame(s.codec, nullptr), "encoding");
  s.Drain();
  s.Check(av_write_trailer(s.format), "the index");
  avio_flush(s.format->pb);
  s.Check(s.format->pb->error, "writing");
  s.bytes = avio_size(s.format->pb);
  s.Check(s.bytes < 0 ? static_cast<int>(s.bytes) : 0, "writing");
  FreeIo(&s.format->pb);
}

}  // namespace ostra

extern "C" ostra::VideoSink* ostra_video_open(std::FILE* file, const std::string& name,
                                              ostra::VideoFormat format,
                                              const ostra::VideoOptions& options) {
  return new ostra::VideoWriter(file, name, format, options);
}
