// An answer of the goods cursor pull over outside JSON: its envelope read as every request reads
// it, the page within (or the input itself) read as the pull reads it, its records held to the
// text limit and each kept record written back.
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/worker/pulled_rows.h"
#include "fuzz/fuzz_input.h"
#include "zq_http_kit/src/envelope_head.h"
#include "zq_json_kit/src/json_depth.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    data_module::initDataJsonConvert();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = zq_json_kit::parseJsonText(pavu_fuzz::textOf(data, size));
    if (value.is_discarded()) return 0;
    const auto head = zq_http_kit::readEnvelopeHead(value);
    const auto info = head && value.contains("info") ? value.at("info") : value;
    pavu_fuzz::tolerating([&] {
        const auto page = data_module::fromJsonAsT<data_module::OfflineGoodsEntity>(info);
        if (!page || !page->offlineData) return;
        const auto within = data_module::goodsWithinTextLimit(*page->offlineData);
        for (const auto& goods : within.of(*page->offlineData))
            (void)data_module::json::dumpText(goods.toJson());
    });
    return 0;
}
