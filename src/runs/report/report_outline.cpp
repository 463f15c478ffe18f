/*
 * Builds the report's outline: one entry for each run of consecutive pages of one kind, with its
 * first and last page. The entry for the input data pages gets one child per input section the
 * layout reports, each with its page range and top.
 */
#include "runs/report/report_outline.h"

#include "platform/translation.h"

namespace vel::report {

const char* OutlineTitle(PageKind kind) {
  // Only the overall pages get a title of their own; the key is marked for translation here and
  // translated when the outline is built.
  return kind == PageKind::Gesamt ? VEL_TRANSLATE_NOOP("ReportPages", "Gesamt") : PageTitle(kind);
}

std::vector<OutlineEntry> ReportOutline(const ReportLayout& layout) {
  std::vector<OutlineEntry> out;
  for (int i = 0; i < layout.PageCount(); ++i) {
    const PageKind kind = layout.KindOf(i);
    // A page of the same kind as the one before only widens the last entry's range.
    if (i > 0 && layout.KindOf(i - 1) == kind) {
      out.back().lastPage = i;
      continue;
    }
    out.push_back({Translate("ReportPages", OutlineTitle(kind)), i, i, 0, {}});
    if (kind == PageKind::Eingabedaten)
      for (const InputSectionPages& s : layout.InputSections())
        out.back().children.push_back(
            {Translate(kInputSectionBoxContext, kInputSectionBoxes[static_cast<std::size_t>(s.section)]),
             s.firstPage,
             s.lastPage,
             s.topPt,
             {}});
  }
  return out;
}

}  // namespace vel::report
