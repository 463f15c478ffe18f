/*
 * Builds the readable input-data protocol as rich text. Each section is a ProtocolText that
 * collects lines. Every line keeps the tab stops that were in force when it was appended, plus its
 * formatted runs. InputProtocol takes sections 1 to 9 from the SaveForm through Frame (clear,
 * blank line, heading, second line). It then appends tab-separated rows whose numbers come from F.
 * Because stops are copied at append time, each SetTabs must come before the Zeile calls it should
 * govern. Titel reformats the heading by byte offsets in the joined text, and Rtf later writes
 * each line with its own stops.
 */
#include "sim/input_protocol.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/number_text.h"

namespace vel::sim {

namespace {

// Alignment codes for SetTabs: 0 left, 1 centre, 2 right, 3 decimal.
constexpr std::uint8_t L = 0, C = 1, R = 2, D = 3;

// Length of the UTF-8 sequence that starts with byte c.
std::size_t SequenceLength(unsigned char c) {
  // A lead byte 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives 4; for example 0xC3 >> 5 is
  // 6, so 2. Continuation or invalid bytes give 1, so a caller always moves forward.
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

// {v:w,d}
std::string F(double v, int w, int d) { return FloatToStrRight(w, d, v); }

// Draws the rule under a table header; each table passes its own width.
std::string Underscores(int n) { return std::string(static_cast<std::size_t>(n), '_'); }

}  // namespace

// ---- protocol texts ------------------------------------------------------------------

std::string ProtocolLine::Text() const {
  std::string s;
  // Format and Titel count byte offsets on this exact concatenation, so spans must hold the line's
  // text with nothing added between them.
  for (const RtfSpan& span : spans) s += span.text;
  return s;
}

void ProtocolText::Clear() { lines_.clear(); }

void ProtocolText::Zeile(std::string_view s) {
  ProtocolLine line;
  // Copies the current stops, so a later SetTabs leaves lines already appended unchanged.
  line.stops = stops_;
  // One plain, non-bold span; size 0 means the protocol font.
  line.spans.push_back(RtfSpan{std::string(s), false, 0});
  lines_.push_back(std::move(line));
}

void ProtocolText::Titel(std::string_view s) {
  // The search runs over the whole text, not just s, so the first "Ein" and ":" anywhere are used.
  // Frame first appends "  ", which holds neither, so both are found in the heading.
  Zeile(s);
  // Positions in the whole text, lines joined by one separator each.
  std::string whole;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The separator counts as one position, matching the base += length + 1 step in Format.
    if (i > 0) whole += '\r';
    whole += lines_[i].Text();
  }
  const std::size_t ein = whole.find("Ein");
  const std::size_t colon = whole.find(':');
  // If the colon lies before "Ein", Format gets an empty range and changes nothing.
  if (ein == std::string::npos || colon == std::string::npos) return;
  Format(ein, colon, false, kProtocolTitleHalfPoints);
  std::size_t from = colon;
  // Skips the colon and the next character by their UTF-8 lengths, so a multi-byte character is
  // never split; the loop stops at the end of the text.
  for (int k = 0; k < 2 && from < whole.size(); ++k)
    from += SequenceLength(static_cast<unsigned char>(whole[from]));
  // find gives npos when the colon's line is the last; min turns that into the end of the text.
  // Example: lines "  " and "Ein: x" join to "  \rEin: x". ein is 3 and colon is 6, so "Ein" gets
  // the title size; from becomes 8 and lineEnd 9, so "x" turns bold.
  const std::size_t lineEnd = std::min(whole.find('\r', colon), whole.size());
  if (from < lineEnd) Format(from, lineEnd, true, kProtocolTitleHalfPoints);
}

// Gives [from, to) of the whole text (lines joined by one separator) the
// font size, and bold when asked, splitting the runs at the bounds.
void ProtocolText::Format(std::size_t from, std::size_t to, bool bold, int halfPoints) {
  // base is the offset of the current line's first byte in the joined text.
  std::size_t base = 0;
  for (ProtocolLine& line : lines_) {
    const std::size_t length = line.Text().size();
    // [a, b) is the part of the range inside this line. Lines it does not touch keep their spans
    // as they are.
    const std::size_t a = std::max(from, base), b = std::min(to, base + length);
    if (a < b) {
      std::vector<RtfSpan> out;
      std::size_t pos = base;
      for (const RtfSpan& span : line.spans) {
        const std::size_t s0 = pos, s1 = pos + span.text.size();
        pos = s1;
        // Clamping to the span gives the overlap; c0 == c1 means the span is outside the range and
        // is copied unchanged.
        const std::size_t c0 = std::clamp(a, s0, s1), c1 = std::clamp(b, s0, s1);
        if (c0 == c1) {
          out.push_back(span);
          continue;
        }
        // A span is split into at most three runs: the part before keeps its format, the middle
        // gets the new size and bold, and the part after keeps its format. The checks c0 > s0 and
        // s1 > c1 keep empty runs out.
        if (c0 > s0) out.push_back({span.text.substr(0, c0 - s0), span.bold, span.font_size_half_points});
        // Bold is OR-ed, so Format can add bold but never remove it.
        out.push_back({span.text.substr(c0 - s0, c1 - c0), span.bold || bold, halfPoints});
        if (s1 > c1) out.push_back({span.text.substr(c1 - s0), span.bold, span.font_size_half_points});
      }
      line.spans = std::move(out);
    }
    // The +1 skips the separator between lines, as in Titel's joined text.
    base += length + 1;
  }
}

void ProtocolText::SetTabs(std::initializer_list<int> positionsPt,
                           std::initializer_list<std::uint8_t> alignments) {
  // Turns the brace lists into vectors for the main overload.
  SetTabs(std::vector<int>(positionsPt), std::vector<std::uint8_t>(alignments));
}

void ProtocolText::SetTabs(const std::vector<int>& positionsPt, const std::vector<std::uint8_t>& alignments) {
  // Replaces only the stops for lines appended later; lines already stored keep their own copies.
  stops_ = TabStopsFromPoints(positionsPt, alignments);
}

std::vector<std::string> ProtocolText::PlainLines() const {
  std::vector<std::string> out;
  for (const ProtocolLine& line : lines_) out.push_back(line.Text());
  return out;
}

std::string ProtocolText::Rtf() const {
  // The builder's default size is the protocol font, which spans with size 0 use.
  RtfBuilder b(kProtocolFontHalfPoints);
  for (const ProtocolLine& line : lines_) {
    // Stops are set per paragraph because every line may carry different ones.
    b.SetTabStops(line.stops);
    b.AddParagraph(line.spans);
  }
  return b.Text();
}

// Sections are indexed 0 to 9; the wrappers below silently do nothing for any other n.
ProtocolText* SaveForm::ProtokollEdit(int n) { return n >= 0 && n <= 9 ? &sections_[n] : nullptr; }

void SaveForm::ProtokollLoeschen(int n) {
  if (ProtocolText* t = ProtokollEdit(n)) t->Clear();
}

void SaveForm::ProtokollZeile(int n, std::string_view s) {
  if (ProtocolText* t = ProtokollEdit(n)) t->Zeile(s);
}

void SaveForm::ProtokollTitel(int n, std::string_view s) {
  if (ProtocolText* t = ProtokollEdit(n)) t->Titel(s);
}

const char* SaveForm::ColumnOf(int n) {
  static const char* const kColumns[] = {"resAlg",  "resWagGr", "resNeig",  "resBogen",   "resWeich",
                                         "resRoll", "resLuft",  "resBrems", "resBremBau", "resWirk"};
  // The names run parallel to the section indices, so section n is stored in column kColumns[n].
  return n >= 0 && n <= 9 ? kColumns[n] : "";
}

std::string NameKurz(const std::string& s) { return FirstChars(s, 25); }

// ---- sections 1 to 9 ---------------------------------------------------------------------

ProtocolText* InputProtocol::Frame(int n, const std::string& title, const char* second) {
  // A section outside 0 to 9 gives nullptr, and each caller then returns without writing.
  ProtocolText* t = form_.ProtokollEdit(n);
  if (t == nullptr) return nullptr;
  // Clearing first means calling a section again replaces its text instead of adding to it.
  t->Clear();
  t->Zeile("  ");
  t->Titel(title);
  t->Zeile(second);
  return t;
}

void InputProtocol::Parameters(ProtocolText& t, const char* label, const char* mask1, const char* mask2,
                               const char* unit) {
  // The mask strings reserve room for the label and value, so the value stop sits just past them.
  // With 6 points per character, "Cct: " is 30 and "XXXXXX" is 36, so value is 76. "XXXXX" then
  // gives a second stop of 106, and "[m/s] " a last stop of 172.
  const int value = W(label) + W(mask1) + 10;
  const int second = value + W(mask2);
  t.SetTabs({10, value, second, second + W(unit) + 30}, {L, D, L, L});
}

void InputProtocol::Legend(ProtocolText& t, const char* key, std::initializer_list<const char*> lines) {
  // The explanation column starts 15 points past the width of key; the lines below are appended
  // under these stops.
  t.SetTabs({10, W(key) + 15}, {L, L});
  for (const char* line : lines) t.Zeile(line);
}

void InputProtocol::All(const TWagenGruppeN& group) {
  // Each section clears and fills only its own text, so the order only sets the sequence of
  // writing.
  ProtokollWagengruppen(group);
  ProtokollNeigungen();
  ProtokollBogen();
  ProtokollWeichen();
  ProtokollRollwiderstand();
  ProtokollLuftwiderstand();
  ProtokollBremsen();
  ProtokollBremsenBauarten();
  ProtokollWirkzonen();
}

void InputProtocol::ProtokollWagengruppen(const TWagenGruppeN& group) {
  ProtocolText* t = Frame(1, "Eingabedaten der Wagengruppen: " + d_.NameWG, " ");
  if (t == nullptr) return;
  Parameters(*t, "Cct: ", "XXXXXX", "XXXXX", "[m/s] ");
  t->Zeile("\tCct:\t" + F(group.Cct, 7, 2) + "\t[-]" +
           "\tKoeffizient des Luftwiderstands (widerspiegelt Umrisse der Wagengruppe)");
  t->Zeile("\tFl:\t" + F(group.Fl, 7, 2) + "\t[m2]" + "\tMassgebende Stirnfläche");
  t->Zeile("\tVab:\t" + F(d_.Vab, 8, 3) + "\t[m/s]" + "\tAbdrückgeschwindigkeit");
  Legend(
      *t, "Achs ",
      {"  ", "Verwendete Abkürzungen:  ", "\tNr\t- laufende Nummer des Wagens", "\tNaw\t- Anzahl der Achsen",
       "\tDx n\t- Achsenabstände", "\tAchs\t- massgebender Achsabstand", "\tMdw\t- mittlerer Raddurchmesser",
       "\tG\t- Achsenlast", "\tRho\t- Massenfaktor", "\tW0\t- Grundrollwiderstand",
       "\tCt\t- Koeffiziente des Luftwiderstands für verschiedene Winkel des Windes"});
  // The header row uses centred stops. The data rows at 198 use decimal stops, with the second
  // stop moved from 30 to 35.
  t->SetTabs({10, 30, 60, 80, 110, 140, 170, 200, 230, 260, 280, 300, 330, 360, 390, 420},
             {C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C});
  t->Zeile("  ");
  t->Zeile("\tNr\tNaw\tDx [\t1\t2\t3\t4\t5\t6\t7\t ]\tAchs\tMdw\tG\tRho\tWr0");
  t->Zeile("\t\t [-]\t\t[m]\t[m]\t[m]\t[m]\t[m]\t[m]\t[m]\t\t[m]\t[mm]\t [t]\t[%]\t[kg/t]");
  t->Zeile(Underscores(97));
  t->SetTabs({10, 35, 60, 80, 110, 140, 170, 200, 230, 260, 280, 300, 340, 360, 390, 420},
             {D, D, D, D, D, D, D, D, D, D, D, D, D, D, D, D});
  t->Zeile(" ");
  // Wagons are numbered from 1 up to WagenAnzahl.
  for (int k = 1; k <= group.WagenAnzahl(); ++k) {
    const TWagenN& w = group.ReadWagen(k);
    std::string row = " \t" + F(k, 3, 0) + "\t" + F(w.NAchs, 3, 0) + "\t";
    // Each row prints kMaxWagonAxles gap columns, whatever NAchs is.
    for (int j = 1; j <= kMaxWagonAxles; ++j) {
      // The gap from the previous axle; axle 1 from the wagon's front.
      const double previous = j == 1 ? 0.0 : w.AbszisseWagen[j - 1];
      // A non-positive abscissa counts as an absent axle and prints 0. Example: abscissae 1.5,
      // 3.3, 0 give gaps 1.5, 1.8, 0.
      const double gap = w.AbszisseWagen[j] > 0.0 ? w.AbszisseWagen[j] - previous : 0.0;
      row += "\t" + F(gap, 5, 2);
    }
    row += "\t" + F(w.Hu, 5, 2);
    row += "\t\t" + F(w.Achs, 5, 2) + "\t" + F(w.Mdw, 5, 0) + "\t" + F(w.AchsLast, 5, 2) + "\t" +
           F(w.Rho, 4, 2) + "\t" + F(w.Wr0, 5, 2);
    t->Zeile(row);
  }
  t->Zeile("  ");
  t->Zeile("  ");
  std::vector<int> ctStops;
  // The stops run 10, 40, ..., 370: thirteen stops, all centred, for the label, ten values and the
  // bracket.
  for (int p = 10; p <= 370; p += 30) ctStops.push_back(p);
  t->SetTabs(ctStops, std::vector<std::uint8_t>(ctStops.size(), C));
  t->Zeile("\tCt [\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t]");
  std::string ct = " \t";
  // Ct[0] to Ct[9] appear under the headings 1 to 10.
  for (int i = 0; i <= 9; ++i) ct += "\t" + FloatToStrF(group.Ct[i], 5, 2);
  t->Zeile(ct);
}

void InputProtocol::ProtokollNeigungen() {
  ProtocolText* t = Frame(2, "Eingabedaten der Neigungen: " + d_.NNeig, " ");
  if (t == nullptr) return;
  Parameters(*t, "Xtot: ", "XXXXXX", "XXXXXX", "[m/s] ");
  t->Zeile("\tXtot:\t" + F(d_.Xtot, 7, 2) + "\t[m]" + "\tGesamtlänge des Gleises ");
  t->Zeile("\tDdx:\t" + F(d_.Ddx, 7, 2) + "\t[m]" + "\tIntegrationsschritt");
  t->Zeile("\tQ:\t" + F(d_.Q, 9, 4) + "\t[m/s]" +
           "\tIterationsgenauikgeit für Berechnung der Geschwindigkeit ");
  Legend(
      *t, "Nr ",
      {"  ", "Verwendete Abkürzungen:  ", "\tNr\t- laufende Nummer des Abschnitts",
       "\tXu\t- untere Abschnittsgrenze ", "\tXo\t- obere Abschnittsgrenze ",
       "\tS1\t- Neigung an der untere Abschnittsgrenze ", "\tS2\t- Neigung an der obere Abschnittsgrenze "});
  t->SetTabs({15, 60, 110, 160, 210}, {C, C, C, C, C});
  t->Zeile(" ");
  t->Zeile(" ");
  t->Zeile("\tNr\tXu\tXo\tS1[i]\tS2[i]");
  t->Zeile("\t\t[m]\t[m]\t[‰]\t[‰]");
  t->Zeile(Underscores(54));
  t->SetTabs({15, 60, 110, 160, 210}, {D, D, D, D, D});
  t->Zeile(" ");
  // At most 100 sections are listed. Section i runs from X[i] to X[i + 1], so X holds one bound
  // more than Nxs.
  for (int i = 1; i <= std::min(d_.Nxs, 100); ++i) {
    t->Zeile("\t" + F(i, 3, 0) + "\t" + F(Table(d_.X[i]), 7, 2) + "\t" + F(Table(d_.X[i + 1]), 7, 2) + "\t" +
             F(d_.S1[i], 7, 2) + "\t" + F(d_.S2[i], 7, 2));
  }
}

void InputProtocol::ProtokollBogen() {
  ProtocolText* t = Frame(3, "Eingabedaten der Bogen: " + d_.NBogn, " ");
  if (t == nullptr) return;
  Parameters(*t, "Eps0: ", "XXXXXXXX", "XXX", "[m.kg/t]");
  t->Zeile("\tEps0:\t" + F(d_.Epsio, 7, 2) + "\t[m.kg/t]" + "\tKoeffizient des Bogenwiderstands");
  t->Zeile("\tEps1:\t" + F(d_.Epsi1, 7, 2) + "\t[kg/t]" + "\tKoeffizient des Bogenwiderstands");
  Legend(*t, "Rad ",
         {"  ",
          "\tDie Formel zur Berechnung des Bogenwiderstands:  ", "\t\tWr = (Eps0 + Eps1*Achs) / Rad  [kg/t]",
          "  ", "Verwendete Abkürzungen:", "\tNr\t- laufende Nummer des Bogenabschnitts",
          "\tXu\t- untere Bogenabschnittsgrenze ", "\tXo\t- obere Bogenabschnittsgrenze ",
          "\tRad\t- Radius des Bogenabschnitts",
          "\t\t  (\"positiv\" meint gegen, \"negativ\" mit dem Uhrzeigersinn)"});
  t->SetTabs({15, 60, 110, 160}, {C, C, C, C});
  t->Zeile("  ");
  t->Zeile("\tNr\tXu\tXo\tRad");
  t->Zeile("\t\t[m]\t[m]\t[m]");
  t->Zeile(Underscores(41));
  t->SetTabs({15, 60, 110, 160}, {D, D, D, D});
  t->Zeile(" ");
  int n = 0;
  // Only the curved pieces; piece i needs its end point i + 1.
  for (int i = 1; i <= std::min(d_.Nbog, 49); ++i) {
    // Straight pieces are skipped, so Nr counts only curves and can differ from the input index i.
    if (d_.Rb[i] == 0.0) continue;
    ++n;
    // Rb is inverted for the radius column, for example 0.002 gives 500; its sign gives the
    // direction explained in the legend.
    t->Zeile("\t" + F(n, 3, 0) + "\t" + F(Table(d_.Xr[i]), 7, 2) + "\t" + F(Table(d_.Xr[i + 1]), 7, 2) +
             "\t" + F(1.0 / d_.Rb[i], 7, 2));
  }
}

void InputProtocol::ProtokollWeichen() {
  ProtocolText* t = Frame(4, "Eingabedaten der Weichen: " + d_.NWeich + "/ " + d_.KommWeich, " ");
  if (t == nullptr) return;
  Legend(*t, "Grenzzeichen ",
         {"Verwendete Abkürzungen:", "\tNr\t- laufende Nummer des Weichenabschnitts",
          "\tXu\t- untere Weichenabschnittsgrenze ", "\tXo\t- obere Weichenabschnittsgrenze ",
          "\tWw\t- Weichenwiderstand", "\tGrenzzeichen\t- Abszisse des Grenzzeichens der Weiche",
          "\t\t  (wenn nicht eingegeben wird durch die Abszisse Xo ersätzt)", "  "});
  t->SetTabs({15, 60, 110, 160, 210}, {C, C, C, C, C});
  t->Zeile("\tNr\tXu\tXo\tWw\tGrenzzeichen");
  t->Zeile("\t\t[m]\t[m]\t[kg/t]\t[m]");
  t->Zeile(Underscores(55));
  t->SetTabs({15, 60, 110, 160, 210}, {D, D, D, D, D});
  t->Zeile(" ");
  int n = 0;
  // Pieces with zero resistance W are skipped and the rest are numbered in order; the index bound
  // is capped at 49.
  for (int i = 1; i <= std::min(2 * d_.Nxw, 49); ++i) {
    if (d_.W[i] == 0.0) continue;
    ++n;
    // The clearance mark of piece i is read at i + 1. A non-positive entry prints 0 rather than
    // being shifted by Xnull.
    const double grenz = d_.Xgrenz[i + 1] > 0.0 ? Table(d_.Xgrenz[i + 1]) : 0.0;
    t->Zeile("\t" + F(n, 3, 0) + "\t" + F(Table(d_.Xw[i]), 7, 2) + "\t" + F(Table(d_.Xw[i + 1]), 7, 2) +
             "\t" + F(d_.W[i], 5, 2) + "\t" + F(grenz, 8, 2));
  }
}

void InputProtocol::ProtokollRollwiderstand() {
  ProtocolText* t = Frame(5, "Eingabedaten des Rollwiderstandes: " + d_.NRolw + " / " + d_.KommRoll, " ");
  if (t == nullptr) return;
  Legend(*t, "W2 ",
         {"Verwendete Abkürzungen:  ", "\tNr\t- laufende Nummer des Rollwiderstandabschnitts",
          "\tXu\t- untere Rollwiderstandsgrenze ", "\tXo\t- obere Rollwiderstandsgrenze ",
          "\tW1\t- relative Rollwiderstandswirkung an der untere Abschnittsgrenze ",
          "\tW2\t- relative Rollwiderstandswirkung an der obere Abschnittsgrenze ", "  "});
  t->SetTabs({15, 60, 110, 160, 210}, {C, C, C, C, C});
  t->Zeile("\tNr\tXu\tXo\tW1[i]\tW2[i]");
  t->Zeile("\t\t[m]\t[m]\t[%]\t[%]");
  t->Zeile(Underscores(52));
  // Only the number column is right-aligned; the other columns are decimal-aligned.
  t->SetTabs({15, 60, 110, 160, 210}, {R, D, D, D, D});
  t->Zeile(" ");
  for (int i = 1; i <= std::min(d_.Nxwr, 49); ++i) {
    t->Zeile("\t" + F(i, 3, 0) + "\t" + F(Table(d_.Xrw[i]), 7, 2) + "\t" + F(Table(d_.Xrw[i + 1]), 7, 2) +
             "\t" + F(d_.W1[i], 7, 2) + "\t" + F(d_.W2[i], 7, 2));
  }
}

void InputProtocol::ProtokollLuftwiderstand() {
  ProtocolText* t = Frame(6, "Eingabedaten des Luftwiderstandes: " + d_.NLuft, " ");
  if (t == nullptr) return;
  Parameters(*t, "Beta0: ", "XXXXXX", "XXX", "[m/s]");
  t->Zeile("\tBeta0:\t" + F(d_.Beta0, 7, 2) + "\t[deg]" + "\tWindrichtung am Berggipfel");
  t->Zeile("\tVlg:\t" + F(d_.Vlg, 7, 2) + "\t[m/s]" + "\tWindgeschwindigkeit");
  t->Zeile("  ");
  // Without air-resistance sections the text ends after the two parameters, with no legend and no
  // table.
  if (d_.Nxl <= 0) return;
  Legend(*t, "Vlo ",
         {"Verwendete Abkürzungen: ", "\tNr\t- laufende Nummer des Luftwiderstandabschnitts",
          "\tXu\t- untere Luftwiderstandsgrenze ", "\tXo\t- obere Luftwiderstandsgrenze ",
          "\tVlu\t- relative Luftwiderstandswirkung an der unteren Abschnittsgrenze ",
          "\tVlo\t- relative Luftwiderstandswirkung an der oberen Abschnittsgrenze ", "  "});
  t->SetTabs({15, 60, 110, 160, 210}, {C, C, C, C, C});
  t->Zeile("\tNr\tXu\tXo\tVlu[i]\tVlo[i]");
  t->Zeile("\t\t[m]\t[m]\t[%]\t[%]");
  t->Zeile("  " + Underscores(51));
  t->SetTabs({15, 60, 110, 160, 210}, {D, D, D, D, D});
  t->Zeile(" ");
  for (int i = 1; i <= std::min(d_.Nxl, 20); ++i) {
    t->Zeile("\t" + F(i, 3, 0) + "\t" + F(Table(d_.Xl[i]), 7, 2) + "\t" + F(Table(d_.Xl[i + 1]), 7, 2) +
             "\t" + F(d_.Vlu[i], 7, 2) + "\t" + F(d_.Vlo[i], 7, 2));
  }
}

void InputProtocol::ProtokollBremsen() {
  ProtocolText* t = Frame(7, "Eingabedaten der Bremsen: " + d_.NBrems + " / " + d_.KommBrems, " ");
  // Without retarders this section holds only the frame. Section 8 writes "Keine Bremsen" instead.
  if (t == nullptr || d_.Nxbr <= 0) return;
  Legend(*t, "Name ",
         {"Verwendete Abkürzungen:",
          "\tNr\t- laufende Nummer der Bremse",
          "\tName\t- Bezeichnung des Bremsebauarts",
          "\tKod\t- Kod der Bremse (entspricht dem Bremsebauart)",
          "\tLbr\t- Anzahl der Gewichtsstuffen",
          "\tXu\t- untere Abschnitsgrenze der Bremse ",
          "\tXo\t- obere Abschnittsgrenze der Bremse",
          "\tVaus\t- Ausschaltgeschwindigkeit",
          "\tXe\t- Abszisse des Einschaltspunktes",
          "\tA1\t- Abminderungsfaktor       ( die Wirkung der Bremse wird durch Faktor)",
          "\tA2\t- Abminderungsfaktor       ( F = 1 / (A1+A2*n+A3*n*n) reduziert )",
          "\tA3\t- Abminderungsfaktor       ( wo n steht für Anzahl Achsen in der Bremse)",
          "\tWbr\t- relative Wirkung der Bremse beim Bemsen",
          "\tWir\t- relative Wirkung der Bremse beim Leerlauf",
          "\tB0\t- Bremse Code 8 / Koeffiziente für Auslaufgeschwindigkeitberechnung",
          "\tB1\t- Bi / Koeffiziente der Achslastwirkung",
          "\tB2",
          "\tB3",
          "\tC0\t- Ci / Koeffiziente der Raddurchmesserwirkung",
          "\tC1",
          "  "});
  const std::vector<int> stops{10, 30, 90, 120, 150, 190, 230, 280, 310, 340, 370, 410, 450};
  t->SetTabs(stops, {C, L, C, C, C, C, C, C, C, C, C, C, C});
  t->Zeile("\tNr\tName\tKod\tLbr\tXu\tXo\tVaus[i]\tXe\tA1[i]\tA2[i]\tA3[i]\tWbr[i]\tWir[i]");
  t->Zeile("\t\t\t[-]\t[-]\t[m]\t[m]\t[m/s]\t[m]\t[-]\t[-]\t[-]\t[%]\t[%]");
  t->Zeile(Underscores(104));
  t->SetTabs(stops, {R, L, D, D, D, D, D, D, D, D, D, D, D});
  t->Zeile(" ");
  for (int i = 1; i <= std::min(d_.Nxbr, kMaxRetarders); ++i) {
    // BremsArtNo maps retarder i to a type slot. An unknown or empty slot leaves the name empty
    // and drops the extra coefficient line.
    const int slot = d_.BremsArtNo[i];
    const std::string name =
        d_.BremsArten.Contains(slot) && d_.BremsArten[slot] ? d_.BremsArten[slot]->Name : std::string();
    // A zero switch-on point means none is given; it prints 0 instead of Xnull.
    const double xein = d_.Xein[i] != 0.0 ? Table(d_.Xein[i]) : 0.0;
    t->Zeile("\t" + F(i, 3, 0) + "\t" + name + "\t" + F(d_.Kod[i], 2, 0) + "\t" + F(d_.Lbr[i], 4, 0) + "\t" +
             F(Table(d_.Xbu[i]), 5, 2) + "\t" + F(Table(d_.Xbo[i]), 6, 2) + "\t" + F(d_.VausKopie[i], 5, 2) +
             "\t" + F(xein, 7, 2) + "\t" + F(d_.A1[i], 5, 2) + "\t" + F(d_.A2[i], 5, 2) + "\t" +
             F(d_.A3[i], 5, 2) + "\t" + F(d_.Wbr[i], 6, 2) + "\t" + F(d_.Wir[i], 6, 2));
    // Types whose name starts with '8' get a further line of coefficients, each printed with its
    // own number of decimals.
    if (!name.empty() && name[0] == '8') {
      t->Zeile(" \tB0 = " + FloatToStrF(d_.FaB0[i], 15, 4) + "   B1 = " + FloatToStrF(d_.FaB1[i], 15, 5) +
               "   B2 = " + FloatToStrF(d_.FaB2[i], 15, 7) + "   B3 = " + FloatToStrF(d_.FaB3[i], 15, 1) +
               "   C0 = " + FloatToStrF(d_.FdC0[i], 15, 5) + "   C1 = " + FloatToStrF(d_.FdC1[i], 15, 8));
    }
  }
}

// One table of mass steps: braking forces, or idle forces.
void InputProtocol::ForceTable(ProtocolText& t, bool idle) {
  // The nine speed nodes title the nine force columns c[1] to c[9] of each row.
  static const double kNodes[] = {0, 0.2, 0.4, 0.6, 1, 2, 4, 6, 10};
  // Fourteen stops: the name is left-aligned and every other column centred.
  const std::vector<int> stops{5, 60, 100, 125, 140, 175, 210, 245, 280, 315, 350, 385, 420, 435};
  std::vector<std::uint8_t> alignments(stops.size(), C);
  alignments[0] = L;
  t.SetTabs(stops, alignments);
  std::string header = "\tName\tGewVon\tGewBis\tV=";
  for (double v : kNodes) header += "\t" + FloatToStrF(v, 2, 1);
  header += "\t[m/s]";
  t.Zeile(header);
  std::string units = "\t\t[t]\t[t]\t";
  for (int i = 0; i < 9; ++i) units += "\t[kg]";
  t.Zeile(units);
  t.Zeile(Underscores(94));
  t.Zeile(" ");
  // Type slots 1 to NBremsArt, capped at 50, are read; null slots are skipped.
  for (int type = 1; type <= std::min(d_.NBremsArt, 50); ++type) {
    const TBremsArt* art = d_.BremsArten[type].get();
    if (art == nullptr) continue;
    // The number of rows is capped at kMaxMassSteps, whatever the type declares.
    const int steps = std::min(idle ? art->NLeer : art->NKraft, kMaxMassSteps);
    const auto& curves = idle ? art->Leer : art->Kraft;
    for (int s = 1; s <= steps; ++s) {
      const TBremsKennlinie& c = curves[s];
      std::string row =
          "\t" + art->Name + "\t" + F(s == 1 ? 0.0 : curves[s - 1][0], 5, 2) + "\t" + F(c[0], 5, 2) + "\t";
      // Whole forces without decimals; small fractional ones with three. The
      // fractional part keeps the sign of the value.
      const double second = c[2];
      // c[2] alone decides the format of all nine forces. 2.5 gives three decimals, while 12.5
      // prints whole because it is at least 10. -0.5 also prints whole, since its fraction -0.5 is
      // at most 0.01.
      const bool whole = second - std::trunc(second) <= 0.01 || second >= 10.0;
      for (int j = 1; j <= 9; ++j) row += "\t" + (whole ? F(c[j], 5, 0) : F(c[j], 5, 3));
      t.Zeile(row);
    }
    // Braking tables put a blank line after every type. Idle tables put an empty line only after
    // types that had rows.
    if (!idle) {
      t.Zeile(" ");
    } else if (steps > 0) {
      t.Zeile("");
    }
  }
}

void InputProtocol::ProtokollBremsenBauarten() {
  ProtocolText* t = Frame(8, "Eingabedaten der BremsenBauarten - Bremskräfte: " + d_.NBrems, "  ");
  if (t == nullptr) return;
  // Here the frame still gets a line even when there are no retarders, unlike section 7.
  if (d_.Nxbr <= 0) {
    t->Zeile("Keine Bremsen");
    return;
  }
  Legend(*t, "GevVon ",
         {"Verwendete Abkürzungen:", "\tNr\t- laufende Nummer der Bremse", "\tName\t- Name des Bremsetyps",
          "\tGewVon\t- untere Grenze der Gewichtsstuffe", "\tGevBis\t- untere Grenze der Gewichtsstuffe",
          "\tV =\t- Grenze der Geschwindigkeitsstuffe", "  "});
  // Braking forces come first, then idle forces over the same types. The sub-heading is a plain
  // Zeile, so it gets no title formatting.
  ForceTable(*t, false);
  t->Zeile("  ");
  t->Zeile("Eingabedaten der BremsenBauarten - Leerlaufkräfte: " + d_.NBrems);
  t->Zeile(" ");
  ForceTable(*t, true);
}

void InputProtocol::ProtokollWirkzonen() {
  ProtocolText* t = Frame(9, "Eingabedaten der Wirkzonen: " + d_.NWirk + " / " + d_.KommentWirk, " ");
  // Without effect zones this section holds only the frame.
  if (t == nullptr || d_.Nxwi <= 0) return;
  Legend(*t, "XwiE ",
         {"Verwendete Abkürzungen:", "\tNr\t- laufende Nummer des Wirkzonenabschnitts",
          "\tXwiE\t- untere Wirkzonegrenze ", "\tXwiA\t- obere Wirkzonegrenze ", "  "});
  // The last column is left-aligned because it holds free comment text.
  t->SetTabs({15, 60, 110, 150}, {C, C, C, L});
  t->Zeile("\tNr\tXwiE\tXwiA\tKommentar");
  t->Zeile("\t\t[m]\t[m]");
  t->Zeile("  " + Underscores(47));
  t->SetTabs({15, 60, 110, 150}, {D, D, D, L});
  t->Zeile(" ");
  // At most 50 zones are listed. Each zone has its own start and end entry at the same index i,
  // unlike the sections above, which share bounds at i and i + 1.
  for (int i = 1; i <= std::min(d_.Nxwi, 50); ++i) {
    t->Zeile("\t" + F(i, 4, 0) + "\t" + F(Table(d_.XwiE[i]), 7, 2) + "\t" + F(Table(d_.XwiA[i]), 7, 2) +
             "\t" + d_.KommWirk[i]);
  }
}

}  // namespace vel::sim
