/*
 * Builds synthetic project databases in memory and writes them once as Utf8 packet files for the
 * benchmarks. MakeProject fills an empty project tree through ProjectBuilder with a small fixed
 * part (catalogues, runs, one project with track sections and two simulation cases) and then hands
 * the experiments to AddExperiment, alternating between the two cases. BenchFiles is a
 * function-local singleton that owns a temporary directory, sizes each file by the measured size
 * of one experiment, caches the path per requested size and removes the directory at exit.
 * ProcStatusKb and ResetPeakRss read and reset the process's memory figures through /proc.
 */
#include "bench_project.h"

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "data/packet.h"
#include "data/project_builder.h"
#include "data/project_schema.h"

namespace vel::bench {

using namespace vel::data;

namespace {

// One-letter wrappers keep the long column lists below readable.
Value F(double v) { return Value::Float(v); }
Value I(std::int64_t v) { return Value::Int(v); }
Value T(std::string s) { return Value::Text(std::move(s)); }

// Gives a title line plus 40 section lines, each ending in CRLF and carrying multi-byte UTF-8
// characters, so the text columns carry line breaks and non-ASCII bytes; section 3, for example,
// gets Xu 37.5, Xo 50 and Neigung 0.75, printed with std::to_string's six decimals.
std::string ProtocolText(int experiment, const char* title) {
  std::string s = std::string(title) + " Versuch " + std::to_string(experiment) + "\r\n";
  for (int line = 0; line < 40; ++line) {
    s += "  Abschnitt " + std::to_string(line) + "\tXu = " + std::to_string(line * 12.5) +
         " m\tXo = " + std::to_string(line * 12.5 + 12.5) + " m\tNeigung " + std::to_string(0.25 * line) +
         " \xE2\x80\xB0 Gr\xC3\xB6\xC3\x9F"
         "e\r\n";
  }
  return s;
}

// One stored experiment: header row, protocol texts, retarder names and
// records, and 30,000 step rows with values as a run produces them.
void AddExperiment(ProjectBuilder& b, Row& simFall, int n) {
  // The result row carries its case's id in ID_Simfall, and XZielbrems is 410 + n, so rows differ
  // between experiments.
  std::int32_t simFallId = ProjectBuilder::Id(simFall, "ID_Simulationsfall");
  Row& result = b.Add(simFall, "SimFallResult",
                      {{"ID_Simfall", I(simFallId)},
                       {"ID_Zirivo", I(3)},
                       {"ID_Gleis", I(4)},
                       {"SimExpName", T("Versuch " + std::to_string(n))},
                       {"Datum", T("12.03.2024")},
                       {"Zeit", T("14:05:33")},
                       {"Xtot", F(612.4)},
                       {"Vab", F(1.38888888888889)},
                       {"Ddx", F(0.05)},
                       {"Q", F(0.001)},
                       {"XStart", F(-25.3)},
                       {"XZielbrems", F(410.0 + n)},
                       {"VZielbrems", F(1.2)},
                       {"XEinschalt", F(12.5)},
                       {"XStartEdited", I(0)},
                       {"Flags", I(1)}});
  b.Add(result, "ResVstup",
        {{"resAlg", T(ProtocolText(n, "Allgemein"))},
         {"resWagGr", T(ProtocolText(n, "Wagengruppe"))},
         {"resNeig", T(ProtocolText(n, "Neigung"))},
         {"resBogen", T(ProtocolText(n, "Bogen"))},
         {"resWeich", T(ProtocolText(n, "Weichen"))},
         {"resRoll", T(ProtocolText(n, "Rollwiderstand"))},
         {"resLuft", T(ProtocolText(n, "Luft"))},
         {"resBrems", T(ProtocolText(n, "Bremsen"))},
         {"resBremBau", T(ProtocolText(n, "Bauart"))},
         {"resWirk", T(ProtocolText(n, "Wirkzonen"))}});
  b.Add(
      result, "ResBremsTyp",
      {{"BremsName1", T("6D-1")}, {"BremsName2", T("5A")}, {"BremsName3", T("2")}, {"BremsName4", T("A1")}});
  // 300 braking rows; x runs from 100.731 to 319.3 in steps of 0.731, and sin/cos of it keep the
  // floats from repeating.
  for (int k = 1; k <= 300; ++k) {
    double x = 100.0 + k * 0.731;
    b.Add(result, "ResBKINA",
          {{"Schritt", I(k)},
           {"DistanzSpitze", F(x)},
           {"Bremse1", F(std::sin(x) * 2.1)},
           {"Bremse2", F(std::cos(x) * 1.7)},
           {"Bremse3", F(0)},
           {"Bremse4", F(0)},
           {"AnzahlAchs1", F(4)},
           {"AnzahlAchs2", F(k % 5)},
           {"AnzahlAchs3", F(0)},
           {"AnzahlAchs4", F(0)},
           {"BeschlOhneBKINA", F(-0.0123 * std::sqrt(x))},
           {"ZulasVerBschl", F(0.35)},
           {"VerwBeschl", F(0.35 / (1 + x / 1000))}});
  }
  // State of a small forward integration; the start is shifted by n * 0.01 so that no two
  // experiments store identical steps.
  double x = -25.3 - n * 0.01, v = 1.38888888888889, t = 0;
  const double dt = 0.05;
  // 30,000 steps of 0.05 s each simulate 1,500 s.
  for (int k = 1; k <= 30000; ++k) {
    double a = 0.0981 * std::sin(x / 37.0) - 0.012 - 0.0004 * v * v;
    // The retarder acts in steps whose number modulo 1000 is below 150, such as 1 to 149 and 1000
    // to 1149, so about 15 % of the rows carry braking.
    double aBrems = (k % 1000) < 150 ? -0.21 * (1 + 0.1 * std::cos(k)) : 0.0;
    // The floor of 0.2 m/s keeps the speed positive, so the distance grows with every step.
    v = std::max(0.2, v + (a + aBrems) * dt);
    x += v * dt;
    t += dt;
    double wind = 2.5 + 0.3 * std::sin(t / 11.0);
    bool event = k % 40 == 0;
    Row& row = b.Add(result, "ResTracing",
                     {{"Schritt", I(k)},
                      {"DistanzSpitze", F(x)},
                      {"BeschlGesamt", F(a + aBrems)},
                      {"BeschlBO", F(a)},
                      {"BeschlBrems", F(aBrems)},
                      {"Geschwind", F(v)},
                      {"Zeit", F(t)},
                      {"BeschlLuft", F(-0.0004 * (v + wind) * (v + wind))},
                      {"GeschwLuft", F(wind)},
                      {"GeschwRelLuft", F(v + wind)}});
    // Only every 40th row, 750 of 30,000, gets an event text; the other rows leave Udalost unset.
    if (event) b.Set(row, {{"Udalost", T("Achse " + std::to_string(k % 8 + 1) + " auf Bremse 2")}});
  }
}

}  // namespace

// A project database with `experiments` stored experiments.
std::unique_ptr<Tree> MakeProject(int experiments) {
  // Rows are added under the root of an empty project tree.
  auto tree = MakeEmptyProjectTree();
  ProjectBuilder b(*tree);
  Row& root = b.Root();
  b.Set(root, {{"Info", T("Bahnhof Nord \xE2\x80\x93 Ablaufberg, Benchmark")}});
  for (int i = 0; i < 8; ++i)
    b.Add(root, "WagenKatalog",
          {{"Name", T("Typ" + std::to_string(i))},
           {"Naw", I(4)},
           {"Vu", F(1.2 + i * 0.1)},
           {"Dx1", F(1.8)},
           {"Dx2", F(7.2)},
           {"Dx3", F(1.8)},
           {"Dx4", F(0)},
           {"Dx5", F(0)},
           {"Hu", F(3.9)},
           {"Achs", F(4)},
           {"Rho", F(1.06)},
           {"G", F(22.5 + i * 8)},
           {"W0grund", F(1.5)},
           {"Mdw", I(0)}});
  // Six retarder types, each with five force bands of 20 wide (0 to 20 up to 80 to 100) and an
  // idle force for the same band; i % 9 + 1 gives the names 1Typ to 6Typ.
  for (int i = 0; i < 6; ++i) {
    Row& brake = b.Add(root, "BremsKatalog",
                       {{"Name", T(std::to_string(i % 9 + 1) + "Typ")},
                        {"A0", F(3.6467)},
                        {"A1", F(0.05409)},
                        {"A2", F(-0.0008172)},
                        {"VausPlus", F(0.3)},
                        {"VausMinus", F(0.2)},
                        {"Kommentar", T("Gleisbremse")},
                        {"B0", F(-0.06469)},
                        {"B1", F(-3.6208e-5)}});
    for (int s = 0; s < 5; ++s) {
      double gu = s * 20.0, go = gu + 20.0;
      b.Add(brake, "BremsKrafte",
            {{"Gu", F(gu)},
             {"Go", F(go)},
             {"Bb1", F(10 + s)},
             {"Bb2", F(11 + s)},
             {"Bb3", F(12 + s)},
             {"Bb4", F(13 + s)},
             {"Bb5", F(14 + s)},
             {"Bb6", F(15 + s)},
             {"Bb7", F(16 + s)},
             {"Bb8", F(17 + s)},
             {"Bb9", F(18 + s)}});
      b.Add(brake, "LeerLaufKraft", {{"Gu", F(gu)}, {"Go", F(go)}, {"Cc1", F(0.5)}, {"Cc9", F(0.9)}});
    }
  }
  // Ten runs with five wagons each.
  for (int i = 0; i < 10; ++i) {
    Row& run =
        b.Add(root, "Ablaeufe", {{"Name", T("Lauf" + std::to_string(i))}, {"Cct", F(0.8)}, {"Fl", F(1.1)}});
    for (int w = 1; w <= 5; ++w)
      b.Add(run, "Wagen", {{"ID_WagenTyp", I(2)}, {"Ord", I(w)}, {"G", F(40.0 + w)}, {"W0grund", F(1.5)}});
  }
  Row& project = b.Add(root, "Projekten", {{"ProjektName", T("Nordberg")}});
  // 30 gradient sections of 20 m start at -25.3, the same position as the experiments' XStart.
  Row& neig = b.Add(project, "Neigung", {{"Name", T("N1")}, {"Xtot", F(612.4)}, {"Xgipf", F(25.3)}});
  for (int s = 0; s < 30; ++s)
    b.Add(neig, "NeigAbsch",
          {{"Xu", F(s * 20.0 - 25.3)}, {"Xo", F(s * 20.0 - 5.3)}, {"Su", F(40.0 - s)}, {"So", F(39.0 - s)}});
  Row& bogen = b.Add(project, "Bogen", {{"Name", T("B1")}, {"Eps0", F(0.5)}, {"Eps1", F(0.2)}});
  for (int s = 0; s < 10; ++s)
    b.Add(bogen, "BogenAbsch", {{"Xu", F(s * 30.0)}, {"Xo", F(s * 30.0 + 20)}, {"R", F(190.0)}});
  Row& bremsen = b.Add(project, "Bremsen", {{"Name", T("Br1")}, {"Kommentar", T("Talbremsen")}});
  for (int s = 0; s < 6; ++s)
    b.Add(bremsen, "BremsAbsch",
          {{"ID_BauartKod", I(20)},
           {"Xu", F(80.0 + s * 60)},
           {"Xo", F(100.0 + s * 60)},
           {"Vaus", F(4.5)},
           {"Xein", F(80.0 + s * 60)},
           {"Wbr", F(1)},
           {"Wir", F(0)}});
  Row& gleis =
      b.Add(project, "Gleis", {{"Name", T("Gleis 12")}, {"Bahnhof", T("Nord")}, {"Variante", T("A")}});
  // Experiment n goes to case n % 2: with five experiments, case 0 gets three and case 1 gets two.
  std::map<int, Row*> cases;
  for (int c = 0; c < 2; ++c)
    cases[c] = &b.Add(project, "SimulationsFall",
                      {{"Name", T("Fall " + std::to_string(c))},
                       {"ID_Gleis", I(ProjectBuilder::Id(gleis, "ID_Gleis"))},
                       {"ID_Zirivo", I(3)},
                       {"Lfwg", F(0)},
                       {"Vab", F(1.38888888888889)},
                       {"Ddx", F(0.05)},
                       {"Q", F(0.001)},
                       {"ZielGeschw0", F(1.2)}});
  for (int n = 0; n < experiments; ++n) AddExperiment(b, *cases[n % 2], n);
  return tree;
}

// Matches key as a prefix of a line and parses what follows it; atoll skips the leading blanks and
// stops at the " kB" unit. Gives 0 when the key is missing or the file cannot be read.
std::int64_t ProcStatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + std::strlen(key));
  return 0;
}

