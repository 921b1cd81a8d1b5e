#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaType>
#include <QString>

namespace pos_module {

// An installed printer. `name` is the system's name of it (the CUPS queue here, the Windows
// printer name there): the only thing a print job is addressed by. `url` is the same name on both
// systems; `description` is for people and never addresses the printer.
struct Printer {
    QString url;
    QString name;
    QString description;

    bool operator==(const Printer&) const = default;
};

// The printers of the system and the ways a PDF reaches one.
class PrintingPlatform {
public:
    static QList<Printer> listPrinters();

    // Hands the PDF to the printer as the job "Document". Here the bytes go unchanged to `lp`
    // (without "-o raw", so the spooler prints the PDF); under Windows its pages are rendered onto
    // an A4 printer. False when the job was not accepted.
    static QCoro::Task<bool> directPrintPdf(Printer printer, QByteArray pdf, QString jobName);
};

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::Printer)
