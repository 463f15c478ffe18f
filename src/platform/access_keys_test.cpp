#include "platform/access_keys.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using Captions = std::vector<std::string>;

TEST(AccessKeys, EachCaptionTakesItsFirstLetterNotTakenBefore) {
  struct Case {
    const char* what;
    Captions in, out;
  };
  const Case cases[] = {
      // The menu bar in German: "ENDE" finds E taken by "EINGABE", then N.
      {"menu bar",
       {"PROJEKT", "EINGABE", "SIMULATIONSLAUF", "OPTIMIERUNG", "FENSTER", "ENDE"},
       {"&PROJEKT", "&EINGABE", "&SIMULATIONSLAUF", "&OPTIMIERUNG", "&FENSTER", "E&NDE"}},
      // Letters compare without case; blanks and other characters are no keys.
      {"case and blanks",
       {"Projektauswahl", "Neues Projekt", "Projekt Name ändern", "Projekt löschen"},
       {"&Projektauswahl", "&Neues Projekt", "P&rojekt Name ändern", "Pr&ojekt löschen"}},
      // Letters beyond ASCII are skipped; digits count.
      {"beyond ASCII", {"Übung", "Öl"}, {"Ü&bung", "Ö&l"}},
      {"Slovak", {"Slovenčina", "Slovenčina"}, {"&Slovenčina", "S&lovenčina"}},
      // A caption with every letter taken goes without a key.
      {"no letter left", {"AB", "BA", "AB", "BA 2"}, {"&AB", "&BA", "AB", "BA &2"}},
      // A "&" is doubled so that it is shown; it is never a key itself.
      {"ampersand", {"&", "A & B", "&A"}, {"&&", "&A && B", "&&A"}},
      {"empty", {"", "X"}, {"", "&X"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WithAccessKeys(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace vel
