// A realistic small project database for looking at the input editor and
// for its window tests: wagon and retarder catalogues, three runs, and the
// project "Nordkopf" with one variant of every section kind, two tracks and
// two simulation cases. Header only.
#pragma once

#include <string>
#include <vector>

#include "data/project_builder.h"

namespace vel::editor::demo {

// Fills a database through the builder `b`: catalogue rows go under `root`, and project rows go
// under the project row added here. Later rows refer to earlier ones through the ids that
// ProjectBuilder::Id returns, so rows are added before anything that refers to them.
inline void BuildDemoProject(data::ProjectBuilder& b, data::Row& root) {
  using data::ProjectBuilder;
  using data::Row;
  using data::Value;
  // Short factories so the field lists below stay one value per pair.
  auto F = [](double v) { return Value::Float(v); };
  auto I = [](std::int64_t v) { return Value::Int(v); };
  auto T = [](const char* v) { return Value::Text(v); };
  b.Set(root, {{"Info", T("Demodatenbank Rangierbahnhof Nord")}});

  // Wagon types.
  struct Wagon {
    const char* name;
    int axles;
    double vu, dx1, dx2, dx3, hu, achs, rho, g, w0;
    int mdw;
  };
  // The run lists below pick wagons by their position here (0 "Eaos" to 4 "Gbs"). Reordering or
  // inserting entries changes which wagon type each run holds.
  const Wagon wagons[] = {
      {"Eaos", 4, 1.925, 1.8, 9.24, 1.8, 1.925, 11.04, 6, 20, 1.5, 920},
      {"Eaos leer", 4, 1.925, 1.8, 9.24, 1.8, 1.925, 11.04, 9, 5.7, 2.5, 920},
      {"Tadns", 4, 1.52, 1.8, 8.44, 1.8, 1.52, 10.24, 7, 22.5, 1.25, 920},
      {"Shimmns", 4, 1.3, 1.8, 7.9, 1.8, 1.3, 9.7, 7, 22.5, 1.3, 920},
      {"Gbs", 2, 2.31, 8.0, 0, 0, 2.31, 8.0, 8, 12.375, 2.0, 1000},
  };
  // types[i] is the catalogue row added for wagons[i], so one index selects both the wagon's
  // values and its catalogue id.
  std::vector<Row*> types;
  for (const Wagon& w : wagons)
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
                            {"Mdw", I(w.mdw)}}));

  // Retarder types with their braking and idle forces per mass step.
  auto forces = [&](Row& type, const char* table, const char* prefix, double gu, double go, double f0,
                    double slope) {
    // Adds one row for the mass step gu..go, then nine fields prefix1..prefix9 falling linearly
    // from f0 by `slope` per step. For example, ("Bb", 0, 25, 1650, 35.5) gives Bb1 = 1650 and Bb9
    // = 1650 − 8·35.5 = 1366.
    Row& r = b.Add(type, table, {{"Gu", F(gu)}, {"Go", F(go)}});
    for (int i = 1; i <= 9; ++i)
      b.Set(r, {{(std::string(prefix) + std::to_string(i)).c_str(), F(f0 - slope * (i - 1))}});
  };
  Row& tw = b.Add(root, "BremsKatalog",
                  {{"Name", T("1TW")},
                   {"Kommentar", T("Balkengleisbremse einseitig")},
                   {"A0", F(0.92)},
                   {"A1", F(0.045)},
                   {"A2", F(0.0012)},
                   {"VausPlus", F(0.3)},
                   {"VausMinus", F(0.2)}});
  // The three braking rows cover 0–25, 25–50 and 50–90 without gaps. The two idle rows below cover
  // 0–45 and 45–90.
  forces(tw, "BremsKrafte", "Bb", 0, 25, 1650, 35.5);
  forces(tw, "BremsKrafte", "Bb", 25, 50, 2150, 42.25);
  forces(tw, "BremsKrafte", "Bb", 50, 90, 2600, 51);
  forces(tw, "LeerLaufKraft", "Cc", 0, 45, 12.5, 0.5);
  forces(tw, "LeerLaufKraft", "Cc", 45, 90, 18, 0.75);
  Row& twin = b.Add(root, "BremsKatalog",
                    {{"Name", T("61D")},
                     {"Kommentar", T("Doppelbremse geregelt")},
                     {"A0", F(0.95)},
                     {"A1", F(0.03)},
                     {"A2", F(0.0008)},
                     {"VausPlus", F(0.25)},
                     {"VausMinus", F(0.25)}});
  forces(twin, "BremsKrafte", "Bb", 0, 40, 1900, 28);
  forces(twin, "BremsKrafte", "Bb", 40, 90, 2450, 33.5);
  forces(twin, "LeerLaufKraft", "Cc", 0, 90, 15, 0.4);
  // This type gets no force rows and sets B and C fields instead of the A fields. Its row is not
  // kept, since no section refers to it.
  b.Add(root, "BremsKatalog",
        {{"Name", T("8A")},
         {"Kommentar", T("Achsbremse, achsweise geregelt")},
         {"A0", F(1)},
         {"B0", F(3.6467)},
         {"B1", F(0.05409)},
         {"B2", F(-0.0008172)},
         {"B3", F(0)},
         {"C0", F(-0.06469)},
         {"C1", F(-3.6208e-5)}});
  // Sets only Bb1 directly instead of going through `forces`, so its single row has one braking
  // value.
  Row& skid = b.Add(root, "BremsKatalog", {{"Name", T("A1")}, {"Kommentar", T("Hemmschuh")}});
  b.Add(skid, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(90)}, {"Bb1", F(0.18)}});

  // Runs.
  auto run = [&](const char* name, double fl, std::initializer_list<int> typeIndexes) {
    // Adds the run row, sets ct1..ct10 from the fixed table, and then adds one wagon row per index
    // in the list. Ord counts up from 1 in list order.
    Row& r = b.Add(root, "Ablaeufe", {{"Name", T(name)}, {"Cct", F(1)}, {"Fl", F(fl)}});
    const double ct[] = {1.12, 1.1, 1.05, 0.98, 0.9, 0.8, 0.68, 0.55, 0.42, 0.3};
    for (int i = 0; i < 10; ++i) b.Set(r, {{("ct" + std::to_string(i + 1)).c_str(), F(ct[i])}});
    int ord = 0;
    for (int t : typeIndexes) {
      const Wagon& w = wagons[t];
      // The wagon row links to its catalogue type by id and copies that type's G and W0grund.
      b.Add(r, "Wagen",
            {{"ID_WagenTyp", I(ProjectBuilder::Id(*types[static_cast<std::size_t>(t)], "ID_WagenTyp"))},
             {"Ord", I(++ord)},
             {"G", F(w.g)},
             {"W0grund", F(w.w0)}});
    }
    // The run is returned so the simulation cases can refer to it. For example, {0, 0, 0} yields
    // three wagon rows, Ord 1 to 3, all of the "Eaos" type.
    return &r;
  };
  Row* z1 = run("Z1 schwer", 9.5, {0, 0, 0});
  Row* z2 = run("Z2 leer", 9.5, {1, 1});
  // This run is not kept, so no simulation case refers to it.
  run("Z3 gemischt", 10.25, {2, 3, 4, 1});

  // The project with one variant of every section kind.
  Row& p = b.Add(root, "Projekten", {{"ProjektName", T("Nordkopf")}});
  Row& neig = b.Add(p, "Neigung", {{"Name", T("N-Basis")}, {"Xtot", F(350)}, {"Xgipf", F(0)}});
  // Each entry is Xu, Xo, Su, So. The four sections join end to end from 0 to 350, matching Xtot.
  const double grad[][4] = {{0, 25, 40, 40}, {25, 60, 40, 12}, {60, 150, 12, 12}, {150, 350, 2.5, 2.5}};
  for (auto& g : grad)
    b.Add(neig, "NeigAbsch", {{"Xu", F(g[0])}, {"Xo", F(g[1])}, {"Su", F(g[2])}, {"So", F(g[3])}});
  // A second gradient variant with no sections.
  b.Add(p, "Neigung", {{"Name", T("N-flach")}, {"Xtot", F(300)}});

  Row& brems =
      b.Add(p, "Bremsen", {{"Name", T("B-Basis")}, {"Kommentar", T("Tal- und Richtungsgleisbremse")}});
  // Adds a braking section linking to a retarder type by id. Xein is always 0.5 past Xu:
  // section(tw, 35, 55.5, 5.25) gives Xein = 35.5.
  auto section = [&](Row& type, double xu, double xo, double vaus) {
    b.Add(brems, "BremsAbsch",
          {{"ID_BauartKod", I(ProjectBuilder::Id(type, "ID_BauartKod"))},
           {"Xu", F(xu)},
           {"Xo", F(xo)},
           {"Vaus", F(vaus)},
           {"Xein", F(xu + 0.5)},
           {"Wbr", F(100)},
           {"Wir", F(100)}});
  };
  section(tw, 35, 55.5, 5.25);
  section(twin, 90, 108, 4.125);
  section(twin, 110, 128, 3.5);
  // Start and end coincide at 200, giving the skid a zero-length section.
  section(skid, 200, 200, 0);

  Row& bogen = b.Add(p, "Bogen", {{"Name", T("K-Basis")}, {"Eps0", F(650)}, {"Eps1", F(0.55)}});
  b.Add(bogen, "BogenAbsch", {{"Xu", F(40)}, {"Xo", F(70)}, {"R", F(300)}});
  b.Add(bogen, "BogenAbsch", {{"Xu", F(120)}, {"Xo", F(160)}, {"R", F(-250)}});
  Row& weich =
      b.Add(p, "Weichen", {{"Name", T("W-Basis")}, {"Kommentar", T("Weichenzone 1. und 2. Staffel")}});
  b.Add(weich, "WeichAbsch", {{"Xu", F(60)}, {"Xo", F(85)}, {"Ww", F(0.7)}, {"XGrenz", F(88.5)}});
  b.Add(weich, "WeichAbsch", {{"Xu", F(130)}, {"Xo", F(155)}, {"Ww", F(0.65)}, {"XGrenz", F(158)}});
  Row& roll = b.Add(p, "RollWider", {{"Name", T("R-Basis")}, {"Kommentar", T("gleichmäßig")}});
  b.Add(roll, "RollAbsch", {{"Xu", F(0)}, {"Xo", F(350)}, {"Wru", F(100)}, {"Wro", F(100)}});
  Row& luft = b.Add(p, "LuftWid", {{"Name", T("L-Wind")}, {"Beta0", F(30)}, {"Vl", F(5)}});
  b.Add(luft, "LuftAbsch", {{"Xu", F(0)}, {"Xo", F(150)}, {"Vlu", F(100)}, {"Vlo", F(80)}});
  b.Add(luft, "LuftAbsch", {{"Xu", F(150)}, {"Xo", F(350)}, {"Vlu", F(80)}, {"Vlo", F(60)}});
  Row& wirk = b.Add(p, "WirkZonen", {{"Name", T("WZ-Basis")}, {"Kommentar", T("Bremszonen")}});
  // The two zones span the braking sections above: 35–55.5 for the single retarder, and 90–128 for
  // both twin sections.
  b.Add(wirk, "WirkAbsch", {{"Xu", F(35)}, {"Xo", F(55.5)}, {"Kommentar", T("Talbremse")}});
  b.Add(wirk, "WirkAbsch", {{"Xu", F(90)}, {"Xo", F(128)}, {"Kommentar", T("Doppelbremse")}});

  // Refers to one variant of every section kind through its id field.
  Row& g12 = b.Add(p, "Gleis",
                   {{"Name", T("Gleis 12")},
                    {"Bahnhof", T("Rangierbahnhof Nord")},
                    {"Berggleis", T("Berg 1")},
                    {"Richtungsgleis", T("12")},
                    {"Variante", T("Basis")},
                    {"Bemerkung", T("Planung 2024")},
                    {"ID_Neig", I(ProjectBuilder::Id(neig, "ID_Neig"))},
                    {"ID_Bogen", I(ProjectBuilder::Id(bogen, "ID_Bogen"))},
                    {"ID_Brems", I(ProjectBuilder::Id(brems, "ID_Brems"))},
                    {"ID_Weich", I(ProjectBuilder::Id(weich, "ID_Weich"))},
                    {"ID_RollW", I(ProjectBuilder::Id(roll, "ID_RollW"))},
                    {"ID_Luft", I(ProjectBuilder::Id(luft, "ID_Luft"))},
                    {"ID_WirkZon", I(ProjectBuilder::Id(wirk, "ID_WirkZon"))}});
  // Refers only to a gradient variant and leaves the other section kinds unset.
  b.Add(p, "Gleis",
        {{"Name", T("Gleis 14")},
         {"Bahnhof", T("Rangierbahnhof Nord")},
         {"ID_Neig", I(ProjectBuilder::Id(neig, "ID_Neig"))}});
  // Both cases use track 12. They differ in their run (z1 here, z2 below) and in their numeric
  // settings.
  b.Add(p, "SimulationsFall",
        {{"Name", T("Fall 1")},
         {"ID_Gleis", I(ProjectBuilder::Id(g12, "ID_Gleis"))},
         {"ID_Zirivo", I(ProjectBuilder::Id(*z1, "ID_Zirivo"))},
         {"Lfwg", F(350)},
         {"Vab", F(1.2)},
         {"ZielGeschw0", F(1.5)},
         {"Ddx", F(0.1)},
         {"Q", F(0.001)}});
  b.Add(p, "SimulationsFall",
        {{"Name", T("Fall 2 leer")},
         {"ID_Gleis", I(ProjectBuilder::Id(g12, "ID_Gleis"))},
         {"ID_Zirivo", I(ProjectBuilder::Id(*z2, "ID_Zirivo"))},
         {"Lfwg", F(300)},
         {"Vab", F(1.35)},
         {"ZielGeschw0", F(1.25)},
         {"Ddx", F(0.05)},
         {"Q", F(0.001)}});
}

}  // namespace vel::editor::demo
