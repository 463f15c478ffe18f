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
//  - FormatR8: the text of every "r8" value of a project, in file order;
//  - SaveAgainstDd: the save (backup copy and crash-safe write) against its
//    anchor, what "dd bs=1M conv=fsync" does with the same number of bytes
//    (1 MiB writes, one fsync at the end), in interleaved pairs; "ratio" is
//    ours / dd (targets 1.15 on two cores, 1.3 on one);
//  - LoadFileAgainstPugixml: ReadPacketFile against its anchor, read() of the
//    whole file into fresh memory, pugixml's in-situ DOM parse of it and a
//    walk over every element and every attribute, std::from_chars of every
//    value that starts like a number, timed together in interleaved pairs;
//    "ratio" is ours / anchor (targets 0.35 on one core, 0.25 on two or
//    more; run under taskset to choose the cores, the reader takes them all);
//  - ParseAgainstPugixml: the same pair on bytes already in memory (pugixml
//    parses a copy of them in situ).
// In both, what the two sides made is taken apart after each pair, outside
// the times: they measure the load, not the freeing of the last one.
// The anchor's walk is checked once against the tree: it must meet as many
// row elements as the tree has rows and as many attributes of rows as the
// tree has non-null cells, so that it does every bit of the walk ours does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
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
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "anchor_pairs.h"
#include "bench_project.h"
#include "data/packet.h"
#include "platform/file_ops.h"
#include "platform/work_threads.h"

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

// Every "r8" value of a tree, in file order.
void CollectFloats(const RowList& list, std::vector<double>& out) {
  for (int r = 0; r < list.Count(); ++r) {
    const Row& row = *list.At(r);
    for (int c = 0; c < row.CellCount(); ++c) {
      const ColumnDef& column = row.Def().columns[static_cast<std::size_t>(c)];
      if (column.type == FieldType::Nested)
        CollectFloats(row.NestedRows(c), out);
      else if (column.type == FieldType::Float64 && row.Cell(c).kind() == Value::Kind::Float)
        out.push_back(row.Cell(c).RawFloat());
    }
  }
}

// The text of the r8 values of the 20 MB project, in file order (ns per value).
void BM_FormatR8(benchmark::State& state) {
  std::vector<double> values;
  CollectFloats(ReadPacketFile(BenchFiles::Get().Project(20))->Root(), values);
  char text[kR8Room];
  for (auto _ : state) {
    std::size_t characters = 0;
    for (double v : values) {
      characters += static_cast<std::size_t>(FormatR8(v, text));
      benchmark::DoNotOptimize(text);
    }
    benchmark::DoNotOptimize(characters);
  }
  state.counters["ns_per_value"] =
      benchmark::Counter(static_cast<double>(values.size()) * 1e-9,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormatR8)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  state.counters["cores"] = vel::UsableProcessors(64);
}
BENCHMARK(BM_SaveAgainstDd)
    ->Arg(20)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(10);

// What the anchor's walk met.
struct WalkCount {
  std::uint64_t rows = 0;       // elements whose name starts with "ROW", ROWDATA aside
  std::uint64_t rowValues = 0;  // attributes of those elements
  double sum = 0;               // of every number and the length of every other value
};

// The anchor's walk: every element (without recursion, as deep as it goes)
// and every attribute of it; numbers converted, other values measured.
WalkCount WalkPugixml(const pugi::xml_document& doc) {
  WalkCount count;
  pugi::xml_node node = doc.first_child();
  while (node) {
    if (node.type() == pugi::node_element) {
      const bool row = std::strncmp(node.name(), "ROW", 3) == 0 && std::strcmp(node.name(), "ROWDATA") != 0;
      count.rows += row;
      for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        count.rowValues += row;
        const char* v = a.value();
        const std::size_t length = std::strlen(v);
        if ((*v >= '0' && *v <= '9') || *v == '-') {
          double d = 0;
          std::from_chars(v, v + length, d);
          count.sum += d;
        } else {
          count.sum += static_cast<double>(length);
        }
      }
    }
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return count;
}

// The same count over the tree.
WalkCount CountTree(const RowList& list) {
  WalkCount count;
  for (int r = 0; r < list.Count(); ++r) {
    const Row& row = *list.At(r);
    ++count.rows;
    for (int c = 0; c < row.CellCount(); ++c) {
      if (row.Def().columns[static_cast<std::size_t>(c)].type == FieldType::Nested) {
        const WalkCount inner = CountTree(row.NestedRows(c));
        count.rows += inner.rows;
        count.rowValues += inner.rowValues;
      } else if (!row.Cell(c).IsNull()) {
        ++count.rowValues;
      }
    }
  }
  return count;
}

