#include "sim/track_reader.h"

#include <cmath>
#include <numbers>
#include <string>

#include "data/cursor.h"
#include "platform/number_text.h"
#include "platform/translation.h"
#include "sim/codes.h"
#include "sim/experiment.h"

namespace vel::sim {

namespace {

using data::Cursor;
using data::Value;

constexpr int kMaxGradients = 100;
constexpr int kMaxRolling = 49;
constexpr int kMaxAir = 20;
constexpr int kMaxZones = 50;
constexpr int kMaxChainPoints = 50;
constexpr int kUnlimited = 1 << 30;  // a table whose rows limit themselves

std::string Num(double v) { return FloatToStr(v); }

// The rows of the section tables as the warnings name them, and the errors
// of tables that hold more rows than a track takes.
const char kGradientRow[] = VEL_TRANSLATE_NOOP("TrackReader", "Neigungsabschnitt Nr. ");
const char kTooManyGradients[] = VEL_TRANSLATE_NOOP("TrackReader", "Zu viele Neigungsabschnitte !");
const char kCurveRow[] = VEL_TRANSLATE_NOOP("TrackReader", "Bogenabschnitt Nr. ");
const char kSwitchRow[] = VEL_TRANSLATE_NOOP("TrackReader", "Weichenabschnitt Nr. ");
const char kRollingRow[] = VEL_TRANSLATE_NOOP("TrackReader", "Rollwiderstandsabschnitt Nr. ");
const char kTooManyRolling[] = VEL_TRANSLATE_NOOP("TrackReader", "Zu viele Rollwiderstandsabschnitte !");
const char kAirRow[] = VEL_TRANSLATE_NOOP("TrackReader", "Luftwiderstandsabschnitt Nr. ");
const char kTooManyAir[] = VEL_TRANSLATE_NOOP("TrackReader", "Zu viele Luftwiderstandsabschnitte !");
const char kZoneRow[] = VEL_TRANSLATE_NOOP("TrackReader", "Wirkzonenabschnitt Nr. ");
const char kTooManyZones[] = VEL_TRANSLATE_NOOP("TrackReader", "Zu viele Wirkzonenabschnitte !");
const char kRetarderRow[] = VEL_TRANSLATE_NOOP("TrackReader", "Bremseabschnitt Nr. ");

// The warnings of a missing variant.
const char kNoCurves[] = VEL_TRANSLATE_NOOP(
    "TrackReader",
    "Daten der Bogen sind nicht vorhanden !\r\nwerden durch implizite Werte (keine Bogen) ersetzt !");
const char kNoSwitches[] = VEL_TRANSLATE_NOOP(
    "TrackReader",
    "Daten der Weichen sind nicht vorhanden !\r\nwerden durch implizite Werte (keine Weichen) ersetzt !");
const char kNoRolling[] = VEL_TRANSLATE_NOOP("TrackReader",
                                             "Daten des Rollwiderstands sind nicht vorhanden !\r\nwerden "
                                             "durch implizite Werte (kein Rollwiderstand) ersetzt !");
const char kNoAir[] = VEL_TRANSLATE_NOOP("TrackReader",
                                         "Daten des Luftwiderstands sind nicht vorhanden !\r\nwerden durch "
                                         "implizite Werte (kein Luftwiderstand) ersetzt !");
const char kNoZones[] = VEL_TRANSLATE_NOOP(
    "TrackReader",
    "Daten der Wirkzonen sind nicht vorhanden !\r\nwerden durch implizite Werte (keine Wirkzonen) ersetzt !");
const char kNoRetarders[] = VEL_TRANSLATE_NOOP(
    "TrackReader",
    "Daten der Bremsen sind nicht vorhanden !\r\nwerden durch implizite Werte (keine Bremsen) ersetzt !");

// The warnings and errors in the interface language (German source texts).
std::string TrackReaderText(const char* source) { return Translate("TrackReader", source); }

bool IsSkidName(const std::string& name) { return !name.empty() && (name[0] == 'A' || name[0] == 'a'); }

// The name of a stored column at a position (0-based), "" when the table has
// fewer columns. Old databases differ in their column sets, and some readers
// decide by the position of a column.
std::string ColumnNameAt(const Cursor& c, int index) {
  const data::TableDef* def = c.Def();
  if (def == nullptr || index < 0 || index >= def->ColumnCount()) return {};
  return def->Column(index).name;
}

int StoredColumnCount(const Cursor& c) {
  const data::TableDef* def = c.Def();
  return def == nullptr ? 0 : def->ColumnCount();
}

class TrackReader {
 public:
  TrackReader(TGleis& gleis, data::TDataLoadDM& view, UserDialogs& dialogs)
      : g_(gleis), v_(view), dialogs_(dialogs) {
    const TSimExperiment* exp = gleis.SimExp();
    q_ = exp != nullptr ? exp->_Q : 0.001;
  }

