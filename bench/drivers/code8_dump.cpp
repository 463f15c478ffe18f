// code8-dump FILE --case ID --experiment NAME [--retarder N]
//
// Shows what the results window's view "Bremse Code 8" shows for a stored
// experiment (the SimFallResult row named NAME of simulation case ID): the
// retarders and axles read back from its stored protocols, then, for the
// first type-8 retarder (or retarder N of all retarders), the steps during
// which the group stands on it with the axles inside and braked, and for
// each such step the axles inside with their switching speeds. The speed
// tolerance is the experiment's stored accuracy Q. Exit code 0 on success,
// 1 on failure, 2 on wrong usage.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "result_export_args.h"
#include "runs/report/code8.h"

namespace {

using namespace vel;
using namespace vel::report;

struct Options {
  drivers::ExperimentArgs args;
  std::optional<std::int32_t> retarder;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  const bool ok =
      drivers::ParseExperimentArgs(argc, argv, o.args, [&](const std::string& a, const std::string& v) {
        std::int32_t n = 0;
        if (a != "--retarder" || !TryStrToIntSafe(v, n) || n < 1) return false;
        o.retarder = n;
        return true;
      });
  return ok ? std::optional<Options>(o) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: code8-dump FILE --case ID --experiment NAME [--retarder N]\n");
    return 2;
  }
  const Options& o = *options;
  try {
    const drivers::LoadedExperiment loaded = drivers::LoadExperiment(o.args);
    const data::Row* row = loaded.row;
    const StoredExperiment e = CopyStoredExperiment(*row);
    if (!e.HasProtocol()) throw std::runtime_error("the experiment has no stored protocol");
    const int qColumn = row->Def().IndexOf("Q");
    const double q = qColumn >= 0 && !row->Cell(qColumn).IsNull() ? row->Cell(qColumn).AsFloat() : 0.001;

    const bool code8Only = !o.retarder.has_value();
    Code8State s;
    s.CtiVysl(e, code8Only);
    std::printf("%zu retarders:\n", s.VyslBremsen.size());
    for (std::size_t i = 0; i < s.VyslBremsen.size(); ++i) {
      const VyslBremse& b = s.VyslBremsen[i];
      std::printf("  %2zu %-6s code %d  Xu %.2f  Xo %.2f  Vaus %.2f  B0 %g B1 %g B2 %g C0 %g C1 %g\n", i + 1,
                  b.Name.c_str(), b.Kod, b.Xu, b.Xo, b.Vaus, b.B0, b.B1, b.B2, b.C0, b.C1);
    }
    std::printf("%zu axles (distance behind the front m, wheel diameter mm, axle load t):\n",
                s.VyslAchsen.size());
    for (std::size_t i = 0; i < s.VyslAchsen.size(); ++i)
      std::printf("  %3zu %8.2f %6.0f %7.2f\n", i + 1, s.VyslAchsen[i].Abstand, s.VyslAchsen[i].Mdw,
                  s.VyslAchsen[i].G);
    if (o.retarder) s.Code8Auswahl = *o.retarder;
    const Code8Display d = s.Show(true, code8Only, q);
    if (d.bremse == 0) {
      std::printf("no retarder %s\n", code8Only ? "of type 8" : "of that number");
      return 0;
    }
    if (o.retarder && d.bremse != *o.retarder)
      throw std::runtime_error("no retarder " + std::to_string(*o.retarder));
    std::printf("retarder %d \"%s\": %zu steps (step, distance m, speed m/s, axles inside, braked; Q %g)\n",
                d.bremse, d.name.c_str(), d.steps.size(), q);
    for (std::size_t r = 0; r < d.steps.size(); ++r) {
      const Code8StepRow& step = d.steps[r];
      std::printf("%s|%s|%s|%s|%s  axles:", step.cells[0].c_str(), step.cells[1].c_str(),
                  step.cells[2].c_str(), step.cells[3].c_str(), step.cells[4].c_str());
      for (const Code8AxleRow& a : s.AxlesAt(d.steps, static_cast<int>(r)))
        std::printf(" %s@%s", a.cells[0].c_str() + 2, a.cells[1].c_str());
      std::printf("\n");
    }
    return 0;
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "code8-dump: %s\n", ex.what());
    return 1;
  }
}
