// The outline of a report: its chosen pages in order ("Gesamt", "Resultate
// Tracing", "Resultate Wind", "Resultate BKINA", "Eingabe Daten") with their
// page ranges, and under "Eingabe Daten" the chosen input sections with the
// names of their boxes in the selection dialog, each with the place on its
// first page where it begins; the titles in the interface language.
#pragma once

#include <string>
#include <vector>

#include "runs/report/report_pages.h"

namespace vel::report {

struct OutlineEntry {
  std::string title;
  int firstPage = 0;  // 0-based, both ends included
  int lastPage = 0;
  double topPt = 0;  // where the entry begins on its first page, pt from the paper's top (0: the page)
  std::vector<OutlineEntry> children;
};

std::vector<OutlineEntry> ReportOutline(const ReportLayout& layout);

// The outline's German title of a kind of page.
const char* OutlineTitle(PageKind kind);

}  // namespace vel::report
