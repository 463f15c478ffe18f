/*
 * Builds the protocol of a simulated run and stores the run in the result tables. EreignisText
 * turns an event code and its parameter into a line of text. ProtokollSimExperiment writes section
 * 0 of the protocol form. ResultRowWriter appends one row at a time, counts failed rows and
 * reports them once per table. ResultateSpeichern needs a current header row. It writes the
 * protocol row, one tracing row per step, one row per retarder record and one row of retarder
 * names, then posts a pending InfoDBCDS edit and returns the header's ID.
 */
#include "sim/result_protocol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/cursor.h"
#include "platform/checked.h"
#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/scope_exit.h"
#include "platform/translation.h"
#include "sim/codes.h"

namespace vel::sim {

namespace {

// Passed to SetTabs, one value for each tab stop.
constexpr std::uint8_t L = 0, C = 1, R = 2, D = 3;

// Forwards width w, decimals d and the value to FloatToStrRight.
std::string F(double v, int w, int d) { return FloatToStrRight(w, d, v); }
// A separator as wide as the star lines of the comment area.
std::string Underscores() { return std::string(88, '_'); }

}  // namespace

// ---- event texts ----------------------------------------------------------------------

std::string EreignisText(int code, double x, EventTextUse use) {
  // The stored protocol keeps the German texts; the results window shows
  // them in the interface language.
  auto text = [use](const char* source) {
    // Only Shown translates; other uses keep the German source text.
    return use == EventTextUse::Shown ? Translate("EreignisText", source) : std::string(source);
  };
  // Axle and retarder of codes 1 and 2 are packed as axle + retarder / 100.
  const std::string axle = std::to_string(Trunc(x));
  // Rounding absorbs the binary error of the hundredths. Example: x = 3.02 gives axle 3, and (3.02
  // - 3) * 100, which is slightly off 2, rounds to retarder 2.
  const std::string retarder = std::to_string(RoundHalfEven((x - std::trunc(x)) * 100.0));
  switch (code) {
    case kEventAxleOn:
      return FormatText(text(VEL_TRANSLATE_NOOP("EreignisText", "Einlauf Achse %1 auf Bremse %2")),
                        {axle, retarder});
    case kEventAxleOff:
      return FormatText(text(VEL_TRANSLATE_NOOP("EreignisText", "Auslauf Achse %1 aus Bremse %2")),
                        {axle, retarder});
    case kEventSwitchOff:
      // The switch events use only the integer part of x as the retarder number.
      return FormatText(text(VEL_TRANSLATE_NOOP("EreignisText", "Ausschalten   der Bremse %1")), {axle});
    case kEventSwitchOn:
      return FormatText(text(VEL_TRANSLATE_NOOP("EreignisText", "Einschalten   der Bremse %1")), {axle});
    case kEventRelease:
      return text(VEL_TRANSLATE_NOOP("EreignisText", "Ablösepunkt  "));
    case kEventStandstill:
      return text(VEL_TRANSLATE_NOOP("EreignisText", "Stillstand   "));
    case kEventBuffering:
      return text(VEL_TRANSLATE_NOOP("EreignisText", "Aufpufferung "));
    case kEventStepEnd:
      return text(VEL_TRANSLATE_NOOP("EreignisText", "Ende Teilschritt"));
    case kEventSwitchAxleOn:
      return text(VEL_TRANSLATE_NOOP("EreignisText", "Einlauf Achse"));
    case kEventSwitchAxleOff:
      return text(VEL_TRANSLATE_NOOP("EreignisText", "Auslauf Achse"));
    case kEventSkidOn:
      return text(VEL_TRANSLATE_NOOP("EreignisText", "Einlauf auf Hemmschuh"));
    case kEventSkidStandstill:
      return text(VEL_TRANSLATE_NOOP("EreignisText", "Stillstand - Hemmschuh"));
    case kEventTargetReached:
      return text(VEL_TRANSLATE_NOOP("EreignisText", "Zielposition erreicht"));
    // Codes not listed, including a plain step, give an empty text.
    default:
      return {};
  }
}

// ---- section 0 ----------------------------------------------------------------------------

void ProtokollSimExperiment(SaveForm& form, const SimulationStore& store, const TWagenGruppeN& group,
                            const TextMeasurer& m, const ProtocolClock& clock) {
  ProtocolText* t = form.ProtokollEdit(0);
  // Without an edit for section 0 nothing is written.
  if (t == nullptr) return;
  const VelData& d = store.data;
  const EngineState& e = store.engine;
  // Tab positions are built from these point widths of sample texts plus fixed margins.
  auto w = [&m](std::string_view s) { return m.TextBreitePt(s); };
  t->Clear();
  t->Zeile(" ");
  t->Zeile("SIMEXPERIMENT: " + d.NSimExperiment + "\t\t" + "DATUM: " + clock.DateText() + "\t\t" +
           "ZEIT: " + clock.TimeText());
  t->Zeile(Underscores());
  t->Zeile(" ");

  // Each stop is sized to the longest label, or to a run of X characters standing for the widest
  // value, so the columns do not overlap.
  const int p1 = 10 + w("ROLLWIDERSTAND: ") + 10;
  const int p2 = p1 + w("XXXXXXXXXXXXXXXXXXXXXXXXX ") + 10;
  t->SetTabs({10, p1, p2, p2 + w("Anzahl der Luftwiderst: ") + w("XXX ")}, {L, L, L, R});
  // Each variant line holds the label, the shortened variant name, the count label and the count,
  // written 3 wide.
  auto variant = [t](const char* label, const std::string& name, const char* countLabel, int count) {
    t->Zeile(std::string("\t") + label + "\t" + NameKurz(name) + "\t" + countLabel + "\t" + F(count, 3, 0));
  };
  variant("WAGEN:", d.NameWG, "Anzahl der Wagen:", group.WagenAnzahl());
  variant("NEIGUNGEN:", d.NNeig, "Anzahl der Neigungen:", d.Nxs);
  variant("BOGEN:", d.NBogn, "Anzahl der Bogen:", d.Nxr);
  variant("WEICHEN:", d.NWeich, "Anzahl der Weichen:", d.Nxw);
  variant("ROLLWIDERSTAND:", d.NRolw, "Anzahl der Rolwiderst:", d.Nxwr);
  variant("LUFTWIDERSTAND:", d.NLuft, "Anzahl der Luftwiderst:", d.Nxl);
  variant("BREMSEN:", d.NBrems, "Anzahl der Bremsen:", d.Nxbr);
  variant("WIRKZONEN:", d.NWirk, "Anzahl der Wirkzonen:", d.Nxwi);
  t->Zeile(Underscores());
  t->Zeile(" ");

  const int q1 = 10 + w("Abszisse des Schwerpunktes:") + w("XXXXXX ");
  t->SetTabs({10, q1, q1 + w("XXXXXXX ")}, {L, D, L});
  t->Zeile("\tAbdrückgeschwindigkeit:\t" + F(d.Vab, 6, 2) + "\t[m/s]");
  t->Zeile("\tLänge des Zirivoes:\t" + F(group.Sx, 6, 2) + "\t[m]");
  t->Zeile("\tAbszisse des Schwerpunktes:\t" + F(group.Oq, 6, 2) + "\t[m]");
  t->Zeile("\tGesamtgewicht des Zirivoes:\t" + F(group.Sg, 6, 2) + "\t[t]");
  t->Zeile("\tMassenfaktor Fmq:\t" + F(group.Fmq, 6, 3) + "\t[kg/t.s^2/m]");
  t->Zeile(Underscores());
  t->Zeile(" ");

  // Column boundaries are derived from the header words plus a 20 pt gap each.
  const int P0 = 10;
  const int P1 = P0 + w("Simulat. Ende ") + 20;
  const int P2 = P1 + w("im SCHRITT ") + 20;
  const int P3 = P2 + w("GESAMT ") + 20;
  const int P4 = P3 + w("BESCHLEUN. ") + 20;
  const int P5 = P4 + w("GESCHWIND. ") + 20;
  const int P6 = P5 + w("ZEIT ") + 20;
  // Header texts sit at the midpoints between the column boundaries.
  t->SetTabs({P0, (P1 + P2) / 2, (P2 + P3) / 2, (P3 + P4) / 2, (P4 + P5) / 2, (P5 + P6) / 2},
             {L, C, C, C, C, C});
  for (const char* line :
       {" ", " ", "RESULTATE:", " ", "\tEREIGNIS\tim SCHRITT\tWEG\tBESCHLEUN.\tGESCHWIND.\tZEIT",
        "\t\tNr.\tSPITZE\tGESAMT", "\t\t\t[m]\t[m/sec^2]\t[m/sec]\t[sec]"}) {
    t->Zeile(line);
  }
  // Value stops of the last three columns sit 10 pt left of the header midpoints.
  t->SetTabs({P0, (P1 + P2) / 2, (P2 + P3) / 2, (P3 + P4 - 20) / 2, (P4 + P5 - 20) / 2, (P5 + P6 - 20) / 2},
             {L, D, D, D, D, D});
  t->Zeile(Underscores());
  t->Zeile(" ");
  // A row number above 0 marks an event that occurred for that index; others are skipped. Release
  // and buffering rows show Vab as speed, standstill shows 0, and acceleration is always 0.
  for (int c = 1; c <= 5; ++c) {
    if (e.AbloeseZeile[c] > 0) {
      t->Zeile("\tAblösepunkt\t" + F(e.AbloeseZeile[c], 7, 0) + "\t" + F(e.AbloeseX[c], 7, 2) + "\t" +
               F(0, 9, 5) + "\t" + F(d.Vab, 9, 4) + "\t" + F(e.AbloeseT[c], 8, 4));
    }
    if (e.StillZeile[c] > 0) {
      t->Zeile("\tStillstand\t" + F(e.StillZeile[c], 7, 0) + "\t" + F(e.StillX[c], 7, 2) + "\t" + F(0, 9, 5) +
               "\t" + F(0, 9, 4) + "\t" + F(e.StillT[c], 8, 4));
    }
    if (e.PufferZeile[c] > 0) {
      t->Zeile("\tAufpufferung\t" + F(e.PufferZeile[c], 7, 0) + "\t" + F(e.PufferX[c], 7, 2) + "\t" +
               F(0, 9, 5) + "\t" + F(d.Vab, 9, 4) + "\t" + F(e.PufferT[c], 8, 4));
    }
  }
  // Two star lines frame an empty area for a written comment.
  const std::string stars = " " + std::string(88, '*') + " ";
  for (const std::string& line :
       {Underscores(), std::string(" "), std::string(" "), std::string(" Kommentar:"), stars,
        std::string(" "), std::string(" "), stars, std::string(" ")}) {
    t->Zeile(line);
  }
}

// ---- result rows ---------------------------------------------------------------------------

template <class Fill>
void ResultRowWriter::Append(data::Cursor& cds, std::int32_t idResult, Fill fill) {
  // A failing row is dropped and saving goes on with the next one. Cancelling the pending insert
  // or edit leaves the cursor browsing, so the next Append works.
  try {
    cds.Append();
    cds.FieldByName("ID_Result").SetInteger(idResult);
    fill(cds);
    cds.Post();
  } catch (const std::exception& error) {
    if (cds.State() == data::DataSetState::Insert || cds.State() == data::DataSetState::Edit) cds.Cancel();
    // Only the first failure's message is kept for the report.
    if (failures_++ == 0) firstError_ = error.what();
  }
}

void ResultRowWriter::ReportFailures(const char* table) {
  if (failures_ > 0) {
    // %3 is the first error's text. A single failure gets the singular wording.
    const std::string text =
        failures_ == 1 ? Translate("ResultProtocol",
                                   "Beim Speichern der Tabelle %1 wurde 1 Zeile nicht gespeichert:\r\n%3")
                       : Translate("ResultProtocol",
                                   "Beim Speichern der Tabelle %1 wurden %2 Zeilen nicht gespeichert:\r\n%3");
    dialogs_.Error(FormatText(text, {table, std::to_string(failures_), firstError_}));
  }
  // Reset so the next table is counted from zero.
  failures_ = 0;
  firstError_.clear();
}

void ResultRowWriter::VlozTracing(std::int32_t idResult, double schritt, double distanzSpitze,
                                  double beschlGesamt, double beschlBO, double beschlBrems, double geschwind,
                                  double zeit, double beschlLuft, double geschwLuft, double geschwRelLuft,
                                  const std::string& udalost) {
  Append(sim_.ResTracingCDS, idResult, [&](data::Cursor& c) {
    c.FieldByName("Schritt").SetInteger(Trunc(schritt));
    c.FieldByName("DistanzSpitze").SetFloat(distanzSpitze);
    c.FieldByName("BeschlGesamt").SetFloat(beschlGesamt);
    c.FieldByName("BeschlBO").SetFloat(beschlBO);
    c.FieldByName("BeschlBrems").SetFloat(beschlBrems);
    c.FieldByName("Geschwind").SetFloat(geschwind);
    c.FieldByName("Zeit").SetFloat(zeit);
    c.FieldByName("BeschlLuft").SetFloat(beschlLuft);
    c.FieldByName("GeschwLuft").SetFloat(geschwLuft);
    c.FieldByName("GeschwRelLuft").SetFloat(geschwRelLuft);
    // An event text longer than the column is kept cut rather than losing the row.
    data::Field event = c.FieldByName("Udalost");
    // A column of size 0 takes the text unchanged.
    event.SetString(event.Size() > 0 ? FirstChars(udalost, event.Size()) : udalost);
  });
}

void ResultRowWriter::VlozBKINA(std::int32_t idResult, double schritt, double distanzSpitze,
                                std::optional<double> bremse1, std::optional<double> bremse2,
                                std::optional<double> bremse3, std::optional<double> bremse4,
                                std::optional<double> anzahl1, std::optional<double> anzahl2,
                                std::optional<double> anzahl3, std::optional<double> anzahl4,
                                double beschlOhneBKINA, double zulasVerBschl, double verwBeschl) {
  Append(sim_.ResBKINACDS, idResult, [&](data::Cursor& c) {
    c.FieldByName("Schritt").SetInteger(Trunc(schritt));
    c.FieldByName("DistanzSpitze").SetFloat(distanzSpitze);
    const std::optional<double>* values[] = {&bremse1, &bremse2, &bremse3, &bremse4,
                                             &anzahl1, &anzahl2, &anzahl3, &anzahl4};
    for (int k = 0; k < 8; ++k) {
      // An empty optional leaves its column unset.
      if (!values[k]->has_value()) continue;
      // k = 0..3 gives Bremse1..4 and k = 4..7 gives AnzahlAchs1..4; for example, k = 5 gives
      // AnzahlAchs2.
      const std::string column = (k < 4 ? "Bremse" : "AnzahlAchs") + std::to_string(k % 4 + 1);
      c.FieldByName(column).SetFloat(**values[k]);
    }
    c.FieldByName("BeschlOhneBKINA").SetFloat(beschlOhneBKINA);
    c.FieldByName("ZulasVerBschl").SetFloat(zulasVerBschl);
    c.FieldByName("VerwBeschl").SetFloat(verwBeschl);
  });
}

void ResultRowWriter::VlozBremsTyp(std::int32_t idResult, const std::string& name1, const std::string& name2,
                                   const std::string& name3, const std::string& name4) {
  Append(sim_.ResBremsTypCDS, idResult, [&](data::Cursor& c) {
    const std::string* names[] = {&name1, &name2, &name3, &name4};
    for (int k = 0; k < 4; ++k) {
      // An empty name leaves its column unset.
      if (!names[k]->empty()) c.FieldByName("BremsName" + std::to_string(k + 1)).SetString(*names[k]);
    }
  });
}

// ---- storing ------------------------------------------------------------------------------------

std::int32_t ResultateSpeichern(SimulationStore& store, data::TSimDM& sim, const TWagenGruppeN& group,
                                const TextMeasurer& measurer, const ProtocolClock& clock,
                                UserDialogs& dialogs) {
  SaveForm form;
  data::Cursor& header = sim.SimFallResultCDS;
  // Nothing is written unless a header row is current.
  if (!header.Active() || header.CurrentRow() == nullptr) {
    throw DatabaseError(
        Translate("ResultProtocol", "Kein gespeichertes Simulationsexperiment für die Resultate vorhanden"));
  }
  const std::int32_t id = header.FieldByName("ID_Result").AsInteger();

  // The protocol row.
  data::Cursor& vstup = sim.ResVstupCDS;
  vstup.Append();
  try {
    vstup.FieldByName("ID_Result").SetInteger(id);
    // All ten sections are cleared so text from an earlier save is not carried over.
    for (int n = 0; n <= 9; ++n) form.ProtokollLoeschen(n);
    ProtokollSimExperiment(form, store, group, measurer, clock);
    InputProtocol(form, store.data, measurer).All(group);
    for (int n = 0; n <= 9; ++n)
      vstup.FieldByName(SaveForm::ColumnOf(n)).SetString(form.ProtokollEdit(n)->Rtf());
    vstup.Post();
  } catch (...) {
    // Unlike a result row, a failed protocol row aborts the whole save after its insert is
    // cancelled.
    if (vstup.State() == data::DataSetState::Insert) vstup.Cancel();
    throw;
  }

  // Tens of thousands of rows: the views are told once at the end.
  data::Cursor* tables[] = {&sim.ResTracingCDS, &sim.ResBremsTypCDS, &sim.ResBKINACDS};
  for (data::Cursor* c : tables) c->DisableControls();
  // Controls are re-enabled even when an exception leaves early.
  ScopeExit enable([&tables] {
    for (data::Cursor* c : tables) c->EnableControls();
  });

  VelData& d = store.data;
  StepArrays& a = *d.Trace;
  ResultRowWriter rows(sim, dialogs);
  const int nvyst = std::clamp(d.NVyst, 0, kMaxSteps);
  int j = 0;            // the last plain row
  int k = 0;            // the next plain row after an event row
  bool kFound = false;  // k is a plain row (not the end of the trace)
  // k is searched again only once j has caught up with it. A run of consecutive event rows
  // therefore shares one forward scan.
  for (int i = 1; i <= nvyst; ++i) {
    const int code = a.TeilSchr[i];
    std::string event = " ";
    if (code == kEventNone) {
      j = i;
    } else {
      if (k <= j) {
        // Scans to the next plain row. When the trace ends first, kFound is false.
        k = i + 1;
        while (k <= nvyst && a.TeilSchr[k] != kEventNone) ++k;
        kFound = k <= nvyst;
      }
      // The text is built from Vluft before that entry is overwritten below.
      event = EreignisText(code, a.Vluft[i]);
      // On event rows the wind column held the event's parameter; the row
      // gets the wind between its plain neighbours by distance, or that of
      // the one neighbour it has (as the results grid shows it).
      if (j == 0 && kFound) {
        // With no plain row before it, the row takes the next plain row's wind.
        a.Vluft[i] = a.Vluft[k];
      } else if (!kFound || a.Dist[k] == a.Dist[j]) {
        // The later plain row is missing, or lies at the same distance, so the earlier row's wind
        // is taken and no division by zero occurs.
        a.Vluft[i] = a.Vluft[j];
      } else {
        // Example: j at 10 m with wind 2, k at 14 m with wind 4, and i at 11 m gives 2 + 2 / 4 * 1
        // = 2.5. The trace in store.data is changed in place.
        a.Vluft[i] =
            a.Vluft[j] + (a.Vluft[k] - a.Vluft[j]) / (a.Dist[k] - a.Dist[j]) * (a.Dist[i] - a.Dist[j]);
      }
    }
    // The BeschlBO column is Besch - Bbrems + Bluft. Plain rows get the event text " ".
    rows.VlozTracing(id, i, a.Dist[i], a.Besch[i], a.Besch[i] - a.Bbrems[i] + a.Bluft[i], a.Bbrems[i],
                     a.Gesch[i], a.Zeit[i], a.Bluft[i], a.Vluft[i], a.Vrelat[i], event);
  }
  rows.ReportFailures("ResTracing");

  const TBKINARes& records = *d.BKINARes;
  // Records are written from 1; record 0 is not stored.
  for (int n = 1; n <= std::clamp(d.IvBKINA, 0, kMaxBKINA); ++n) {
    const TBKINA& r = records[n];
    // Each Bki and Nb value converts to an engaged optional, so all eight columns are set here.
    rows.VlozBKINA(id, r.Kv, r.X, r.Bki[1], r.Bki[2], r.Bki[3], r.Bki[4], r.Nb[1], r.Nb[2], r.Nb[3], r.Nb[4],
                   r.Bki0, r.Sbkb, r.Sbkm);
  }
  rows.ReportFailures("ResBKINA");

  // The names above the four record columns: the code-6 retarders
  // BKINABasis + 1 .. + 4 that the records describe.
  std::string names[4];
  for (int n = 1; n <= 4; ++n) {
    const int r = d.BKINABasis + n;
    // Only retarders inside 1..min(Nxbr, kMaxRetarders) with code kKodSpeedControlled6 get a name;
    // the others stay empty and their columns unset.
    if (r >= 1 && r <= std::min(d.Nxbr, kMaxRetarders) && d.Kod[r] == kKodSpeedControlled6)
      names[n - 1] = d.Bauart[r];
  }
  rows.VlozBremsTyp(id, names[0], names[1], names[2], names[3]);
  rows.ReportFailures("ResBremsTyp");

  data::Cursor& info = sim.InfoDBCDS;
  // A pending edit or insert of InfoDBCDS is posted with the results.
  if (info.State() == data::DataSetState::Edit || info.State() == data::DataSetState::Insert) info.Post();
  return id;
}

}  // namespace vel::sim
