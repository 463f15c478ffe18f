// Helpers of the report and export tests: an experiment built in code, text
// metrics of fixed width, a translator of a few texts.
#pragma once

#include <cstring>
#include <string>

#include "platform/rtf.h"
#include "platform/translation.h"
#include "runs/report/report_pages.h"
#include "runs/report/stored_experiment.h"

namespace vel::report::testing {

// Half the font size per character (UTF-8 continuation bytes do not
// count), bold or not: layouts can be computed by hand.
class FixedMetrics : public ReportTextMetrics {
 public:
  double WidthPt(std::string_view s, double sizePt, bool) const override {
    int n = 0;
    for (unsigned char c : s)
      if ((c & 0xC0) != 0x80) ++n;
    return n * sizePt / 2;
  }
};

// While it lives, a few texts of the pages are English (as with the English
// translation loaded): the page-number label, the experiment's label, the
// step table's title and first caption, the overall pages' outline title
// and the gradient section's box. Every other text stays German.
class EnglishPageTexts {
 public:
  EnglishPageTexts() { SetTextTranslator(&Translation); }
  ~EnglishPageTexts() { SetTextTranslator(nullptr); }
  EnglishPageTexts(const EnglishPageTexts&) = delete;
  EnglishPageTexts& operator=(const EnglishPageTexts&) = delete;

 private:
  static std::string Translation(const char* context, const char* source) {
    static const char* const kTexts[][3] = {
        {"ReportPages", "SEITE:", "PAGE:"},
        {"ReportPages", "SIMEXPERIMENT:", "EXPERIMENT:"},
        {"ReportPages", "Resultate Tracing", "Results per step"},
        {"ReportPages", "SCHRITT", "STEP"},
        {"ReportPages", "Gesamt", "Overall"},
        {"vel::report::TReportAuswahlForm", "Neigung", "Gradients"}};
    for (const auto& t : kTexts)
      if (std::strcmp(context, t[0]) == 0 && std::strcmp(source, t[1]) == 0) return t[2];
    return {};
  }
};

// A stored protocol text of the landed builder: a heading and a line on a
// tab stop, "}" CR LF at its end.
inline std::string ProtocolRtf(const std::string& title) {
  RtfBuilder b(16);
  b.AddParagraph("  ");
  const std::vector<RtfSpan> heading = {{"Eingabedaten ", false, 26}, {title, true, 26}};
  b.AddParagraph(heading);
  const int stops[] = {10, 80};
  const std::uint8_t alignments[] = {0, 3};
  b.SetTabStops(TabStopsFromPoints(stops, alignments));
  b.AddParagraph("\tXtot:\t 350.00\t[m]");
  return b.Text();
}

// An experiment with an umlaut and "{", "}", "\" in its names, a
// character outside code page 1250 in an event text, a retarder value of
// exactly 99 and one just above, axle counts of 0, 0.4, 2.5 and 3.5, and a
// time too long for fixed notation with precision 10.
inline StoredExperiment SampleExperiment() {
  StoredExperiment e;
  e.SimExpName = "Gruppe {Ä}\\1";
  e.Datum = "16.12.2026";
  e.Zeit = "05:42";
  ProtocolTexts texts;
  for (int n = 0; n < kProtocolSections; ++n)
    texts[static_cast<std::size_t>(n)] = ProtocolRtf(std::string("Abschnitt ") + kProtocolColumns[n]);
  e.vstup = {texts};
  auto step = [](int s, double x, double v, double t, const char* event) {
    TracingRow r;
    r.Schritt = s;
    r.DistanzSpitze = x;
    r.BeschlGesamt = -0.0812345678;
    r.BeschlBO = -0.05;
    r.BeschlBrems = -0.0312345678;
    r.Geschwind = v;
    r.Zeit = t;
    r.BeschlLuft = 0.00123456789;
    r.GeschwLuft = 2.5;
    r.GeschwRelLuft = -1.25;
    r.Udalost = event;
    return r;
  };
  e.tracing = {step(1, 1.5, 1.2, 0.0, " "), step(2, 2.0, 1.2345678, 0.41666, " "),
               step(3, 2.25, 1.25, 0.625, "Einlauf Achse 1 auf Bremse 2 → {x}"),
               step(4, 2.5, 1.3, 12345678901.5, " ")};
  BkinaRow b1;
  b1.Schritt = 2;
  b1.DistanzSpitze = 2.0;
  b1.Bremse = {99.0, 0.35, 99.0000001, -0.125};
  b1.AnzahlAchs = {0.0, 2.5, 3.5, 0.4};
  b1.BeschlOhneBKINA = -0.0454545;
  b1.ZulasVerBschl = 0.3;
  b1.VerwBeschl = 0.35;
  BkinaRow b2 = b1;
  b2.Schritt = 4;
  b2.DistanzSpitze = 2.5;
  b2.Bremse = {0.5, 99.0, 99.0, 99.0};
  b2.AnzahlAchs = {4.0, 0.0, 0.0, 0.0};
  e.bkina = {b1, b2};
  e.BremsName = {"61D", "", "6\\{ä", ""};
  return e;
}

// The sample experiment with steps 1..steps, 0.5 m apart (step s shows the
// distance s / 2), the event "Einlauf Achse 1 auf Bremse 2" on every
// eventEvery-th step.
inline StoredExperiment StepsExperiment(int steps, int eventEvery) {
  StoredExperiment e = SampleExperiment();
  const TracingRow row = e.tracing.front();
  e.tracing.clear();
  for (int s = 1; s <= steps; ++s) {
    TracingRow r = row;
    r.Schritt = s;
    r.DistanzSpitze = 0.5 * s;
    r.Udalost = s % eventEvery == 0 ? "Einlauf Achse 1 auf Bremse 2" : " ";
    e.tracing.push_back(r);
  }
  return e;
}

}  // namespace vel::report::testing
