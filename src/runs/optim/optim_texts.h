// The messages, questions and captions of the optimisation, word for word
// (line joiners "\n\r" and the odd blanks included), and the texts built
// from values. The messages and captions are the German source texts of the
// translation (context "Optimisation"): they are shown through Translate().
#pragma once

#include <string>

#include "platform/translation.h"

namespace vel::optim::texts {

inline constexpr char kKeinTestfall[] = VEL_TRANSLATE_NOOP("Optimisation", "Kein Testfall definiert!");
inline constexpr char kZuWenigeFaelle[] =
    VEL_TRANSLATE_NOOP("Optimisation", "Zu wenige Simulationsfälle definiert!");
inline constexpr char kAchtung[] = VEL_TRANSLATE_NOOP(
    "Optimisation",
    "ACHTUNG!\n\rDiese Funktion ist nur für\n\rBogenwiderstandssymmetrische Anlagen\n\rmit Richtungsgleisen "
    "bestimmt!");
inline constexpr char kGrenzzeichen[] = VEL_TRANSLATE_NOOP(
    "Optimisation",
    "Grenzzeichen der letzten Weiche ist \n\rnach der Richtungsbremse positioniert.\n\rSoll diese Weiche "
    "ignoriert werden?");
inline constexpr char kKeineBkina[] =
    VEL_TRANSLATE_NOOP("Optimisation", "Kann nicht optimiert werden, keine BKINA Bremse.");
inline constexpr char kKeineLoesung[] = VEL_TRANSLATE_NOOP(
    "Optimisation",
    "Die Lösung des Simulationsfalls liefert keine \n\rzulässigen Resultate. Die besten gefundenen Werte "
    "\n\rwerden dargestellt.");
inline constexpr char kVerschiedeneW0[] = VEL_TRANSLATE_NOOP(
    "Optimisation",
    "Die Wagen im Zirivo haben verschiedene Werte \n\rdes Grundwiderstands, es wird nicht optimiert.");
inline constexpr char kAktiveBremsen[] = VEL_TRANSLATE_NOOP(
    "Optimisation",
    "Im Simulationsfall sind aktive Bremsen definiert.\n\rFür die Optimierung auf W0 sollten "
    "normalerweise\n\rnur Bremsen im Richtungsgleis aktiviert sein. \n\rMöchten Sie mit der Optimierung "
    "weiterfahren?");
inline constexpr char kPermutationenFalsch[] =
    VEL_TRANSLATE_NOOP("Optimisation", "Permutationen sind nicht korrekt definiert.");
inline constexpr char kPermutationNichtGefunden[] =
    VEL_TRANSLATE_NOOP("Optimisation", "Chybne vyhledani permutace");
inline constexpr char kKeineWirkZ[] = VEL_TRANSLATE_NOOP("Optimisation", "Keine WirkZ");
// A number edit left with a text that is no number (%1: the text): the
// message of the run window's number edits, in their context.
inline constexpr char kEingabeContext[] = "SimLaufController";
inline constexpr char kUnkorrekteEingabe[] =
    VEL_TRANSLATE_NOOP("SimLaufController", "Unkorrekte Eingabe: %1");

// Captions of the exit-speed choice of the Einfaedeln panel.
inline constexpr char kKeineAktivenBkina[] =
    VEL_TRANSLATE_NOOP("vel::optim::TFOptim", "Man kann nicht OPTIMIEREN, keine aktiven BKINA Bremsen");
inline constexpr char kKeineRichtungsbremsen[] =
    VEL_TRANSLATE_NOOP("vel::optim::TFOptim", "Man kann nicht OPTIMIEREN, keine Richtungsbremsen");
inline constexpr char kNachVaus[] =
    VEL_TRANSLATE_NOOP("vel::optim::TFOptim", "OPTIMIEREN nach Auslaufgeschwindigkeit Vaus");

// Captions of the graph window with the optimisation diagram.
inline constexpr char kCaptionEinfaedeln[] = VEL_TRANSLATE_NOOP("Optimisation", "OPTIMIERUNG - EINFÄDELN");
inline constexpr char kCaptionPermutationen[] =
    VEL_TRANSLATE_NOOP("Optimisation", "OPTIMIERUNG - PERMUTATIONEN");
inline constexpr char kCaptionNachfolge[] = VEL_TRANSLATE_NOOP("Optimisation", "OPTIMIERUNG - NACHFOLGE");

// The texts drawn in the diagram (shown through Translate in context
// "Optimisation"): the summary of the minimal reserve, the mark of the
// minimal bar, and the retarders' labels (number n, or the pair n,n+1).
inline constexpr char kMinimaleReserve[] = VEL_TRANSLATE_NOOP("Optimisation", "Minimale Reserve: ");
inline constexpr char kMin[] = VEL_TRANSLATE_NOOP("Optimisation", " MIN ! ");
inline constexpr char kBrems[] = VEL_TRANSLATE_NOOP("Optimisation", "Brems %1");
inline constexpr char kBremsPaar[] = VEL_TRANSLATE_NOOP("Optimisation", "Brems %1,%2");

// The question before the reference group's run with its brakes switched off.
std::string Grenzschlechtlaeufer(const std::string& nameWG);
// The warning of a test group that never slowed to the exit speed (m/s).
std::string NichtGebremst(double vAuslauf);
// "Fall # = %d, Wirkzone # = %d " with the position and the effect zone,
// translated.
std::string FallWirkzone(int position, int zone);
// "Zeitreserve = " + the reserve (fixed, precision 8, 2 decimals) + five
// blanks, translated.
std::string Zeitreserve(double reserve);
// The caption of the diagram: Einfaedeln, else permutations for more than
// four positions, else a plain sequence.
std::string DiagramCaption(bool einfaedeln, int positions);

}  // namespace vel::optim::texts
