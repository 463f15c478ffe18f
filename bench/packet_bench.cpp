// Load and save speed of project database files, and the memory of an open
// project.
//
// Generates two projects of the project schema once into a temporary folder:
// about 20 MB and about 100 MB, made of stored experiments with 30,000
// ResTracing rows each (plus catalogues, runs, one project with its track
// variants and the protocol texts of every experiment). Measures
//  - Load: ReadPacketFile of the file (MB/s; FirstLoad_MBps for the first
//    load into memory fresh from the system), with the peak memory of the
//    process during one load above what it held before (PeakRSS_MB), that
//    peak per file size (PeakRSS_per_file) and what the open tree keeps;
//  - Save: what saving an open project costs: the backup copy to ".bak" and
//    the crash-safe write of the file (temporary file, fsync, rename);
//    WriteFile: the write alone;
//  - Serialize and Parse: the writer to a discarding sink and the reader on
//    bytes in memory, without any file system work;
//  - SaveAgainstDd: the save (backup copy and crash-safe write) against its
//    anchor, what "dd bs=1M conv=fsync" does with the same number of bytes
//    (1 MiB writes, one fsync at the end), in interleaved pairs; "ratio" is
//    ours / dd (target 1.2);
//  - ParseAgainstPugixml: the reader on bytes in memory against its anchor,
//    pugixml's DOM parse of the same bytes, a walk over every element and
//    attribute and std::from_chars of every value that starts like a number,
//    timed in interleaved pairs; "ratio" is ours / pugixml (target 0.5).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "anchor_pairs.h"
#include "bench_project.h"
#include "data/packet.h"
#include "platform/file_ops.h"

