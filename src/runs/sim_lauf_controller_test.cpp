#include "runs/sim_lauf_controller.h"

#include <gtest/gtest.h>

#include "data/packet.h"
#include "data/project_builder.h"
#include "platform/number_text.h"
#include "runs/report/report_pages.h"
#include "runs/report/report_test_fixture.h"
#include "runs/report/result_export.h"
#include "runs/report/stored_experiment.h"
#include "runs/runs_test_fixture.h"

namespace vel::runs {
namespace {

// The demo database with one more case, "Leer": no stored experiments and no
// target speed.
std::string DemoWithEmptyCase(const vel::testing::TempDir& dir) {
  std::unique_ptr<data::Tree> tree = data::ReadPacketFile(testing::DemoDatabase());
  data::ProjectBuilder b(*tree);
  data::Row& root = b.Root();
  const data::TableDef& def = root.Def();
  data::RowList& projects = root.NestedRows(def.IndexOf("Projekten"));
  data::Row& project = *projects.At(0);
  data::RowList& cases = project.NestedRows(project.Def().IndexOf("SimulationsFall"));
  const data::Row& model = *cases.At(0);
  auto cell = [&model](const char* c) { return model.Cell(model.Def().IndexOf(c)); };
  b.Add(project, "SimulationsFall",
        {{"Name", data::Value::Text("Leer")},
         {"ID_Gleis", cell("ID_Gleis")},
         {"ID_Zirivo", cell("ID_Zirivo")},
         {"Lfwg", data::Value::Float(340)},
         {"Vab", data::Value::Float(1.15)},
         {"Ddx", data::Value::Float(0.5)},
         {"Q", data::Value::Float(0.002)}});
  const std::string file = dir.File("Leer.vlr");
  data::WritePacketFile(*tree, file, data::PacketMode::Utf8);
  return file;
}

class SimLaufControllerTest : public ::testing::Test {
 protected:
  SimLaufControllerTest() : fmt_(FormatSettings{".", ","}), db(DemoWithEmptyCase(source)) {
    c = db.MakeController();
  }
  void Choose(const std::string& name) {
    for (const ListItem& sf : std::vector<ListItem>(c->SimFaelle()))
      if (sf.text == name) c->ChooseSimFall(sf.id);
    ASSERT_EQ(c->Caption(), "Simulationslauf - " + name);
  }
  void Pick(const std::string& name) {
    c->FillExperimentCombo();
    const auto& names = c->ExperimentNames();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) c->PickExperiment(static_cast<int>(i));
    ASSERT_EQ(c->Experiment()._NSimExperiment, name);
  }
  // Typing a new text into an edit and leaving it.
  bool Type(NumEdit e, const std::string& text) {
    c->EnterEdit(e, c->Edit(e).text);
    c->EditChanged(e, text);
    return c->LeaveEdit(e, text);
  }
  int StoredRows(const std::string& name) {
    data::Cursor& h = db.modules.SimDM.SimFallResultCDS;
    int n = 0;
    for (int i = 0; i < h.RecordCount(); ++i)
      if (h.ValueOf(*h.RowAt(i), h.FindFieldIndex("SimExpName")).AsText() == name) ++n;
    return n;
  }

