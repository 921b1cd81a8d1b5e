/*
 * Converts an order body between the struct, JSON and a row of the local order table. Reading runs
 * from the row's text through parseJsonText and fromJson to readOrdersVo, and a failure at any of
 * these steps comes back as a failed VoResult. Writing goes through one template, writeOrdersVo,
 * given either a TreeOut that builds a tree or a TextOut that appends to a writer, so both forms
 * share their keys and key order. toOrderRow stores that text under the column key fromOrderRow
 * looks up.
 */
#include "data_module/src/vo/orders_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"
#include "data_module/src/vo/vo_write_rules.h"
#include "zq_json_kit/src/json_depth.h"

namespace data_module {

namespace {

using json::Json;

constexpr const char* kOrdersVoMeta = "meta";

// savedId is neither read here nor written by writeOrdersVo, so it does not survive a trip through
// JSON.
OrdersVo readOrdersVo(const Json& map, OrdersVo::ReadOptions options) {
    using namespace vo_rules;
    VoMap m(map);
    OrdersVo body;
    body.form = m.recordIfMap("form", readOrdersFormVo);
    // With the option off the list stays none even if the map has one. Writing such a body back
    // loses the goods lines, so it must not replace the stored text.
    if (options.includePosInfoList) {
        body.posInfoList = m.listIfList("posInfoList", [](const Json& element) {
            return readPosInfoVo(requireMap(element, "Map<String, dynamic>"));
        });
    }
    body.settlementList = m.listIfList("settlementList", [](const Json& element) {
        return readSettlementVo(requireMap(element, "Map<String, dynamic>"));
    });
    return body;
}

template <class Out>
void writeOrdersVo(const OrdersVo& body, Out& out) {
    out.part("form", body.form);
    out.parts("posInfoList", body.posInfoList);
    out.parts("settlementList", body.settlementList);
}

// About what a body of this many goods lines takes as text, so the text grows once or not at all.
std::size_t ordersVoTextSize(const OrdersVo& body) {
    // Three goods lines give 1500 + 3 * 2000 = 7500; no list and an empty list both give 1500.
    // This is only a starting size, so a wrong guess costs time, not correctness.
    constexpr std::size_t kFormText = 1500;
    constexpr std::size_t kLineText = 2000;
    return kFormText + kLineText * (body.posInfoList ? body.posInfoList->size() : 0);
}

}  // namespace

VoResult<OrdersVo> OrdersVo::fromJson(const Json& map, ReadOptions options) {
    return vo_rules::caught([options](const Json& m) { return readOrdersVo(m, options); }, map);
}

Json OrdersVo::toJson() const {
    vo_rules::TreeOut out(3);
    writeOrdersVo(*this, out);
    return out.take();
}

void OrdersVo::writeJsonText(zq_json_kit::JsonTextWriter& writer) const {
    vo_rules::TextOut out(writer);
    writeOrdersVo(*this, out);
    out.close();
}

std::string OrdersVo::toJsonText() const {
    zq_json_kit::JsonTextWriter writer(ordersVoTextSize(*this));
    writeJsonText(writer);
    return writer.take();
}

VoResult<OrdersVo> OrdersVo::fromOrderRow(const zq_database_kit::DbRow& row, ReadOptions options) {
    const auto meta = row.value(kOrdersVoMeta);
    // This check comes first because the text is dereferenced below without another test.
    if (!meta.isText()) {
        return core_module::Left<VoTypeError>{{"the row's \"meta\" is no text"}};
    }
    // a meta that is no JSON at all fails like one that is no map
    const Json decoded = zq_json_kit::parseJsonText(*meta.toText());
    if (decoded.is_discarded()) {
        return core_module::Left<VoTypeError>{{"the row's \"meta\" is no JSON"}};
    }
    return fromJson(decoded, options);
}

zq_database_kit::DbRow OrdersVo::toOrderRow(int64_t storeId) const {
    using zq_database_kit::DbValue;
    // Gives null when there is no header or the field is none. An empty text stays an empty text
    // here, unlike "request_id" below, where it becomes null.
    auto headerText = [this](std::optional<std::string> OrdersFormVo::*field) {
        return form && (*form).*field ? DbValue(*((*form).*field)) : DbValue();
    };
    return {
        {"store_id", DbValue(storeId)},
        {"shift_id", headerText(&OrdersFormVo::shiftId)},
        {"order_no", headerText(&OrdersFormVo::number)},
        {"receipt_no", headerText(&OrdersFormVo::subNumber)},
        {kOrdersVoMeta, DbValue(toJsonText())},
        {"is_sync", DbValue(0)},
        {"request_id", form && form->paymentRequestId && !form->paymentRequestId->empty()
                           ? DbValue(*form->paymentRequestId)
                           : DbValue()},
    };
}

}  // namespace data_module
