/*
 * Tests the lookup and the copy of a stored experiment on a tree built in memory. Two simulation
 * cases each hold a SimFallResult named "Exp", so the lookup must go by the case ID and not by the
 * name alone. The copy is then checked for its header values, its protocol sections, the order of
 * its step rows and the reading of null cells as 0 or "".
 */
#include "runs/report/stored_experiment.h"

#include <gtest/gtest.h>

#include "data/project_builder.h"
#include "data/project_schema.h"

namespace vel::report {
namespace {

using namespace vel::data::cells;
using data::Value;

TEST(StoredExperiment, CopiesTheRowsOfTheExperimentOrderedBySchritt) {
  std::unique_ptr<data::Tree> tree = data::MakeEmptyProjectTree();
  data::ProjectBuilder b(*tree);
  data::Row& project = b.Add(b.Root(), "Projekten", {{"ProjektName", T("P")}});
  // The other case also holds an "Exp" result; finding the header under "Fall" shows that the case
  // ID picks the row.
  data::Row& other = b.Add(project, "SimulationsFall", {{"Name", T("Andere")}});
  b.Add(other, "SimFallResult", {{"SimExpName", T("Exp")}});
  data::Row& fall = b.Add(project, "SimulationsFall", {{"Name", T("Fall")}});
  data::Row& header = b.Add(fall, "SimFallResult",
                            {{"SimExpName", T("Exp")}, {"Datum", T("01.02.2026")}, {"Zeit", T("10:11")}});
  b.Add(header, "ResVstup", {{"resAlg", T("{alg}")}, {"resBrems", T("{brems}")}});
  // Steps are stored as 3, 1, 2, 1. The copy must give 1, 1, 2, 3 and keep the step-1 row with
  // event "a" ahead of the other one, so the ordering has to be stable.
  for (int s : {3, 1, 2, 1})
    b.Add(header, "ResTracing",
          {{"Schritt", I(s)},
           {"DistanzSpitze", F(10.0 * s)},
           {"Zeit", F(0.5)},
           {"Udalost", T(s == 1 ? "a" : " ")}});
  // Only Bremse2 and AnzahlAchs3 are set, and they are read back at index 1 and index 2: the
  // numbered columns count from 1.
  b.Add(header, "ResBKINA", {{"Schritt", I(7)}, {"Bremse2", F(99.0)}, {"AnzahlAchs3", F(4.0)}});
  b.Add(header, "ResBremsTyp", {{"BremsName2", T("61D")}});

  const std::int32_t caseId = data::ProjectBuilder::Id(fall, "ID_Simulationsfall");
  const data::Row* found = FindStoredExperiment(*tree, caseId, "Exp");
  ASSERT_EQ(found, &header);
  // Lowercase "exp" finds nothing, because the name comparison is case-sensitive.
  EXPECT_EQ(FindStoredExperiment(*tree, caseId, "exp"), nullptr);
  EXPECT_EQ(FindStoredExperiment(*tree, caseId + 1000, "Exp"), nullptr);

  const StoredExperiment e = CopyStoredExperiment(header);
  EXPECT_EQ(e.SimExpName, "Exp");
  EXPECT_EQ(e.Datum, "01.02.2026");
  EXPECT_EQ(e.Zeit, "10:11");
  ASSERT_TRUE(e.HasProtocol());
  EXPECT_EQ(e.Protocol(kResAlg), "{alg}");
  EXPECT_EQ(e.Protocol(kResBrems), "{brems}");
  EXPECT_EQ(e.Protocol(kResWagGr), "");  // null reads as ""
  ASSERT_EQ(e.tracing.size(), 4u);
  // By Schritt; the two rows of step 1 in stored order.
  EXPECT_EQ(e.tracing[0].Schritt, 1);
  EXPECT_EQ(e.tracing[0].Udalost, "a");
  EXPECT_EQ(e.tracing[1].Schritt, 1);
  EXPECT_EQ(e.tracing[2].Schritt, 2);
  // tracing[3] is the step-3 row, so DistanzSpitze is 10 × 3 = 30.
  EXPECT_EQ(e.tracing[3].DistanzSpitze, 30.0);
  EXPECT_EQ(e.tracing[3].Zeit, 0.5);
  ASSERT_EQ(e.bkina.size(), 1u);
  EXPECT_EQ(e.bkina[0].Bremse[0], 0.0);  // null reads as 0
  EXPECT_EQ(e.bkina[0].Bremse[1], 99.0);
  EXPECT_EQ(e.bkina[0].AnzahlAchs[2], 4.0);
  EXPECT_EQ(e.BremsName[1], "61D");
  EXPECT_EQ(e.BremsName[0], "");
}

}  // namespace
}  // namespace vel::report
