// Damaged and hostile models through the ostra program itself, each run under a 256 MB memory
// limit (left out under AddressSanitizer, which reserves far more address space) and a 2 s
// processor-time limit: no signal, no hang, nothing left behind, one line and a documented code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/animator/zelmo_run.h"

#if defined(__SANITIZE_ADDRESS__)
// Set under AddressSanitizer, whether the compiler reports it by macro or by __has_feature; the
// child then skips the address-space limit.
#define OSTRA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTRA_UNDER_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;

// code stays -1 only if nothing fills it in; hung is set when the run had to be killed.
struct Run {
  int code = -1;  // exit code, or 128 + signal
  bool signalled = false;
  bool hung = false;
  std::string err;  // standard error
};

// Runs ostra with args under the limits, standard error captured.
Run Ostra(const std::vector<std::string>& args) {
  // A relative name, so the file lands in the current folder beside the models; it holds no
  // ".tmp", so Expect's leftover check passes over it.
  const std::string errFile = "stderr.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    // Runs in the child only: standard error goes to the file, which is truncated so that each
    // run's text stands alone.
    const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    // Standard input and output go to /dev/null, so the program cannot wait on a terminal and its
    // output does not mix into the test's.
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
#ifndef OSTRA_UNDER_ASAN
    // 256 << 20 is 268,435,456 bytes. Soft and hard limits are equal, so the program cannot raise
    // its own limit.
    const rlimit memory{256u << 20, 256u << 20};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    // Two seconds of processor time; at the soft limit the kernel sends SIGXCPU, which Run reports
    // as signalled.
    const rlimit cpu{2, 2};
    ::setrlimit(RLIMIT_CPU, &cpu);
    // argv[0] is the program itself. The strings outlive execv because they stay in the child's
    // memory until the exec replaces it; execv's signature needs the const_cast.
    std::vector<char*> argv{const_cast<char*>(OSTRA_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(OSTRA_PROGRAM, argv.data());
    ::_exit(127);
  }
  Run r;
  // A blocked read uses no processor time: past a generous wall-clock bound the run is a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int status = 0;
  // WNOHANG returns 0 while the child still runs, so this polls every 2 ms instead of blocking.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    // After SIGKILL the child is reaped. The status then reads as signalled with code 128 + 9,
    // besides hung.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      r.hung = true;
      break;
    }
    ::usleep(2000);
  }
  r.signalled = WIFSIGNALED(status);
  // A signal becomes 128 + its number, so a run killed by SIGKILL reports 137.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errFile);
  r.err.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

// Little-endian bytes of v: Le32(2) is the bytes 2, 0, 0, 0.
std::string Le32(std::uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

// Each float's four raw bytes are appended in the host's byte order.
std::string Floats(std::initializer_list<float> values) {
  std::string s;
  for (float f : values) s.append(reinterpret_cast<const char*>(&f), 4);
  return s;
}

// Four vertices of three floats each, then two faces, each a one-byte corner count followed by
// four-byte indices.
const std::string kPlyHeader =
    "ply\nformat binary_little_endian 1.0\nelement vertex 4\nproperty float x\nproperty float "
    "y\nproperty float z\nelement face 2\nproperty list uchar int vertex_indices\nend_header\n";

// The square's 48 bytes of vertices, then two faces of 13 bytes each. lastIndex replaces the
// second face's third index, so BinaryPly(10) points past the 4 vertices.
std::string BinaryPly(int lastIndex = 3) {
  std::string s = kPlyHeader + Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1});
  s += '\3' + Le32(0) + Le32(1) + Le32(2);
  s += '\3' + Le32(0) + Le32(2) + Le32(static_cast<std::uint32_t>(lastIndex));
  return s;
}

// The same square as text, with one corner raised to z = 1.
std::string AsciiPly() {
  return "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
         "property float z\nelement face 2\nproperty list uchar int vertex_indices\nend_header\n"
         "0 0 0\n4 0 0\n4 4 0\n0 4 1\n3 0 1 2\n3 0 2 3\n";
}

