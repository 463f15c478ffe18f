// simrun FILE --case ID [--experiment NAME] --mode 0|1|2 [--xstart X] [--vab V] [--xtot X] [--ddx D]
//        [--repeat K] [--dump OUT.csv] [--dump-full OUT.txt]
//
// Loads a project database file (one of an older structure is upgraded as
// the program opens it, the old file kept beside it as NAME.datNN; the
// template comes from the installation data folder, VELMAROT_DATA_DIR
// overrides it), sets up the experiment of simulation case ID
// as the run window does for a fresh experiment (track, wagon group 1, the
// case's run values, the start position behind the last retarder before the
// summit), applies the values a user can type in the run window, and runs the
// run mode: 0 "Normaler Lauf", 1 "Zielbremsung", 2 "Zulauf". With
// --experiment the stored experiment of that name is loaded over the fresh
// one as the run window loads it, and its mode is the default of --mode. The
// optional values are those of the window's edits for the chosen mode:
//   --xstart  start position as a table position (m; mode 2: run-in start)
//   --vab     push-off speed (m/s; mode 2: run-in start speed)
//   --xtot    run length (mode 0), target position (mode 1) or run-in position
//             (mode 2), table positions in m
//   --ddx     integration step (m; at least 0.05 as in the window)
// Every run includes the take-over and the preparation. Prints the time per
// run and the run's messages; --dump writes the displayed result's rows as
// CSV: step,distance,speed,time,acceleration,event,text (distance as table
// position, '.' as decimal separator, full precision). --dump-full writes
// everything a run leaves in the displayed result, for comparing two builds
// of the engine: every column of every row, the retarder records, the exit
// speeds, the message and its severity (full precision).
// Exit code 0 on success, 1 when the run is refused or fails, 2 on wrong usage.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "console_dialogs.h"
#include "data/packet.h"
#include "data/project_schema.h"
#include "data/views.h"
#include "platform/paths.h"
#include "sim/codes.h"
#include "sim/experiment_setup.h"
#include "sim/result_protocol.h"
#include "sim/run_modes.h"
#include "sim/sim_store.h"

namespace {

using namespace vel;
using namespace vel::sim;

using drivers::ConsoleDialogs;

// The console's boxes, but an error box is kept instead of printed: a run
// that a check refuses says so once, with its reason, in the result.
class RunDialogs : public ConsoleDialogs {
 public:
  DialogButton Show(DialogKind kind, const std::string& caption, const std::string& text,
                    unsigned buttons) override {
    if (kind != DialogKind::Error) return ConsoleDialogs::Show(kind, caption, text, buttons);
    if (errors.find(text) == std::string::npos) errors += text + "\r";
    return SilentDialogs().Show(kind, caption, text, buttons);
  }
  std::string errors;  // the error boxes' texts, each once
};

// Line joiners as line breaks.
std::string Lines(std::string text) {
  for (char& c : text)
    if (c == '\r') c = '\n';
  return text;
}

struct Options {
  std::string file;
  std::int32_t caseId = -1;
  std::string experiment;
  int mode = -1;
  std::optional<double> xstart, vab, xtot, ddx;
  int repeat = 1;
  std::string dump, dumpFull;
};

bool ParseNumber(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0';
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return std::nullopt;
      const char* value = argv[++i];
      if (a == "--dump") {
        o.dump = value;
        continue;
      }
      if (a == "--dump-full") {
        o.dumpFull = value;
        continue;
      }
      if (a == "--experiment") {
        o.experiment = value;
        continue;
      }
      double v = 0;
      if (!ParseNumber(value, v)) return std::nullopt;
      if (a == "--case") {
        o.caseId = static_cast<std::int32_t>(v);
      } else if (a == "--mode") {
        o.mode = static_cast<int>(v);
      } else if (a == "--xstart") {
        o.xstart = v;
      } else if (a == "--vab") {
        o.vab = v;
      } else if (a == "--xtot") {
        o.xtot = v;
      } else if (a == "--ddx") {
        o.ddx = v;
      } else if (a == "--repeat") {
        o.repeat = static_cast<int>(v);
      } else {
        return std::nullopt;
      }
    } else if (o.file.empty()) {
      o.file = a;
    } else {
      return std::nullopt;
    }
  }
  if (o.file.empty() || o.caseId < 0 || o.mode > kModeZulauf || o.repeat < 1) return std::nullopt;
  if (o.mode < 0 && o.experiment.empty()) return std::nullopt;
  return o;
}