  void Read(std::int32_t idGleis) {
    g_.SetDatenBereit(true);
    Cursor& gleisCds = v_.GleisCDS;
    if (!gleisCds.Active() || !gleisCds.Locate("ID_Gleis", Value::Int(idGleis))) {
      MissingTrack();
      return;
    }
    const std::int32_t idNeig = gleisCds.FieldByName("ID_Neig").AsInteger();
    const std::int32_t idBogen = gleisCds.FieldByName("ID_Bogen").AsInteger();
    const std::int32_t idWeich = gleisCds.FieldByName("ID_Weich").AsInteger();
    const std::int32_t idRollW = gleisCds.FieldByName("ID_RollW").AsInteger();
    const std::int32_t idLuft = gleisCds.FieldByName("ID_Luft").AsInteger();
    const std::int32_t idBrems = gleisCds.FieldByName("ID_Brems").AsInteger();
    const std::int32_t idWirk = gleisCds.FieldByName("ID_WirkZon").AsInteger();

    NeigungEinlesen(idNeig);
    BogenEinlesen(idBogen);
    WeichenEinlesen(idWeich);
    RollWiderEinlesen(idRollW);
    LuftWidEinlesen(idLuft);
    BremsenEinlesen(idBrems);
    WirkZonenEinlesen(idWirk);

    g_.BremsenPruefen(dialogs_);
    g_.ZulaufBremsenPruefen(dialogs_);
  }

 private:
  // ---- common pieces ------------------------------------------------------------

  bool Locate(Cursor& variants, const char* idColumn, std::int32_t id) {
    return variants.Active() && variants.Locate(idColumn, Value::Int(id));
  }

  // The warning of a missing variant with OK and Cancel; only OK keeps the
  // track ready.
  void MissingVariant(const std::string& text) {
    if (dialogs_.Show(DialogKind::Warning, "", text, kButtonOk | kButtonCancel) != kButtonOk) {
      g_.SetDatenBereit(false);
    }
  }

  // The bound checks of row n (table positions). p is the previous row's upper
  // bound after its own checks; it becomes this row's upper bound.
  struct Bounds {
    double xu = 0.0;
    double xo = 0.0;
  };
  Bounds CheckBounds(const char* word, int n, double xu, double xo, double& p, bool gapCheck,
                     bool silentInverted = false) {
    if (n > 1) {
      if (!(p <= xu + q_)) {
        dialogs_.Warning(FormatText(Translate("TrackReader",
                                              "%1%2 hat untere Grenze Xu= %3,\r\ndie kleiner als die obere "
                                              "Grenze des vorherigen Abschnittes Xo= %4 ist.\r\n Die untere "
                                              "Grenze wird auf Xu= %4 gesetzt."),
                                    {TrackReaderText(word), std::to_string(n), Num(xu), Num(p)}));
        xu = p;
      }
      if (gapCheck && xu > p + q_) {
        dialogs_.Warning(FormatText(Translate("TrackReader",
                                              "%1%2 hat untere Grenze Xu= %3,\r\ndie größer als die obere "
                                              "Grenze des vorherigen Abschnittes Xo= %4 ist.\r\n Die untere "
                                              "Grenze wird auf Xu= %4 gesetzt."),
                                    {TrackReaderText(word), std::to_string(n), Num(xu), Num(p)}));
        xu = p;
      }
    }
    if (xu > xo + q_) {
      if (!silentInverted) {
        dialogs_.Warning(FormatText(Translate("TrackReader",
                                              "%1%2 hat untere Grenze Xu= %3,\r\ndie größer als die obere "
                                              "Grenze Xo= %4 ist.\r\n Die obere Grenze wird auf Xo= %3 "
                                              "gesetzt."),
                                    {TrackReaderText(word), std::to_string(n), Num(xu), Num(xo)}));
      }
      xo = xu;
    }
    p = xo;
    return {xu, xo};
  }

