#include "runs/optim/optimisation.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/number_text.h"
#include "runs/optim/optim_texts.h"
#include "runs/optim/sequences.h"
#include "sim/sim_store.h"
#include "testing/test_support.h"
#include "tools/demo_project.h"

namespace vel::optim {
namespace {

// Records every box; a box whose text begins with a registered prefix is
// answered with that button, every other one like the silent dialogs.
class Dialogs : public vel::testing::RecordingDialogs {
 public:
  std::map<std::string, DialogButton> answers;
  DialogButton Show(DialogKind kind, const std::string& caption, const std::string& text,
                    unsigned buttons) override {
    for (const auto& [prefix, button] : answers) {
      if (text.rfind(prefix, 0) == 0) {
        Script({button});
        break;
      }
    }
    return RecordingDialogs::Show(kind, caption, text, buttons);
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const Box& b : Boxes()) n += b.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
};

// Counts what the optimisation asks of its window; a pump that presses
// STOP in the trial given.
class Host : public OptimHost {
 public:
  Optimisation* opt = nullptr;
  int stopAtTrial = 0;
  int pumps = 0, displays = 0, graphsFreed = 0;
  std::function<void()> duringPump;  // what the user does while a trial's messages are handled
  void ProcessMessages() override {
    if (++pumps == stopAtTrial) opt->Button1Click();
    if (duringPump) duringPump();
  }
  void DisplayChanged() override { ++displays; }
  void TrialFinished(const TrialReport& report) override { trialValues.push_back(report.value); }
  std::vector<double> trialValues;  // the value each trial ran with
  void FreeGraph() override { ++graphsFreed; }
};

// An engine that refuses every run preparation.
class RefusingEngine : public sim::StoreEngine {
 public:
  using StoreEngine::StoreEngine;
  bool SimulationVorbereiten(const sim::TGleis&, const sim::TWagenGruppeN&) override { return false; }
};

// The demo database opened, the optimisation window's core on it with the
// case "Optimierung" chosen.
class DemoOptimisation : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_.File("Demo.vlr");
    demo::WriteDemoDatabase(file_);
    data::TVelmarotDataModule& main = modules.VelmarotDataModule;
    ASSERT_EQ(main.OpenCDS(main.InfoDBCDS, file_, true), 0);
    main.ProjektCDS.First();
    store->SetDialogs(&dialogs);
    Make(nullptr);
  }
  void TearDown() override { store->SetDialogs(nullptr); }

  void Make(sim::RunEngine* engine) {
    opt = std::make_unique<Optimisation>(*store, modules.DataLoadDM, dialogs, host, *slots, state, engine);
    host.opt = opt.get();
    opt->Open();
    // Choosing a case refills the list: the id is taken first.
    std::int32_t id = -1;
    for (const ListItem& c : opt->Display().SimFaelle)
      if (c.text == "Optimierung") id = c.id;
    opt->SimFallComboBoxChange(id);
    ASSERT_GT(opt->CurrentSimFall(), 0);
  }
  // The index of a stored experiment in the experiment lists.
  int Item(const std::string& name) const {
    const auto& items = opt->Display().Experimente;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].text == name) return static_cast<int>(i);
    return -1;
  }
  void Load(int slot, const std::string& name) { opt->ExpComboBoxChange(slot, Item(name)); }
  sim::VelData& D() { return store->data; }

  static constexpr const char* kRef = "GS Habb GSL (Referenz)";
  static constexpr const char* kNS = "NS Gemischt 3";
  static constexpr const char* kNG = "NG Eanos 3";
  static constexpr const char* kTest = "GG Eanos 1 (Test)";

  vel::testing::TempDir dir_;
  std::string file_;
  Dialogs dialogs;
  data::DataModules modules{dialogs};
  sim::ScopedSimulationStore store;
  std::unique_ptr<OptimSlots> slots = std::make_unique<OptimSlots>();
  OptimState state;
  Host host;
  std::unique_ptr<Optimisation> opt;
};

// ---- slots -----------------------------------------------------------------------------------

