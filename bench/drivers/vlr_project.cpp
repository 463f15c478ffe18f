// vlr-project: the project import and export from the command line, with
// every message box and progress text printed as the program would show it.
//
//   vlr-project export DB --project ID OUT [--all-runs] [--all-brakes] [--all-wagons] [--no-results]
//   vlr-project import DB FROM (--new NAME | --into ID)
//
// The template of an export comes from the installation data folder
// (VELMAROT_DATA_DIR overrides it). DB is opened as the program opens it: a
// database of an older structure is upgraded through the same template, the
// old file kept beside it as NAME.datNN.
// Prints the time of the operation and the peak memory of the process.
// Exit code 0 on success, 1 on failure, 2 on wrong usage.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/project_export.h"
#include "data/project_import.h"
#include "platform/paths.h"

namespace {

using namespace vel::data;

// A text with the system's line joiners ("\n\r", "\r\n", "\r") as plain lines.
std::string Lines(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') {
      out += c;
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c) ++i;
  }
  return out;
}

class PrintedDialogs : public vel::UserDialogs {
 public:
  vel::DialogButton Show(vel::DialogKind kind, const std::string&, const std::string& text,
                         unsigned buttons) override {
    const char* label = kind == vel::DialogKind::Error         ? "Fehler"
                        : kind == vel::DialogKind::Warning     ? "Warnung"
                        : kind == vel::DialogKind::Information ? "Meldung"
                                                               : "Frage";
    std::printf("[%s] %s\n", label, Lines(text).c_str());
    return silent_.Show(kind, "", text, buttons);
  }

 private:
  vel::SilentDialogs silent_;
};

class PrintedProgress : public Progress {
 public:
  void ShowProgress(int max, const std::string& caption, const std::string& text) override {
    shown_ = true;
    max_ = max;
    std::printf("[%s] %s (0/%d)\n", caption.c_str(), text.c_str(), max);
  }
  void StepProgress(const std::string& text, int position) override {
    if (shown_) std::printf("  %s (%d/%d)\n", text.c_str(), position, max_);
  }
  void CloseProgress() override { shown_ = false; }

 private:
  bool shown_ = false;
  int max_ = 0;
};

long PeakRssKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: vlr-project export DB --project ID OUT [--all-runs] [--all-brakes] [--all-wagons] "
               "[--no-results]\n"
               "       vlr-project import DB FROM (--new NAME | --into ID)\n");
  return 2;
}

std::optional<std::int32_t> ParseId(const char* text) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < -2147483647L - 1 || v > 2147483647L) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || (args[0] != "export" && args[0] != "import")) return Usage();
  const bool exporting = args[0] == "export";
  const std::string db = args[1];
  ProjectExportOptions options;
  std::optional<std::int32_t> project;
  std::vector<std::string> files;
  ProjectImportChoice choice;
  bool target = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (exporting && a == "--project" && more) {
      if (!(project = ParseId(args[++i].c_str()))) return Usage();
    } else if (exporting && a == "--all-runs") {
      options.alleAblaeufe = true;
    } else if (exporting && a == "--all-brakes") {
      options.alleBremsen = true;
    } else if (exporting && a == "--all-wagons") {
      options.alleWagen = true;
    } else if (exporting && a == "--no-results") {
      options.ohneResultaten = true;
    } else if (!exporting && a == "--new" && more && !target) {
      choice.newProject = true;
      choice.newProjectName = args[++i];
      target = true;
    } else if (!exporting && a == "--into" && more && !target) {
      std::optional<std::int32_t> id = ParseId(args[++i].c_str());
      if (!id) return Usage();
      choice.newProject = false;
      choice.existingProjectId = *id;
      target = true;
    } else if (a.rfind("--", 0) != 0) {
      files.push_back(a);
    } else {
      return Usage();
    }
  }
  if (files.size() != 1 || (exporting ? !project : !target)) return Usage();

  try {
    PrintedDialogs dialogs;
    PrintedProgress progress;
    DataModules modules(dialogs);
    TVelmarotDataModule& main = modules.VelmarotDataModule;
    main.SetTemplateSource(vel::InstallationDataDir(), "17");
    if (main.OpenCDS(main.InfoDBCDS, db, true) != 0) return 1;
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    if (exporting) {
      modules.DataLoadDM.CloneFromMainCDS();
      TProjektExport exporter(modules, dialogs, progress);
      ok = exporter.ExportProjekt(files[0], *project, options);
    } else {
      choice.fileName = files[0];
      TProjektImport importer(modules, dialogs, progress);
      ProjectImportOutcome outcome = importer.Import(choice);
      ok = outcome.imported;
      if (ok) std::printf("project %d \"%s\"\n", outcome.projektId, outcome.projektName.c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s in %.2f s, peak memory %.0f MB\n", ok ? "done" : "failed", seconds, PeakRssKb() / 1024.0);
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vlr-project: %s\n", e.what());
    return 1;
  }
}
