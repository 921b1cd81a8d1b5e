/*
 * Models a payment receipt as one form (the head) plus a list of payment lines, each with its own
 * receiving account. ReceivePaymentDetailEntity is the outer record, and the others are reached
 * through it. Nearly all fields are optional, so code walking from the receipt to a line's account
 * has to test each level for presence.
 */
#pragma once

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/sku_relation_entity.h"
#include "erp_module/src/entity/store_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The account that received the money of a payment line.
struct ReceivePaymentDetailInfoAccountData {
    PAVU_ENTITY(ReceivePaymentDetailInfoAccountData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<int64_t>, subjectId);
};

// One payment line of a payment receipt.
struct ReceivePaymentDetailInfo {
    PAVU_ENTITY(ReceivePaymentDetailInfo);
    PAVU_FIELD(Opt<int64_t>, id);
    // Not an Opt like its neighbours: test which kind of JSON value it holds before using it as an
    // id.
    PAVU_FIELD(JsonValue, paymentOrderId);  // number or text, as the server sent it
    PAVU_FIELD(Opt<int64_t>, accountId);
    // Text, as is localMoney, so convert it before doing arithmetic.
    PAVU_FIELD(Opt<std::string>, money);
    PAVU_FIELD(Opt<std::string>, localMoney);
    PAVU_FIELD(Opt<std::string>, settle);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<SkuRelationEntity>, relation);
    PAVU_FIELD(Opt<ReceivePaymentDetailInfoAccountData>, accountData);
    // Held per line, separately from the peopleId of the form.
    PAVU_FIELD(Opt<int64_t>, peopleId);
};

// The head of a payment receipt.
struct ReceivePaymentDetailForm {
    PAVU_ENTITY(ReceivePaymentDetailForm);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, customerType);
    PAVU_FIELD(Opt<std::string>, customerTypeName);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<int64_t>, retailerId);
    PAVU_FIELD(Opt<CustomerEntity>, customerData);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<bool>, autoCreate);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<int64_t>, peopleId);
    PAVU_FIELD(Opt<EmployeeEntity>, personData);
    // Absent and empty are different states here: no list at all, or a list without files.
    PAVU_FIELD(Opt<List<FileEntity>>, file);
    PAVU_FIELD(JsonValue, field);
    PAVU_FIELD(Opt<std::string>, data);
    // Text here, while ReceivePaymentRecordEntity holds amount as a whole number, so moving it
    // between the two needs a conversion.
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<int64_t>, examine);
    PAVU_FIELD(Opt<int64_t>, orderStatus);
    PAVU_FIELD(Opt<int64_t>, nucleus);
    PAVU_FIELD(Opt<StoreEntity>, storeDateDTO);  // spelt so by the server
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    // A double, unlike the sums around it, which are text.
    PAVU_FIELD(Opt<double>, exchangeRate);
    PAVU_FIELD(Opt<int64_t>, magnifyNum);
    PAVU_FIELD(Opt<std::string>, exchangeDate);
    PAVU_FIELD(Opt<std::string>, exchangeDateStr);
    PAVU_FIELD(Opt<int64_t>, foreignCurrencyId);
    PAVU_FIELD(Opt<std::string>, foreignCurrencyCode);
    PAVU_FIELD(Opt<std::string>, foreignCurrencySymbol);
    PAVU_FIELD(Opt<std::string>, localCurrencyCode);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtCreateStr);
    // A second customer record beside customerData; the two are independent fields and setting one
    // leaves the other unchanged.
    PAVU_FIELD(Opt<CustomerEntity>, cus);
};

// A whole payment receipt ("/business/receiptOrder/info", and a receipt built from an invoice).
struct ReceivePaymentDetailEntity {
    PAVU_ENTITY(ReceivePaymentDetailEntity);
    PAVU_FIELD(Opt<ReceivePaymentDetailForm>, form);
    // A receipt can carry a form without lines, so check this before iterating.
    PAVU_FIELD(Opt<List<ReceivePaymentDetailInfo>>, info);
};

}  // namespace erp_module