TEST_F(DemoOptimisation, ImplizitFillsTheFourSlotsByTheNameRuleAndChecksTheLastAsTest) {
  opt->BtnImplizitClick();
  const char* names[] = {kRef, kNS, kNG, kTest};
  const char* runs[] = {"Habb GSL", "Gemischt 3", "Eanos 3", "Eanos 1"};
  for (int k = 1; k <= 4; ++k) {
    const sim::TSimFallOpt& s = slots->Slot(k);
    ASSERT_TRUE(slots->Defined(k)) << k;
    EXPECT_EQ(s.SimExpName, names[k - 1]);
    EXPECT_EQ(opt->Display().ZirivoLabel[k], runs[k - 1]);
    EXPECT_EQ(opt->Display().GleisLabel[k], "Gleis 23");
    EXPECT_EQ(opt->Display().ExpIndex[k], Item(names[k - 1]));
    EXPECT_GT(s.NVystF, 100);
    EXPECT_GT(s.NVystP, 100);
    EXPECT_GT(s.NVystM, 100);
    // The copy holds the target braking of the same group, which ends at its
    // target (300 m) at the latest; the nominal run goes on to 350 m or stops.
    EXPECT_EQ(slots->Kopie(k).WGAkt, s.WGAkt);
    ASSERT_GT(slots->Kopie(k).NVystF, 100);
    EXPECT_LE(slots->Kopie(k).DistF[slots->Kopie(k).NVystF], 300.01);
    EXPECT_NE(slots->Kopie(k).NVystF, s.NVystF);
    if (k >= 2) {
      EXPECT_TRUE(opt->Display().TestEnabled[k]);
    }
  }
  EXPECT_EQ(opt->Display().TestSlot, 4);
  EXPECT_EQ(opt->Display().SlotNames.size(), 4u);
  // The clearance point of the last switch (table position 228 m).
  EXPECT_DOUBLE_EQ(state.OptimXMaxRef, 228.0);
  EXPECT_EQ(slots->Slot(1).WGAkt->Barva, 0x0000FFu);
  EXPECT_EQ(slots->Slot(2).WGAkt->ReadWagen(1).Barva, 0xFF0000u);
}

TEST_F(DemoOptimisation, AnEmptyChoiceEmptiesTheSlotSilently) {
  opt->BtnImplizitClick();
  dialogs.Clear();
  opt->ExpComboBoxChange(4, -1);
  EXPECT_FALSE(slots->Defined(4));
  EXPECT_EQ(slots->Slot(4).NVystF, 0);
  EXPECT_TRUE(dialogs.Boxes().empty());
  EXPECT_TRUE(opt->Display().ZirivoLabel[4].empty());
  EXPECT_FALSE(opt->Display().TestEnabled[4]);
  EXPECT_EQ(opt->Display().SlotNames.size(), 3u);
  // The checked test button of the emptied slot no longer names a test group.
  EXPECT_EQ(opt->GetTestSlot(), 0);
  EXPECT_EQ(dialogs.Count(texts::kKeinTestfall), 1);
}

TEST_F(DemoOptimisation, ARunTheCoreRefusesLeavesTheSlotEmpty) {
  Load(2, kNS);
  ASSERT_TRUE(slots->Defined(2));
  sim::StoreEngine* refusing = new RefusingEngine(*store, modules.DataLoadDM);
  std::unique_ptr<sim::RunEngine> engine(refusing);
  Make(engine.get());
  Load(2, kNS);
  EXPECT_FALSE(slots->Defined(2));
  EXPECT_EQ(slots->Slot(2).NVystF, 0);
  EXPECT_EQ(slots->Slot(2).DistF[1], 0.0);
  EXPECT_TRUE(opt->Display().ZirivoLabel[2].empty());
  opt.reset();
}

TEST_F(DemoOptimisation, ACaseThatNoLongerExistsIsDroppedOnActivation) {
  opt->BtnImplizitClick();
  opt->SimFallComboBoxChange(999999);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(slots->Defined(k));
  for (int k = 2; k <= 4; ++k) EXPECT_FALSE(opt->Display().TestEnabled[k]);
  opt->Activate();
  EXPECT_EQ(opt->CurrentSimFall(), -1);
  EXPECT_EQ(opt->Display().SimFallIndex, -1);
  EXPECT_TRUE(opt->Display().Experimente.empty());
}

// ---- sequences ---------------------------------------------------------------------------------

TEST_F(DemoOptimisation, NachfolgeOrdersTheDefinedSlotsWithOffsetsAndStarts) {
  Load(1, kRef);
  Load(3, kNG);
  opt->ButtonNachfolgeClick();
  const sim::SequenceState& f = state.Folge;
  ASSERT_EQ(f.ZugfolgeLaenge, 2);
  EXPECT_EQ(f.Zugfolge[1], 1);
  EXPECT_EQ(f.Zugfolge[2], 3);
  EXPECT_EQ(f.Zugfolge[3], 0);
  const sim::TSimFallOpt& a = slots->Slot(1);
  const sim::TSimFallOpt& b = slots->Slot(3);
  EXPECT_DOUBLE_EQ(f.ZFolgeVersatz[1], (a.SxF - a.DistF[1] + b.DistF[1]) / a.GeschF[1]);
  EXPECT_DOUBLE_EQ(f.ZFolgeStart[2], f.ZFolgeVersatz[1]);
  EXPECT_TRUE(opt->Display().PanelOptimVisible);
  EXPECT_EQ(opt->Display().Rows[1].Name, "Habb GSL");
  EXPECT_EQ(opt->Display().Rows[1].VersatzEdit, FloatToStrF(f.ZFolgeVersatz[1], 7, 2));
  EXPECT_TRUE(opt->Display().Rows[1].ReserveVisible);
  EXPECT_FALSE(opt->Display().Rows[2].VersatzVisible);
  EXPECT_EQ(state.OptimXMax, state.OptimXMaxRef);
  // Zones 2 and 3 (62 and 120 m) lie within the range, the direction retarder's not.
  EXPECT_EQ(state.MinReserveZone[0], 1);
  EXPECT_TRUE(state.MinReserveZone[1] == 1 || state.MinReserveZone[1] == 2);
  EXPECT_EQ(opt->Display().Rows[1].Reserve, FloatToStrF(state.MinReserve[1], 7, 2));
  EXPECT_TRUE(opt->Display().Rows[1].ReserveMinimum);
}

