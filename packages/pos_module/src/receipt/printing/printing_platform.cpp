/*
 * Lists the installed printers through Qt and hands a PDF to one of them. Windows goes to the page
 * renderer, other systems pipe the bytes into `lp` and wait for its exit code.
 */
#include "pos_module/src/receipt/printing/printing_platform.h"

#include "pos_module/src/receipt/printing/lp_process.h"
#include "pos_module/src/receipt/printing/printing_feedback.h"

#include <QPrinterInfo>

namespace pos_module {

#if defined(_WIN32)
// printing_platform_win.cpp
QCoro::Task<bool> printPdfPagesOnPrinter(Printer printer, QByteArray pdf, QString jobName);
#endif

QList<Printer> PrintingPlatform::listPrinters() {
    QList<Printer> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers.push_back(
            {.url = info.printerName(), .name = info.printerName(), .description = info.description()});
    return printers;
}

QCoro::Task<bool> PrintingPlatform::directPrintPdf(Printer printer, QByteArray pdf, QString jobName) {
#if defined(_WIN32)
    co_return co_await printPdfPagesOnPrinter(std::move(printer), std::move(pdf), std::move(jobName));
#else
    QStringList arguments;
    // A blank name leaves out `-d`, and `lp` then picks the system's default destination instead
    // of failing on an empty one.
    if (!printer.name.trimmed().isEmpty()) arguments << QStringLiteral("-d") << printer.name.trimmed();
    arguments << QStringLiteral("-t") << jobName;
    const LpRun run = co_await runLpProgram(arguments, pdf);
    // Text on stderr is only logged: the exit code alone decides the result, so a warning with
    // exit code 0 still counts as accepted.
    const QString complaint = run.standardError.trimmed();
    if (!complaint.isEmpty()) detail::printingLogError(complaint);
    co_return run.exitCode == 0;
#endif
}

}  // namespace pos_module
