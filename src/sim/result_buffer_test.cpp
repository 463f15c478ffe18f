// The result buffer: lookups on a small synthetic run, copies, storing and
// restoring through the global simulation data.
#include "sim/result_buffer.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim/sim_data.h"
#include "sim/wagons.h"

namespace vel::sim {
namespace {

// Six steps: distance 0, 2, 4, 6, 8, 10; speed rising 1, 2, 3, 4, 4, 5
// (steps 4 and 5 equal); time 0, 1, 2, 3, 4, 5.
class ResultBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StepArrays& s = buffer_.MutableSteps();
    const double speed[] = {1, 2, 3, 4, 4, 5};
    for (int i = 1; i <= 6; ++i) {
      s.Dist[i] = 2.0 * (i - 1);
      s.Gesch[i] = speed[i - 1];
      s.Zeit[i] = i - 1;
      s.Besch[i] = 0.1 * i;
    }
    s.Dist[7] = 11.0;  // whatever the run left after its last step
    s.Zeit[7] = 5.5;
    buffer_.SetNumVyst(6);
  }
  TVysledky buffer_;
};

TEST_F(ResultBufferTest, DistanceSearch) {
  struct Case {
    double x;
    int k;
    double dz;
  } cases[] = {
      {-1.0, 1, -0.5},                                // before the first step: extrapolated along it
      {0.0, 1, 0.0},   {3.0, 2, 0.5}, {8.0, 5, 0.0},  // on a step: that step with fraction 0
      {10.0, 6, 0.0},                                 // the last step
      {12.0, 6, 2.0},                                 // beyond: the fraction uses entry NumVyst + 1
  };
  for (const Case& c : cases) {
    const TIndexR at = buffer_.GetIndAtDist(c.x);
    EXPECT_EQ(at.Ik, c.k) << c.x;
    EXPECT_DOUBLE_EQ(at.Dz, c.dz) << c.x;
  }
  EXPECT_DOUBLE_EQ(buffer_.GetZeitAtDist(3.0), 1.5);
}

TEST_F(ResultBufferTest, SpeedSearchStopsAtTheStepEqualToTheSpeed) {
  // A speed equal to step 3's stops before it (k = 2, fraction 1), the
  // distance search for step 3's distance lands on it: same value.
  const TIndexR bySpeed = buffer_.GetIndAtGesch(3.0);
  EXPECT_EQ(bySpeed.Ik, 2);
  EXPECT_DOUBLE_EQ(bySpeed.Dz, 1.0);
  EXPECT_DOUBLE_EQ(buffer_.GetDistAtInd(bySpeed), buffer_.GetDistAtInd(buffer_.GetIndAtDist(4.0)));
  // Two equal neighbours give fraction 0.
  const TIndexR flat = buffer_.GetIndAtGesch(4.5);
  EXPECT_EQ(flat.Ik, 5);
  EXPECT_DOUBLE_EQ(flat.Dz, 0.5);
  const TIndexR equal = buffer_.GetIndAtDist(7.0);
  EXPECT_DOUBLE_EQ(buffer_.GetGeschAtInd(equal), 4.0);
}

TEST_F(ResultBufferTest, TimeSearchesAndAnimation) {
  EXPECT_EQ(buffer_.GetIndAtZeit(0.0).Ik, 1);
  const TIndexR t = buffer_.GetIndAtZeit(2.5);
  EXPECT_EQ(t.Ik, 3);
  EXPECT_DOUBLE_EQ(t.Dz, 0.5);
  EXPECT_DOUBLE_EQ(buffer_.GetDistAtZeit(2.5), 5.0);
  EXPECT_DOUBLE_EQ(buffer_.GetDistAtZeit(0.0), 0.0);

  buffer_.IkAkt = 5;
  EXPECT_EQ(buffer_.GetIndAtZeitAnim(1.5).Ik, 2);  // backward from the last position
  EXPECT_EQ(buffer_.IkAkt, 2);
  EXPECT_EQ(buffer_.GetIndAtZeitAnimZpet(4.2).Ik, 5);  // forward
  EXPECT_EQ(buffer_.IkAkt, 5);
  EXPECT_EQ(buffer_.GetIndAtZeitAnim(0.0).Ik, 1);  // 0 with IkAkt >= 2 walks back to the start
  buffer_.IkAkt = 1;
  EXPECT_EQ(buffer_.GetIndAtZeitAnim(0.0).Ik, 1);
  buffer_.IkAkt = 4;
  EXPECT_EQ(buffer_.GetIndAtZeitAnimZpet(0.0).Ik, 1);
  EXPECT_EQ(buffer_.IkAkt, 1);
}