TEST_F(DemoOptimisation, TheTargetBrakingSequenceComparesTheReferenceWithTheTestGroup) {
  Load(1, kRef);
  dialogs.Clear();
  opt->btnZielbremsNachfolgeClick();  // one slot: nothing, no message
  EXPECT_FALSE(opt->Display().PanelOptimVisible);
  EXPECT_TRUE(dialogs.Boxes().empty());
  Load(2, kNS);
  Load(4, kTest);
  opt->ChooseTestSlot(2);
  opt->btnZielbremsNachfolgeClick();
  EXPECT_EQ(state.Folge.ZugfolgeLaenge, 2);
  EXPECT_EQ(state.Folge.Zugfolge[2], 2);
  EXPECT_TRUE(opt->Display().Btn2WgGruppeVisible);
  EXPECT_TRUE(opt->Display().PanelOptimVisible);
}

TEST_F(DemoOptimisation, PermutationsOfThreeSlotsFollowEveryPairOnceWithTheirToleranceRuns) {
  Load(1, kRef);
  dialogs.Clear();
  opt->btnPermutationenClick();
  EXPECT_EQ(dialogs.Count(texts::kZuWenigeFaelle), 1);
  EXPECT_EQ(state.Folge.ZugfolgeLaenge, 1);
  Load(2, kNS);
  Load(4, kTest);
  dialogs.Clear();
  opt->btnPermutationenClick();
  EXPECT_EQ(dialogs.Count("ACHTUNG!\n\rDiese Funktion"), 1);
  const int expected[] = {1, 2, 4, 1, 4, 2, 1};
  ASSERT_EQ(state.Folge.ZugfolgeLaenge, 7);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(state.Folge.Zugfolge[i], expected[i - 1]) << i;
    EXPECT_EQ(state.Folge.TolPlus[i], i >= 2) << i;
    EXPECT_EQ(state.Folge.TolMinus[i], i <= 6) << i;
  }
  EXPECT_TRUE(state.AlleToleranzen);
  // The tolerance runs enter the reserves: without them the reserve grows.
  const double withTolerances = state.MinReserve[1];
  opt->CheckBox40Click(false);
  EXPECT_GT(state.MinReserve[1], withTolerances);
}

TEST_F(DemoOptimisation, TheTableShowsNoZoneAndHidesTheMinimumOnRequest) {
  opt->BtnImplizitClick();
  opt->ButtonNachfolgeClick();
  state.OptimXMax = -200.0;
  opt->CheckBoxZeigeReservClick(true);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(opt->Display().Rows[p].Reserve, "Keine WirkZ") << p;
  EXPECT_EQ(opt->Display().MinimalesWert, "Keine WirkZ");
  opt->CheckBoxZeigeReservClick(false);
  EXPECT_TRUE(opt->Display().Rows[1].Reserve.empty());
  EXPECT_TRUE(opt->Display().Rows[1].ReserveVisible);
  EXPECT_TRUE(opt->Display().MinimalesWert.empty());
}

TEST_F(DemoOptimisation, MorePositionsThanCasesAreEmptyRowsThatTheChooserFills) {
  opt->BtnImplizitClick();
  opt->ButtonNachfolgeClick();
  opt->Edit25Click("6");
  const sim::SequenceState& f = state.Folge;
  ASSERT_EQ(f.ZugfolgeLaenge, 6);
  EXPECT_EQ(f.ZFolgeVersatz[5], 0.0);
  const sim::TSimFallOpt& last = slots->Slot(4);
  EXPECT_DOUBLE_EQ(f.ZFolgeVersatz[4], (last.SxF - last.DistF[1]) / last.GeschF[1]);
  EXPECT_TRUE(opt->Display().Rows[5].Name.empty());
  EXPECT_TRUE(opt->Display().Rows[4].Reserve.empty());
  opt->LabelClick(5);
  EXPECT_FALSE(opt->Display().ChooserVisible);
  // Row 2 gets the test group through the chooser.
  opt->LabelClick(2);
  ASSERT_TRUE(opt->Display().ChooserVisible);
  opt->ComboBox1Change(kTest);
  opt->ComboBox1Exit(kTest);
  EXPECT_EQ(f.Zugfolge[2], 4);
  EXPECT_EQ(opt->Display().Rows[2].Name, "Eanos 1");
  // A typed offset of a filled row stays as typed; a number takes effect.
  std::vector<std::string> edits;
  for (int i = 1; i <= 12; ++i) edits.push_back(opt->Display().Rows[i].VersatzEdit);
  const double before = f.ZFolgeVersatz[1];
  edits[0] = "abc";
  opt->EditZFolgeExit(edits);
  EXPECT_EQ(f.ZFolgeVersatz[1], before);
  EXPECT_EQ(opt->Display().Rows[1].VersatzEdit, "abc");
  edits[0] = "30";
  opt->EditZFolgeExit(edits);
  EXPECT_EQ(f.ZFolgeVersatz[1], 30.0);
  EXPECT_DOUBLE_EQ(f.ZFolgeStart[3], 30.0 + f.ZFolgeVersatz[2]);
}

