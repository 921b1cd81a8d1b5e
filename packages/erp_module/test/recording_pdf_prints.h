#pragma once

#include "erp_module/src/pdf/pdf_print_service.h"

#include <vector>

namespace erp_module::test {

// Keeps each job it is handed and answers that it printed.
class RecordingPdfPrints : public PdfPrintService {
public:
    QCoro::Task<PdfPrintOutcome> print(PdfPrintJob job) override {
        jobs.push_back(std::move(job));
        co_return PdfPrintOutcome::printed;
    }
    std::vector<PdfPrintJob> jobs;
};

}  // namespace erp_module::test
