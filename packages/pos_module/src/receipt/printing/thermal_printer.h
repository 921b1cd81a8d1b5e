#pragma once

#include "pos_module/src/receipt/printing/printing_platform.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace pos_module {

// One desktop print job: the A4 PDF for an A4 printer, otherwise the raw receipt bytes through the
// spooler (Windows) or `lp`. Failures end as a toast and a log line, never as an exception, except
// those of the printing platform and of starting `lp`.
class ThermalPrinter {
public:
    static inline const QString kA4 = QStringLiteral("A4");
    static inline const QString kThermal = QStringLiteral("thermal");

    ThermalPrinter(QString printerName, QString printerUrl)
        : printerName(std::move(printerName)), printerUrl(std::move(printerUrl)) {}

    QCoro::Task<void> print(QByteArray a4Pdf, Printer printer, QByteArray rawBytes) const;

    // "A4" when the driver's current paper is A4, otherwise (and off Windows) "thermal".
    static QCoro::Task<QString> detectPrinterType(QString name);

    QCoro::Task<void> printRawLp(QByteArray bytes) const;
#if defined(_WIN32)
    QCoro::Task<void> printRawWindows(QByteArray bytes) const;
#endif
    // The exit code of one `lp` run; -1 when the bytes could not be written or it did not end.
    static QCoro::Task<int> runLp(QByteArray bytes, QStringList arguments);
    // The destinations to try in order: the url, the name, then the system's default.
    static QList<QStringList> lpArguments(const QString& printerName, const QString& printerUrl);

    QString printerName;
    QString printerUrl;
};

}  // namespace pos_module
