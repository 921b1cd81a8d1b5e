#pragma once

#include <string>

// The Windows print spooler calls of receipt printing, without Qt: the cross compiler checks this
// code on every build. Defined in winspool_job_win.cpp, built only on Windows.
namespace pos_module::winspool {

enum class RawJobStep { none, openPrinter, startDoc, startPage, writePrinter, shortWrite, endPage, endDoc };

struct RawJobOutcome {
    RawJobStep failedStep = RawJobStep::none;
    unsigned long systemError = 0;  // GetLastError() of the failed call
    unsigned long written = 0;
};

// One "RAW" job named "Raw ESC/POS Document" holding the bytes. Every call is checked: a refused
// or short write ends the page and the document that were started and closes the printer.
RawJobOutcome sendRawJob(const std::wstring& printerName, const std::string& bytes);

enum class PaperProbeStep { ok, openPrinter, infoSize, info, noDevMode };

struct PaperProbe {
    PaperProbeStep step = PaperProbeStep::ok;
    short paperSize = 0;  // DEVMODEW.dmPaperSize when step is ok
};

inline constexpr short kA4PaperSize = 9;  // DMPAPER_A4

// The paper size of the driver's current settings (PRINTER_INFO_2 -> DEVMODEW).
PaperProbe probePaperSize(const std::wstring& printerName);

}  // namespace pos_module::winspool