  ScopedFormatSettings fmt_;
  vel::testing::TempDir source;
  testing::OpenDatabase db;
  std::unique_ptr<SimLaufController> c;
};

TEST_F(SimLaufControllerTest, ACaseWithoutStoredExperimentsGetsTheSuggestedNameAndTheCasesValues) {
  Choose("Leer");
  EXPECT_TRUE(c->ExperimentNames().empty());
  EXPECT_EQ(c->ExperimentText(), "Leer/wg:Eanos 1");  // the run of the case
  const sim::TSimExperiment& e = c->Experiment();
  EXPECT_DOUBLE_EQ(e._VZielbrems, 1.4);  // no target speed stored with the case
  EXPECT_DOUBLE_EQ(e._Vab, 1.15);
  EXPECT_DOUBLE_EQ(e._Xtot, 340);
  EXPECT_DOUBLE_EQ(e._Q, 0.002);
  EXPECT_DOUBLE_EQ(e._XZielbrems, 340);
  EXPECT_EQ(e._TxtDatum, "16.12.2026");
  // The start behind the run-in retarder (exit at -33 m), shown as a table position.
  EXPECT_GT(e._Xstart + e.Gleis().Xnull, -33.0);
  EXPECT_EQ(c->Edit(NumEdit::XStart).text, FloatToStrF(e._Xstart + e.Gleis().Xnull, 9, 2));
  EXPECT_DOUBLE_EQ(e._XZulaufStart, e.Gleis().Xnull);
  EXPECT_DOUBLE_EQ(e._XZulaufEnde, e._Xstart + e.Gleis().Xnull);
  EXPECT_EQ(c->Mode(), 0);
  EXPECT_TRUE(c->Stale());
  EXPECT_EQ(c->State().text, "Resultate noch nicht ermittelt");
  // Switching the suggestion off keeps the text; a group change then keeps it too.
  c->SetAutoSuggestName(false);
  c->SetExperimentText("Mein Lauf");
  c->ChooseGroup1(c->Groups().back().id);
  EXPECT_EQ(c->ExperimentText(), "Mein Lauf");
  c->SetAutoSuggestName(true);
  EXPECT_EQ(c->ExperimentText(), "Leer/wg:" + c->Groups().back().text);
}

TEST_F(SimLaufControllerTest, PickingAStoredExperimentLoadsItsModeAndGroups) {
  Choose("Gruppe");
  Pick("Gruppe/Normaler Lauf mit Habbins");
  EXPECT_EQ(c->Mode(), 0);
  EXPECT_TRUE(c->SecondGroupChecked());
  EXPECT_NE(c->Group2(), -1);
  EXPECT_EQ(c->Edit(NumEdit::Zeitversatz2WG).text, "40.00");
  Pick("Gruppe/Zulauf mit Zug");
  EXPECT_EQ(c->Mode(), 2);
  EXPECT_TRUE(c->TrainGroupChecked());
  EXPECT_EQ(c->Edit(NumEdit::XStart).text, "-80.00");
  EXPECT_EQ(c->VStartCaption(), "Startgeschwindigkeit");
  EXPECT_EQ(c->VZielCaption(), "Zulaufgeschw.");
  EXPECT_EQ(c->TrainWeightText(), "88.0");
  // Unchecking the train group empties it.
  c->SetTrainGroupChecked(false);
  EXPECT_EQ(c->TrainGroup(), -1);
  EXPECT_EQ(c->TrainWeightText(), "");
}

TEST_F(SimLaufControllerTest, ChoosingACaseShowsItsFirstExperimentInThatExperimentsMode) {
  // "Leer" gets one stored experiment, a run-in.
  Choose("Leer");
  c->ChooseMode(2);
  c->SetExperimentText("Nur Zulauf");
  ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);
  Choose("Leichtl.");
  ASSERT_EQ(c->Mode(), 0);
  Choose("Leer");
  EXPECT_EQ(c->ExperimentText(), "Nur Zulauf");
  // The tab, the captions and the edits all belong to the run-in: an edit
  // left now stores into the run-in's field it shows.
  EXPECT_EQ(c->Mode(), 2);
  EXPECT_EQ(c->VStartCaption(), "Startgeschwindigkeit");
  const sim::TSimExperiment& e = c->Experiment();
  EXPECT_EQ(c->Edit(NumEdit::XStart).text, FloatToStrF(e._XZulaufStart, 9, 2));
  const double xstart = e._Xstart;
  EXPECT_TRUE(Type(NumEdit::XStart, c->Edit(NumEdit::XStart).text));
  EXPECT_DOUBLE_EQ(e._Xstart, xstart);
}

TEST_F(SimLaufControllerTest, TheStaleStateFollowsChangesNotVisits) {
  Choose("Leichtl.");
  ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);
  EXPECT_FALSE(c->Stale());
  EXPECT_EQ(c->State().text, "Resultate OK");
  EXPECT_TRUE(c->State().summaryVisible);

  // Leaving an edit unchanged: the mode's buffer counts as not computed, but
  // the shown result stays and "Berechnen" stays normal.
  c->EnterEdit(NumEdit::VStart, c->Edit(NumEdit::VStart).text);
  EXPECT_TRUE(c->LeaveEdit(NumEdit::VStart, c->Edit(NumEdit::VStart).text));
  EXPECT_FALSE(db.store->ResultatLauf.Berechnet);
  EXPECT_FALSE(c->Stale());
  EXPECT_EQ(c->State().text, "Resultate OK");

  // A change turns it stale at once, before the edit is left.
  c->EnterEdit(NumEdit::VStart, c->Edit(NumEdit::VStart).text);
  c->EditChanged(NumEdit::VStart, "1.3");
  EXPECT_TRUE(c->Stale());
  EXPECT_EQ(c->State().text, "Resultate noch nicht ermittelt");
  EXPECT_FALSE(c->State().summaryVisible);
  EXPECT_TRUE(c->LeaveEdit(NumEdit::VStart, "1.3"));
  EXPECT_DOUBLE_EQ(c->Experiment()._Vab, 1.3);
}

