/*
 * Answers HasPrinter from whether Qt's print support names any printer.
 */
#include "runs/report/widgets/printer_list.h"

#include <QPrinterInfo>

namespace vel::report {

bool QtPrinterList::HasPrinter() const { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

}  // namespace vel::report
