// Skipping the rest of an overlong line: a script whose last line is 1 GiB long (a sparse file,
// so no disk is filled), read line by line as Zelmo reads scripts. Bytes per second skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "animator/text_file.h"

namespace {

void SkipLongLastLine(benchmark::State& state) {
  const std::int64_t length = state.range(0);
  char name[] = "/tmp/zelmo-long-line-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return state.SkipWithError("mkstemp");
  const std::string first = "W P\n";
  if (write(fd, first.data(), first.size()) != static_cast<ssize_t>(first.size()) ||
      ftruncate(fd, static_cast<off_t>(first.size()) + length) != 0) {
    close(fd);
    unlink(name);
    return state.SkipWithError("cannot make the file");
  }
  close(fd);
  for (auto _ : state) {
    std::FILE* file = zelmo::OpenTextFile(name);
    std::string line;
    int lines = 0;
    while (zelmo::ReadTextLine(file, line)) ++lines;
    std::fclose(file);
    if (lines != 2) state.SkipWithError("not two lines");
    benchmark::DoNotOptimize(line);
  }
  state.SetBytesProcessed(state.iterations() * length);
  unlink(name);
}
BENCHMARK(SkipLongLastLine)->Arg(std::int64_t{1} << 30)->Unit(benchmark::kMillisecond);

}  // namespace
