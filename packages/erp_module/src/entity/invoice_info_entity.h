/*
 * Declares the detail of one sales invoice as a head plus goods lines, with the customer,
 * employee, tax payment and attached files nested in the head as entities of their own. The fields
 * are optional or raw JSON, so code that uses them has to deal with absent values. Field names
 * double as JSON keys, and several have another type here than under the same key in the invoice
 * list rows, so values can't be passed between the two without conversion.
 */
#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_info_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// The head of an ERP sales invoice; "orderStatus" and "nucleus" are shown as status tags.
struct InvoiceInfoFormEntity {
    PAVU_ENTITY(InvoiceInfoFormEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, orderStatus);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, accountPeriodTime);
    PAVU_FIELD(Opt<std::string>, accountPeriodTimeStr);
    PAVU_FIELD(Opt<int64_t>, accountPeriodId);
    PAVU_FIELD(Opt<std::string>, accountPeriodName);
    PAVU_FIELD(Opt<int64_t>, accountPeriodDay);
    PAVU_FIELD(Opt<std::string>, foreignCurrencyCode);
    PAVU_FIELD(Opt<int64_t>, foreignCurrencyId);
    PAVU_FIELD(Opt<std::string>, foreignCurrencySymbol);
    PAVU_FIELD(Opt<std::string>, localCurrencyCode);
    PAVU_FIELD(Opt<std::string>, delivery);
    PAVU_FIELD(Opt<std::string>, etimsPayTypeCode);
    // An entity of its own beside the plain code text in "etimsPayTypeCode"; either can be present
    // without the other.
    PAVU_FIELD(Opt<EtimsPaymentEntity>, etimsPayTypeData);
    PAVU_FIELD(Opt<EtimsInfoEntity>, etimsInfo);
    PAVU_FIELD(Opt<int64_t>, etimsPushStatus);
    PAVU_FIELD(Opt<std::string>, etimsCode);
    PAVU_FIELD(Opt<std::string>, etimsFailRemark);
    PAVU_FIELD(Opt<CustomerEntity>, customerData);
    PAVU_FIELD(Opt<EmployeeEntity>, peopleData);
    PAVU_FIELD(Opt<std::string>, data);
    // Raw JSON, unlike the typed "peopleData" above.
    PAVU_FIELD(JsonValue, personData);
    // Read as file entities here, whereas the list row keeps the same key as raw JSON.
    PAVU_FIELD(Opt<List<FileEntity>>, file);
    PAVU_FIELD(Opt<int64_t>, totalNum);
    // The amounts from here on are text, so they must be parsed before any arithmetic or numeric
    // comparison.
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, totalTat);
    PAVU_FIELD(Opt<std::string>, actual);
    PAVU_FIELD(Opt<bool>, examine);
    PAVU_FIELD(Opt<int64_t>, goodPriceInTax);
    PAVU_FIELD(Opt<std::string>, exchangeDate);
    PAVU_FIELD(Opt<int64_t>, magnifyNum);
    PAVU_FIELD(Opt<std::string>, exchangeRate);  // text here, an integer in the invoice list rows
    // Text here, an integer in the list row.
    PAVU_FIELD(Opt<std::string>, discount);
    // The list row documents the codes of this key.
    PAVU_FIELD(Opt<int64_t>, nucleus);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, uat);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<bool>, quickReceiveOrder);
    PAVU_FIELD(Opt<int64_t>, peopleId);
};

// The detail of one ERP sales invoice: its head and goods lines.
struct InvoiceInfoEntity {
    PAVU_ENTITY(InvoiceInfoEntity);
    // Head and lines are absent independently of each other, so test each before use.
    PAVU_FIELD(Opt<InvoiceInfoFormEntity>, form);
    PAVU_FIELD(Opt<List<OrderGoodsInfoEntity>>, info);

    // The document's tax rows (SaleDocumentTaxSummaryBuilder::documentRows); its failures pass through.
    data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>> taxSummaryRows() const;
};

}  // namespace erp_module
