#pragma once

#include "erp_module/src/json/erp_json_field.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <cstdint>
#include <optional>

namespace erp_module {

// The company's ERP business configuration. Integer switches are on at 1 only; the three document
// masks hold one bit per business type of their area (biz_type.h). The readers live in
// RemoteConfigManager.
struct BusinessConfigEntity {
    PAVU_ENTITY(BusinessConfigEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(bool, enableSerial) = false;
    PAVU_FIELD(bool, enableCustomerGrade) = false;
    PAVU_FIELD(bool, autoInPurchaseOrder) = false;
    PAVU_FIELD(bool, autoOutSaleOrder) = false;
    PAVU_FIELD(bool, autoOutPurchaseReturnOrder) = false;
    PAVU_FIELD(bool, autoInPurchaseReturnOrder) = false;
    PAVU_FIELD(bool, autoOutTransfersOrder) = false;
    // No default of their own: absent until read, written as null then, so that writing a record
    // that never saw them still succeeds.
    PAVU_FIELD(Opt<double>, purchaseTaxRate);
    PAVU_FIELD(int64_t, appShowTax) = 1;
    PAVU_FIELD(Opt<double>, saleTaxRate);
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
    PAVU_FIELD(bool, salesReportInputImei) = false;
    PAVU_FIELD(bool, salesReportCheckStock) = false;
    PAVU_FIELD(bool, salesReportCheckCountry) = false;
    PAVU_FIELD(bool, salesReportCheckImeiActStatus) = false;
    PAVU_FIELD(int64_t, salesReportActDaysLimit) = 0;
    PAVU_FIELD(bool, stockReportInputImei) = false;
    PAVU_FIELD(bool, stockReportCheckCountry) = false;
    PAVU_FIELD(bool, stockReportCheckImeiActStatus) = false;
    PAVU_FIELD(int64_t, stockReportActDaysLimit) = 0;
    PAVU_FIELD(bool, customerAuditSwitch) = false;
    PAVU_FIELD(bool, inviteCustomerRegisterPage) = false;
    PAVU_FIELD(JsonValue, domainName);  // kept as the server sent it
    PAVU_FIELD(int64_t, customerRegisterType) = 0;
    PAVU_FIELD(int64_t, goodPriceInTax) = 0;
    PAVU_FIELD(int64_t, billAutoAudit) = 0;
    PAVU_FIELD(int64_t, whenClosePBill) = 0;
    PAVU_FIELD(int64_t, whenCloseSBill) = 0;
    PAVU_FIELD(int64_t, costValuationWay) = 0;
    PAVU_FIELD(int64_t, enableTax) = 0;
    PAVU_FIELD(int64_t, costAccounting) = 0;
    PAVU_FIELD(int64_t, customerAudit) = 0;
    PAVU_FIELD(List<int64_t>, customerAuditSources);
    PAVU_FIELD(int64_t, watermark) = 0;
    PAVU_FIELD(int64_t, customerCreditLimit) = 0;
    PAVU_FIELD(int64_t, multiCurrency) = 0;
    PAVU_FIELD(int64_t, documentMaskSales) = 0;
    PAVU_FIELD(int64_t, financialDocumentAttachmentRequired) = 0;
    PAVU_FIELD(int64_t, documentMaskFinance) = 0;
    PAVU_FIELD(int64_t, documentMaskInventory) = 0;
    // The company's default sale tax for new goods: read from an object only, never written.
    std::optional<SaleTaxSelection> saleTaxSelectionData;

    static void afterRead(BusinessConfigEntity& config, const Json& map);
};

}  // namespace erp_module