TEST_F(DemoOptimisation, DrawingNeedsACompleteSequence) {
  EXPECT_FALSE(opt->PrepareDiagram());
  EXPECT_EQ(dialogs.Count(texts::kPermutationenFalsch), 1);
  opt->BtnImplizitClick();
  opt->ButtonNachfolgeClick();
  EXPECT_TRUE(opt->PrepareDiagram());
  opt->Edit25Click("5");
  EXPECT_FALSE(opt->PrepareDiagram());
}

// ---- Einfaedeln ---------------------------------------------------------------------------------

TEST_F(DemoOptimisation, EinfaedelnThreadsTheTestGroupBetweenTwoReferencesAndEvaluatesIt) {
  opt->BtnImplizitClick();
  dialogs.Clear();
  dialogs.answers["Grenzschlechtläufer"] = kButtonNo;
  opt->btnEinfadelnClick();
  const sim::SequenceState& f = state.Folge;
  const int order[] = {1, kGapSlot, 4, kGapSlot, 1};
  ASSERT_EQ(f.ZugfolgeLaenge, 5);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(f.Zugfolge[i], order[i - 1]) << i;
  EXPECT_EQ(slots->Slot(kGapSlot).DistF[1], slots->Slot(1).DistF[1]);
  // The gap group takes the test group's push-off speed.
  EXPECT_DOUBLE_EQ(f.ZFolgeVersatz[2], 10.0 / slots->Slot(4).GeschF[1]);
  // The reference is braked in its nominal run: the question names it.
  ASSERT_EQ(dialogs.Count("Grenzschlechtläufer"), 1);
  EXPECT_EQ(dialogs.Boxes()[1].text, texts::Grenzschlechtlaeufer("Habb GSL"));
  EXPECT_EQ(dialogs.Boxes()[1].buttons, kButtonNo | kButtonOk);
  // The second half of the double group retarder is varied.
  EXPECT_EQ(state.IbrOpt, 4);
  EXPECT_EQ(state.IbrOptPaar, 3);
  EXPECT_EQ(state.IbrRicht, 5);
  EXPECT_EQ(state.IbrAktiv, 4);
  EXPECT_EQ(state.VausOptEdit, 3);
  EXPECT_EQ(state.VausPaarEdit, 2);
  EXPECT_DOUBLE_EQ(state.VAuslauf, 3.0);
  EXPECT_EQ(dialogs.Count("Grenzzeichen"), 0);
  EXPECT_EQ(dialogs.Count(" Die Wagengruppe wurde"), 0);
  EXPECT_DOUBLE_EQ(state.OptimXMax, state.XRef);
  EXPECT_GT(state.XRef, 232.0);
  EXPECT_GT(state.XTest, 232.0);
  const EinfaedelnPanel& e = opt->Display().Einf;
  EXPECT_TRUE(e.VausChoiceEnabled);
  EXPECT_TRUE(e.VausChoice);
  EXPECT_EQ(e.VausChoiceCaption, texts::kNachVaus);
  EXPECT_TRUE(opt->Display().PanelEinfaedelnVisible);
  EXPECT_EQ(e.Differenz1, FloatToStrF(state.ReserveHinten, 7, 2));
  EXPECT_EQ(e.Differenz2, FloatToStrF(state.ReserveVorne, 7, 2));
  EXPECT_EQ(e.W0Eingegeben, FloatToStrF(1.0, 8, 4));
  // Edits of the two code-6 halves only (retarders 3 and 4 = Io2, Io3).
  EXPECT_FALSE(e.VausVisible[1]);
  EXPECT_TRUE(e.VausVisible[2]);
  EXPECT_TRUE(e.VausVisible[3]);
  EXPECT_FALSE(e.VausVisible[4]);
  EXPECT_EQ(e.Vaus[3], FloatToStrF(4.0, 6, 4));
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(opt->Display().Rows[i].BoxesVisible);
  // The braking check read the reference's nominal run, not its target braking.
  EXPECT_FALSE(slots->Slot(1).WGAkt->Resultate.ZielEingegeben);
}

