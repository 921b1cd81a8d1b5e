/*
 * Turns a company's configuration record into a database row by pairing each column name with one
 * of the record's fields.
 */
#include "data_module/src/config/company_config.h"

namespace data_module {

zq_database_kit::DbRow companyConfigColumns(const CompanyConfigEntity& config) {
    // Columns are keyed by text, so the compiler cannot catch a name that differs from the table's
    // own.
    return {
        {"mandatory_inventory_verification", config.mandatoryInventoryVerification},
        {"limit_price_setting", config.limitPriceSetting},
        {"cus_info_verification", config.cusInfoVerification},
        {"pos_transfer_receive", config.posTransferReceive},
        {"salesman_info_verification", config.salesmanInfoVerification},
        {"allow_future_date", config.allowFutureDate},
        {"zero_price_sale_allowed", config.zeroPriceSaleAllowed},
        {"pos_customer_credit_enabled", config.posCustomerCreditEnabled},
        {"auto_authorize_customer_credit", config.autoAuthorizeCustomerCredit},
    };
}

}  // namespace data_module
