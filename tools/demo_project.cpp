/*
 * Builds the demo database in a fresh project tree. The root first gets a wagon catalogue, four
 * retarder types and five runs. One project then gets its gradient, curve, switch,
 * rolling-resistance, air, retarder and effect-zone sets, two tracks that reference them by id,
 * three simulation cases with their experiments and, last, the optimisation case. Each row is
 * added before anything that refers to it, because each reference is the id the builder gave the
 * earlier row. MakeDemoTree returns the tree, and WriteDemoDatabase writes it as a UTF-8 packet
 * file.
 */
#include "tools/demo_project.h"

#include <cstdint>
#include <string>
#include <vector>

#include "data/packet.h"
#include "data/project_schema.h"
#include "tools/demo_optim_case.h"

namespace vel::demo {

namespace {

using vel::data::ProjectBuilder;
using vel::data::Row;
using vel::data::Value;

using namespace vel::data::cells;

// One catalogue entry; AddRun also copies g and w0 into each wagon row built from this type.
struct WagonType {
  const char* name;
  int axles;
  double vu, dx1, dx2, dx3, hu;  // overhangs and axle gaps (m)
  double achs;                   // decisive wheelbase (m)
  double rho;                    // supplement for rotating masses (%)
  double g;                      // axle load (t)
  double w0;                     // basic rolling resistance (kg/t)
};

// The catalogue: an easy roller (loaded four-axle open wagon, 85 t, 1 kg/t),
// a hard roller (empty four-axle covered wagon, 22 t, 4 kg/t) and two wagons
// in between.
const WagonType kWagons[] = {
    {"Eanos bel", 4, 1.72, 1.80, 8.70, 1.80, 1.72, 10.50, 6.0, 21.25, 1.0},
    {"Habb leer", 4, 2.00, 1.80, 15.66, 1.80, 2.00, 17.46, 9.0, 5.50, 4.0},
    {"Shimmns", 4, 1.50, 1.80, 7.60, 1.80, 1.50, 9.40, 7.0, 22.00, 1.6},
    {"Gbs leer", 2, 2.70, 8.00, 0.0, 0.0, 2.70, 8.00, 8.0, 6.50, 3.0},
};
// Indexes both kWagons and the types vector of BuildDemo, so its order must match the order of
// kWagons.
enum Wagon { kEanos, kHabbins, kShimmns, kGbs };

// Adds one force step from gu to go and fills the columns prefix1 to prefix9, for example Bb1 to
// Bb9, with the nine values in order.
Row& AddForces(ProjectBuilder& b, Row& type, const char* table, const char* prefix, double gu, double go,
               const double (&force)[9]) {
  Row& r = b.Add(type, table, {{"Gu", F(gu)}, {"Go", F(go)}});
  for (int i = 0; i < 9; ++i)
    b.Set(r, {{(std::string(prefix) + std::to_string(i + 1)).c_str(), F(force[i])}});
  return r;
}

// A retarder type with two axle-load steps (0..10 t, 10..30 t) of braking
// force and one step of idle force.
Row& AddRetarderType(ProjectBuilder& b, Row& root, const char* name, const char* comment, double empty,
                     double loaded, double idle, double vausPlus, double vausMinus) {
  Row& t = b.Add(root, "BremsKatalog",
                 {{"Name", T(name)},
                  {"Kommentar", T(comment)},
                  {"A0", F(1.0)},
                  {"A1", F(0.0)},
                  {"A2", F(0.0)},
                  {"VausPlus", F(vausPlus)},
                  {"VausMinus", F(vausMinus)}});
  // The force falls off slightly with the speed, as with real beam retarders.
  auto curve = [](double f) {
    // Scales the given force: a loaded force of 3200 becomes 3200, 3200, 3168, 3136, 3104, 3040,
    // 2944, 2880 and 2752.
    const double shape[9] = {1.0, 1.0, 0.99, 0.98, 0.97, 0.95, 0.92, 0.90, 0.86};
    std::vector<double> v;
    for (double s : shape) v.push_back(f * s);
    return v;
  };
  // The two braking steps adjoin at 10 t, and the idle step covers 0 to 30 t.
  auto set = [&](const char* table, const char* prefix, double gu, double go, double f) {
    double values[9];
    std::vector<double> c = curve(f);
    // Copied into a plain array because AddForces takes a reference to an array of exactly nine
    // doubles.
    for (int i = 0; i < 9; ++i) values[i] = c[static_cast<std::size_t>(i)];
    AddForces(b, t, table, prefix, gu, go, values);
  };
  set("BremsKrafte", "Bb", 0, 10, empty);
  set("BremsKrafte", "Bb", 10, 30, loaded);
  set("LeerLaufKraft", "Cc", 0, 30, idle);
  return t;
}

// Adds a run whose wagons get Ord 1, 2, ... in the order given, each taking its axle load and
// basic resistance from its type. types must hold the catalogue rows in kWagons order.
Row& AddRun(ProjectBuilder& b, Row& root, const char* name, double fl, const std::vector<Row*>& types,
            std::initializer_list<Wagon> wagons) {
  Row& r = b.Add(root, "Ablaeufe", {{"Name", T(name)}, {"Cct", F(1.0)}, {"Fl", F(fl)}});
  // Air coefficients at the attack angles 0, 10, ..., 90 degrees.
  const double ct[10] = {1.10, 1.08, 1.02, 0.95, 0.86, 0.75, 0.62, 0.48, 0.34, 0.20};
  // Sets ct1 to ct10, so ct1 gets the 0-degree value.
  for (int i = 0; i < 10; ++i) b.Set(r, {{("ct" + std::to_string(i + 1)).c_str(), F(ct[i])}});
  int ord = 0;
  for (Wagon w : wagons) {
    // kWagons[w] supplies the values and types[w] the catalogue row; the two agree only while both
    // follow the Wagon order.
    const WagonType& t = kWagons[w];
    b.Add(r, "Wagen",
          {{"ID_WagenTyp", I(ProjectBuilder::Id(*types[w], "ID_WagenTyp"))},
           {"Ord", I(++ord)},
           {"G", F(t.g)},
           {"W0grund", F(t.w0)}});
  }
  return r;
}

}  // namespace

void BuildDemo(ProjectBuilder& b) {
  Row& root = b.Root();
  b.Set(root,
        {{"Info", T("Demodatenbank Velmarot: Ablaufberg mit Zulauf-, Haupt-, Tal- und Richtungsbremse")}});

  std::vector<Row*> types;
  // Pushed in kWagons order, so types[kGbs] is the "Gbs leer" row.
  for (const WagonType& w : kWagons) {
    // Every type gets the wheel diameter 920 and zero Dx4 and Dx5; the two-axle Gbs also has zero
    // Dx2 and Dx3.
    types.push_back(&b.Add(root, "WagenKatalog",
                           {{"Name", T(w.name)},
                            {"Naw", I(w.axles)},
                            {"Vu", F(w.vu)},
                            {"Dx1", F(w.dx1)},
                            {"Dx2", F(w.dx2)},
                            {"Dx3", F(w.dx3)},
                            {"Dx4", F(0)},
                            {"Dx5", F(0)},
                            {"Hu", F(w.hu)},
                            {"Achs", F(w.achs)},
                            {"Rho", F(w.rho)},
                            {"G", F(w.g)},
                            {"W0grund", F(w.w0)},
                            {"Mdw", I(920)}}));
  }

  // Retarder types; the first character of the name is the type code.
  Row& zulauf = AddRetarderType(b, root, "3ZB", "Zulauf-Balkengleisbremse", 700, 2200, 5, 0.2, 0.2);
  Row& haupt = AddRetarderType(b, root, "1HB", "Hauptbremse, zweiseitig", 1000, 3200, 6, 0.3, 0.3);
  Row& tal = AddRetarderType(b, root, "61D", "Doppelte Talbremse, geregelt", 900, 2800, 6, 0.25, 0.25);
  Row& richtung = AddRetarderType(b, root, "8ZB", "Richtungsbremse, achsweise", 400, 1600, 5, 0.2, 0.2);
  // Only the direction retarder gets these B and C values here.
  b.Set(richtung,
        {{"B0", F(4.25)}, {"B1", F(0.0)}, {"B2", F(0.0)}, {"B3", F(0.0)}, {"C0", F(0.0)}, {"C1", F(0.0)}});

  // Runs: single wagons, a group of three and a train for the run-in.
  Row& eanos1 = AddRun(b, root, "Eanos 1", 9.0, types, {kEanos});
  Row& habb1 = AddRun(b, root, "Habbins 1", 11.5, types, {kHabbins});
  Row& eanos3 = AddRun(b, root, "Eanos 3", 9.0, types, {kEanos, kEanos, kEanos});
  // The row of Gemischt 3 is not kept, because AddOptimisationCase finds that run by its name.
  AddRun(b, root, "Gemischt 3", 10.0, types, {kShimmns, kShimmns, kGbs});
  // zug is used only for zugId, the train of the group's run-in experiment.
  Row& zug = AddRun(b, root, "Zug 4 leer", 11.5, types, {kHabbins, kHabbins, kHabbins, kHabbins});

  Row& p = b.Add(root, "Projekten", {{"ProjektName", T("Velmarot")}});

  // Gradients.
  Row& neig = b.Add(p, "Neigung", {{"Name", T("N-Berg")}, {"Xtot", F(350)}, {"Xgipf", F(0)}});
  // Each row is Xu, Xo, Su, So. The sections adjoin without gaps from -100 to 350, the Xtot of the
  // set; for example, the third runs from 0 to 12 m with Su 0 and So -45.
  const double grad[][4] = {{-100, -10, -10, -10}, {-10, 0, -10, 0},   {0, 12, 0, -45},
                            {12, 60, -45, -45},    {60, 80, -45, -15}, {80, 200, -15, -15},
                            {200, 225, -15, -2},   {225, 350, -2, -2}};
  for (const auto& g : grad)
    b.Add(neig, "NeigAbsch", {{"Xu", F(g[0])}, {"Xo", F(g[1])}, {"Su", F(g[2])}, {"So", F(g[3])}});

  // Curves of the switch zone.
  Row& bogen = b.Add(p, "Bogen", {{"Name", T("K-Berg")}, {"Eps0", F(650)}, {"Eps1", F(0.55)}});
  b.Add(bogen, "BogenAbsch", {{"Xu", F(86)}, {"Xo", F(112)}, {"R", F(300)}});
  b.Add(bogen, "BogenAbsch", {{"Xu", F(160)}, {"Xo", F(190)}, {"R", F(-250)}});

  // Switches with their clearance points.
  Row& weich = b.Add(p, "Weichen", {{"Name", T("W-Berg")}, {"Kommentar", T("Weichenstaffeln 1 bis 3")}});
  // Each XGrenz lies 4 m beyond the end of its switch section: 112 to 116, 186 to 190, 224 to 228.
  b.Add(weich, "WeichAbsch", {{"Xu", F(86)}, {"Xo", F(112)}, {"Ww", F(0.8)}, {"XGrenz", F(116)}});
  b.Add(weich, "WeichAbsch", {{"Xu", F(160)}, {"Xo", F(186)}, {"Ww", F(0.7)}, {"XGrenz", F(190)}});
  b.Add(weich, "WeichAbsch", {{"Xu", F(200)}, {"Xo", F(224)}, {"Ww", F(0.6)}, {"XGrenz", F(228)}});

  // Rolling resistance: higher in the switch zone, lower in the long tracks.
  Row& roll = b.Add(p, "RollWider", {{"Name", T("R-Sommer")}, {"Kommentar", T("Sommer, trocken")}});
  // Rows are Xu, Xo, Wru, Wro. The raised 115 covers 86 to 225, which spans the three switch
  // sections (86 to 224).
  const double rolls[][4] = {
      {-100, 0, 100, 100}, {0, 86, 100, 100}, {86, 225, 115, 115}, {225, 350, 100, 95}};
  for (const auto& r : rolls)
    b.Add(roll, "RollAbsch", {{"Xu", F(r[0])}, {"Xo", F(r[1])}, {"Wru", F(r[2])}, {"Wro", F(r[3])}});
  Row& winter = b.Add(p, "RollWider", {{"Name", T("R-Winter")}, {"Kommentar", T("Winter, kalte Lager")}});
  // The winter values lie 20 above the summer ones in the first three sections and 25 above them
  // in the last.
  const double wrolls[][4] = {
      {-100, 0, 120, 120}, {0, 86, 120, 120}, {86, 225, 135, 135}, {225, 350, 125, 120}};
  for (const auto& r : wrolls)
    b.Add(winter, "RollAbsch", {{"Xu", F(r[0])}, {"Xo", F(r[1])}, {"Wru", F(r[2])}, {"Wro", F(r[3])}});

  // Air zone with a wind of 6 m/s at 30 degrees to the track.
  Row& luft = b.Add(p, "LuftWid", {{"Name", T("L-Wind")}, {"Beta0", F(30)}, {"Vl", F(6)}});
  b.Add(luft, "LuftAbsch", {{"Xu", F(-100)}, {"Xo", F(100)}, {"Vlu", F(100)}, {"Vlo", F(90)}});
  // The two air sections meet at 100 m, where both give 90.
  b.Add(luft, "LuftAbsch", {{"Xu", F(100)}, {"Xo", F(350)}, {"Vlu", F(90)}, {"Vlo", F(70)}});

  // Retarders: run-in before the summit, then main, double group and target
  // retarder.
  Row& brems = b.Add(p, "Bremsen", {{"Name", T("B-Berg")}, {"Kommentar", T("Zulauf, Haupt, Tal, Richtung")}});
  // Every section gets Xein 0 and 100 for Wbr and Wir; only the type, position and Vaus vary.
  auto retarder = [&](Row& type, double xu, double xo, double vaus) {
    b.Add(brems, "BremsAbsch",
          {{"ID_BauartKod", I(ProjectBuilder::Id(type, "ID_BauartKod"))},
           {"Xu", F(xu)},
           {"Xo", F(xo)},
           {"Vaus", F(vaus)},
           {"Xein", F(0)},
           {"Wbr", F(100)},
           {"Wir", F(100)}});
  };
  retarder(zulauf, -45, -33, 2.5);
  retarder(haupt, 62, 82, 5.0);
  // The double group retarder is two sections of the same type, 120 to 136 and 138 to 154, with a
  // 2 m gap between them.
  retarder(tal, 120, 136, 4.0);
  retarder(tal, 138, 154, 4.0);
  retarder(richtung, 232, 250, 3.0);

  Row& wirk = b.Add(p, "WirkZonen", {{"Name", T("WZ-Berg")}, {"Kommentar", T("Wirkzonen der Bremsen")}});
  // Each zone repeats a retarder's extent; the Talbremse zone 120 to 154 covers both of its
  // sections and the gap between them.
  const std::pair<double, double> zones[] = {{-45, -33}, {62, 82}, {120, 154}, {232, 250}};
  const char* zoneNames[] = {"Zulaufbremse", "Hauptbremse", "Talbremse", "Richtungsbremse"};
  for (int i = 0; i < 4; ++i)
    b.Add(wirk, "WirkAbsch",
          {{"Xu", F(zones[i].first)}, {"Xo", F(zones[i].second)}, {"Kommentar", T(zoneNames[i])}});

  // name + 6 skips the six characters "Gleis ", so "Gleis 21" gets the Richtungsgleis "21"; every
  // name passed here must be at least that long.
  auto track = [&](const char* name, const char* variante, const char* remark, Row& rollVariant) -> Row& {
    return b.Add(p, "Gleis",
                 {{"Name", T(name)},
                  {"Bahnhof", T("Rbf Velmarot")},
                  {"Berggleis", T("Berg 1")},
                  {"Richtungsgleis", T(name + 6)},
                  {"Variante", T(variante)},
                  {"Bemerkung", T(remark)},
                  {"ID_Neig", I(ProjectBuilder::Id(neig, "ID_Neig"))},
                  {"ID_Bogen", I(ProjectBuilder::Id(bogen, "ID_Bogen"))},
                  {"ID_Brems", I(ProjectBuilder::Id(brems, "ID_Brems"))},
                  {"ID_Weich", I(ProjectBuilder::Id(weich, "ID_Weich"))},
                  {"ID_RollW", I(ProjectBuilder::Id(rollVariant, "ID_RollW"))},
                  {"ID_Luft", I(ProjectBuilder::Id(luft, "ID_Luft"))},
                  {"ID_WirkZon", I(ProjectBuilder::Id(wirk, "ID_WirkZon"))}});
  };
  // The two tracks differ only in their rolling-resistance set and their texts; all simulation
  // cases use g21.
  Row& g21 = track("Gleis 21", "Sommer", "Demo: trockene Lager", roll);
  track("Gleis 22", "Winter", "Demo: kalte Lager", winter);

  // Simulation cases. Their stored experiments carry only what differs from
  // the case: without a track id the run window first initialises them from
  // the case (start position behind the run-in retarder, run length, push
  // speed), then takes the stored values.
  auto simCase = [&](const char* name, Row& run, double vab, double ziel) -> Row& {
    return b.Add(p, "SimulationsFall",
                 {{"Name", T(name)},
                  {"ID_Gleis", I(ProjectBuilder::Id(g21, "ID_Gleis"))},
                  {"ID_Zirivo", I(ProjectBuilder::Id(run, "ID_Zirivo"))},
                  {"Lfwg", F(350)},
                  {"Vab", F(vab)},
                  {"Ddx", F(0.5)},
                  {"Q", F(0.001)},
                  {"ZielGeschw0", F(ziel)}});
  };
  // Flags carries the mode 0, 1 or 2, which matches the name endings Normaler Lauf, Zielbremsung
  // and Zulauf; the extra cells are set on the new row after it is added.
  auto experiment = [&](Row& sf, const std::string& name, int mode, ProjectBuilder::Cells extra) {
    Row& r = b.Add(sf, "SimFallResult",
                   {{"SimExpName", Value::Text(name)},
                    {"Datum", T("01.03.2026")},
                    {"Zeit", T("08:00")},
                    {"Flags", I(mode)}});
    b.Set(r, extra);
  };
  // Ids fetched once for the experiments of the group case below.
  const std::int32_t zugId = ProjectBuilder::Id(zug, "ID_Zirivo");
  const std::int32_t habbId = ProjectBuilder::Id(habb1, "ID_Zirivo");

  Row& leicht = simCase("Leichtl.", eanos1, 1.2, 1.2);
  experiment(leicht, "Leichtl./Normaler Lauf", 0, {});
  experiment(leicht, "Leichtl./Zielbremsung 300 m", 1, {{"XZielbrems", F(300)}, {"VZielbrems", F(2.0)}});
  experiment(leicht, "Leichtl./Zulauf", 2, {});

  Row& schwer = simCase("Schwerl.", habb1, 1.3, 1.0);
  experiment(schwer, "Schwerl./Normaler Lauf", 0, {});
  experiment(schwer, "Schwerl./Zielbremsung 225 m", 1, {{"XZielbrems", F(225)}, {"VZielbrems", F(3.0)}});
  experiment(schwer, "Schwerl./Zulauf", 2, {});

  Row& gruppe = simCase("Gruppe", eanos3, 1.1, 1.2);
  // Adds the run Habbins 1 as a second group with Zeitversatz2WG 40.
  experiment(gruppe, "Gruppe/Normaler Lauf mit Habbins", 0,
             {{"ID_Wg2", I(habbId)}, {"Zeitversatz2WG", F(40)}});
  experiment(gruppe, "Gruppe/Zielbremsung 300 m", 1, {{"XZielbrems", F(300)}, {"VZielbrems", F(1.5)}});
  // XZulaufStart -80 lies before the run-in retarder at -45 to -33.
  experiment(gruppe, "Gruppe/Zulauf mit Zug", 2, {{"ID_WgZug", I(zugId)}, {"XZulaufStart", F(-80)}});

  // Must come last: it finds Gleis 21, Habb leer and the runs by name, and it throws logic_error
  // if one is missing.
  AddOptimisationCase(b, p);
}

std::unique_ptr<data::Tree> MakeDemoTree() {
  std::unique_ptr<data::Tree> tree = data::MakeEmptyProjectTree();
  // Each call builds a new tree, so every caller gets its own database.
  ProjectBuilder b(*tree);
  BuildDemo(b);
  return tree;
}

void WriteDemoDatabase(const std::string& file) {
  // The temporary tree lives until the end of the full expression, so the write finishes before
  // the tree is destroyed.
  data::WritePacketFile(*MakeDemoTree(), file, data::PacketMode::Utf8);
}

}  // namespace vel::demo