  static double F(Cursor& c, const char* column) { return c.FieldByName(column).AsFloat(); }
  static bool SkidRow(Cursor& rows) { return IsSkidName(rows.FieldByName("BauartName").AsString()); }

  // The variant of a section kind: located, or the warning of a missing
  // variant and false.
  bool VariantFound(Cursor& variants, const char* idColumn, std::int32_t id, const char* missingText) {
    if (Locate(variants, idColumn, id)) return true;
    MissingVariant(TrackReaderText(missingText));
    return false;
  }

  // A section table as its rows are read.
  struct SectionTable {
    const char* word;                          // names a row in the warnings, "Bogenabschnitt Nr. "
    int capacity;                              // rows taken at most
    const char* tooMany = nullptr;             // the error when a further row exists; none: said before
    bool gapCheck = false;                     // a gap to the previous row is closed as well
    bool (*quietInverted)(Cursor&) = nullptr;  // rows whose inverted bounds are corrected silently
  };

  // Reads the rows of a section table in order: the bounds of each row are
  // checked against the previous row, then take(n, bounds) stores it as row
  // n (from 1) and returns false when the row does not fit, which ends the
  // reading without counting it. Returns the number of rows taken.
  template <class Take>
  int ReadSections(Cursor& rows, const SectionTable& table, Take take) {
    double p = 0.0;
    int n = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
      if (n == table.capacity) {
        if (table.tooMany != nullptr) dialogs_.Error(TrackReaderText(table.tooMany));
        break;
      }
      const bool quiet = table.quietInverted != nullptr && table.quietInverted(rows);
      const Bounds b = CheckBounds(table.word, n + 1, F(rows, "Xu"), F(rows, "Xo"), p, table.gapCheck, quiet);
      if (!take(n + 1, b)) break;
      ++n;
    }
    return n;
  }

  // A track row that the project does not hold: nothing of another track may
  // reach a run, so every count and name is emptied.
  void MissingTrack() {
    dialogs_.Error(Translate("TrackReader", "Daten des Gleises sind nicht vorhanden !"));
    g_.SetDatenBereit(false);
    g_.NNeig.clear();
    g_.NBogn.clear();
    g_.NWeich.clear();
    g_.NRolw.clear();
    g_.NLuft.clear();
    g_.NBrems.clear();
    g_.NWirk.clear();
    g_.KommWeich.clear();
    g_.KommRoll.clear();
    g_.KommBrems.clear();
    g_.KommentWirk.clear();
    g_.Nxs = g_.Nxr = g_.Nbog = g_.Nxw = g_.Nxwr = g_.Nxl = g_.Nxwi = 0;
    g_.Nxbr = g_.Inxbr = g_.IbrStart = g_.NBremsArt = 0;
    g_.Io1 = 0;
    g_.Io2 = 1;
    g_.Io3 = 2;
    g_.Io4 = 3;
    g_.X[0] = 0.0;
  }

  // ---- gradients ------------------------------------------------------------------

