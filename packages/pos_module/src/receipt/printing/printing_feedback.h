#pragma once

#include <QString>

// What the printing code shows and writes; silent where no logger is registered.
namespace pos_module::detail {

void printingLogInfo(const QString& message);
void printingLogError(const QString& message);
void printingToast(const QString& text);
// S.unable_to_open_the_printer and S.unable_to_start_printing_document of the current locale.
QString unableToOpenPrinterText();
QString unableToStartPrintingText();

}  // namespace pos_module::detail
