// Speed of the converter, without the table copier's pauses.
//  - ReadOldTables: the old-file reader over every table of each sample file
//    (rows per second).
//  - ConvertFixture: the whole conversion of Bahnhof.mdb and Bahnhof.accdb
//    (target: at most 0.5 s each).
//  - StepRows500k: the copy, nest and write stages on 500,000 synthetic step
//    rows (20 stored experiments of 25,000 ResultTracing rows, about what a
//    50 MB old database holds), each stage timed (copy_s, nest_s, write_s),
//    with the process's peak memory (PeakRSS_MB). Target: at most 5 s and
//    1 GB for the three stages together.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "convert/batch_move.h"
#include "convert/convert_fixtures.h"
#include "convert/convert_module.h"
#include "convert/old_database.h"
#include "convert/old_structure.h"
#include "convert/query_tree.h"
#include "data/packet.h"
#include "platform/paths.h"

namespace {

using namespace vel;
using namespace vel::convert;
using data::Value;

// A directory named after the process id, created on construction and removed recursively on
// destruction, so each benchmark's copies and outputs disappear when the benchmark function
// returns.
struct Folder {
  Folder() : path(std::filesystem::temp_directory_path() / ("vmconvert-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string File(const std::string& name) const { return (path / name).string(); }
  std::filesystem::path path;
};

// The fixture is copied once; each iteration opens the database anew and reads every row of every
// table, and the running row total becomes a rate over the measured time.
void ReadOldTables(benchmark::State& state, const char* fixture) {
  Folder folder;
  std::string file = fixtures::CopyFixture(fixture, folder.path.string() + "/");
  std::int64_t rows = 0;
  for (auto _ : state) {
    auto db = OldDatabase::Open(file);
    for (const std::string& name : db->TableNames()) {
      auto table = db->OpenTable(name);
      while (table->Next()) ++rows;
    }
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(ReadOldTables, V1997, "access/testV1997.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOldTables, V2003, "access/testV2003.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOldTables, V2007, "access/testV2007.accdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOldTables, Emoticons2010, "access/testEmoticonsV2010.accdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOldTables, BahnhofMdb, "old/Bahnhof.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOldTables, BahnhofAccdb, "old/Bahnhof.accdb")->Unit(benchmark::kMillisecond);

// Drops progress text and answers Yes to every question, including the overwrite question, so
// conversions run without interaction.
class SilentHost : public ConvertHost {
 public:
  void UpdateProgress(const std::string&, int) override {}
  DialogButton Confirm(const std::string&) override { return kButtonYes; }
};

void ConvertFixture(benchmark::State& state, const char* fixture) {
  Folder folder;
  std::string dat = folder.path.string() + "/Dat/";
  std::filesystem::create_directories(dat);
  // The module is given the Dat/ folder, so the conversion template is written there before any
  // conversion.
  data::WritePacketFile(*MakeConvertTemplate(), dat + kConvertTemplateFile, data::PacketMode::Plain);
  std::string file = fixtures::CopyFixture(fixture, folder.path.string() + "/");
  SilentHost host;
  for (auto _ : state) {
    // A fresh module per iteration, with zero pause so the wait after each table stays out of the
    // timing.
    TXMLConvertDataModule module(dat, host, std::chrono::milliseconds(0));
    if (module.ConvertDB(file) != kConvertOk) state.SkipWithError("conversion failed");
  }
}
BENCHMARK_CAPTURE(ConvertFixture, BahnhofMdb, "old/Bahnhof.mdb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertFixture, BahnhofAccdb, "old/Bahnhof.accdb")->Unit(benchmark::kMillisecond);

// Rows made in code, one column list per old table.
class SyntheticSource : public RowSource {
 public:
  // Column names come from the old-table description of the same name; an unknown table gives no
  // columns.
  SyntheticSource(const std::string& table, int count, std::function<void(int, std::vector<Value>&)> fill)
      : name_(table), count_(count), fill_(std::move(fill)) {
    for (const OldTableSpec& t : OldTables())
      if (t.name == table)
        for (const auto& c : t.columns) columns_.push_back(c.name);
    values_.resize(columns_.size());
  }
  const std::string& Name() const override { return name_; }
  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const std::string& ColumnName(int i) const override { return columns_[static_cast<std::size_t>(i)]; }
  // Rows are numbered 0 to count_ - 1; every value is reset first so columns that fill leaves
  // alone are empty rather than left from the previous row.
  bool Next() override {
    if (next_ >= count_) return false;
    for (Value& v : values_) v = Value();
    fill_(next_++, values_);
    return true;
  }
  std::vector<Value>& Values() override { return values_; }

 private:
  std::string name_;
  std::vector<std::string> columns_;
  int count_;
  int next_ = 0;
  std::function<void(int, std::vector<Value>&)> fill_;
  std::vector<Value> values_;
};

// The destination is the nested table, under the staging root's first row, whose index matches the
// source's table name.
void Copy(data::Tree& staging, SyntheticSource& source) {
  TADOBatchMove move(std::chrono::milliseconds(0));
  move.SetSourceTable(&source);
  move.SetDestTable(&staging.Root().At(0)->NestedRows(staging.RootDef().IndexOf(source.Name())));
  move.Execute();
}

// ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MB; it is the peak of the whole
// process, earlier benchmarks included.
double PeakRssMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void StepRows500k(benchmark::State& state) {
  // 20 results of 25,000 steps make 500,000 step rows.
  constexpr int kResults = 20, kSteps = 25000;
  Folder folder;
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  double copy = 0, nest = 0, write = 0;
  for (auto _ : state) {
    auto staging = MakeConvertTemplate();
    SyntheticSource project("Projekt", 1, [](int, std::vector<Value>& v) {
      v[0] = Value::Text("Bahnhof");
      v[1] = Value::Int(1);
    });
    SyntheticSource simCase("Simulationsfall", 1, [](int, std::vector<Value>& v) {
      v[0] = Value::Int(1);
      v[1] = Value::Text("SF");
      v[8] = Value::Int(2);
    });
    SyntheticSource results("SimFallResult", kResults, [](int i, std::vector<Value>& v) {
      v[0] = Value::Int(2);
      v[1] = Value::Int(100 + i);
    });
    // Step row i belongs to result 100 + i / 25000 with step number 1 + i % 25000; i = 30,000
    // gives result 101, step 5001.
    SyntheticSource steps("ResultTracing", kResults * kSteps, [](int i, std::vector<Value>& v) {
      v[0] = Value::Int(100 + i / kSteps);
      v[1] = Value::Int(1 + i % kSteps);
      for (int c = 2; c < 11; ++c) v[static_cast<std::size_t>(c)] = Value::Float(0.001 * i + c / 7.0);
      // Every 50th row gets a text with a multi-byte character and trailing blanks, the others a
      // single blank.
      v[11] = Value::Text(i % 50 == 0 ? "Abl\xC3\xB6sepunkt  " : " ");
    });
    // Copy, nest and write are timed apart so each stage's share of the total shows.
    auto t0 = Clock::now();
    Copy(*staging, project);
    Copy(*staging, simCase);
    Copy(*staging, results);
    Copy(*staging, steps);
    auto t1 = Clock::now();
    auto tree = BuildNestedTree(*staging);
    auto t2 = Clock::now();
    data::WritePacketFile(*tree, folder.File("Gross.vlr"), data::PacketMode::Plain);
    auto t3 = Clock::now();
    copy += seconds(t1 - t0);
    nest += seconds(t2 - t1);
    write += seconds(t3 - t2);
    // Size of the written file in MB, overwritten in each iteration.
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(folder.File("Gross.vlr"))) / 1e6;
  }
  // Averages over the iterations, which are fixed at one below.
  const double n = static_cast<double>(state.iterations());
  state.counters["copy_s"] = copy / n;
  state.counters["nest_s"] = nest / n;
  state.counters["write_s"] = write / n;
  state.counters["total_s"] = (copy + nest + write) / n;
  state.counters["PeakRSS_MB"] = PeakRssMb();
}
// One iteration takes seconds, so a single run is enough and keeps PeakRSS_MB to one pass.
BENCHMARK(StepRows500k)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
