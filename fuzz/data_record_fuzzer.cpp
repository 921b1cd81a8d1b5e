// The data module's record reader over outside JSON: goods, price pulls, members and orders, read
// and written back.
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "fuzz/fuzz_input.h"
#include "zq_json_kit/src/json_depth.h"

namespace {

// Reads one JSON value as T and writes the record back, but only when a record came out. Each call
// has its own tolerating, so an error thrown for one type still lets the next type see the same
// value.
template <class T>
void dataRecordRoundTrip(const zq_json_kit::Json& value) {
    pavu_fuzz::tolerating([&] {
        if (const auto record = data_module::fromJsonAsT<T>(value))
            (void)data_module::json::dumpText(record->toJson());
    });
}

}  // namespace

// libFuzzer runs this once before the first input, so the converters are set up before a record is
// read.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    data_module::initDataJsonConvert();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = zq_json_kit::parseJsonText(pavu_fuzz::textOf(data, size));
    if (value.is_discarded()) return 0;
    dataRecordRoundTrip<data_module::GoodsEntity>(value);
    dataRecordRoundTrip<data_module::GoodsPosPullSpuItem>(value);
    dataRecordRoundTrip<data_module::GoodsPublishStatusOfflineEntity>(value);
    dataRecordRoundTrip<data_module::MemberEntity>(value);
    // Orders come as an either, not an optional, so isRight() has to hold before right() is read.
    pavu_fuzz::tolerating([&] {
        const auto order = data_module::OrdersVo::fromJson(value);
        if (order.isRight()) (void)order.right().toJsonText();
    });
    return 0;
}
