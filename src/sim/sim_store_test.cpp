// The process-wide store: start-up values, one current instance, the caption
// suffix of the displayed result.
#include "sim/sim_store.h"

#include <gtest/gtest.h>

namespace vel::sim {
namespace {

TEST(SimStoreTest, StartUpValues) {
  // A fresh store per test, so the defaults below do not depend on earlier tests.
  ScopedSimulationStore scoped;
  SimulationStore& s = SimulationStore::Current();
  // Current must hand out the scoped store itself, compared by address.
  EXPECT_EQ(&s, &*scoped);
  const VelData& d = s.data;
  EXPECT_EQ(d.Vab, 1.2);
  EXPECT_EQ(d.Ddx, 2.0);
  EXPECT_EQ(d.Q, 0.001);
  EXPECT_EQ(d.Xtot, 0.0);
  EXPECT_TRUE(d.EreignisseProtokollieren);
  EXPECT_FALSE(d.ZweiteWG);
  EXPECT_EQ(d.Zeitversatz, 0.0);
  EXPECT_EQ(d.MaxAchsLast, 0.0);
  // No retarder type record exists until a track is taken over.
  for (int i = 1; i <= 50; ++i) EXPECT_FALSE(d.BremsArten[i]) << i;
  EXPECT_EQ(s.SimModus, 0);
  // The constructor has allocated each of the ten experiment slots.
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(s.SimExperimente[i]) << i;
}

TEST(SimStoreTest, ScopedStoreReplacesAndRestoresTheCurrentOne) {
  SimulationStore& outer = SimulationStore::Current();
  {
    ScopedSimulationStore scoped;
    EXPECT_NE(&SimulationStore::Current(), &outer);
    // Changing the inner store must leave the outer one untouched.
    SimulationStore::Current().SimModus = 2;
  }
  EXPECT_EQ(&SimulationStore::Current(), &outer);
}

TEST(SimStoreTest, ResultModeText) {
  // A plain store that is not installed; GetResultModeText reads only the store passed to it.
  SimulationStore s;
  EXPECT_EQ(GetResultModeText(s), " - keine Resultate");
  s.ResultatAnzeige.Berechnet = true;
  const struct {
    std::uint8_t mode;
    const char* text;
  } cases[] = {{0, " - normal Lauf"}, {1, " - Zielbremsung"}, {2, " - Zulaufprozess"}, {3, ""}};
  for (const auto& c : cases) {
    s.SimModus = c.mode;
    EXPECT_EQ(GetResultModeText(s), c.text) << int(c.mode);
  }
  s.SimModus = 1;
  // Clearing the displayed result brings back the no-results text whatever the mode.
  s.ResultatAnzeige.Clear();
  EXPECT_EQ(GetResultModeText(s), " - keine Resultate");
}

}  // namespace
}  // namespace vel::sim
