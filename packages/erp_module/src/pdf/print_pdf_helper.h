#pragma once

#include "erp_module/src/pdf/print_pdf_gen.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace erp_module {

class PdfPrintService;
struct CustomerEntity;
struct SupplierRecordEntity;

struct PrintPdfHelperParams {
    std::shared_ptr<PdfPrintService> printService;  // null: the system print dialog
    PrintPdfGenParams generator;
    std::function<void(const QString&)> showMessage;  // unset: showToast
};

// Prints or shares an ERP document with its module's default print template (else the first),
// under the loading overlay. Every failure ends here: the overlay goes, then its message shows;
// nothing is thrown.
class PrintPdfHelper {
public:
    explicit PrintPdfHelper(PrintPdfHelperParams params = {});

    // The document map ("form", "info", "shippingAddress") and its module key ("sale_order" ...).
    QCoro::Task<> print(Json document, std::string module) const;
    // Hands the PDF to core_module::ShareService::instance(), written in the share folder under
    // shareFileName of the module and the form's "number".
    QCoro::Task<> share(Json document, std::string module) const;

    // The module name, "_" and the number with every character a file name may not hold made "_";
    // the module name alone when nothing but dots is left of the number.
    static QString shareFileName(const std::string& module, const std::optional<QString>& number);

    // The party data some documents add to a "form" that is a map: the customer's JSON as
    // "customerData" and the supplier's "id" and "name" as "supplierData", each only when given;
    // a payment receipt paid by a store ("customerType" 3) prints the store's name and address
    // as its "customerData".
    static Json withPartyData(Json document, const std::optional<CustomerEntity>& customer,
                              const std::optional<SupplierRecordEntity>& supplier);

private:
    PrintPdfHelperParams params_;
};

}  // namespace erp_module
