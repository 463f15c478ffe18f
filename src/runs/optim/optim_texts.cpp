#include "runs/optim/optim_texts.h"

#include "platform/number_text.h"

namespace vel::optim::texts {

std::string Grenzschlechtlaeufer(const std::string& nameWG) {
  return "Grenzschlechtläufer in der Referenzwagengruppe\n\r" + nameWG +
         " wird in Haupt- und Tal- bremsen gebremst. " + "\n\r" +
         "Normalerweise soll die Referenzwagengruppe" + "\n\r" + " beim Einfädeln ungebremst laufen. " +
         "\n\r" + "Sollen bei der Simulation des Referenzwagengruppe" + "\n\r" +
         "diese Bremsen ausgeschaltet werden ?" + "\n\r";
}

std::string NichtGebremst(double vAuslauf) {
  return " Die Wagengruppe wurde in diesem Simulationsfall nicht \n\rauf die eingegebene "
         "Auslaufgeschwindigkeit von " +
         FloatToStr(vAuslauf) + " [m/s] gebremst." + "\n\r" +
         "Simulationsfall kann nicht auf VAus optimiert werden.";
}

std::string FallWirkzone(int position, int zone) {
  return "Fall # = " + std::to_string(position) + ", Wirkzone # = " + std::to_string(zone) + " ";
}

std::string Zeitreserve(double reserve) { return "Zeitreserve = " + FloatToStrF(reserve, 8, 2) + "     "; }

const char* DiagramCaption(bool einfaedeln, int positions) {
  if (einfaedeln) return kCaptionEinfaedeln;
  return positions > 4 ? kCaptionPermutationen : kCaptionNachfolge;
}

}  // namespace vel::optim::texts