// The values of the run window's edits for the mode.
void ApplyOverrides(const Options& o, TSimExperiment& exp) {
  const double xnull = exp.Gleis().Xnull;
  if (o.xstart)
    (o.mode == kModeZulauf ? exp._XZulaufStart : exp._Xstart) =
        o.mode == kModeZulauf ? *o.xstart : *o.xstart - xnull;
  if (o.vab) (o.mode == kModeZulauf ? exp._VZulaufStart : exp._Vab) = *o.vab;
  if (o.xtot)
    (o.mode == kModeNormalerLauf   ? exp._Xtot
     : o.mode == kModeZielbremsung ? exp._XZielbrems
                                   : exp._XZulaufEnde) = *o.xtot;
  if (o.ddx) exp._Ddx0 = std::max(*o.ddx, 0.05);
}

std::string Csv(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

void Dump(const std::string& path, const TVysledky& r) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << "step,distance,speed,time,acceleration,event,text\n";
  for (int i = 1; i <= r.NumVyst(); ++i) {
    const int code = r.ReadTeilSchr(i);
    // On event rows the wind column holds the event's parameter.
    const std::string text = code != kEventNone ? EreignisText(code, r.ReadVluft(i)) : std::string();
    out << i << ',' << Csv(r.ReadDist(i)) << ',' << Csv(r.ReadGesch(i)) << ',' << Csv(r.ReadZeit(i)) << ','
        << Csv(r.ReadBesch(i)) << ',' << code << ",\"" << text << "\"\n";
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void DumpFull(const std::string& path, const TVysledky& r) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << "rows " << r.NumVyst() << " records " << r.IvBKINA() << " computed " << r.Berechnet << " ready "
      << r.Bereit << " severity " << static_cast<int>(r.ResultsMeldung) << '\n';
  out << "message \"" << r.WarnungMessage << "\"\n";
  out << "target " << Csv(r.ResXZiel) << ' ' << Csv(r.ResVZiel) << " group " << Csv(r.Ok1()) << ' '
      << Csv(r.Ok9()) << ' ' << Csv(r.Sx()) << '\n';
  out << "vaus";
  for (int i = 0; i <= 50; ++i) out << ' ' << Csv(r.ReadVaus(i));
  out << "\nstep,dist,besch,gesch,zeit,bbrems,bluft,vluft,vrelat,event\n";
  for (int i = 0; i <= r.NumVyst() + 1; ++i) {
    out << i << ',' << Csv(r.ReadDist(i)) << ',' << Csv(r.ReadBesch(i)) << ',' << Csv(r.ReadGesch(i)) << ','
        << Csv(r.ReadZeit(i)) << ',' << Csv(r.ReadBbrems(i)) << ',' << Csv(r.ReadBluft(i)) << ','
        << Csv(r.ReadVluft(i)) << ',' << Csv(r.ReadVrelat(i)) << ',' << int{r.ReadTeilSchr(i)} << '\n';
  }
  out << "record,kv,x,bki1,bki2,bki3,bki4,nb1,nb2,nb3,nb4,bki0,sbkb,sbkm,vsoll\n";
  for (int i = 1; i <= r.IvBKINA(); ++i) {
    const TBKINA& b = r.ReadBKINA(i);
    out << i << ',' << b.Kv << ',' << Csv(b.X);
    for (int j = 1; j <= 4; ++j) out << ',' << Csv(b.Bki[j]);
    for (int j = 1; j <= 4; ++j) out << ',' << b.Nb[j];
    out << ',' << Csv(b.Bki0) << ',' << Csv(b.Sbkb) << ',' << Csv(b.Sbkm) << ',' << Csv(b.VSoll) << '\n';
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

const char* Severity(TResMeldung m) {
  switch (m) {
    case TResMeldung::rmOK:
      return "ok";
    case TResMeldung::rmBemerk:
      return "remark";
    case TResMeldung::rmWarn:
      return "warning";
    case TResMeldung::rmError:
      return "error";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: simrun FILE --case ID [--experiment NAME] --mode 0|1|2 [--xstart X] [--vab V] "
                 "[--xtot X] [--ddx D] [--repeat K] [--dump OUT.csv] [--dump-full OUT.txt]\n");
    return 2;
  }
  Options o = *options;
  try {
    RunDialogs dialogs;
    data::DataModules modules(dialogs);
    std::unique_ptr<data::Tree> tree = data::ReadPacketFile(o.file);
    data::Tree* loaded = tree.get();
    if (!data::FindMissingColumn(tree->RootDef()).empty()) {
      // An older structure: opened as the program opens it, upgraded through
      // the installation's template with the old file kept as NAME.datNN.
      tree.reset();
      data::TVelmarotDataModule& main = modules.VelmarotDataModule;
      main.SetTemplateSource(InstallationDataDir(), "17");
      if (main.OpenCDS(main.InfoDBCDS, o.file, true) != 0)
        throw std::runtime_error("the file of an older structure could not be upgraded");
      loaded = main.GetTree();
    }
    data::TDataLoadDM& view = modules.DataLoadDM;
    view.OpenOn(*loaded);

    SimulationStore& store = SimulationStore::Current();
    store.SetDialogs(&dialogs);
    StoreEngine engine(store, view);
    ResultViews views;
    RunModes modes(store, engine, dialogs, views);
    // A fresh experiment of the case, or its stored one, as the run window
    // sets it up.
    TSimExperiment& exp = SetUpCaseExperiment(store, view, o.caseId, o.experiment, dialogs, modes.BarvaWG1);
    if (!o.experiment.empty() && o.mode < 0)
      o.mode = std::clamp(static_cast<int>(exp._Flags), 0, static_cast<int>(kModeZulauf));
    ApplyOverrides(o, exp);
    store.SimModus = static_cast<std::uint8_t>(o.mode);

    using Clock = std::chrono::steady_clock;
    double total = 0.0, best = 1e300;
    TVysledky& own = store.ResultOfMode(static_cast<std::uint8_t>(o.mode));
    for (int k = 0; k < o.repeat; ++k) {
      own.Berechnet = false;
      own.Bereit = false;
      const auto t0 = Clock::now();
      if (o.mode == kModeNormalerLauf) modes.LaufStart(exp);
      if (o.mode == kModeZielbremsung) modes.ZielbremsungStart(exp);
      if (o.mode == kModeZulauf) modes.ZulaufStart(exp);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      total += ms;
      best = std::min(best, ms);
    }
    if (own.Berechnet) store.ResultatAnzeige.Assign(own);
    store.SimModus = static_cast<std::uint8_t>(o.mode);
    modes.ResultateAnzeigen(exp, static_cast<std::uint8_t>(o.mode));

    const TVysledky& shown = store.ResultatAnzeige;
    std::printf("case %d mode %d: %d run(s), %.3f ms per run (best %.3f ms)\n", o.caseId, o.mode, o.repeat,
                total / o.repeat, best);
    // A refused run: its message (or, where a box said why, the box) is the reason.
    const std::string reason = !own.Berechnet && shown.WarnungMessage.empty() ? dialogs.errors : "";
    std::printf("rows %d, end %.3f m, time %.3f s, result %s\n", shown.NumVyst(),
                shown.NumVyst() > 0 ? shown.DistEnd() : 0.0, shown.NumVyst() > 0 ? shown.ZeitEnd() : 0.0,
                own.Berechnet ? Severity(shown.ResultsMeldung) : "refused:");
    if (!reason.empty()) std::printf("%s", Lines(reason).c_str());
    if (own.Berechnet && !dialogs.errors.empty()) std::fprintf(stderr, "%s", Lines(dialogs.errors).c_str());
    if (o.mode == kModeZielbremsung) std::printf("highest entry speed %.4f m/s\n", store.MaxEinGeschw);
    if (o.mode == kModeZulauf) std::printf("highest start speed %.4f m/s\n", exp._ZulaufVmaxStart);
    // Exit speeds: the speed of the row where the group's last axle leaves a
    // retarder (event 2 with the parameter axle + retarder / 100).
    const int axles = (o.mode == kModeZulauf ? store.WagengruppeZulauf : store.Wagengruppe1).NAchs;
    std::string exits;
    for (int i = 1; i <= shown.NumVyst(); ++i) {
      const double w = shown.ReadVluft(i);
      if (shown.ReadTeilSchr(i) != kEventAxleOff || static_cast<int>(w) != axles) continue;
      char buf[48];
      std::snprintf(buf, sizeof buf, " %d: %.4f", static_cast<int>(std::lround((w - axles) * 100.0)),
                    shown.ReadGesch(i));
      exits += buf;
    }
    if (!exits.empty()) std::printf("exit speeds (retarder: m/s)%s\n", exits.c_str());
    if (!shown.WarnungMessage.empty()) std::printf("%s", Lines(shown.WarnungMessage).c_str());
    if (!o.dump.empty()) Dump(o.dump, shown);
    if (!o.dumpFull.empty()) DumpFull(o.dumpFull, shown);
    return own.Berechnet ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "simrun: %s\n", e.what());
    return 1;
  }
}
