/*
 * Builds the optimisation texts that carry values. Each function looks up its German source text
 * through Translate in context "Optimisation" and fills the %1 and %2 placeholders with
 * FormatText, turning numbers into text first. DiagramCaption only picks one of the fixed captions
 * of optim_texts.h.
 */
#include "runs/optim/optim_texts.h"

#include "platform/number_text.h"
#include "platform/translation.h"

namespace vel::optim::texts {

std::string Grenzschlechtlaeufer(const std::string& nameWG) {
  return FormatText(
      Translate("Optimisation",
                "Grenzschlechtläufer in der Referenzwagengruppe\n\r%1 wird in Haupt- und Tal- bremsen "
                "gebremst. \n\rNormalerweise soll die Referenzwagengruppe\n\r beim Einfädeln ungebremst "
                "laufen. \n\rSollen bei der Simulation des Referenzwagengruppe\n\rdiese Bremsen "
                "ausgeschaltet werden ?\n\r"),
      {nameWG});
}

std::string NichtGebremst(double vAuslauf) {
  return FormatText(Translate("Optimisation",
                              " Die Wagengruppe wurde in diesem Simulationsfall nicht \n\rauf die "
                              "eingegebene Auslaufgeschwindigkeit von %1 [m/s] gebremst.\n\r"
                              "Simulationsfall kann nicht auf VAus optimiert werden."),
                    {FloatToStr(vAuslauf)});
}

std::string FallWirkzone(int position, int zone) {
  return FormatText(Translate("Optimisation", "Fall # = %1, Wirkzone # = %2 "),
                    {std::to_string(position), std::to_string(zone)});
}

std::string Zeitreserve(double reserve) {
  // FloatToStrF with precision 8 and 2 decimals gives the reserve as a fixed two-decimal number;
  // the trailing blanks stay part of the translated text.
  return FormatText(Translate("Optimisation", "Zeitreserve = %1     "), {FloatToStrF(reserve, 8, 2)});
}

std::string DiagramCaption(bool einfaedeln, int positions) {
  if (einfaedeln) return Translate("Optimisation", kCaptionEinfaedeln);
  // The Einfaedeln flag wins over any count; otherwise five or more positions count as
  // permutations, e.g. positions = 5 gives the PERMUTATIONEN caption and 4 gives NACHFOLGE.
  return Translate("Optimisation", positions > 4 ? kCaptionPermutationen : kCaptionNachfolge);
}

}  // namespace vel::optim::texts