  void NeigungEinlesen(std::int32_t id) {
    for (int i = 1; i <= 101; ++i) g_.S1[i] = g_.S2[i] = g_.X[i] = 0.0;
    Cursor& variants = v_.NeigungCDS;
    Cursor& rows = v_.NeigAbschCDS;
    const bool found = Locate(variants, "ID_Neig", id);
    if (found) rows.First();
    if (!found || rows.Eof()) {
      // A variant without sections gives no track either.
      dialogs_.Error(Translate("TrackReader", "Daten der Neigung sind nicht vorhanden !"));
      g_.SetDatenBereit(false);
      g_.NNeig.clear();
      g_.Nxs = 0;
      g_.X[0] = 0.0;
      g_.Xs = g_.X;
      return;
    }
    g_.NNeig = variants.FieldByName("Name").AsString();
    g_.XtotNeig = F(variants, "Xtot");
    g_.Xstart = F(variants, "Xgipf");
    g_.Xgipf = 0.0;
    rows.First();
    g_.Xnull = F(rows, "Xu");
    double last = 0.0;  // the upper bound of the last section
    const int n = ReadSections(rows, {kGradientRow, kMaxGradients, kTooManyGradients, true},
                               [&](int i, const Bounds& b) {
                                 g_.S1[i] = F(rows, "Su");
                                 g_.S2[i] = F(rows, "So");
                                 g_.X[i] = b.xu - g_.Xnull;
                                 last = b.xo;
                                 return true;
                               });
    g_.Xend = last - g_.Xnull;
    g_.Nxs = n;
    g_.X[n + 1] = g_.Xend;
    g_.X[0] = n;
    g_.Xs = g_.X;
    g_.Xgipf = -g_.Xnull;
    g_.Xstart = g_.Xstart - g_.Xnull;
    if (!(g_.XtotNeig <= g_.Xend - g_.Xgipf)) g_.XtotNeig = g_.Xend - g_.Xgipf;
  }

  // ---- curves ---------------------------------------------------------------------

  void BogenEinlesen(std::int32_t id) {
    for (int i = 1; i <= 50; ++i) g_.Xr[i] = g_.Rb[i] = 0.0;
    g_.Beta1g = 0.0;
    Cursor& variants = v_.BogenCDS;
    if (!VariantFound(variants, "ID_Bogen", id, kNoCurves)) {
      g_.NBogn.clear();
      g_.Nxr = 0;
      g_.Epsio = g_.Epsi1 = 0.0;
      // One straight piece over the whole track.
      g_.Xr[1] = 0.0;
      g_.Xr[2] = g_.Xend;
      g_.Xr[50] = g_.Xend;
      g_.Nbog = 2;
      return;
    }
    g_.NBogn = variants.FieldByName("Name").AsString();
    g_.Epsio = F(variants, "Eps0");
    g_.Epsi1 = F(variants, "Eps1");
    g_.Xr[50] = g_.Xend;
    Cursor& rows = v_.BogenAbschCDS;
    int k = 1;
    bool summitPassed = false;
    const int n = ReadSections(rows, {kCurveRow, kUnlimited}, [&](int, const Bounds& b) {
      const double xu = b.xu - g_.Xnull;
      const double xo = b.xo - g_.Xnull;
      const bool straightFirst = g_.Xr[k] < xu;
      // The closing point at Xend must still fit after this row's points.
      if (k + (straightFirst ? 2 : 1) > kMaxChainPoints - 1) {
        dialogs_.Error(Translate("TrackReader", "Zu viele Bogenabschnitte !"));
        return false;
      }
      if (straightFirst) {
        g_.Rb[k] = 0.0;
        ++k;
        g_.Xr[k] = xu;
      }
      const double r = F(rows, "R");
      g_.Rb[k] = r == 0.0 ? 0.0 : 1.0 / r;
      ++k;
      g_.Xr[k] = xo;
      if (!summitPassed) {
        if (g_.Xgipf > xo) {
          g_.Beta1g += (xo - xu) * g_.Rb[k - 1];
        } else {
          if (xu < g_.Xgipf) g_.Beta1g += (g_.Xgipf - xu) * g_.Rb[k - 1];
          summitPassed = true;
        }
      }
      return true;
    });
    g_.Nxr = n;
    g_.Rb[k] = 0.0;
    g_.Nbog = k + 1;
    g_.Xr[g_.Nbog] = g_.Xend;
  }

  // ---- switches -------------------------------------------------------------------

