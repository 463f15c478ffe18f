/*
 * Runs the checks that follow reading a track and decodes retarder type names. BremsenPruefen
 * first pairs adjacent double retarders by writing Kodd markers, then checks the type coefficients
 * and the force curve. A failed check clears fDatenBereit, so this track can no longer be run.
 * ZulaufBremsenPruefen turns speed-controlled retarders before IbrStart into type 3 and reports
 * them all in one warning.
 */
#include "sim/track.h"

#include <algorithm>

#include "platform/translation.h"
#include "sim/codes.h"

namespace vel::sim {

std::string FirstChars(const std::string& s, int n) {
  std::size_t i = 0;
  for (int count = 0; i < s.size() && count < n; ++count) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the character's length: 0xC3 (as in Ä) has top three bits 110, so two
    // bytes. Continuation or invalid bytes advance by one.
    i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  }
  // i can pass the end when the last character is cut off, so it is clamped to the size.
  return s.substr(0, std::min(i, s.size()));
}

int TypCodeAusName(const std::string& name) {
  if (name.empty()) return kKodUnknown;
  const char c = name[0];
  if (c == 'A' || c == 'a') return kKodSkid;
  // A digit is the code itself: "7BR" gives 7.
  if (c >= '0' && c <= '9') return c - '0';
  return kKodUnknown;
}

bool IsDoubleRetarderName(const std::string& name) {
  // Characters, not bytes: a name may begin with letters outside ASCII.
  const std::size_t before = FirstChars(name, 2).size();
  // This is the third character alone. With fewer than three characters it is empty, so it never
  // matches.
  return FirstChars(name, 3).substr(before) == "D";
}

TGleis::TGleis(TSimExperiment* owner) : fSimExp(owner) {}

std::string TGleis::TypName(int i) const {
  // An entered type name wins over the name of the type in the slot.
  if (!Bauart[i].empty()) return Bauart[i];
  const int slot = BremsArtNo[i];
  if (Bremsen.Contains(slot) && Bremsen[slot]) return Bremsen[slot]->Name;
  return {};
}

void TGleis::BremsenPruefen(UserDialogs& dialogs) {
  BKINAPaareBilden();
  BremsTypenPruefen(dialogs);
}

void TGleis::BKINAPaareBilden() {
  // Clamping keeps the loops inside the 1..50 arrays even when Nxbr is out of range.
  const int n = std::clamp(Nxbr, 0, kMaxRetarders);
  for (int i = 1; i <= n; ++i) {
    const int slot = BremsArtNo[i];
    const TBremsArt* type = Bremsen.Contains(slot) ? Bremsen[slot].get() : nullptr;
    const bool bkina = Kod[i] == kKodSpeedControlled6 && type != nullptr && IsDoubleRetarderName(type->Name);
    if (!bkina) continue;
    // A partner more than 5 m away (or an undecidable distance) breaks the pair.
    const bool paired = i < n && Xbu[i + 1] <= Xbo[i] + 5.0;
    Kodd[i] = paired ? kPairFirst : kNoPair;
    // The next retarder, whatever its type, is the partner or, when the pair
    // failed, gets no marker. The last retarder has no partner to mark.
    if (i < n) {
      // Skipping the partner means it cannot start a pair of its own, so a retarder belongs to one
      // pair only.
      ++i;
      Kodd[i] = paired ? kPairSecond : kNoPair;
    }
  }
}

void TGleis::BremsTypenPruefen(UserDialogs& dialogs) {
  const int n = std::clamp(Nxbr, 0, kMaxRetarders);
  for (int i = 1; i <= n; ++i) {
    const int code = Kod[i];
    if ((code == kKodAxlePolynomial2 || code == kKodAxlePolynomial4 || code == kKodConveyor9) &&
        A1[i] == 0.0 && A2[i] == 0.0 && A3[i] == 0.0) {
      const std::string text =
          FormatText(Translate("Track",
                               "Bei der Bremse %1 von Typ %2 dürfen alle Verminderungskoeffiziente A0, A1, "
                               "A2 nicht gleichzeitig Null sein.\r\nSoll der Koeffizient A0 auf 1 gesetzt "
                               "werden [Ja]?\r\nSonst wird das Programm beendet [Nein].\r\n"),
                     {TypName(i), std::to_string(code)});
      // Yes repairs the coefficient and keeps the track runnable.
      if (dialogs.Show(DialogKind::Error, "", text, kButtonYes | kButtonNo) == kButtonYes) {
        A1[i] = 1.0;
      } else {
        // The program keeps running; only this track cannot be run, since
        // the axle-count polynomial would divide by zero.
        fDatenBereit = false;
      }
    }
  }
  // Only the last retarder's type is checked, on its first mass step at nodes 1..min(NKraft,9).
  // Because the test is !(> 0), a NaN force also counts as zero.
  if (n > 0) {
    const int slot = BremsArtNo[n];
    const TBremsArt* type = Bremsen.Contains(slot) ? Bremsen[slot].get() : nullptr;
    if (type != nullptr && type->NKraft >= 1) {
      bool zero = false;
      for (int j = 1; j <= std::min(type->NKraft, 9); ++j) {
        if (!(type->Kraft[1][j] > 0.0)) zero = true;
      }
      if (zero) {
        dialogs.Error(FormatText(
            Translate("Track",
                      "Bremskraft der Bremse %1 soll nicht Null sein.\r\nDas Programm wird beendet."),
            {type->Name}));
        fDatenBereit = false;
      }
    }
  }
}

void TGleis::ZulaufBremsenPruefen(UserDialogs& dialogs) {
  std::string text;
  // If IbrStart is 0 (no retarders), last is -1 and nothing is converted.
  const int last = std::min(IbrStart - 1, std::clamp(Nxbr, 0, kMaxRetarders));
  for (int i = 1; i <= last; ++i) {
    if (Kod[i] != kKodSpeedControlled6) continue;
    Kod[i] = kKodPlain3;
    text += FormatText(Translate("Track",
                                 "Die Dateneingabe der Bremsen in Zulaufbereich kann \r\nkeine BKINA "
                                 "Bremse enthalten. Die Bremse %1\r\nwird auf Typ \"3\" "
                                 "umgewandelt.\r\n\r\n"),
                       {std::to_string(i)});
  }
  if (!text.empty()) dialogs.Warning(text);
}

}  // namespace vel::sim
