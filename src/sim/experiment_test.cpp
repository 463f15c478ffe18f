// A new experiment and CleanUp.
#include "sim/experiment.h"

#include <gtest/gtest.h>

namespace vel::sim {
namespace {

// A new experiment sets a push speed of 1 m/s, a step of 2, an accuracy of 0.001 and a target
// speed of 1.4, with every listed id at -1.
TEST(ExperimentTest, NewExperimentHasTheDefaults) {
  TSimExperiment exp;
  EXPECT_EQ(exp._Vab, 1.0);
  EXPECT_EQ(exp._Ddx0, 2.0);
  EXPECT_EQ(exp._Q, 0.001);
  EXPECT_EQ(exp._VZielbrems, 1.4);
  EXPECT_EQ(exp._VZulaufEnde, 1.0);
  EXPECT_TRUE(exp._VausGleisRespect);
  for (int id :
       {exp.IDGleis(), exp._IDSimFall, exp._IDWG1, exp._IDWG2, exp._IDWGZug, exp._IDWGo1, exp._IDWGo4}) {
    EXPECT_EQ(id, -1);
  }
  EXPECT_FALSE(exp.Gleis().DatenBereit());
  // The owned track points back to the experiment that holds it.
  EXPECT_EQ(exp.Gleis().SimExp(), &exp);
}

TEST(ExperimentTest, CleanUpKeepsIdentityButNoTrack) {
  TSimExperiment exp;
  exp._IDSimExp = 17;
  exp._NSimExperiment = "Versuch";
  exp._XZielbrems = 120.0;
  exp._Vab = 2.5;
  exp._IDWG1 = 4;
  exp._ZielBereit = true;
  exp.StoreIDGleis(8);
  exp.Gleis().SetDatenBereit(true);
  // CleanUp keeps the id, the name, the target position and _ZielBereit, but resets _Vab to 1.0
  // and the ids to -1.
  exp.CleanUp();
  EXPECT_EQ(exp._IDSimExp, 17);
  EXPECT_EQ(exp._NSimExperiment, "Versuch");
  EXPECT_EQ(exp._XZielbrems, 120.0);
  EXPECT_TRUE(exp._ZielBereit);
  EXPECT_EQ(exp._Vab, 1.0);
  EXPECT_EQ(exp._IDWG1, -1);
  EXPECT_EQ(exp.IDGleis(), -1);
  EXPECT_FALSE(exp.Gleis().DatenBereit());  // no run on the previous track
}

}  // namespace
}  // namespace vel::sim
