/*
 * Turns the report selection dialog's choices into stored flags and presets the dialog from other
 * windows. StoreSettings fills the printed report's TReportSetting and the RTF export's flag array
 * from one ReportChoices. ReportPreset builds choices from the results window's view. ExportWhat
 * maps a view to a number, and ExportPreset maps that number back to choices. Tab-based presets
 * share OnlySection, which ticks a single input section.
 */
#include "runs/report/report_setting.h"

namespace vel::report {

StoredSettings StoreSettings(const ReportChoices& c) {
  StoredSettings s;
  TReportSetting& r = s.report;
  r.GesamteAusgabe = c.gesamteAusgabe;
  r.Resultate = c.resultateEreignisse;
  r.ResultateWind = c.resultateDetail;
  r.ResultateBKINA = c.resultateBKINA;
  r.EingabeDaten = c.eingabeDaten;
  // "Alle Eingabe Daten" counts only while "Eingabe Daten" is checked.
  r.AlleEingabeDaten = c.eingabeDaten && c.alleEingabeDaten;
  TExportAuswahl& a = s.exportAuswahl;
  a[kAuswahlGesamt] = c.gesamteAusgabe;
  a[kAuswahlEreignisse] = c.resultateEreignisse;
  a[kAuswahlWind] = c.resultateDetail;
  a[kAuswahlBKINA] = c.resultateBKINA;
  a[kAuswahlZusammen] = c.resultateZusammen;
  for (int i = 0; i < kInputSections; ++i) {
    const bool own = c.sections[static_cast<std::size_t>(i)];
    // The report prints all nine with "Alle Eingabe Daten"; the RTF export
    // writes only the sections whose own boxes are ticked.
    r.sections[static_cast<std::size_t>(i)] = c.eingabeDaten && (c.alleEingabeDaten || own);
    // Export slots 4 to 12 follow the input sections in order: section 0 goes to slot 4, section 8
    // to slot 12.
    a[static_cast<std::size_t>(kAuswahlFirstInput + i)] = c.eingabeDaten && own;
  }
  return s;
}

InputControlsEnabled EnabledInputControls(bool eingabeDaten, bool alleEingabeDaten) {
  // The nine boxes are enabled only with "Eingabe Daten" on and "Alle Eingabe Daten" off.
  return {eingabeDaten, eingabeDaten && !alleEingabeDaten};
}

namespace {

ReportChoices OnlySection(int section) {
  ReportChoices c;
  c.eingabeDaten = true;
  c.alleEingabeDaten = false;
  // A tab outside 0 to 8 still gives "Eingabe Daten" with "Nur gewählte", but with no box ticked.
  if (section >= 0 && section < kInputSections) c.sections[static_cast<std::size_t>(section)] = true;
  return c;
}

}  // namespace

ReportChoices ReportPreset(ResultsView view, int inputTab) {
  ReportChoices c;
  switch (view) {
    case ResultsView::Gesamtausgabe:
      c.gesamteAusgabe = true;
      break;
    case ResultsView::Resultate:
    case ResultsView::Ereignisse:
      c.resultateEreignisse = true;
      break;
    case ResultsView::ResultateDetail:
      c.resultateDetail = true;
      break;
    case ResultsView::BKINA:
      c.resultateBKINA = true;
      break;
    case ResultsView::Eingabedaten:
      return OnlySection(inputTab);
    // Code8 has no report page and presets no choice.
    case ResultsView::Code8:
      break;
  }
  return c;
}

int ExportWhat(ResultsView view, int inputTab) {
  switch (view) {
    case ResultsView::Gesamtausgabe:
      return 1;
    case ResultsView::Resultate:
      return 2;
    case ResultsView::ResultateDetail:
      return 3;
    case ResultsView::BKINA:
      return 4;
    case ResultsView::Ereignisse:
      return 14;
    case ResultsView::Eingabedaten:
      // Tabs 0 to 8 give 5 to 13, for example tab 6 gives 11; any other tab gives 0, nothing to
      // export.
      return inputTab >= 0 && inputTab < kInputSections ? 5 + inputTab : 0;
    case ResultsView::Code8:
      return 0;
  }
  return 0;
}

ReportChoices ExportPreset(int what) {
  ReportChoices c;
  switch (what) {
    case 1:
      c.gesamteAusgabe = true;
      break;
    case 2:
      // What 2 presets "Resultate zusammen", not "Resultate Ereignisse" as ReportPreset does for
      // the Resultate view.
      c.resultateZusammen = true;
      break;
    case 3:
      c.resultateDetail = true;
      break;
    case 4:
      c.resultateBKINA = true;
      break;
    case 14:
      c.resultateEreignisse = true;
      break;
    default:
      // Inverts ExportWhat for the input tabs: 11 gives tab 6. Every other number, 0 included,
      // leaves all choices false.
      if (what >= 5 && what <= 13) return OnlySection(what - 5);
      break;
  }
  return c;
}

}  // namespace vel::report