TEST_F(SimLaufControllerTest, SwitchingToAComputedModeShowsItsResultAtOnce) {
  Choose("Leichtl.");
  Pick("Leichtl./Normaler Lauf");
  ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);
  const int steps = db.store->ResultatAnzeige.NumVyst();
  c->ChooseMode(1);
  EXPECT_TRUE(c->Stale());
  EXPECT_EQ(c->State().text, "Resultate noch nicht ermittelt");
  EXPECT_FALSE(db.store->ResultatAnzeige.Berechnet);
  EXPECT_EQ(c->XZielCaption(), "Zielposition");
  c->ChooseMode(0);
  EXPECT_FALSE(c->Stale());
  EXPECT_EQ(c->State().text, "Resultate OK");
  EXPECT_EQ(db.store->ResultatAnzeige.NumVyst(), steps);
  EXPECT_EQ(c->XZielCaption(), "Laufweg");
  EXPECT_EQ(c->Edit(NumEdit::VZiel).text, "-");
  EXPECT_FALSE(c->Edit(NumEdit::VZiel).enabled);
}

TEST_F(SimLaufControllerTest, NumbersAreCheckedAgainstTheModesRanges) {
  Choose("Leichtl.");
  // A step below 0.05 m is accepted by the range and raised.
  EXPECT_TRUE(Type(NumEdit::IterationSchritt, "0,01"));
  EXPECT_DOUBLE_EQ(c->Experiment()._Ddx0, 0.05);
  EXPECT_EQ(c->Edit(NumEdit::IterationSchritt).text, "0.05");

  // The end of a run-in is a table position on the track (-100 to 350 m):
  // its default, before the summit, and any position on the track pass; a
  // position off the track is refused.
  c->ChooseMode(2);
  const double shown = c->Experiment()._XZulaufEnde;
  ASSERT_LT(shown, 0.0);
  db.dialogs.Clear();
  EXPECT_TRUE(Type(NumEdit::XZiel, c->Edit(NumEdit::XZiel).text));
  EXPECT_TRUE(Type(NumEdit::XZiel, "-5"));
  EXPECT_DOUBLE_EQ(c->Experiment()._XZulaufEnde, -5.0);
  EXPECT_TRUE(db.dialogs.Boxes().empty());
  for (const char* off : {"-100.5", "351"}) {
    SCOPED_TRACE(off);
    db.dialogs.Clear();
    EXPECT_FALSE(Type(NumEdit::XZiel, off));
    ASSERT_EQ(db.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(db.dialogs.Boxes()[0].text, std::string("Unkorrekte Eingabe: ") + off);
    EXPECT_EQ(db.dialogs.Boxes()[0].kind, DialogKind::Error);
    EXPECT_DOUBLE_EQ(c->Experiment()._XZulaufEnde, -5.0);
    EXPECT_EQ(c->Edit(NumEdit::XZiel).text, FloatToStrF(-5.0, 9, 2));
  }
  c->ChooseMode(0);
  EXPECT_TRUE(Type(NumEdit::XZiel, "-5"));
  EXPECT_DOUBLE_EQ(c->Experiment()._Xtot, -5.0);

  // A rejected accuracy comes back in the general format, not as "0.00".
  EXPECT_FALSE(Type(NumEdit::IterationGenau, "x"));
  EXPECT_EQ(c->Edit(NumEdit::IterationGenau).text, "0.001");
}

// A run length beyond the track is shortened by the run (it says so); the
// edit then shows the length that ran, and the experiment keeps it.
TEST_F(SimLaufControllerTest, AShortenedRunLengthIsShownInItsEdit) {
  Choose("Leichtl.");
  Pick("Leichtl./Normaler Lauf");
  EXPECT_TRUE(Type(NumEdit::XZiel, "100000"));
  db.dialogs.Clear();
  ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);
  ASSERT_FALSE(db.dialogs.Boxes().empty());
  EXPECT_NE(db.dialogs.Boxes()[0].text.find("verkürzt"), std::string::npos) << db.dialogs.Boxes()[0].text;
  EXPECT_DOUBLE_EQ(c->Experiment()._Xtot, 350.0);
  EXPECT_EQ(c->Edit(NumEdit::XZiel).text, FloatToStrF(350.0, 9, 2));
}

