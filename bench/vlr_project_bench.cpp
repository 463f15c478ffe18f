// Speed and memory of the project import and export on the bench project of
// about 100 MB (bench_project.h: ten stored experiments of 30,000 step rows).
//  - Export: the project of the open bench database into a new file, as the
//    export dialog runs it (template read, rows copied, file written once);
//  - Import: the bench file as a new project into an empty database, as the
//    import dialog runs it (file read, rows copied with new ids, catalogues
//    merged, the database saved with its backup).
// PeakRSS_MB is the peak resident memory of one operation above what the
// process held before it (for the export: beside the open database).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>

#include "bench_project.h"
#include "data/packet.h"
#include "data/project_export.h"
#include "data/project_import.h"
#include "data/project_schema.h"

namespace {

using namespace vel::data;
using vel::bench::BenchFiles;
using vel::bench::ProcStatusKb;
using vel::bench::ResetPeakRss;

class NoProgress : public Progress {
 public:
  void ShowProgress(int, const std::string&, const std::string&) override {}
  void StepProgress(const std::string&, int) override {}
  void CloseProgress() override {}
};

// The peak memory of the first iteration above the process's memory before it.
class PeakMemory {
 public:
  PeakMemory() {
    malloc_trim(0);
    before_ = ProcStatusKb("VmRSS:");
    ResetPeakRss();
    valid_ = ProcStatusKb("VmHWM:") <= ProcStatusKb("VmRSS:") + 1024;
  }
  void Take() {
    if (!taken_) peak_ = ProcStatusKb("VmHWM:") - before_;
    taken_ = true;
  }
  double Megabytes() const { return valid_ ? static_cast<double>(peak_) * 1024 / 1e6 : -1; }

 private:
  std::int64_t before_ = 0, peak_ = 0;
  bool valid_ = false, taken_ = false;
};

// Rows of a tree below its root row, for a check that everything was copied.
double RowCount(const RowList& list) {
  double n = list.Count();
  const TableDef& def = list.Def();
  for (int r = 0; r < list.Count(); ++r)
    for (int c = 0; c < def.ColumnCount(); ++c)
      if (def.Column(c).type == FieldType::Nested) n += RowCount(list.At(r)->NestedRows(c));
  return n;
}

std::string TemplateDir() {
  std::string dir = BenchFiles::Get().Dir() + "/dat/";
  std::filesystem::create_directories(dir);
  if (!std::filesystem::exists(dir + "ZirivoNew17.dat"))
    WritePacketFile(*MakeEmptyProjectTree(), dir + "ZirivoNew17.dat", PacketMode::Utf8);
  return dir;
}

void BM_Export(benchmark::State& state) {
  const std::string& source = BenchFiles::Get().Project(100);
  const std::string target = BenchFiles::Get().Dir() + "/export.vlr";
  vel::SilentDialogs dialogs;
  NoProgress progress;
  DataModules modules(dialogs);
  modules.VelmarotDataModule.SetTemplateSource(TemplateDir(), "17");
  if (modules.VelmarotDataModule.OpenCDS(modules.VelmarotDataModule.InfoDBCDS, source, false) != 0) {
    state.SkipWithError("the bench project does not open");
    return;
  }
  const std::int32_t project = modules.VelmarotDataModule.ProjektCDS.FieldByName("ID_Projekt").AsInteger();
  PeakMemory memory;
  for (auto _ : state) {
    modules.DataLoadDM.CloneFromMainCDS();
    TProjektExport exporter(modules, dialogs, progress);
    if (!exporter.ExportProjekt(target, project, {})) state.SkipWithError("the export failed");
    memory.Take();
  }
  state.counters["File_MB"] = static_cast<double>(std::filesystem::file_size(target)) / 1e6;
  state.counters["PeakRSS_MB"] = memory.Megabytes();
  state.counters["Rows"] = RowCount(ReadPacketFile(target)->Root());
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Import(benchmark::State& state) {
  const std::string& source = BenchFiles::Get().Project(100);
  const std::string database = BenchFiles::Get().Dir() + "/import.vlr";
  vel::SilentDialogs dialogs;
  NoProgress progress;
  PeakMemory memory;
  for (auto _ : state) {
    state.PauseTiming();
    WritePacketFile(*MakeEmptyProjectTree(), database, PacketMode::Utf8);
    auto modules = std::make_unique<DataModules>(dialogs);
    modules->VelmarotDataModule.OpenCDS(modules->VelmarotDataModule.InfoDBCDS, database, false);
    state.ResumeTiming();
    TProjektImport importer(*modules, dialogs, progress);
    ProjectImportChoice choice;
    choice.fileName = source;
    choice.newProjectName = "Bench";
    if (!importer.Import(choice).imported) state.SkipWithError("the import failed");
    memory.Take();
    state.PauseTiming();
    state.counters["Rows"] = RowCount(modules->VelmarotDataModule.GetTree()->Root());
    modules.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.counters["File_MB"] = static_cast<double>(std::filesystem::file_size(source)) / 1e6;
  state.counters["PeakRSS_MB"] = memory.Megabytes();
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
