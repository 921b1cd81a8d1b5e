/*
 * Holds the Windows half of the thermal printer: finding out whether a driver is set to A4, and
 * sending raw receipt bytes to the spooler. Both call the Qt-free spooler functions, which report
 * the step that failed, and turn that step into a log line, a toast or the "thermal" answer.
 * Neither function suspends, so the spooler calls run on the calling thread until they return.
 */
#if defined(_WIN32)

#include "pos_module/src/receipt/printing/printing_feedback.h"
#include "pos_module/src/receipt/printing/thermal_printer.h"
#include "pos_module/src/receipt/printing/winspool_job.h"

#include <exception>

namespace pos_module {

namespace {

QString rawJobStepName(winspool::RawJobStep step) {
    switch (step) {
        case winspool::RawJobStep::none:
            return QStringLiteral("none");
        case winspool::RawJobStep::openPrinter:
            return QStringLiteral("OpenPrinterW");
        case winspool::RawJobStep::startDoc:
            return QStringLiteral("StartDocPrinterW");
        case winspool::RawJobStep::startPage:
            return QStringLiteral("StartPagePrinter");
        case winspool::RawJobStep::writePrinter:
            return QStringLiteral("WritePrinter");
        case winspool::RawJobStep::shortWrite:
            return QStringLiteral("WritePrinter (short write)");
        case winspool::RawJobStep::endPage:
            return QStringLiteral("EndPagePrinter");
        case winspool::RawJobStep::endDoc:
            return QStringLiteral("EndDocPrinter");
    }
    // Only a value outside the enum gets here. The switch has no default, so a compiler that
    // checks enum switches can point out a step added later.
    return QString();
}

}  // namespace

QCoro::Task<QString> ThermalPrinter::detectPrinterType(QString name) {
    // Detection has no error result: a failed probe step or an exception is logged and answered
    // with "thermal", so print() goes on with the raw bytes.
    try {
        const auto probe = winspool::probePaperSize(name.toStdWString());
        switch (probe.step) {
            case winspool::PaperProbeStep::openPrinter:
                detail::printingLogInfo(QStringLiteral("无法打开打印机: ") + name);
                co_return kThermal;
            case winspool::PaperProbeStep::infoSize:
                detail::printingLogInfo(QStringLiteral("无法获取打印机信息大小: ") + name);
                co_return kThermal;
            case winspool::PaperProbeStep::info:
                detail::printingLogInfo(QStringLiteral("无法获取打印机信息: ") + name);
                co_return kThermal;
            case winspool::PaperProbeStep::noDevMode:
                detail::printingLogInfo(QStringLiteral("打印机DEVMODE为空: ") + name);
                co_return kThermal;
            case winspool::PaperProbeStep::ok:
                break;
        }
        // paperSize holds a real value only after the step ok, which is why the switch above
        // returns for the other steps first. A size of 9 answers "A4", any other size "thermal".
        const bool isA4 = probe.paperSize == winspool::kA4PaperSize;
        detail::printingLogInfo(QStringLiteral("打印机 %1 当前纸张类型: %2, 是否A4: %3")
                                    .arg(name)
                                    .arg(probe.paperSize)
                                    .arg(isA4 ? QStringLiteral("true") : QStringLiteral("false")));
        co_return isA4 ? kA4 : kThermal;
    } catch (const std::exception& e) {
        detail::printingLogInfo(QStringLiteral("检测打印机类型失败: ") + QString::fromUtf8(e.what()) + "\n");
    }
    co_return kThermal;
}

QCoro::Task<void> ThermalPrinter::printRawWindows(QByteArray bytes) const {
    // The bytes are copied with their length, so zero bytes inside ESC/POS commands do not cut the
    // job short.
    const auto outcome = winspool::sendRawJob(printerName.toStdWString(), bytes.toStdString());
    switch (outcome.failedStep) {
        case winspool::RawJobStep::none:
            co_return;
        // A printer that does not open and a document that does not start get a toast but no log
        // line; the toast for opening also names the printer.
        case winspool::RawJobStep::openPrinter:
            detail::printingToast(detail::unableToOpenPrinterText() + QStringLiteral(": ") + printerName);
            co_return;
        case winspool::RawJobStep::startDoc:
            detail::printingToast(detail::unableToStartPrintingText());
            co_return;
        // The steps from startPage to endDoc come here and are logged in detail. If 512 of 2048
        // bytes were taken without a system error, the line ends with "failed at WritePrinter
        // (short write): error 0, 512 of 2048 bytes written".
        default:
            break;
    }
    // A refused or cut-short job must not end like a success.
    detail::printingLogError(QStringLiteral("Raw print to %1 failed at %2: error %3, %4 of %5 bytes written")
                                 .arg(printerName, rawJobStepName(outcome.failedStep))
                                 .arg(outcome.systemError)
                                 .arg(outcome.written)
                                 .arg(bytes.size()));
    detail::printingToast(detail::unableToStartPrintingText());
}

}  // namespace pos_module

#endif