// Resets the process's peak resident size to the current one.
void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Built on first call and destroyed at process exit, when its destructor removes the directory
// with every generated file.
BenchFiles& BenchFiles::Get() {
  static BenchFiles files;
  return files;
}

// A size already made returns its cached path; the returned reference stays valid because std::map
// keeps its nodes in place.
const std::string& BenchFiles::Project(int megabytes) {
  auto it = paths_.find(megabytes);
  if (it != paths_.end()) return it->second;
  // The size of one experiment decides how many make the project; the fixed part is small.
  static const double experimentBytes = [] {
    // Measured once per process by writing a one-experiment project to a string; the small fixed
    // part is counted along with it.
    return static_cast<double>(WritePacketToString(*MakeProject(1), PacketMode::Utf8).size());
  }();
  // For 50 MB and a measured 9.5e6 bytes, 50e6 / 9.5e6 = 5.26 rounds to 5 experiments; 1 MB rounds
  // to 0 and is raised to 1.
  int experiments = std::max(1, static_cast<int>(std::lround(megabytes * 1e6 / experimentBytes)));
  std::string path = dir_ + "/project" + std::to_string(megabytes) + ".vlr";
  {
    // The tree lives only inside this block, so it is freed before the heap is trimmed.
    auto tree = MakeProject(experiments);
    WritePacketFile(*tree, path, PacketMode::Utf8);
  }
  // Hands freed heap memory back to the system so that the generation does not inflate the
  // resident size seen by later measurements.
  malloc_trim(0);
  return paths_[megabytes] = path;
}

BenchFiles::BenchFiles() {
  // mkdtemp replaces the Xs in place, so the pattern has to be a writable array rather than a
  // literal.
  char pattern[] = "/tmp/velmarot-bench-XXXXXX";
  dir_ = ::mkdtemp(pattern);
}

BenchFiles::~BenchFiles() {
  // The error_code overload keeps a failed removal from throwing out of the destructor at exit.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace vel::bench
