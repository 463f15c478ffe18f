// The choices of the report selection dialog and what they become: the page
// and section flags of the printed report (TReportSetting) and the sections
// of the RTF export (ExportAuswahl). The dialog itself only presents these
// rules; the results window and the export dialog preset it from the view
// that is shown.
#pragma once

#include <array>

#include "platform/translation.h"

namespace vel::report {

inline constexpr int kInputSections = 9;
// The nine input sections' check boxes, in protocol order (resWagGr ... resWirk),
// translated in the context of the selection dialog that shows them.
inline constexpr const char* kInputSectionBoxContext = "vel::report::TReportAuswahlForm";
inline constexpr std::array<const char*, kInputSections> kInputSectionBoxes = {
    VEL_TRANSLATE_NOOP("vel::report::TReportAuswahlForm", "Wagengruppe"),
    VEL_TRANSLATE_NOOP("vel::report::TReportAuswahlForm", "Neigung"),
    VEL_TRANSLATE_NOOP("vel::report::TReportAuswahlForm", "Bogen"),
    VEL_TRANSLATE_NOOP("vel::report::TReportAuswahlForm", "Weichen"),
    VEL_TRANSLATE_NOOP("vel::report::TReportAuswahlForm", "Rollwiderstand"),
    VEL_TRANSLATE_NOOP("vel::report::TReportAuswahlForm", "Luftwiderstand"),
    VEL_TRANSLATE_NOOP("vel::report::TReportAuswahlForm", "Bremsen"),
    VEL_TRANSLATE_NOOP("vel::report::TReportAuswahlForm", "Bremsen Bauarten"),
    VEL_TRANSLATE_NOOP("vel::report::TReportAuswahlForm", "Wirkzonen")};

// The last choice of the printed report: which of its five pages and which
// of the nine input sections of page 5 are shown.
struct TReportSetting {
  bool GesamteAusgabe = false;
  bool Resultate = false;
  bool ResultateWind = false;
  bool ResultateBKINA = false;
  bool EingabeDaten = false;
  bool AlleEingabeDaten = false;
  // Wagengruppe, Neigung, Bogen, Weichen, Rollwiderstand, Luftwiderstand,
  // Bremsen, BremsenBauarten, Wirkzonen.
  std::array<bool, kInputSections> sections{};
  bool operator==(const TReportSetting&) const = default;
};

// The sections of the RTF export: 0 the overall protocol, 1 the step table
// with events, 2 the step table with the air values, 3 the retarder table,
// 4 to 12 the nine input sections, 13 the full step table.
using TExportAuswahl = std::array<bool, 14>;
inline constexpr int kAuswahlGesamt = 0, kAuswahlEreignisse = 1, kAuswahlWind = 2, kAuswahlBKINA = 3,
                     kAuswahlFirstInput = 4, kAuswahlZusammen = 13;

// The states of the dialog's boxes and choices.
struct ReportChoices {
  bool gesamteAusgabe = false;       // "Gesamte Ausgabe"
  bool resultateEreignisse = false;  // "Resultate Ereignisse"
  bool resultateDetail = false;      // "Resultate-Detail"
  bool resultateBKINA = false;       // "Resultate BKINA"
  bool resultateZusammen = false;    // "Resultate zusammen" (export only)
  bool eingabeDaten = false;         // "Eingabe Daten"
  bool alleEingabeDaten = true;      // "Alle Eingabe Daten" (else "Nur gewählte")
  std::array<bool, kInputSections> sections{};
  bool operator==(const ReportChoices&) const = default;
};

struct StoredSettings {
  TReportSetting report;
  TExportAuswahl exportAuswahl{};
};

// StoreSettings: AlleEingabeDaten = "Eingabe Daten" and "Alle Eingabe
// Daten"; a section flag = "Eingabe Daten" and ("Alle Eingabe Daten" or its
// own box). ExportAuswahl 0 to 3 and 13 are the boxes; 4 to 12 the nine
// boxes' own states when "Eingabe Daten" is checked (the choice "Alle
// Eingabe Daten" does not enter), none without it.
StoredSettings StoreSettings(const ReportChoices& choices);

// Which input-data controls are enabled: the two choices with "Eingabe
// Daten" checked, the nine boxes only when "Nur gewählte" is chosen too.
struct InputControlsEnabled {
  bool choices = false;
  bool sections = false;
};
InputControlsEnabled EnabledInputControls(bool eingabeDaten, bool alleEingabeDaten);

// The views of the numeric results window that the report and the export
// are preset from.
enum class ResultsView { Gesamtausgabe, Eingabedaten, Code8, Resultate, ResultateDetail, Ereignisse, BKINA };

// The report dialog's preset for the view shown (inputTab: the selected tab
// of "Eingabedaten", 0 = "Wagengruppe").
ReportChoices ReportPreset(ResultsView view, int inputTab);

// The export dialog's What for the view: 1 overall protocol, 2 step table,
// 3 step table with air values, 4 retarder table, 5 to 13 the input tabs,
// 14 events; 0 for a view that has nothing to export.
int ExportWhat(ResultsView view, int inputTab);

// The RTF selection's preset for a What (1 "Gesamte Ausgabe", 2 "Resultate
// zusammen", 3 "Resultate-Detail", 4 "Resultate BKINA", 14 "Resultate
// Ereignisse", 5 to 13 "Eingabe Daten" with "Nur gewählte" and its box).
ReportChoices ExportPreset(int what);

}  // namespace vel::report
