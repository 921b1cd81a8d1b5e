/*
 * Posts the serial query and reads the answer into a page, with three outcomes for the caller: an
 * error on the left, a page on the right, or an empty optional on the right.
 */
#include "pos_module/src/screen/serial_selector/serial_selector_api.h"

#include "data_module/src/api/page_converters.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/serial_entity.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace pos_module {

QCoro::Task<core_module::Either<zq_http_kit::APIError,
                                std::optional<data_module::PageEntity<data_module::SerialEntity>>>>
serialPageByStoreAndGoods(zq_http_kit::ApiService& api, data_module::OfflineSerialVo query) {
    using Page = data_module::PageEntity<data_module::SerialEntity>;
    auto builder = api.post<Page>("/inventory/goodSerial/serialPageByStoreAndGoods");
    // a page that does not read throws here, which the request answers as its failure
    builder.body(zq_http_kit::Json(query.toJson()))
        .converter([](const zq_http_kit::Json& info) -> std::optional<Page> {
            // Null is answered as "no page" before serialPage sees it, so it counts as a success
            // without data and not as a failed request.
            if (info.is_null()) return std::nullopt;
            return data_module::serialPage(info);
        });
    co_return co_await builder.execute();
}

}  // namespace pos_module