TEST_F(SimLaufControllerTest, UncheckingTheSecondGroupEmptiesItsTimeOffset) {
  Choose("Gruppe");
  Pick("Gruppe/Normaler Lauf mit Habbins");
  ASSERT_NE(c->Edit(NumEdit::Zeitversatz2WG).text, "");
  c->SetSecondGroupChecked(false);
  EXPECT_EQ(c->Group2(), -1);
  EXPECT_EQ(c->Edit(NumEdit::Zeitversatz2WG).text, "");
  EXPECT_FALSE(c->Edit(NumEdit::Zeitversatz2WG).enabled);
  EXPECT_DOUBLE_EQ(c->Experiment()._Zeitversatz2WG, 0.0);
  EXPECT_TRUE(c->Stale());
  // Choosing a second group again: the offset is the first group's length
  // at the push speed.
  c->SetSecondGroupChecked(true);
  c->ChooseGroup2(c->Groups().front().id);
  EXPECT_DOUBLE_EQ(c->Experiment()._Zeitversatz2WG, db.store->Wagengruppe1.Sx / c->Experiment()._Vab);
}

TEST_F(SimLaufControllerTest, AnEmptyNameRunsNothing) {
  Choose("Leichtl.");
  c->SetExperimentText("");
  db.dialogs.Clear();
  const int rows = db.modules.SimDM.SimFallResultCDS.RecordCount();
  EXPECT_EQ(c->Compute(), ComputeOutcome::NoName);
  ASSERT_EQ(db.dialogs.Boxes().size(), 1u);
  EXPECT_EQ(db.dialogs.Boxes()[0].kind, DialogKind::Warning);
  EXPECT_EQ(db.dialogs.Boxes()[0].text, "Der Name von Simulationsexperiment muß eingegeben werden.");
  EXPECT_FALSE(db.store->ResultatLauf.Berechnet);
  EXPECT_EQ(db.modules.SimDM.SimFallResultCDS.RecordCount(), rows);
}

TEST_F(SimLaufControllerTest, ARefusedRunShowsItsMessageAndStoresOnlyTheHeaderRow) {
  Choose("Leichtl.");
  c->SetExperimentText("Abgelehnt");
  c->Experiment()._Vab = -1.0;  // refused by the normal run's start check
  EXPECT_EQ(c->Compute(), ComputeOutcome::Refused);
  EXPECT_FALSE(c->Stale());
  EXPECT_EQ(c->State().text, "Resultate nicht ermittelt");
  EXPECT_EQ(c->State().colour, LabelColour::Red);
  EXPECT_TRUE(c->State().messagesVisible);
  EXPECT_NE(c->State().messages.find("negative"), std::string::npos);
  EXPECT_FALSE(c->State().summaryVisible);
  EXPECT_EQ(db.store->ResultatAnzeige.ResultsMeldung, sim::TResMeldung::rmError);
  EXPECT_EQ(sim::GetResultModeText(*db.store), " - keine Resultate");
  EXPECT_EQ(StoredRows("Abgelehnt"), 1);
  ASSERT_TRUE(LocateExperiment(db.modules.SimDM, "Abgelehnt"));
  EXPECT_EQ(db.modules.SimDM.ResTracingCDS.RecordCount(), 0);
  // A good run afterwards clears the refusal; nothing was changed through
  // the window in between, so the state keeps the bold style it had.
  c->Experiment()._Vab = 1.2;
  EXPECT_EQ(c->Compute(), ComputeOutcome::Computed);
  EXPECT_EQ(c->State().text, "Resultate OK");
  EXPECT_TRUE(c->State().bold);
  EXPECT_FALSE(c->State().messagesVisible);
  // After a change the stale state is regular, and so is the result then.
  EXPECT_TRUE(Type(NumEdit::VStart, "1.25"));
  EXPECT_EQ(c->Compute(), ComputeOutcome::Computed);
  EXPECT_EQ(c->State().text, "Resultate OK");
  EXPECT_FALSE(c->State().bold);
}