// The anchor on bytes in memory: pugixml parses `work` (a copy of the
// packet) in situ into `doc` and the walk goes over the whole document.
WalkCount PugixmlInSitu(char* work, std::size_t size, pugi::xml_document& doc) {
  if (!doc.load_buffer_inplace(work, size)) throw std::runtime_error("pugixml refused the packet");
  return WalkPugixml(doc);
}

// What the anchor from the file leaves: the file's bytes and the document in them.
struct PugixmlLoad {
  std::unique_ptr<char[]> bytes;
  pugi::xml_document doc;
  WalkCount count;
};

// The anchor from the file: read() of the whole file into fresh memory, then
// the in-situ parse and the walk.
void PugixmlFromFile(const std::string& path, PugixmlLoad& load) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  struct stat st {};
  ::fstat(fd, &st);
  const auto size = static_cast<std::size_t>(st.st_size);
  load.bytes.reset(new char[size]);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::read(fd, load.bytes.get() + done, size - done);
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot read " + path);
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  load.count = PugixmlInSitu(load.bytes.get(), size, load.doc);
}

// Refuses an anchor that would walk less than the reader reads.
bool AnchorWalksEverything(benchmark::State& state, const Tree& tree, const WalkCount& anchor) {
  const WalkCount ours = CountTree(tree.Root());
  if (anchor.rows == ours.rows && anchor.rowValues == ours.rowValues) return true;
  state.SkipWithError(("the anchor's walk met " + std::to_string(anchor.rows) + " rows and " +
                       std::to_string(anchor.rowValues) + " values, the tree has " +
                       std::to_string(ours.rows) + " and " + std::to_string(ours.rowValues))
                          .c_str());
  return false;
}

// Both sides' results are taken apart after each pair, outside the times.
void BM_LoadFileAgainstPugixml(benchmark::State& state) {
  const std::string& path = BenchFiles::Get().Project(static_cast<int>(state.range(0)));
  std::unique_ptr<Tree> tree = ReadPacketFile(path);
  auto anchor = std::make_unique<PugixmlLoad>();
  PugixmlFromFile(path, *anchor);
  if (!AnchorWalksEverything(state, *tree, anchor->count)) return;
  tree.reset();
  anchor.reset();
  vel::bench::TimeAgainstAnchor(
      state,
      [&] {
        tree = ReadPacketFile(path);
        benchmark::DoNotOptimize(tree.get());
      },
      [&] {
        anchor = std::make_unique<PugixmlLoad>();
        PugixmlFromFile(path, *anchor);
        benchmark::DoNotOptimize(anchor->count.sum);
      },
      [&] {
        tree.reset();
        anchor.reset();
      });
  state.counters["cores"] = vel::UsableProcessors(64);
  state.SetBytesProcessed(static_cast<std::int64_t>(std::filesystem::file_size(path)) * state.iterations());
}
BENCHMARK(BM_LoadFileAgainstPugixml)
    ->Arg(20)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5);

void BM_ParseAgainstPugixml(benchmark::State& state) {
  const std::string bytes = vel::ReadWholeFile(BenchFiles::Get().Project(static_cast<int>(state.range(0))));
  std::string work = bytes;
  std::unique_ptr<Tree> tree = ReadPacket(bytes);
  auto doc = std::make_unique<pugi::xml_document>();
  if (!AnchorWalksEverything(state, *tree, PugixmlInSitu(work.data(), work.size(), *doc))) return;
  tree.reset();
  doc.reset();
  vel::bench::TimeAgainstAnchor(
      state,
      [&] {
        tree = ReadPacket(bytes);
        benchmark::DoNotOptimize(tree.get());
      },
      [&] {
        std::memcpy(work.data(), bytes.data(), bytes.size());
        doc = std::make_unique<pugi::xml_document>();
        benchmark::DoNotOptimize(PugixmlInSitu(work.data(), work.size(), *doc).sum);
      },
      [&] {
        tree.reset();
        doc.reset();
      });
  state.counters["cores"] = vel::UsableProcessors(64);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_ParseAgainstPugixml)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