TEST_F(ResultBufferTest, AssignCopiesEverythingAndBack) {
  buffer_.WarnungMessage = "Text";
  buffer_.ResultsMeldung = TResMeldung::rmWarn;
  buffer_.IkAkt = 3;
  buffer_.Berechnet = true;
  buffer_.MutableVaus()[7] = 2.5;
  TVysledky copy;
  copy.Assign(buffer_);
  EXPECT_EQ(copy.NumVyst(), 6);
  EXPECT_EQ(copy.ReadDist(7), 11.0);
  EXPECT_EQ(copy.ReadVaus(7), 2.5);
  EXPECT_EQ(copy.WarnungMessage, "Text");
  EXPECT_EQ(copy.ResultsMeldung, TResMeldung::rmWarn);
  EXPECT_EQ(copy.IkAkt, 3);
  TVysledky back;
  back.Assign(copy);
  for (int i = 0; i <= kMaxStepIndex; ++i) ASSERT_EQ(back.ReadDist(i), buffer_.ReadDist(i)) << i;

  // A copy of a shorter run leaves nothing of the longer one behind.
  TVysledky shortRun;
  shortRun.MutableSteps().Dist[1] = 3.0;
  shortRun.SetNumVyst(1);
  copy.Assign(shortRun);
  EXPECT_EQ(copy.ReadDist(5), 0.0);
  EXPECT_EQ(copy.WarnungMessage, "");
}

TEST_F(ResultBufferTest, ClearKeepsTheSeverity) {
  buffer_.Berechnet = buffer_.Bereit = true;
  buffer_.WarnungMessage = "x";
  buffer_.ResultsMeldung = TResMeldung::rmError;
  buffer_.Clear();
  EXPECT_EQ(buffer_.NumVyst(), 0);
  EXPECT_FALSE(buffer_.Berechnet);
  EXPECT_FALSE(buffer_.Bereit);
  EXPECT_EQ(buffer_.WarnungMessage, "");
  EXPECT_EQ(buffer_.ResultsMeldung, TResMeldung::rmError);
}

TEST(ResultBufferStoreTest, DataSpeichernAndDataLesen) {
  auto data = std::make_unique<VelData>();
  auto group = std::make_unique<TWagenGruppeN>();
  group->NAchs = 2;
  group->Abszisse.Reset(4);
  group->Abszisse[1] = 2.0;
  group->Abszisse[2] = 11.6;
  group->Sx = 13.6;
  for (int i = 1; i <= 3; ++i) {
    data->Trace->Dist[i] = i;
    data->Trace->Zeit[i] = 10.0 * i;
    data->Trace->TeilSchr[i] = static_cast<std::uint8_t>(i);
  }
  data->TraceFilled = 4;
  data->NVyst = 3;
  data->Vaus[4] = 3.5;
  data->IvBKINA = 1;
  (*data->BKINARes)[1].Kv = 2;
  data->BKINAFilled = 2;

  auto buffer = std::make_unique<TVysledky>();
  buffer->DataSpeichern(*data, *group);
  EXPECT_TRUE(buffer->Bereit);
  EXPECT_FALSE(buffer->Berechnet);  // only the run driver sets it
  EXPECT_EQ(buffer->NumVyst(), 3);
  EXPECT_EQ(buffer->SimZeitEnd, 30.0);
  EXPECT_EQ(buffer->Ok1(), 2.0);
  EXPECT_EQ(buffer->Ok9(), 11.6);
  EXPECT_EQ(buffer->Sx(), 13.6);
  EXPECT_EQ(buffer->ReadVaus(4), 3.5);
  EXPECT_EQ(buffer->ReadTeilSchr(3), 3);
  EXPECT_EQ(buffer->ReadBKINA(1).Kv, 2);

  // Not computed: only the counts go back.
  data->Trace->Dist[2] = 99.0;
  buffer->DataLesen(*data);
  EXPECT_EQ(data->NVyst, 0);
  EXPECT_EQ(data->IvBKINA, 0);
  EXPECT_EQ(data->Trace->Dist[2], 99.0);
  // Computed: the stored run comes back.
  buffer->Berechnet = true;
  buffer->DataLesen(*data);
  EXPECT_EQ(data->NVyst, 3);
  EXPECT_EQ(data->Trace->Dist[2], 2.0);
  EXPECT_EQ(data->IvBKINA, 1);
}

}  // namespace
}  // namespace vel::sim
