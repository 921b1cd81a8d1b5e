#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// The detail of one delivery order: its header is a sale record.
struct DeliveryInfoEntity {
    PAVU_ENTITY(DeliveryInfoEntity);
    PAVU_FIELD(Opt<SaleRecordEntity>, form);
    PAVU_FIELD(Opt<List<SaleGoodsInfoEntity>>, info);
    PAVU_FIELD(Opt<SaleShippingAddressEntity>, shippingAddress);
    PAVU_FIELD(Opt<List<TransferStockOrderDetailCost>>, cost);

    // One row per tax of the lines' saved tax data; the summary builder's failures pass through.
    data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>> taxSummaryRows() const;
    // The goods amount before the adjustment: with the tax when the prices include it ("1").
    double subTotal() const;
};

// The totals of the delivery order list, each a decimal amount as text.
struct DeliveryStatEntity {
    PAVU_ENTITY(DeliveryStatEntity);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, localTotal);
    PAVU_FIELD(Opt<std::string>, actual);
    PAVU_FIELD(Opt<std::string>, localActual);
    PAVU_FIELD(Opt<std::string>, money);
    PAVU_FIELD(Opt<std::string>, localMoney);
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<std::string>, localCost);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<std::string>, localAmount);
    PAVU_FIELD(Opt<std::string>, discount);
    PAVU_FIELD(Opt<std::string>, localDiscount);
};

// A delivery order header in the layout of the other document forms. The server sends "cost",
// "exchangeRate" and the local amounts as whole numbers: a fraction is cut, text that is no
// number leaves the field absent.
struct DeliveryInfoForm {
    PAVU_ENTITY(DeliveryInfoForm);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, orderStatus);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<CustomerEntity>, customerData);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, cost);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, discount);
    PAVU_FIELD(Opt<std::string>, taxAmount);
    PAVU_FIELD(Opt<std::string>, actual);
    PAVU_FIELD(Opt<std::string>, invoiceAmount);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<int64_t>, peopleId);
    PAVU_FIELD(Opt<EmployeeEntity>, peopleData);
    PAVU_FIELD(Opt<List<FileEntity>>, file);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<bool>, examine);
    PAVU_FIELD(Opt<int64_t>, invoice);
    PAVU_FIELD(Opt<int64_t>, nucleus);
    PAVU_FIELD(Opt<int64_t>, printNum);
    PAVU_FIELD(Opt<int64_t>, foreignCurrencyId);
    PAVU_FIELD(Opt<std::string>, foreignCurrencyCode);
    PAVU_FIELD(Opt<CurrencyEntity>, currencyDTO);
    PAVU_FIELD(Opt<std::string>, localCurrencyCode);
    PAVU_FIELD(Opt<int64_t>, exchangeRate);
    PAVU_FIELD(Opt<std::string>, exchangeDate);
    PAVU_FIELD(Opt<std::string>, exchangeDateStr);
    PAVU_FIELD(Opt<int64_t>, localTotal);
    PAVU_FIELD(Opt<int64_t>, localDiscount);
    PAVU_FIELD(Opt<int64_t>, localActual);
    PAVU_FIELD(Opt<int64_t>, localTaxAmount);
    PAVU_FIELD(Opt<int64_t>, goodPriceInTax);
    PAVU_FIELD(Opt<int64_t>, magnifyNum);
};

}  // namespace erp_module