  void WeichenEinlesen(std::int32_t id) {
    for (int i = 1; i <= 50; ++i) g_.Xw[i] = g_.Xgrenz[i] = g_.W[i] = 0.0;
    g_.W[0] = 0.0;
    Cursor& variants = v_.WeichenCDS;
    if (!VariantFound(variants, "ID_Weich", id, kNoSwitches)) {
      g_.NWeich.clear();
      g_.KommWeich.clear();
      g_.Nxw = 0;
      return;
    }
    g_.NWeich = variants.FieldByName("Name").AsString();
    g_.KommWeich = variants.FieldByName("Kommentar").AsString();
    Cursor& rows = v_.WeichAbschCDS;
    const bool hasClearance = StoredColumnCount(rows) > 5;
    int k = 1;
    const int n = ReadSections(rows, {kSwitchRow, kUnlimited}, [&](int, const Bounds& b) {
      const double xu = b.xu - g_.Xnull;
      const double xo = b.xo - g_.Xnull;
      const bool betweenPiece = g_.Xw[k] <= xu;
      if (k + (betweenPiece ? 2 : 1) > kMaxChainPoints - 1) {
        dialogs_.Error(Translate("TrackReader", "Zu viele Weichenabschnitte !"));
        return false;
      }
      if (betweenPiece) {
        g_.W[k] = 0.0;
        ++k;
        g_.Xgrenz[k] = 0.0;
        g_.Xw[k] = xu;
      }
      g_.W[k] = F(rows, "Ww");
      ++k;
      g_.Xw[k] = xo;
      const double grenz = hasClearance ? F(rows, "XGrenz") : 0.0;
      g_.Xgrenz[k] = grenz != 0.0 ? grenz - g_.Xnull : xo;
      return true;
    });
    g_.Nxw = n;
    if (n > 0) {
      g_.W[k] = 0.0;
      g_.Xw[k + 1] = g_.Xend;
    }
  }

  // ---- rolling resistance ---------------------------------------------------------

  void RollWiderEinlesen(std::int32_t id) {
    for (int i = 1; i <= 50; ++i) g_.Xrw[i] = g_.W1[i] = g_.W2[i] = 0.0;
    Cursor& variants = v_.RollWiderCDS;
    if (!VariantFound(variants, "ID_RollW", id, kNoRolling)) {
      g_.NRolw.clear();
      g_.KommRoll.clear();
      g_.Nxwr = 0;
      return;
    }
    g_.NRolw = variants.FieldByName("Name").AsString();
    g_.KommRoll = variants.FieldByName("Kommentar").AsString();
    Cursor& rows = v_.RollAbschCDS;
    const int n =
        ReadSections(rows, {kRollingRow, kMaxRolling, kTooManyRolling}, [&](int i, const Bounds& b) {
          g_.W1[i] = F(rows, "Wru");
          g_.W2[i] = F(rows, "Wro");
          g_.Xrw[i] = b.xu - g_.Xnull;
          return true;
        });
    g_.Nxwr = n;
    g_.Xrw[n + 1] = g_.Xend;
  }

  // ---- air resistance and wind ----------------------------------------------------

  void LuftWidEinlesen(std::int32_t id) {
    for (int i = 0; i <= 20; ++i) g_.Xl[i] = g_.Vlu[i] = g_.Vlo[i] = 0.0;
    Cursor& variants = v_.LuftWidCDS;
    if (!VariantFound(variants, "ID_Luft", id, kNoAir)) {
      g_.NLuft.clear();
      g_.Nxl = 0;
      // No wind: nothing of a previously read track may blow into this one.
      g_.Vlg = 0.0;
      g_.Beta0 = 0.0;
      g_.Beta10 = g_.Beta1g;
      return;
    }
    g_.NLuft = variants.FieldByName("Name").AsString();
    g_.Beta0 = F(variants, "Beta0");
    g_.Vlg = F(variants, "Vl");
    g_.Xl[21] = g_.Xend;
    Cursor& rows = v_.LuftAbschCDS;
    const int n = ReadSections(rows, {kAirRow, kMaxAir, kTooManyAir}, [&](int i, const Bounds& b) {
      g_.Vlu[i] = F(rows, "Vlu");
      g_.Vlo[i] = F(rows, "Vlo");
      g_.Xl[i] = b.xu - g_.Xnull;
      return true;
    });
    g_.Nxl = n;
    g_.Xl[n + 1] = g_.Xend;
    g_.Beta10 = std::numbers::pi * g_.Beta0 / 180.0 + g_.Beta1g;
  }