// A report's page header with the values of its stored experiment.
std::string HeaderOfFirstPage(const report::StoredExperiment& e) {
  report::testing::FixedMetrics metrics;
  report::TReportSetting setting;
  setting.GesamteAusgabe = true;
  const report::ReportLayout layout(e, setting, metrics);
  std::string header;
  for (const report::ReportText& t : layout.Page(0).texts)
    if (t.y < report::kMarginPt + 1) header += t.text + "|";
  return header;
}

TEST_F(SimLaufControllerTest, AStoredExperimentCarriesTheDateAndTimeOfItsLastComputation) {
  Choose("Leer");
  const std::int32_t caseId = db.host.AktualSimFallID();
  c->SetExperimentText("Datiert");
  EXPECT_EQ(c->Experiment()._TxtDatum, "16.12.2026");  // a new experiment: the day it was set up
  db.clock.date = "17.12.2026";
  db.clock.time = "08:10";
  ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);

  // Stored in the file, and shown so by the report and the export.
  auto stored = [&] {
    const std::unique_ptr<data::Tree> tree = data::ReadPacketFile(db.File());
    const data::Row* row = report::FindStoredExperiment(*tree, caseId, "Datiert");
    return row != nullptr ? report::CopyStoredExperiment(*row) : report::StoredExperiment{};
  };
  report::StoredExperiment e = stored();
  EXPECT_EQ(e.Datum, "17.12.2026");
  EXPECT_EQ(e.Zeit, "08:10");
  EXPECT_EQ(HeaderOfFirstPage(e), "SIMEXPERIMENT:|Datiert|DATUM:  |17.12.2026|ZEIT:  |08:10|SEITE:|1|");
  const std::string exc = report::ExportExcel(e, report::ExcTable::Result, std::nullopt, FormatSettings{".", ","});
  EXPECT_NE(exc.find("DATUM: 17.12.2026"), std::string::npos);
  EXPECT_NE(exc.find("ZEIT: 08:10"), std::string::npos);

  // Loaded again a day later, the experiment keeps its date; computing it
  // again gives it the new one.
  db.clock.date = "18.12.2026";
  db.clock.time = "09:30";
  c = db.MakeController();
  Choose("Leer");
  Pick("Datiert");
  EXPECT_EQ(c->Experiment()._TxtDatum, "17.12.2026");
  EXPECT_EQ(c->Experiment()._TxtTime, "08:10");
  ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);
  e = stored();
  EXPECT_EQ(e.Datum, "18.12.2026");
  EXPECT_EQ(e.Zeit, "09:30");
}

TEST_F(SimLaufControllerTest, TheComputeCommandResetsAndFillsAnOpenResultsWindow) {
  Choose("Leichtl.");
  db.host.resultsOpen = true;
  ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);
  EXPECT_EQ(db.host.resets, 1);
  EXPECT_GE(db.host.presents, 1);
  EXPECT_TRUE(db.host.resultsOpen);
  // The displayed run is the global data the window reads.
  EXPECT_EQ(db.store->data.NVyst, db.store->ResultatAnzeige.NumVyst());
  // A group change clears the results and closes the window.
  c->ChooseGroup1(c->Groups().back().id);
  EXPECT_FALSE(db.host.resultsOpen);
  EXPECT_FALSE(db.store->ResultatAnzeige.Berechnet);
}

TEST_F(SimLaufControllerTest, TheRunDiagramShowsTheSecondGroupExactlyWhileOneIsChosenOutsideTheRunIn) {
  Choose("Gruppe");
  Pick("Gruppe/Normaler Lauf mit Habbins");
  EXPECT_TRUE(db.host.showSecond);
  c->ChooseMode(sim::kModeZulauf);
  EXPECT_FALSE(db.host.showSecond);
  c->ChooseMode(sim::kModeNormalerLauf);
  EXPECT_TRUE(db.host.showSecond);
  c->SetSecondGroupChecked(false);
  EXPECT_FALSE(db.host.showSecond);
}

