/*
 * Routes one print job by the stored print type: the A4 PDF goes to the printing platform, the raw
 * bytes go to the Windows spooler or to `lp`. On Windows the automatic type first asks the driver
 * for its paper; elsewhere it means raw bytes. The raw `lp` path tries one destination after
 * another and reports to the user only when all of them have failed.
 */
#include "pos_module/src/receipt/printing/thermal_printer.h"

#include "core_base/src/di/di.h"
#include "pos_module/src/receipt/printing/lp_process.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/receipt/printing/printing_feedback.h"
#include "zq_storage_kit/src/kv_storage_service.h"

namespace pos_module {

namespace {

QCoro::Task<std::optional<qint64>> storedPrintType() {
    auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    // Without a storage service the type is unknown, which print() treats like a stored automatic.
    if (!storage) co_return std::nullopt;
    co_return co_await storage->get<qint64>(kPrintTypeKey);
}

}  // namespace

// The A4 path addresses the given printer, the raw path this object's printerName and printerUrl,
// so both must name the same device. The members are read after a suspension, so the object has to
// outlive the task.
QCoro::Task<void> ThermalPrinter::print(QByteArray a4Pdf, Printer printer, QByteArray rawBytes) const {
    const auto printType = co_await storedPrintType();
    // Off Windows this line decides alone: a stored 2 prints the PDF, while 0, 1 or nothing stored
    // sends the raw bytes.
    bool isA4 = printType.value_or(kPrintTypeAutomatic) == kPrintTypeA4;
#if defined(_WIN32)
    if (printType.value_or(kPrintTypeAutomatic) == kPrintTypeAutomatic) {
        const QString type = co_await detectPrinterType(printer.name);
        isA4 = type == kA4;
    }
#endif
    if (isA4) {
        co_await PrintReceiptUtils::printPdfOnPrinter(std::move(a4Pdf), std::move(printer));
        co_return;
    }
#if defined(_WIN32)
    co_await printRawWindows(std::move(rawBytes));
#else
    co_await printRawLp(std::move(rawBytes));
#endif
}

#if !defined(_WIN32)
QCoro::Task<QString> ThermalPrinter::detectPrinterType(QString /*name*/) {
    detail::printingLogInfo(QStringLiteral("打印机类型检测仅支持Windows平台"));
    co_return kThermal;
}
#endif

// "raw" keeps the spooler from converting the ESC/POS bytes. A url "pos" with a blank name gives
// two lists, "-d pos -o raw" and "-o raw"; the last one is added in every case, so the result is
// never empty.
QList<QStringList> ThermalPrinter::lpArguments(const QString& printerName, const QString& printerUrl) {
    QList<QStringList> lists;
    for (const QString& destination : {printerUrl.trimmed(), printerName.trimmed()}) {
        if (destination.isEmpty()) continue;
        lists.push_back({QStringLiteral("-d"), destination, QStringLiteral("-o"), QStringLiteral("raw")});
    }
    lists.push_back({QStringLiteral("-o"), QStringLiteral("raw")});
    return lists;
}

QCoro::Task<int> ThermalPrinter::runLp(QByteArray bytes, QStringList arguments) {
    const LpRun run = co_await runLpProgram(std::move(arguments), std::move(bytes));
    if (!run.writeError.isEmpty())
        detail::printingLogError(QStringLiteral("写入 lp stdin 失败: ") + run.writeError + "\n");
    const QString errorText = run.standardError.trimmed();
    if (!errorText.isEmpty()) detail::printingLogError(errorText);
    co_return run.exitCode;
}

QCoro::Task<void> ThermalPrinter::printRawLp(QByteArray bytes) const {
    QString lastFailure;
    for (const QStringList& arguments : lpArguments(printerName, printerUrl)) {
        // The bytes are passed as a copy and not moved, because the next destination needs them
        // again if this one fails.
        const int exitCode = co_await runLp(bytes, arguments);
        if (exitCode == 0) co_return;
        lastFailure = QStringLiteral("lp ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(" failed");
    }
    // Reached only after the default destination has failed too, so the line names that last
    // attempt; what `lp` itself wrote on stderr was logged by runLp after each run.
    detail::printingLogError(lastFailure);
    detail::printingToast(detail::unableToStartPrintingText());
}

}  // namespace pos_module