TEST_F(DemoOptimisation, TheReferenceRunsAgainWithItsBrakesOpenWhenTheUserAgrees) {
  opt->BtnImplizitClick();
  const int nominalSteps = slots->Slot(1).NVystF;
  const double nominalEnd = slots->Slot(1).ZeitF[nominalSteps];
  dialogs.answers["Grenzschlechtläufer"] = kButtonOk;
  opt->btnEinfadelnClick();
  // Unbraked the reference reaches the end sooner, in fewer steps.
  const sim::TSimFallOpt& ref = slots->Slot(1);
  EXPECT_LT(ref.ZeitF[ref.NVystF], nominalEnd);
  EXPECT_GT(ref.GeschF[std::min(ref.NVystF, 300)], 0.0);
  // The track's exit speeds are back.
  EXPECT_EQ(D().Vaus[2], D().VausGleis[2]);
  EXPECT_EQ(D().Vaus[3], D().VausGleis[3]);
}

TEST_F(DemoOptimisation, TheSwitchQuestionComesOnlyWithADirectionRetarderAndComparesTablePositions) {
  opt->BtnImplizitClick();
  // The last switch's clearance point beyond the direction retarder's
  // lower bound (table position 232 m; 332 m as a track position).
  state.OptimXMaxRef = 240.0;
  dialogs.answers["Grenzzeichen"] = kButtonNo;
  opt->btnEinfadelnClick();
  EXPECT_EQ(dialogs.Count("Grenzzeichen der letzten Weiche"), 1);
  EXPECT_EQ(state.IbrRicht, 0);
  EXPECT_EQ(opt->Display().Einf.VausChoiceCaption, texts::kKeineRichtungsbremsen);
  EXPECT_FALSE(opt->Display().Einf.VausChoiceEnabled);
  // Without a direction retarder: no question, the default exit speed of
  // comparison, which the test group never falls to.
  dialogs.Clear();
  opt->SetRetarderChoice(5);
  opt->btnEinfadelnClick();
  EXPECT_EQ(dialogs.Count("Grenzzeichen"), 0);
  EXPECT_EQ(state.IbrRicht, 0);
  EXPECT_DOUBLE_EQ(state.VAuslauf, 1.5);
  EXPECT_EQ(dialogs.Count(texts::NichtGebremst(1.5)), 1);
}

TEST_F(DemoOptimisation, TheGapGroupsLengthRecomputesTheFirstFivePositionsWithTheirOwnSpeeds) {
  opt->BtnImplizitClick();
  opt->btnEinfadelnClick();
  opt->Edit5Enter();
  EXPECT_EQ(opt->Display().Einf.Differenz1, "-");
  const double before = state.ReserveVorne;
  opt->Edit5Exit("20");
  EXPECT_EQ(slots->Slot(kGapSlot).SxF, 20.0);
  EXPECT_DOUBLE_EQ(state.Folge.ZFolgeVersatz[2], 20.0);
  EXPECT_DOUBLE_EQ(state.Folge.ZFolgeVersatz[1], slots->Slot(1).SxF / slots->Slot(1).GeschF[1]);
  EXPECT_NE(state.ReserveVorne, before);
  EXPECT_EQ(opt->Display().Einf.Differenz2, FloatToStrF(state.ReserveVorne, 7, 2));
  opt->Edit5Exit("x");  // refused: the edit shows the length again
  EXPECT_EQ(slots->Slot(kGapSlot).SxF, 20.0);
  EXPECT_EQ(opt->Display().Einf.DummyLaenge, FloatToStrF(20.0, 6, 2));
}

// ---- runs shown in the run diagram ------------------------------------------------------------

TEST_F(DemoOptimisation, ASlotsRunIsShownAsANormalRunUpToItsRunLengthAndAnEmptySlotNotAtAll) {
  opt->BtnImplizitClick();
  store->SimModus = sim::kModeZulauf;
  const std::optional<Optimisation::RunToShow> run = opt->SlotRun(2);
  ASSERT_TRUE(run.has_value());
  const sim::TSimExperiment& e = *store->SimExperimente[2];
  EXPECT_EQ(run->group, slots->Slot(2).WGAkt);
  EXPECT_EQ(run->experiment, kNS);
  EXPECT_DOUBLE_EQ(run->xStart, e._Xstart + e.Gleis().Xnull);
  EXPECT_DOUBLE_EQ(run->vStart, e._Vab);
  EXPECT_DOUBLE_EQ(run->xEnd, e._Xtot);
  EXPECT_LT(run->vEnd, 0.0);  // no target
  EXPECT_EQ(store->SimModus, sim::kModeNormalerLauf);
  // The simulation data hold the slot's run, which the diagram draws over the track.
  EXPECT_EQ(D().NVyst, slots->Slot(2).WGAkt->Resultate.NumVyst());

  opt->ExpComboBoxChange(3, -1);
  EXPECT_FALSE(opt->SlotRun(3).has_value());
}