TEST_F(SimLaufControllerTest, AnOpenGraphWindowShowsTheRunWithTheModesStartEndAndCaption) {
  Choose("Leichtl.");
  ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);
  EXPECT_TRUE(db.host.graphRequests.empty());  // closed: nothing to show
  db.host.graphOpen = true;
  struct Case {
    int mode;
    const sim::TWagenGruppeN* group;
    bool target;
  };
  for (const Case k : {Case{sim::kModeNormalerLauf, &db.store->Wagengruppe1, false},
                       Case{sim::kModeZielbremsung, &db.store->Wagengruppe1, true},
                       Case{sim::kModeZulauf, &db.store->WagengruppeZulauf, true}}) {
    c->ChooseMode(k.mode);
    c->SetExperimentText("Bild " + std::to_string(k.mode));
    db.host.graphOpen = true;  // a mode without a result closed it
    ASSERT_EQ(c->Compute(), ComputeOutcome::Computed) << k.mode;
    ASSERT_EQ(c->Mode(), k.mode);
    ASSERT_FALSE(db.host.graphRequests.empty()) << k.mode;
    const GraphRequest& r = db.host.graphRequests.back();
    const sim::TSimExperiment& e = c->Experiment();
    EXPECT_EQ(r.run.Group, k.group) << k.mode;
    EXPECT_EQ(r.caption, "Graphische Ausgabe - " + e._NSimExperiment + sim::GetResultModeText(*db.store));
    EXPECT_EQ(r.run.VEnd == -1.0, !k.target) << k.mode;
    EXPECT_EQ(db.store->ResultatAnzeige.ZielEingegeben, k.target) << k.mode;
    if (k.mode == sim::kModeZulauf) {
      EXPECT_DOUBLE_EQ(r.run.XStart, e._XZulaufStart);
      EXPECT_DOUBLE_EQ(r.run.XEnd, e._XZulaufEnde);
    } else {
      EXPECT_DOUBLE_EQ(r.run.XStart, e._Xstart + e.Gleis().Xnull);
    }
  }
  // Clearing the results closes the graph window.
  c->ChooseGroup1(c->Groups().back().id);
  EXPECT_FALSE(db.host.graphOpen);
}

TEST_F(SimLaufControllerTest, DeferredSavingWritesTheFileAfterTheResult) {
  Choose("Leichtl.");
  c->SetDeferFileSave(true);
  c->SetExperimentText("Spaeter");
  ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);
  EXPECT_TRUE(c->FileSavePending());
  EXPECT_EQ(
      data::WritePacketToString(*data::ReadPacketFile(db.File()), data::PacketMode::Utf8).find("Spaeter"),
      std::string::npos);
  c->SavePendingFile();
  EXPECT_FALSE(c->FileSavePending());
  EXPECT_NE(
      data::WritePacketToString(*data::ReadPacketFile(db.File()), data::PacketMode::Utf8).find("Spaeter"),
      std::string::npos);
}

TEST_F(SimLaufControllerTest, ActivationReloadsWhenTheInputDataChanged) {
  Choose("Schwerl.");
  c->SetExperimentText("unsaved text");
  // Without a notification an activation changes nothing.
  c->FormActivate();
  EXPECT_EQ(c->ExperimentText(), "unsaved text");
  c->InputDataChanged();
  c->FormActivate();
  // The case stays; its experiment list is built again from the stored rows.
  EXPECT_EQ(c->Caption(), "Simulationslauf - Schwerl.");
  EXPECT_EQ(c->ExperimentText(), c->ExperimentNames().front());
  // Taken once: the next activation reloads nothing.
  c->SetExperimentText("kept");
  c->FormActivate();
  EXPECT_EQ(c->ExperimentText(), "kept");
  // A reload of the cases before an optimisation rebuilds the list as well,
  // once.
  c->SetExperimentText("again");
  c->SimulationCaseReloadRequested();
  c->FormActivate();
  EXPECT_EQ(c->ExperimentText(), c->ExperimentNames().front());
  c->SetExperimentText("kept");
  c->FormActivate();
  EXPECT_EQ(c->ExperimentText(), "kept");
}

}  // namespace
}  // namespace vel::runs