// An 80-byte header, the triangle count, then per triangle a normal, three corners and a 2-byte
// field: 50 bytes. claimed changes only the count, so any value other than 2 disagrees with the
// two triangles actually stored.
std::string BinaryStl(std::uint32_t claimed = 2) {
  std::string s(80, 'x');
  s += Le32(claimed);
  for (int t = 0; t < 2; ++t) {
    s += Floats({0, 0, 1, 0, 0, 0, 4, 0, 0, 4, 4, static_cast<float>(t)}) + std::string(2, '\0');
  }
  return s;
}

// Header counts: 4 vertices, 2 faces, 0 edges.
std::string Off() {
  return "OFF\n4 2 0\n0 0 0\n4 0 0\n4 4 0\n0 4 1\n3 0 1 2\n3 0 2 3\n";
}

// One mesh whose 60-byte buffer holds 48 bytes of positions (4 points, 3 floats each) and 12 of
// indices (6 two-byte values). An empty uri leaves the buffer without a uri; nodes is appended
// after node 0.
std::string GltfJson(const std::string& uri, const std::string& nodes = "") {
  return "{\"asset\":{\"version\":\"2.0\"},\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}" +
         nodes +
         "],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":1}]}],"
         "\"buffers\":[{\"byteLength\":60" +
         (uri.empty() ? "" : ",\"uri\":\"" + uri + "\"") +
         "}],\"bufferViews\":[{\"buffer\":0,\"byteLength\":48},{\"buffer\":0,\"byteOffset\":48,"
         "\"byteLength\":12}],\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":4,"
         "\"type\":\"VEC3\",\"min\":[0,0,0],\"max\":[1,1,0]},{\"bufferView\":1,\"componentType\":"
         "5123,\"count\":6,\"type\":\"SCALAR\"}]}";
}

// Exactly the 60 bytes the JSON declares, with indices 0, 1, 2 and 0, 2, 3 forming two triangles.
std::string SquareBuffer() {
  std::string s = Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
  const std::uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
  s.append(reinterpret_cast<const char*>(idx), sizeof idx);
  return s;
}

// The 12-byte header carries the total length 12 + 8 + JSON + 8 + BIN. A nonzero jsonLength
// replaces only the JSON chunk's declared length, leaving the total and the bytes as they were.
std::string Glb(std::uint32_t jsonLength = 0) {
  std::string json = GltfJson("");
  while (json.size() % 4) json += ' ';
  const std::string bin = SquareBuffer();
  std::string s =
      "glTF" + Le32(2) + Le32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  s += Le32(jsonLength ? jsonLength : static_cast<std::uint32_t>(json.size())) + "JSON" + json;
  s += Le32(static_cast<std::uint32_t>(bin.size())) + std::string("BIN\0", 4) + bin;
  return s;
}

std::string DeepGltf(int depth) {
  std::string nodes;  // node 0 holds the mesh; the chain 1 -> 2 -> ... -> depth -> 0 hangs it deep
  for (int i = 1; i <= depth; ++i) {
    // Node depth has node 0, the mesh, as its child, closing the chain.
    nodes += ",{\"children\":[" + std::to_string(i == depth ? 0 : i + 1) + "]}";
  }
  // The uri names sub/inside.bin, which the test writes, so only the nesting can be at fault.
  return GltfJson("sub/inside.bin", nodes);
}

// code is the exit code expected; line is a piece of the single error line.
struct Case {
  std::string what, file, bytes;
  int code;
  std::string line;  // what the one line says (a part of it)
};