  // ---- effect zones ---------------------------------------------------------------

  void WirkZonenEinlesen(std::int32_t id) {
    for (int i = 0; i <= 50; ++i) {
      g_.XwiE[i] = g_.XwiA[i] = 0.0;
      g_.KommWirk[i].clear();
    }
    Cursor& variants = v_.WirkZonenCDS;
    if (!VariantFound(variants, "ID_WirkZon", id, kNoZones)) {
      g_.NWirk.clear();
      g_.KommentWirk.clear();
      g_.Nxwi = 0;
      return;
    }
    g_.NWirk = variants.FieldByName("Name").AsString();
    g_.KommentWirk = variants.FieldByName("Kommentar").AsString();
    Cursor& rows = v_.WirkAbschCDS;
    const int n = ReadSections(rows, {kZoneRow, kMaxZones, kTooManyZones}, [&](int i, const Bounds& b) {
      g_.XwiE[i] = b.xu - g_.Xnull;
      g_.XwiA[i] = b.xo - g_.Xnull;
      g_.KommWirk[i] = rows.FieldByName("Kommentar").AsString();
      return true;
    });
    g_.Nxwi = n;
  }

  // ---- retarders ------------------------------------------------------------------

  void NoRetarders() {
    g_.Nxbr = 0;
    g_.NBremsArt = 0;
    g_.Inxbr = 0;
    g_.IbrStart = 0;
    g_.Io1 = 0;
    g_.Io2 = 1;
    g_.Io3 = 2;
    g_.Io4 = 3;
  }

  void BremsenEinlesen(std::int32_t id) {
    for (int i = 1; i <= 50; ++i) {
      g_.Xbu[i] = g_.Xbo[i] = g_.Vaus[i] = g_.Wbr[i] = g_.Wir[i] = 0.0;
      g_.Lbr[i] = g_.Lcbr[i] = 0;
      g_.Kodd[i] = kNoPair;
      // Not cleared by the retarder rows themselves: a retarder that gets no
      // type must not keep the values of another track's retarder.
      g_.VausGleis[i] = g_.Xein[i] = g_.Vaus_plus[i] = g_.Vaus_minus[i] = 0.0;
      g_.A1[i] = g_.A2[i] = g_.A3[i] = 0.0;
      g_.FaB0[i] = g_.FaB1[i] = g_.FaB2[i] = g_.FaB3[i] = g_.FdC0[i] = g_.FdC1[i] = 0.0;
      g_.Kod[i] = 0;
      g_.IDBauart[i] = 0;
      g_.Bauart[i].clear();
      g_.BremsArtNo[i] = 0;
      g_.KommBrmar[i].clear();
    }
    Cursor& variants = v_.BremsenCDS;
    if (!VariantFound(variants, "ID_Brems", id, kNoRetarders)) {
      g_.NBrems.clear();
      g_.KommBrems.clear();
      NoRetarders();
      return;
    }
    g_.NBrems = variants.FieldByName("Name").AsString();
    g_.KommBrems = variants.FieldByName("Kommentar").AsString();
    Cursor& rows = v_.BremsAbschCDS;
    // Said before the rows are read: the boxes of their bound corrections follow.
    if (rows.RecordCount() > kMaxRetarders) dialogs_.Error(Translate("TrackReader", "Zu viele Bremsen!"));
    // A skid is a point: its inverted bounds are no mistake to report.
    g_.Nxbr = ReadSections(rows, {kRetarderRow, kMaxRetarders, nullptr, false, SkidRow},
                           [&](int i, const Bounds& b) {
                             g_.IDBauart[i] = rows.FieldByName("ID_BauartKod").AsInteger();
                             g_.Vaus[i] = F(rows, "Vaus");
                             g_.VausGleis[i] = g_.Vaus[i];
                             g_.Wbr[i] = F(rows, "Wbr");
                             g_.Wir[i] = F(rows, "Wir");
                             g_.Xbu[i] = b.xu - g_.Xnull;
                             g_.Xbo[i] = b.xo - g_.Xnull;
                             const double xein = F(rows, "Xein");
                             g_.Xein[i] = xein != 0.0 ? xein - g_.Xnull : 0.0;
                             return true;
                           });
    BremsKatalogEinlesen();
    g_.Inxbr = g_.Nxbr;
    if (g_.Nxbr > 0 && g_.Kod[g_.Nxbr] == kKodConveyor9) g_.Inxbr = g_.Nxbr - 1;
    if (g_.Nxbr > 0) {
      // When every retarder ends before the summit, the main zone starts
      // behind the last one: all of them belong to the approach zone.
      g_.IbrStart = g_.Nxbr + 1;
      for (int i = 1; i <= g_.Nxbr; ++i) {
        if (g_.Xbo[i] > g_.Xgipf) {
          g_.IbrStart = i;
          break;
        }
      }
    } else {
      g_.IbrStart = 0;
    }
    g_.Io1 = g_.IbrStart;
    g_.Io2 = g_.IbrStart + 1;
    g_.Io3 = g_.IbrStart + 2;
    g_.Io4 = g_.IbrStart + 3;
  }

