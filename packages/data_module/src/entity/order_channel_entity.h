#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/shared_node.h"
#include "data_module/src/entity/sku_entity.h"

namespace data_module {

// One row of the channel order list. `orderStatus`: 1 pending verification, 2 voided,
// 3 completed. The amounts `total` and `actual` are whole numbers on the wire; held as exact
// decimal text and written as numbers.
struct OrderChannelRecordEntity {
    PAVU_ENTITY(OrderChannelRecordEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, time);
    PAVU_FIELD(std::string, delivery);
    PAVU_FIELD(std::string, number);
    PAVU_FIELD(std::string, externalNo);
    PAVU_FIELD(std::string, contactName);
    PAVU_FIELD(std::string, contactPhone);
    PAVU_FIELD(std::string, total) = "0";
    PAVU_FIELD(std::string, actual) = "0";
    PAVU_FIELD(int64_t, orderStatus) = 0;
    PAVU_FIELD(int64_t, operation) = 0;
    PAVU_FIELD(std::string, orderStatusName);
    PAVU_FIELD(int64_t, source) = 0;
    PAVU_FIELD(std::string, sourceName);
    PAVU_FIELD(bool, examine) = false;
    PAVU_FIELD(int64_t, customerId) = 0;
    PAVU_FIELD(std::string, customerName);
    PAVU_FIELD(bool, isCompleted) = false;

    static void afterRead(OrderChannelRecordEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// The order part of a channel order's detail; amounts are decimal text here.
struct OrderChannelDetailOrderInfo {
    PAVU_ENTITY(OrderChannelDetailOrderInfo);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, time);
    PAVU_FIELD(std::string, number);
    PAVU_FIELD(std::string, externalNo);
    PAVU_FIELD(std::string, total);
    PAVU_FIELD(std::string, discount);
    PAVU_FIELD(std::string, taxAmount);
    PAVU_FIELD(std::string, actual);
    PAVU_FIELD(int64_t, orderStatus) = 0;
    PAVU_FIELD(std::string, orderStatusName);
    PAVU_FIELD(int64_t, ment) = 0;
    PAVU_FIELD(bool, examine) = false;
    PAVU_FIELD(std::string, data);
    PAVU_FIELD(int64_t, source) = 0;
    PAVU_FIELD(std::string, delivery);
    PAVU_FIELD(std::string, verifyCode);
    PAVU_FIELD(std::string, verificationTime);
    PAVU_FIELD(std::string, verifyUserName);
};

// The customer part of a channel order's detail.
struct OrderChannelDetailClientInfo {
    PAVU_ENTITY(OrderChannelDetailClientInfo);
    PAVU_FIELD(std::string, customerName);
    PAVU_FIELD(std::string, contactPhone);
    PAVU_FIELD(std::string, cardId);
    PAVU_FIELD(std::string, city);
    PAVU_FIELD(std::string, detailAddress);
    PAVU_FIELD(std::string, province);
    PAVU_FIELD(std::string, country);
};

// One line of a channel order; the verification sends the written map back as it is.
struct OrderChannelDetailProductDetails {
    PAVU_ENTITY(OrderChannelDetailProductDetails);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, goodId) = 0;
    PAVU_FIELD(int64_t, goodSpecificsInfoId) = 0;
    PAVU_FIELD(std::string, skuCode);
    PAVU_FIELD(std::string, goodsName);
    PAVU_FIELD(std::string, specName);
    PAVU_FIELD(int64_t, nums) = 0;
    PAVU_FIELD(std::string, price);
    PAVU_FIELD(std::string, priceIncludingTax);
    PAVU_FIELD(std::string, goodTaxAmount);
    PAVU_FIELD(std::string, goodTaxRate);
    PAVU_FIELD(std::string, excludingTaxAmount);
    PAVU_FIELD(std::string, money);
    PAVU_FIELD(int64_t, quantity) = 0;
    PAVU_FIELD(std::string, unitName);
    PAVU_FIELD(int64_t, verificationNums) = 0;
    PAVU_FIELD(Opt<List<std::string>>, serial);
    PAVU_REQUIRED(SkuEntity, goodsData);

    // A copy that shares nothing with this line: written and read back.
    OrderChannelDetailProductDetails deepCopy() const;
};

// The detail of one channel order. Copies of a detail share its order information, client
// information and line list; the first two are required (reading or writing them unset fails
// naming them).
struct OrderChannelDetailEntity {
    PAVU_ENTITY(OrderChannelDetailEntity);
    static void pavuField(json::FieldIndex<-1>);  // no generic fields: the hooks read and write
    Shared<OrderChannelDetailOrderInfo> orderInfo{"orderInfo"};
    Shared<OrderChannelDetailClientInfo> clientInfo{"clientInfo"};
    Shared<List<OrderChannelDetailProductDetails>> productDetails{"productDetails", {}};

    static void afterRead(OrderChannelDetailEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

}  // namespace data_module