void Expect(const Case& c, const std::vector<std::string>& args, const std::string& out) {
  // Checks, for one run: no hang and no signal, the expected code, exactly one line on standard
  // error containing c.line, no output file after a failure, and no ".tmp" file left in the
  // folder.
  SCOPED_TRACE(c.what);
  const Run r = Ostra(args);
  EXPECT_FALSE(r.hung);
  EXPECT_FALSE(r.signalled) << r.code;
  EXPECT_EQ(r.code, c.code) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
  if (c.code != 0) {
    EXPECT_FALSE(fs::exists(out));
  }
  for (const auto& entry : fs::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
  std::error_code ec;
  // Removes the output so the next case starts without it; the error code is ignored when there is
  // nothing to remove.
  fs::remove(out, ec);
}

TEST(ImportDamage, TruncatedFilesWithCountsAreRefused) {
  ScratchDir dir;
  const std::pair<std::string, std::string> whole[] = {
      {"m.ply", BinaryPly()}, {"a.ply", AsciiPly()}, {"m.stl", BinaryStl()},
      {"m.off", Off()},       {"m.glb", Glb()},
  };
  for (const auto& [name, bytes] : whole) {
    {
      dir.Write(name, bytes);
      // The whole file must succeed. out is keep.3d2, so Expect leaves out.3d2 alone and it is
      // removed just below.
      Expect({name + " whole", name, bytes, 0, "out.3d2: "}, {"import", name, "out.3d2"},
             "keep.3d2");
      fs::remove("out.3d2");
    }
    // About 23 cuts per file: the OFF text is 50 bytes, so the step is 50 / 23 = 2 and the cuts
    // fall at 1, 3, … 49. At 49 only the final newline is missing, so that cut is skipped.
    for (std::size_t cut = 1; cut < bytes.size();
         cut += std::max<std::size_t>(1, bytes.size() / 23)) {
      // A text file cut only in its last line end is whole.
      if (bytes.find_first_not_of(" \n", cut) == std::string::npos) continue;
      dir.Write(name, bytes.substr(0, cut));
      // Each cut must fail with code 3 on a line naming the input file, leaving no out.3d2.
      Expect({name + " cut at " + std::to_string(cut), name, "", 3, name + ": "},
             {"import", name, "out.3d2"}, "out.3d2");
    }
  }
}

TEST(ImportDamage, LyingHeadersAndHostileInputsGetOneLine) {
  ScratchDir dir;
  // sub/inside.bin at the top is the file that the glTF uris below name.
  fs::create_directory("sub");
  dir.Write("sub/inside.bin", SquareBuffer());
  // Links in a model's folder m/: one to a file outside it, one to a file below it.
  fs::create_directories("m/sub");
  dir.Write("m/sub/real.bin", SquareBuffer());
  // m/out.bin leads up out of m/, while m/in.bin stays inside m/; both targets hold valid buffer
  // data.
  fs::create_symlink("../sub/inside.bin", "m/out.bin");
  fs::create_symlink("sub/real.bin", "m/in.bin");
  std::string bigPly = BinaryPly();
  // 2,000,000,000 is past the limit of 600,000; 599,999 is within it but far more than the file's
  // four vertices.
  bigPly.replace(bigPly.find("vertex 4"), 8, "vertex 2000000000");
  std::string hugePly = BinaryPly();
  hugePly.replace(hugePly.find("vertex 4"), 8, "vertex 599999");
  // 20,000 unclosed brackets after {"x":, so the JSON nests deeper than any allowed depth.
  std::string deepJson(20000, '[');
  const Case cases[] = {
      {"a PLY declaring 2 billion vertices", "big.ply", bigPly, 3,
       "declares 2000000000 vertices, the limit is 600000"},
      {"a PLY declaring more vertices than it holds", "huge.ply", hugePly, 3,
       "declares 599999 vertices, the file has room for"},
      {"a PLY header that never ends", "open.ply", "ply\nformat ascii 1.0\nelement vertex 3\n", 3,
       "PLY header does not end"},
      {"a PLY face index past the vertices", "index.ply", BinaryPly(10), 3,
       "face 1 uses point 10, the mesh has 4"},
      {"an OBJ face index past the points", "index.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 10\n", 3,
       "index.obj: "},
      {"an OFF face index past the vertices", "index.off",
       "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 9\n", 3,
       "face 0 uses vertex 9, the file declares 3"},
      {"an OFF face of no corners (a fuzz finding: the model library crashed)", "none.off",
       "OFF\n4 2 0\n0 0 0\n4 0 0\n4 4 0\n0 4 0\n0 0 4 0\n0 4 0\n", 3, "face 0 has no corners"},
      {"a binary STL claiming a million triangles", "million.stl", BinaryStl(1000000), 3,
       "declares 1000000 triangles, the limit is 200000"},
      {"a binary STL claiming more triangles than it holds", "many.stl", BinaryStl(150000), 3,
       "declares 150000 triangles, the file has room for 2"},
      {"a GLB with a JSON chunk of 0xFFFFFFF0 bytes", "chunk.glb", Glb(0xFFFFFFF0u), 3,
       "declares a chunk of 4294967280 bytes"},
      {"a glTF node chain 20000 deep", "deep.gltf", DeepGltf(20000), 3,
       "nodes nested more than 64 deep"},
      {"a glTF JSON nested 20000 deep", "json.gltf", "{\"x\":" + deepJson, 3,
       "JSON nested more than 64 deep"},
      {"a glTF node inside itself", "loop.gltf", GltfJson("sub/inside.bin", ",{\"children\":[1]}"),
       3, "node 1 is inside itself"},
      {"a uri up and out", "up.gltf", GltfJson("../../../etc/passwd"), 3,
       "leaves the model's folder"},
      {"a percent-encoded uri up and out", "pct.gltf", GltfJson("sub/%2e%2e/%2E%2E/x.bin"), 3,
       "leaves the model's folder"},
      {"an absolute uri", "abs.gltf", GltfJson("/etc/passwd"), 3, "is an absolute name"},
      {"a file: uri", "file.gltf", GltfJson("file:///etc/passwd"), 3,
       "is not a file beside the model"},
      {"a uri into a folder below", "below.gltf", GltfJson("sub/inside.bin"), 0,
       "out.3d2: 4 points, 4 edges"},
      {"a uri naming a link that points out of the folder", "m/out.gltf", GltfJson("out.bin"), 3,
       "out.bin leads out of the model's folder through a link"},
      {"a uri naming a link to a file below", "m/in.gltf", GltfJson("in.bin"), 0,
       "out.3d2: 4 points, 4 edges"},
      {"a glTF that is not UTF-8", "latin.gltf", "{\"x\":\"\xe9\"}", 3, "not UTF-8"},
      {"a model of another kind", "m.fbx", "Kaydara FBX Binary", 3, "not a model ostra reads"},
      {"an empty OBJ", "empty.obj", "", 3, "empty.obj: "},
  };
  // Files under m/ are written into the folder made above, and their relative uris resolve from
  // there.
  for (const Case& c : cases) {
    dir.Write(c.file, c.bytes);
    Expect(c, {"import", c.file, "out.3d2"}, "out.3d2");
  }
}

TEST(ImportDamage, PipesDevicesAndTheModelItselfAsOutput) {
  ScratchDir dir;
  // A FIFO never reaches end of file; the program must refuse it rather than read from it.
  ASSERT_EQ(::mkfifo("fifo.obj", 0600), 0);
  // /dev/zero has no end; reached through a link, it must still be found not to be a regular file.
  fs::create_symlink("/dev/zero", "zero.stl");
  dir.Write("m.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n");
  const std::string model = "v 0 0 0\nv 1 0 0\nl 1 2\n";
  Expect({"a FIFO", "", "", 3, "fifo.obj: not a regular file"}, {"import", "fifo.obj", "o.3d2"},
         "o.3d2");
  Expect({"a link to /dev/zero", "", "", 3, "zero.stl: not a regular file"},
         {"import", "zero.stl", "o.3d2"}, "o.3d2");
  // ./m.obj spells the input a different way. out is none, so Expect's clean-up cannot delete
  // m.obj, and the file must still hold the model afterwards.
  Expect({"the model as its own output", "", "", 1, "OUT is the model itself"},
         {"import", "m.obj", "./m.obj"}, "none");
  std::ifstream in("m.obj");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), model);
  // Option values out of range, not a number, or zero: each fails with code 1 and a line giving
  // the allowed range.
  const std::pair<std::vector<std::string>, std::string> usage[] = {
      {{"--scale", "nan"}, "--scale nan: give a number from 0.000001 to 1000000"},
      {{"--scale", "1e40"}, "--scale 1e40: give a number from 0.000001 to 1000000"},
      {{"--scale", "0"}, "--scale 0: give a number from 0.000001 to 1000000"},
      {{"--centre", "nan,0,0"}, "--centre nan: give a number from -1000000 to 1000000"},
  };
  for (const auto& [options, line] : usage) {
    // The options follow the input and output names.
    std::vector<std::string> args{"import", "m.obj", "o.3d2"};
    args.insert(args.end(), options.begin(), options.end());
    Expect({options[0] + " " + options[1], "", "", 1, line}, args, "o.3d2");
  }
}

}  // namespace