  // A retarder whose type the catalogue does not know (or whose type name
  // carries no type code) gets no type; the track cannot be run.
  void UnknownType(int j, const std::string& name) {
    dialogs_.Error(FormatText(Translate("TrackReader", "Daten der Bremse %1 sind unbekannt!"), {name}));
    g_.IDBauart[j] = 0;
    g_.BremsArtNo[j] = 0;
    g_.Bauart[j].clear();
    g_.Kod[j] = kKodUnknown;
    g_.Lbr[j] = g_.Lcbr[j] = 0;
    g_.SetDatenBereit(false);
  }

  void BremsKatalogEinlesen() {
    g_.NBremsArt = 0;
    Cursor& kat = v_.BremsenKatCDS;
    bool tooManyShown = false;
    for (int j = 1; j <= g_.Nxbr; ++j) {
      int t = g_.NBremsArt + 1;
      for (int s = 1; s <= g_.NBremsArt; ++s) {
        if (g_.IDBremsTyp[s] == g_.IDBauart[j]) {
          t = s;
          break;
        }
      }
      const bool newType = t == g_.NBremsArt + 1;
      // The capacity is said before the type is looked up in the catalogue.
      bool overflow = false;
      if (t > kMaxRetarderTypes) {
        if (!tooManyShown) {
          dialogs_.Error(FormatText(
              Translate("TrackReader", "Zu viele Bremsentypen verwendet - max. !\r%1 Typen möglich!"),
              {std::to_string(kMaxRetarderTypes)}));
          tooManyShown = true;
        }
        // Computing with another type's curves would be a wrong result.
        g_.SetDatenBereit(false);
        t = kMaxRetarderTypes;
        overflow = true;
      }
      if (!kat.Active() || !kat.Locate("ID_BauartKod", Value::Int(g_.IDBauart[j]))) {
        UnknownType(j, "");
        continue;
      }
      const std::string name = FirstChars(kat.FieldByName("Name").AsString(), 5);
      const int code = TypCodeAusName(name);
      if (code == kKodUnknown) {
        UnknownType(j, name);
        continue;
      }
      g_.BremsArtNo[j] = t;
      if (newType && !overflow) {
        if (!g_.Bremsen[t]) g_.Bremsen[t] = std::make_unique<TBremsArt>();
        g_.IDBremsTyp[t] = g_.IDBauart[j];
      }
      if (!overflow) g_.Bremsen[t]->Name = name;
      g_.Bauart[j] = name;
      g_.Kod[j] = code;
      if (code != kKodSkid) {
        g_.A1[j] = F(kat, "A0");
        g_.A2[j] = F(kat, "A1");
        g_.A3[j] = F(kat, "A2");
      }
      if (code == kKodPerAxle8) {
        g_.FaB0[j] = 3.6467;
        g_.FaB1[j] = 0.05409;
        g_.FaB2[j] = -0.0008172;
        g_.FaB3[j] = 0.0;
        g_.FdC0[j] = -0.06469;
        g_.FdC1[j] = -3.6208e-05;
        if (StoredColumnCount(kat) > 8 && ColumnNameAt(kat, 8) == "B0") {
          g_.FaB0[j] = F(kat, "B0");
          g_.FaB1[j] = F(kat, "B1");
          g_.FaB2[j] = F(kat, "B2");
          g_.FaB3[j] = F(kat, "B3");
          g_.FdC0[j] = F(kat, "C0");
          g_.FdC1[j] = F(kat, "C1");
        }
      }
      if (ColumnNameAt(kat, 5) == "VausPlus") {
        g_.Vaus_plus[j] = F(kat, "VausPlus");
        g_.Vaus_minus[j] = F(kat, "VausMinus");
      } else {
        g_.Vaus_plus[j] = kat.Fields(5).AsFloat();
        g_.Vaus_minus[j] = kat.Fields(6).AsFloat();
      }
      g_.KommBrmar[j] = kat.FieldByName("Kommentar").AsString();
      if (newType && !overflow) {
        g_.NBremsArt = t;
        TBremsArt& art = *g_.Bremsen[t];
        art.NKraft = ReadCurves(
            v_.BremsKrafteCDS, "Bb", art.Kraft,
            VEL_TRANSLATE_NOOP("TrackReader",
                               "Massenstufe Nr. %1 der Bremse %2 nicht grösser als die vorherige"),
            VEL_TRANSLATE_NOOP("TrackReader", "Anzahl der Massenstufen der Bremse %1 grosser als 9"), name);
        art.NLeer = ReadCurves(
            v_.LeerLaufKraftCDS, "Cc", art.Leer,
            VEL_TRANSLATE_NOOP("TrackReader",
                               "Massenstufe Nr. %1 des Leerlaufes %2 nicht grösser als die vorherige"),
            VEL_TRANSLATE_NOOP("TrackReader", "Anzahl der Massenstufen des Leerlaufes %1 grosser als 9"),
            name);
      }
      const int slot = g_.BremsArtNo[j];
      g_.Lbr[j] = g_.Bremsen[slot] ? g_.Bremsen[slot]->NKraft : 0;
      g_.Lcbr[j] = g_.Bremsen[slot] ? g_.Bremsen[slot]->NLeer : 0;
    }
  }