TEST_F(DemoOptimisation,
       TheTargetBrakingPairStartsTheTestGroupItsHeadStartLaterOrTenSecondsWithoutAPushSpeed) {
  opt->BtnImplizitClick();
  ASSERT_EQ(opt->Display().TestSlot, 4);
  const std::optional<Optimisation::RunToShow> run = opt->TargetBrakingRun();
  ASSERT_TRUE(run.has_value());
  const sim::TSimExperiment& e1 = *store->SimExperimente[1];
  const sim::TSimExperiment& e4 = *store->SimExperimente[4];
  // The reference's target braking, ending at its target.
  EXPECT_EQ(run->group, slots->Kopie(1).WGAkt);
  EXPECT_EQ(run->experiment, kRef);
  EXPECT_DOUBLE_EQ(run->xEnd, e1._XZielbrems);
  EXPECT_DOUBLE_EQ(run->vEnd, e1._VZielbrems);
  // The second group is the test group's target braking.
  const sim::TWagenGruppeN& test = *slots->Kopie(4).WGAkt;
  EXPECT_EQ(store->Wagengruppe2.Resultate.NumVyst(), test.Resultate.NumVyst());
  EXPECT_EQ(store->Wagengruppe2.NameWG, test.NameWG);
  EXPECT_DOUBLE_EQ(store->Wagengruppe2.Sx, test.Sx);
  EXPECT_EQ(store->SimModus, sim::kModeNormalerLauf);
  // Pushed at Vab, the test group follows when the reference's length plus
  // the difference of the start positions has passed: (Sx1 - x1 + x4) / Vab.
  ASSERT_GT(D().Vab, 0.0);
  const double headStart = (slots->Slot(1).SxF - e1._Xstart + e4._Xstart) / D().Vab;
  EXPECT_DOUBLE_EQ(D().Zeitversatz, headStart);
  EXPECT_DOUBLE_EQ(state.Folge.ZFolgeStart[2], headStart);

  state.Folge.ZFolgeStart[2] = -1.0;
  D().Vab = 0.0;
  ASSERT_TRUE(opt->TargetBrakingRun().has_value());
  EXPECT_DOUBLE_EQ(D().Zeitversatz, sim::kFallbackZeitversatz);
  EXPECT_DOUBLE_EQ(state.Folge.ZFolgeStart[2], -1.0);

  // Without a test group there is nothing to show, and the user is told.
  opt->ExpComboBoxChange(4, -1);
  dialogs.Clear();
  EXPECT_FALSE(opt->TargetBrakingRun().has_value());
  EXPECT_EQ(dialogs.Count(texts::kKeinTestfall), 1);
}

// ---- trials and searches ----------------------------------------------------------------------

TEST_F(DemoOptimisation, AW0TrialRunsWithThatResistanceAndPutsEverythingBack) {
  opt->BtnImplizitClick();
  opt->btnEinfadelnClick();
  sim::TWagenGruppeN& group = *slots->Slot(4).WGAkt;
  const sim::TPole3000 summe = D().Profil->Summe;
  const sim::TPole3000 roll = D().Profil->Roll;
  const sim::PoleBrems vaus = D().Vaus;
  const double wr0 = group.ReadWagen(1).Wr0;
  const Trial easy = opt->EvalTrialW0(4, 1.0);
  const double endEasy = slots->Slot(4).ZeitF[slots->Slot(4).NVystF];
  const Trial hard = opt->EvalTrialW0(4, 6.0);
  const double endHard = slots->Slot(4).ZeitF[slots->Slot(4).NVystF];
  EXPECT_NE(easy.D, hard.D);
  EXPECT_GT(endHard, endEasy);
  // With the retarders up to the varied one out of service the group runs
  // through the main retarder to the end of the track.
  EXPECT_NEAR(slots->Slot(4).DistF[slots->Slot(4).NVystF], 350.0, 0.01);
  EXPECT_TRUE(D().Profil->Summe == summe);
  EXPECT_TRUE(D().Profil->Roll == roll);
  EXPECT_TRUE(D().Vaus == vaus);
  EXPECT_EQ(group.ReadWagen(1).Wr0, wr0);
  EXPECT_EQ(D().W0Wagen[1], state.W0Eingegeben);
}

TEST_F(DemoOptimisation, TheExitSpeedSearchBalancesBothRoomsWithinSixtyTrials) {
  opt->BtnImplizitClick();
  opt->btnEinfadelnClick();
  ASSERT_TRUE(opt->Display().Einf.VausChoice);
  opt->OptimierungBtnClick();
  EXPECT_LE(opt->TrialCount(), 60);
  EXPECT_NEAR(state.ReserveVorne, state.ReserveHinten, 0.01);
  EXPECT_EQ(D().VausKopie[3], D().VausKopie[4]);
  EXPECT_DOUBLE_EQ(state.VausOpt, D().VausKopie[4]);
  EXPECT_GT(state.VausOpt, 3.5);
  EXPECT_LT(state.VausOpt, 5.0);
  EXPECT_EQ(opt->Display().Einf.Vaus[3], FloatToStrF(state.VausOpt, 7, 4));
  EXPECT_EQ(opt->Display().Einf.Vaus[2], FloatToStrF(state.VausOpt, 7, 4));
  EXPECT_FALSE(opt->Display().Einf.StopVisible);
  EXPECT_FALSE(dialogs.Count(texts::kKeineLoesung));
}

