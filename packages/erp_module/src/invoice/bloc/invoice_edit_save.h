#pragma once

// What the invoice editor sends when it saves, built from the aggregate as it is at the tap on
// "Save", and how a loaded invoice becomes the editor's values.

#include "erp_module/src/invoice/vo/invoice_info_vo.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace core_module {
struct PavuImageEntity;
}

namespace erp_module {

class InvoiceAggregate;
struct CurrencyEntity;
struct CustomerEntity;
struct InvoiceInfoEntity;
struct InvoiceInfoFormEntity;
struct SkuItem;

struct InvoiceEditSaveInput {
    std::optional<int64_t> id;                    // the invoice this save updates; none creates one
    const InvoiceInfoFormEntity* form = nullptr;  // the loaded or prepared document's head
    bool multiCurrency = false;
};

// The number is sent as the aggregate holds it: the caller trims it first.
InvoiceInfoVo invoiceEditSaveVo(const InvoiceAggregate& invoice,
                                const std::vector<core_module::PavuImageEntity>& files,
                                const InvoiceEditSaveInput& input);

// The document's own rate per unit, its magnification and date; it keeps the document's own
// "exchangeRate" and "magnifyNum" so that a save while it is in force sends them back unchanged.
ExChangeRateCustomOperation invoiceEditRateOperation(const InvoiceInfoFormEntity& form);

// The form's foreign currency when it names both id and code, else the customer's currency.
std::optional<CurrencyEntity> invoiceEditDocumentCurrency(const std::optional<CustomerEntity>& customer,
                                                          const InvoiceInfoFormEntity& form);

// The document's lines as editor lines, priced as tax-inclusive or not.
std::vector<SkuItem> invoiceEditLines(const InvoiceInfoEntity& document, bool includeTax);

}  // namespace erp_module