  // The mass steps of one force table, ascending by their lower bound "Gu":
  // a step whose upper bound does not rise is refused, at most nine are taken.
  int ReadCurves(Cursor& rows, const char* prefix, CheckedArray<TBremsKennlinie, 1, 10>& curves,
                 const char* notRisingText, const char* tooManyText, const std::string& name) {
    int m = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
      const double go = F(rows, "Go");
      if (m >= kMaxMassSteps) {
        dialogs_.Error(FormatText(TrackReaderText(tooManyText), {name}));
        break;
      }
      if (m >= 1 && !(go > curves[m][0])) {
        dialogs_.Error(FormatText(TrackReaderText(notRisingText), {std::to_string(m + 1), name}));
        continue;
      }
      ++m;
      TBremsKennlinie& c = curves[m];
      c[0] = go;
      for (int s = 1; s <= 9; ++s) c[s] = F(rows, (prefix + std::to_string(s)).c_str());
    }
    return m;
  }

  TGleis& g_;
  data::TDataLoadDM& v_;
  UserDialogs& dialogs_;
  double q_ = 0.001;
};

}  // namespace

void GleisDatenEinlesen(TGleis& gleis, std::int32_t idGleis, data::TDataLoadDM& view, UserDialogs& dialogs) {
  TrackReader(gleis, view, dialogs).Read(idGleis);
}

void GleisDatenEinlesen(TGleis& gleis, std::int32_t idGleis, UserDialogs& dialogs) {
  GleisDatenEinlesen(gleis, idGleis, data::CurrentDataModules().DataLoadDM, dialogs);
}

}  // namespace vel::sim
