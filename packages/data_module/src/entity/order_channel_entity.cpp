/*
 * Defines the JSON handling of the channel order list rows and of an order's detail. Row amounts
 * go through hooks that keep them as decimal text, while the detail's three shared parts are read
 * and written wholly by its own hooks, since it declares no generic fields.
 */
#include "data_module/src/entity/order_channel_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrderChannelRecordEntity)
PAVU_DEFINE_ENTITY(OrderChannelDetailOrderInfo)
PAVU_DEFINE_ENTITY(OrderChannelDetailClientInfo)
PAVU_DEFINE_ENTITY(OrderChannelDetailProductDetails)
PAVU_DEFINE_ENTITY(OrderChannelDetailEntity)

namespace {

using ChannelRow = OrderChannelRecordEntity;
// Pairs a wire key with the row member that holds it, so reading and writing walk the same table.
struct ChannelRowAmount {
    const char* key;
    std::string ChannelRow::*member;
};
constexpr ChannelRowAmount kChannelRowAmounts[] = {{"total", &ChannelRow::total},
                                                   {"actual", &ChannelRow::actual}};

}  // namespace

// The row's amounts keep their decimals (12.5 is not taken as 12); one that is no amount is 0.
void OrderChannelRecordEntity::afterRead(ChannelRow& row, const json::Json& map) {
    for (const auto& amount : kChannelRowAmounts) {
        auto it = map.find(amount.key);
        // A missing key is skipped and the amount keeps what the row already holds.
        if (it != map.end()) row.*amount.member = detail::amountFrom(*it).value_or("0");
    }
}

void OrderChannelRecordEntity::afterWrite(json::Json& map) const {
    for (const auto& amount : kChannelRowAmounts) map[amount.key] = detail::amountJson(this->*amount.member);
}

OrderChannelDetailProductDetails OrderChannelDetailProductDetails::deepCopy() const {
    // The copy carries just what toJson writes and fromJson reads back.
    return fromJson(toJson());
}

void OrderChannelDetailEntity::afterRead(OrderChannelDetailEntity& detail, const json::Json& map) {
    const json::JsonConvert& convert = jsonConvert();
    // Treats an absent key and a null alike; the pointer it returns points into the map and is
    // valid only while that stays unchanged.
    auto value = [&map](const char* key) -> const json::Json* {
        auto it = map.find(key);
        return it == map.end() || it->is_null() ? nullptr : &*it;
    };
    // a part that does not read stays unset: writing the detail then names it
    if (const auto* info = value("orderInfo")) {
        if (auto read = convert.convert<OrderChannelDetailOrderInfo>(*info))
            detail.orderInfo.set(std::move(*read));
    }
    if (const auto* client = value("clientInfo")) {
        if (auto read = convert.convert<OrderChannelDetailClientInfo>(*client))
            detail.clientInfo.set(std::move(*read));
    }
    if (const auto* lines = value("productDetails")) {
        detail.productDetails.set(json::codec::readList<OrderChannelDetailProductDetails>(convert, *lines));
    }
}

void OrderChannelDetailEntity::afterWrite(json::Json& map) const {
    // Dereferenced without a check, as both parts are required; with both unset, the failure names
    // orderInfo, which comes first.
    map["orderInfo"] = orderInfo->toJson();
    map["clientInfo"] = clientInfo->toJson();
    json::Json lines = json::Json::array();
    for (const auto& line : *productDetails) lines.push_back(line.toJson());
    map["productDetails"] = std::move(lines);
}

}  // namespace data_module