TEST_F(DemoOptimisation, TheW0SearchBalancesBothRoomsWithinSixtyTrials) {
  opt->BtnImplizitClick();
  opt->btnEinfadelnClick();
  opt->RadioButton4Click(false, false);
  dialogs.Clear();
  opt->OptimierungBtnClick();
  // Braking retarders before the varied one: the user is asked first.
  EXPECT_EQ(dialogs.Count("Im Simulationsfall sind aktive Bremsen"), 1);
  EXPECT_LE(opt->TrialCount(), 60);
  EXPECT_NEAR(state.ReserveVorne, state.ReserveHinten, 0.01);
  EXPECT_GT(state.W0Optimiert, 1.0);
  EXPECT_EQ(opt->Display().Einf.W0Optimiert, FloatToStrF(state.W0Optimiert, 8, 4));
  EXPECT_EQ(slots->Slot(4).WGAkt->ReadWagen(1).Wr0, 1.0);
}

TEST_F(DemoOptimisation, StopInTheThirdTrialEndsTheSearchWithoutADisplay) {
  opt->BtnImplizitClick();
  opt->btnEinfadelnClick();
  const std::string d1 = opt->Display().Einf.Differenz1;
  host.pumps = 0;
  host.displays = 0;
  host.stopAtTrial = 3;
  EXPECT_EQ(opt->OptimizeVaus(4), SearchEnd::Stopped);
  EXPECT_EQ(opt->TrialCount(), 3);
  EXPECT_EQ(host.displays, 0);
  EXPECT_EQ(opt->Display().Einf.Differenz1, d1);
  EXPECT_TRUE(state.OptimStop);
  // The next search starts afresh; a trial limit ends it like STOP.
  host.stopAtTrial = 0;
  opt->SetMaxTrials(5);
  opt->RadioButton4Click(false, false);
  EXPECT_EQ(opt->OptimizeW0(4), SearchEnd::Stopped);
  EXPECT_EQ(opt->TrialCount(), 5);
}

TEST_F(DemoOptimisation, WhileASearchRunsOnlyStopActs) {
  opt->BtnImplizitClick();
  opt->btnEinfadelnClick();
  opt->OptimizeVaus(4);
  const int alone = opt->TrialCount();
  const double best = state.VausOpt;

  opt->btnEinfadelnClick();
  int pumpsInSearch = 0;
  host.duringPump = [&] {
    if (!opt->Searching()) return;
    ++pumpsInSearch;
    // A second "OPTIMIEREN", typing into the edits that run trials, loading
    // a slot, a new set-up and another case: all ignored.
    opt->OptimierungBtnClick();
    opt->Edit6Change("2.5");
    opt->Edit11Change("3");
    opt->RadioButton4Click(false, true);
    opt->ExpComboBoxChange(4, -1);
    opt->ButtonNachfolgeClick();
    opt->SimFallComboBoxChange(-1);
  };
  opt->OptimizeVaus(4);
  host.duringPump = nullptr;
  EXPECT_EQ(pumpsInSearch, alone);
  EXPECT_EQ(opt->TrialCount(), alone);
  EXPECT_EQ(state.VausOpt, best);
  EXPECT_DOUBLE_EQ(state.VAuslauf, 3.0);
  EXPECT_TRUE(slots->Defined(4));
  EXPECT_EQ(state.fOptimMode, OptimMode::omEinfaedeln);
  EXPECT_GT(opt->CurrentSimFall(), 0);
  // STOP does act.
  host.duringPump = [&] {
    if (opt->Searching() && opt->TrialCount() == 4) opt->Button1Click();
  };
  opt->btnEinfadelnClick();
  EXPECT_EQ(opt->OptimizeVaus(4), SearchEnd::Stopped);
  EXPECT_EQ(opt->TrialCount(), 4);
  host.duringPump = nullptr;
}

TEST_F(DemoOptimisation, AGroupOfDifferentBasicResistancesIsNotSearched) {
  opt->BtnImplizitClick();
  opt->ChooseTestSlot(2);  // "Gemischt 3": 1.6 and 3.0 kg/t
  opt->btnEinfadelnClick();
  dialogs.Clear();
  EXPECT_EQ(opt->OptimizeW0(2), SearchEnd::Refused);
  EXPECT_EQ(dialogs.Count(texts::kVerschiedeneW0), 1);
  EXPECT_EQ(opt->TrialCount(), 0);
  // Without a code-6 retarder to vary the exit-speed search is refused.
  state.IbrOpt = 0;
  EXPECT_EQ(opt->OptimizeVaus(2), SearchEnd::Refused);
  EXPECT_EQ(dialogs.Count(texts::kKeineBkina), 1);
  EXPECT_EQ(opt->TrialCount(), 0);
}

