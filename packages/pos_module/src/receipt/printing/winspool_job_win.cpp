/*
 * Talks to the Windows spooler directly: one function sends bytes as a raw job, the other reads
 * the paper size from the driver's settings. The raw job goes through printer, document, page and
 * write in that order, and a guard object undoes the opened stages on each early return. Both
 * functions report the step that failed in their result.
 */
#if defined(_WIN32)

#include "pos_module/src/receipt/printing/winspool_job.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace pos_module::winspool {

namespace {

// Ends what was started, in reverse order, whatever failed after it.
struct SpoolerJob {
    HANDLE printer = nullptr;
    bool docStarted = false;
    bool pageStarted = false;

    ~SpoolerJob() {
        // The spooler nests a page in a document on an open handle, so the page ends first and the
        // handle closes last.
        if (pageStarted) EndPagePrinter(printer);
        if (docStarted) EndDocPrinter(printer);
        if (printer) ClosePrinter(printer);
    }
};

RawJobOutcome spoolerFailure(RawJobStep step, unsigned long written = 0) {
    // The error code is read while the result is built, before the SpoolerJob destructor runs,
    // since its calls could overwrite it. Call this directly after the failed call, with no other
    // system call between.
    return {.failedStep = step, .systemError = GetLastError(), .written = written};
}

}  // namespace

RawJobOutcome sendRawJob(const std::wstring& printerName, const std::string& bytes) {
    SpoolerJob job;
    // OpenPrinterW takes a pointer to writable text, so it gets a local copy; the document name
    // and data type below are local strings for the same reason.
    std::wstring name = printerName;
    if (!OpenPrinterW(name.data(), &job.printer, nullptr)) {
        // Makes sure that the destructor does not close a handle that was never opened.
        job.printer = nullptr;
        return spoolerFailure(RawJobStep::openPrinter);
    }
    std::wstring docName = L"Raw ESC/POS Document";
    std::wstring dataType = L"RAW";
    DOC_INFO_1W doc{};
    doc.pDocName = docName.data();
    doc.pOutputFile = nullptr;
    doc.pDatatype = dataType.data();
    if (StartDocPrinterW(job.printer, 1, reinterpret_cast<LPBYTE>(&doc)) == 0)
        return spoolerFailure(RawJobStep::startDoc);
    // Each flag is set only after its call succeeded, so the destructor never ends a stage that
    // did not start.
    job.docStarted = true;
    if (!StartPagePrinter(job.printer)) return spoolerFailure(RawJobStep::startPage);
    job.pageStarted = true;
    std::vector<char> buffer(bytes.begin(), bytes.end());
    DWORD written = 0;
    if (!WritePrinter(job.printer, buffer.data(), static_cast<DWORD>(buffer.size()), &written))
        return spoolerFailure(RawJobStep::writePrinter, written);
    // WritePrinter can report success and still take fewer bytes. No call failed then, so the
    // system error is set to 0 rather than to a stale code.
    if (written != buffer.size())
        return {.failedStep = RawJobStep::shortWrite, .systemError = 0, .written = written};
    // The flag is cleared before the call: if ending the page fails, the destructor does not try
    // it again but still ends the document and closes the printer.
    job.pageStarted = false;
    if (!EndPagePrinter(job.printer)) return spoolerFailure(RawJobStep::endPage, written);
    job.docStarted = false;
    if (!EndDocPrinter(job.printer)) return spoolerFailure(RawJobStep::endDoc, written);
    return {.failedStep = RawJobStep::none, .systemError = 0, .written = written};
}

PaperProbe probePaperSize(const std::wstring& printerName) {
    std::wstring name = printerName;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(name.data(), &printer, nullptr)) return {.step = PaperProbeStep::openPrinter};
    PaperProbe probe;
    DWORD needed = 0;
    // This call has no buffer and is expected to fail; it only fills in the size needed. A size
    // still 0 means that even this could not be learned.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0) {
        probe.step = PaperProbeStep::infoSize;
    } else {
        std::vector<BYTE> info(needed);
        if (!GetPrinterW(printer, 2, info.data(), needed, &needed)) {
            probe.step = PaperProbeStep::info;
        } else {
            // The structure's pointers, pDevMode among them, lead into the same buffer, so they
            // are valid only while info lives; the paper size is therefore copied out here.
            const auto* printerInfo = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
            if (printerInfo->pDevMode == nullptr)
                probe.step = PaperProbeStep::noDevMode;
            else
                probe.paperSize = printerInfo->pDevMode->dmPaperSize;
        }
    }
    ClosePrinter(printer);
    return probe;
}

}  // namespace pos_module::winspool

#endif