namespace {

using namespace vel::data;
using vel::bench::BenchFiles;
using vel::bench::ProcStatusKb;
using vel::bench::ResetPeakRss;

void BM_Load(benchmark::State& state) {
  const std::string& path = BenchFiles::Get().Project(static_cast<int>(state.range(0)));
  const auto fileBytes = static_cast<double>(std::filesystem::file_size(path));
  malloc_trim(0);
  const std::int64_t before = ProcStatusKb("VmRSS:");
  ResetPeakRss();
  // Without the reset (an older kernel) the peak would be the whole run's.
  const bool peakValid = ProcStatusKb("VmHWM:") <= ProcStatusKb("VmRSS:") + 1024;
  std::int64_t peak = 0, open = 0;
  double firstSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto tree = ReadPacketFile(path);
    if (firstSeconds == 0) {
      firstSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      peak = ProcStatusKb("VmHWM:") - before;
      open = ProcStatusKb("VmRSS:") - before;
    }
    benchmark::DoNotOptimize(tree.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(fileBytes) * state.iterations());
  state.counters["File_MB"] = fileBytes / 1e6;
  // The first load after the memory went back to the system: every page of
  // the tree is a fresh page, as in a program that has just started.
  state.counters["FirstLoad_MBps"] = fileBytes / 1e6 / firstSeconds;
  state.counters["OpenRSS_MB"] = static_cast<double>(open) * 1024 / 1e6;
  state.counters["PeakRSS_MB"] = peakValid ? static_cast<double>(peak) * 1024 / 1e6 : -1;
  state.counters["PeakRSS_per_file"] = peakValid ? static_cast<double>(peak) * 1024 / fileBytes : -1;
}
BENCHMARK(BM_Load)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_Save(benchmark::State& state) {
  const std::string& source = BenchFiles::Get().Project(static_cast<int>(state.range(0)));
  const std::string path = BenchFiles::Get().Dir() + "/save.vlr";
  std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
  auto tree = ReadPacketFile(path);
  const auto fileBytes = static_cast<double>(std::filesystem::file_size(path));
  for (auto _ : state) {
    // As the main module saves: the backup (a hard link to the old file), then the file itself.
    vel::BackupFile(path, BenchFiles::Get().Dir() + "/save.bak");
    WritePacketFile(*tree, path, PacketMode::Utf8);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(fileBytes) * state.iterations());
  state.counters["File_MB"] = fileBytes / 1e6;
}
BENCHMARK(BM_Save)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The crash-safe write alone (temporary file, fsync, rename), without the
// backup copy: how the save divides between the two.
void BM_WriteFile(benchmark::State& state) {
  const std::string& source = BenchFiles::Get().Project(static_cast<int>(state.range(0)));
  auto tree = ReadPacketFile(source);
  const std::string path = BenchFiles::Get().Dir() + "/write.vlr";
  const auto fileBytes = static_cast<double>(std::filesystem::file_size(source));
  for (auto _ : state) WritePacketFile(*tree, path, PacketMode::Utf8);
  state.SetBytesProcessed(static_cast<std::int64_t>(fileBytes) * state.iterations());
}
BENCHMARK(BM_WriteFile)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

class DiscardSink final : public Sink {
 public:
  void Write(std::string_view bytes) override { total += bytes.size(); }
  std::size_t total = 0;
};

void BM_Serialize(benchmark::State& state) {
  auto tree = ReadPacketFile(BenchFiles::Get().Project(100));
  const auto mode = state.range(0) == 0 ? PacketMode::Utf8 : PacketMode::Plain;
  std::size_t bytes = 0;
  for (auto _ : state) {
    DiscardSink sink;
    WritePacket(*tree, sink, mode);
    bytes = sink.total;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.SetLabel(mode == PacketMode::Utf8 ? "utf8" : "plain");
}
BENCHMARK(BM_Serialize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseInMemory(benchmark::State& state) {
  const std::string bytes = vel::ReadWholeFile(BenchFiles::Get().Project(100));
  for (auto _ : state) {
    auto tree = ReadPacket(bytes);
    benchmark::DoNotOptimize(tree.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_ParseInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// What "dd if=... of=path bs=1M conv=fsync" does with `bytes`.
void WriteLikeDd(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t n = std::min<std::size_t>(1 << 20, bytes.size() - done);
    const ssize_t written = ::write(fd, bytes.data() + done, n);
    if (written <= 0) throw std::runtime_error("cannot write " + path);
    done += static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) throw std::runtime_error("cannot sync " + path);
}

void BM_SaveAgainstDd(benchmark::State& state) {
  const std::string& source = BenchFiles::Get().Project(static_cast<int>(state.range(0)));
  const std::string path = BenchFiles::Get().Dir() + "/save.vlr";
  const std::string ddPath = BenchFiles::Get().Dir() + "/dd.vlr";
  std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
  auto tree = ReadPacketFile(path);
  const std::string bytes = vel::ReadWholeFile(path);
  vel::bench::TimeAgainstAnchor(
      state,
      [&] {
        vel::BackupFile(path, BenchFiles::Get().Dir() + "/save.bak");
        WritePacketFile(*tree, path, PacketMode::Utf8);
      },
      [&] { WriteLikeDd(ddPath, bytes); });
  std::remove(ddPath.c_str());
  state.counters["File_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_SaveAgainstDd)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);

// The anchor's walk: every element and attribute, numbers converted.
double WalkPugixml(const pugi::xml_node& node) {
  double sum = 0;
  for (const pugi::xml_node& child : node.children()) {
    for (const pugi::xml_attribute& a : child.attributes()) {
      const char* v = a.value();
      if ((*v >= '0' && *v <= '9') || *v == '-') {
        double d = 0;
        std::from_chars(v, v + std::strlen(v), d);
        sum += d;
      } else {
        sum += static_cast<double>(std::strlen(v));
      }
    }
    sum += WalkPugixml(child);
  }
  return sum;
}

void BM_ParseAgainstPugixml(benchmark::State& state) {
  const std::string bytes = vel::ReadWholeFile(BenchFiles::Get().Project(static_cast<int>(state.range(0))));
  vel::bench::TimeAgainstAnchor(
      state,
      [&] {
        auto tree = ReadPacket(bytes);
        benchmark::DoNotOptimize(tree.get());
      },
      [&] {
        pugi::xml_document doc;
        if (!doc.load_buffer(bytes.data(), bytes.size())) state.SkipWithError("pugixml refused the packet");
        benchmark::DoNotOptimize(WalkPugixml(doc));
      });
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_ParseAgainstPugixml)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
