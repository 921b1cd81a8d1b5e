#include "erp_module/src/helper/erp_page_converters.h"

#include "erp_module/src/helper/erp_response_converters.h"
#include "erp_module/src/infrastructure/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/infrastructure/entity/brand_entity.h"
#include "erp_module/src/infrastructure/entity/customer_stat_entity.h"
#include "erp_module/src/infrastructure/entity/invoice_record_entity.h"
#include "erp_module/src/infrastructure/entity/receive_payment_record_entity.h"
#include "erp_module/src/infrastructure/entity/tax_type_entity.h"
#include "erp_module/src/infrastructure/entity/transfer_stock_record_entity.h"
#include "erp_module/src/infrastructure/entity/user_elect_entity.h"

namespace erp_module {

std::optional<PageEntity<BrandEntity>> brandPage(const Json& info) {
    return convertErpPage<BrandEntity>(info);
}
std::optional<PageEntity<BottomSheetSelectorEntity>> bottomSheetSelectorPage(const Json& info) {
    return convertErpPage<BottomSheetSelectorEntity>(info);
}
std::optional<PageEntity<TaxTypeEntity>> taxTypePage(const Json& info) {
    return convertErpPage<TaxTypeEntity>(info);
}
std::optional<PageEntity<UserElectEntity>> userElectPage(const Json& info) {
    return convertErpPage<UserElectEntity>(info);
}
std::optional<PageEntity<CustomerSaleRankEntity>> customerSaleRankPage(const Json& info) {
    return convertErpPage<CustomerSaleRankEntity>(info);
}
std::optional<PageEntity<TransferStockRecordEntity>> transferStockRecordPage(const Json& info) {
    return convertErpPage<TransferStockRecordEntity>(info);
}

std::optional<PageEntity<InvoiceRecordEntity>> invoiceRecordPage(const Json& info) {
    return convertErpPage<InvoiceRecordEntity>(info);
}
std::optional<PageEntity<ReceivePaymentRecordEntity>> receivePaymentRecordPage(const Json& info) {
    return convertErpPage<ReceivePaymentRecordEntity>(info);
}

}  // namespace erp_module
