#pragma once

#include "data_module/src/entity/document_header_fields.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The user who made an invoice of the invoice list.
struct InvoiceRecordUserData {
    PAVU_ENTITY(InvoiceRecordUserData);
    PAVU_DOCUMENT_USER_FIELDS(JsonValue);
};

struct InvoiceRecordFrameData {
    PAVU_ENTITY(InvoiceRecordFrameData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(JsonValue, pid);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(JsonValue, sort);
    PAVU_FIELD(JsonValue, data);
};

// The server's display texts of an invoice row.
struct InvoiceRecordStr {
    PAVU_ENTITY(InvoiceRecordStr);
    PAVU_FIELD(JsonValue, logistic);
    PAVU_FIELD(JsonValue, type);
    PAVU_FIELD(Opt<std::string>, examine);
    PAVU_FIELD(JsonValue, check);
    PAVU_FIELD(Opt<std::string>, nucleus);
    PAVU_FIELD(JsonValue, cse);
    PAVU_FIELD(JsonValue, invoice);
    PAVU_FIELD(JsonValue, state);
};

// One row of the invoice list ("/business/fnSaleOrderInvoice/record").
struct InvoiceRecordEntity {
    PAVU_ENTITY(InvoiceRecordEntity);
    PAVU_FIELD(Opt<int64_t>, foreignCurrencyId);
    PAVU_FIELD(Opt<std::string>, foreignCurrencyCode);
    PAVU_FIELD(Opt<int64_t>, exchangeRate);  // an integer in the list row, text in the invoice head
    PAVU_FIELD(Opt<int64_t>, magnifyNum);
    PAVU_FIELD(Opt<std::string>, exchangeDate);
    PAVU_FIELD(Opt<std::string>, exchangeDateStr);
    PAVU_FIELD(Opt<std::string>, localCurrencyCode);
    PAVU_FIELD(Opt<std::string>, foreignCurrencySymbol);
    PAVU_FIELD(Opt<int64_t>, nucleus);  // 0 unpaid, 1 partly paid, 2 paid (4 from older servers)
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, uat);   // balance due
    PAVU_FIELD(Opt<int64_t>, localUat);  // an integer here, text in the totals
    PAVU_FIELD(Opt<std::string>, accountPeriodTime);
    PAVU_FIELD(Opt<std::string>, accountPeriodTimeStr);  // the due date
    PAVU_FIELD(Opt<int64_t>, accountPeriodDay);
    PAVU_FIELD(Opt<std::string>, accountPeriodName);
    PAVU_FIELD(Opt<int64_t>, accountPeriodId);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, localTotal);
    PAVU_FIELD(Opt<std::string>, amount);  // payment received
    PAVU_FIELD(Opt<std::string>, localAmount);
    PAVU_FIELD(Opt<int64_t>, discount);
    PAVU_FIELD(Opt<int64_t>, localDiscount);
    PAVU_FIELD(Opt<std::string>, actual);  // total amount
    PAVU_FIELD(Opt<int64_t>, localActual);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<int64_t>, peopleId);
    PAVU_FIELD(JsonValue, file);  // kept as the server's maps, not read as files
    PAVU_FIELD(JsonValue, field);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<bool>, examine);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<InvoiceRecordUserData>, userData);
    PAVU_FIELD(JsonValue, peopleData);
    PAVU_FIELD(Opt<InvoiceRecordFrameData>, frameData);
    PAVU_FIELD(Opt<CustomerEntity>, customerData);
    PAVU_FIELD(JsonValue, accountData);
    PAVU_FIELD(Opt<bool>, relation);
    PAVU_FIELD(JsonValue, recordData);
    PAVU_FIELD(Opt<InvoiceRecordStr>, str);
    PAVU_FIELD(Opt<int64_t>, accountPeriodReturnInt);  // days overdue
    PAVU_FIELD(Opt<int64_t>, orderStatus);
    PAVU_FIELD(Opt<std::string>, tagId);
    PAVU_FIELD(JsonValue, tagList);
    PAVU_FIELD(Opt<int64_t>, etimsPushStatus);
    PAVU_FIELD(JsonValue, etimsCode);
    PAVU_FIELD(JsonValue, etimsFailRemark);
};

// The totals of one invoice list query ("/business/fnSaleOrderInvoice/getTotalAmount").
struct InvoiceStatEntity {
    PAVU_ENTITY(InvoiceStatEntity);
    PAVU_FIELD(Opt<std::string>, localUat);
};

}  // namespace erp_module