// The check of equal resistances looks at the test group's wagons, which
// the trials set: a W0 typed as entered is where the search starts, also
// for a group of several wagons (the entered W0 is the first wagon's only).
TEST_F(DemoOptimisation, AW0TypedAsEnteredStartsTheSearchOfAGroupOfEqualWagons) {
  opt->BtnImplizitClick();
  opt->ChooseTestSlot(3);  // "NG Eanos 3": three wagons of 1.0 kg/t
  opt->btnEinfadelnClick();
  opt->RadioButton4Click(false, false);
  sim::TWagenGruppeN& group = *slots->Slot(3).WGAkt;
  ASSERT_GE(group.WagenAnzahl(), 2);
  opt->Edit10Exit("2.5");
  EXPECT_EQ(D().W0Wagen[1], 2.5);
  host.trialValues.clear();
  opt->SetMaxTrials(1);
  dialogs.Clear();
  EXPECT_EQ(opt->OptimizeW0(3), SearchEnd::Stopped);
  EXPECT_EQ(dialogs.Count(texts::kVerschiedeneW0), 0);
  EXPECT_EQ(host.trialValues, std::vector<double>{2.5});
  // Afterwards every wagon has its entered value again.
  for (int i = 1; i <= group.WagenAnzahl(); ++i) EXPECT_EQ(group.ReadWagen(i).Wr0, 1.0);
}

TEST_F(DemoOptimisation, TypingTheExitSpeedOfComparisonRunsATrialOnlyInsideItsRange) {
  opt->BtnImplizitClick();
  opt->btnEinfadelnClick();
  host.pumps = 0;
  opt->Edit6Change("3.5");
  EXPECT_EQ(state.VAuslauf, 3.5);
  EXPECT_EQ(host.pumps, 1);
  opt->Edit6Change("9");
  EXPECT_EQ(host.pumps, 1);
  // A text on its way to a number is left as typed: no value, no trial.
  opt->Edit6Change("x");
  opt->Edit6Change("2.5.");
  EXPECT_EQ(state.VAuslauf, 9.0);
  EXPECT_EQ(opt->Display().Einf.Auslauf, "9");
  EXPECT_EQ(host.pumps, 1);
  opt->Edit6Change("2.5");
  EXPECT_EQ(state.VAuslauf, 2.5);
  EXPECT_EQ(host.pumps, 2);
}

// Leaving a number edit with a text that is no number is refused with the
// message and takes nothing; an empty text and a number pass.
TEST_F(DemoOptimisation, ANumberEditIsLeftOnlyWithANumber) {
  opt->BtnImplizitClick();
  opt->btnEinfadelnClick();
  dialogs.Clear();
  EXPECT_TRUE(opt->NumberAccepted(""));
  EXPECT_TRUE(opt->NumberAccepted("9.5"));
  EXPECT_TRUE(dialogs.Boxes().empty());
  const double w0 = D().W0Wagen[1];
  opt->Edit10KeyUp("9.319.388");
  opt->Edit11Change("9.319.388");
  EXPECT_EQ(D().W0Wagen[1], w0);
  EXPECT_FALSE(opt->NumberAccepted("9.319.388"));
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].text, "Unkorrekte Eingabe: 9.319.388");
  EXPECT_EQ(dialogs.Boxes()[0].kind, DialogKind::Error);
}

TEST_F(DemoOptimisation, AnExitSpeedTypedForOneHalfOfTheDoubleRetarderGoesToTheOther) {
  opt->BtnImplizitClick();
  opt->btnEinfadelnClick();
  opt->VausEditChange(3, "3.25");
  EXPECT_EQ(D().Vaus[4], 3.25);
  EXPECT_TRUE(opt->Display().Einf.AusgabenAktualisieren);
  opt->VausEditExit(3);
  EXPECT_EQ(D().Vaus[3], 3.25);
  EXPECT_EQ(opt->Display().Einf.Vaus[2], FloatToStrF(3.25, 6, 4));
  EXPECT_EQ(state.VausOpt, 3.25);
  opt->Button6Click();
  EXPECT_FALSE(opt->Display().Einf.AusgabenAktualisieren);
  EXPECT_EQ(state.VausOpt, 3.25);
}

// ---- key filters -------------------------------------------------------------------------------

TEST(KeyFilterTest, NumberEditsPassOnlySignsSeparatorsSlashAndDigits) {
  for (char32_t c : {U'+', U',', U'-', U'.', U'/', U'0', U'5', U'9'}) EXPECT_TRUE(NumKeyPasses(c)) << int(c);
  for (char32_t c : {U'*', U':', U'e', U'E', U' ', U'\b', U'\r', U'\x7f', U'ä', U'\0'})
    EXPECT_FALSE(NumKeyPasses(c)) << int(c);
  EXPECT_TRUE(IntegerKeyPasses(U'7', true));
  EXPECT_FALSE(IntegerKeyPasses(U'0', true));
  EXPECT_TRUE(IntegerKeyPasses(U'0', false));
  EXPECT_FALSE(IntegerKeyPasses(U'-', false));
  EXPECT_FALSE(IntegerKeyPasses(U'\b', false));
}

}  // namespace
}  // namespace vel::optim
