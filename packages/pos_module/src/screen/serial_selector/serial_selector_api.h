#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/page_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {
struct OfflineSerialVo;
struct SerialEntity;
}  // namespace data_module

namespace pos_module {

// A page of the store's in-stock serial numbers of a product from the server, the body being the
// query's JSON form. Absent when the server sent no page.
QCoro::Task<core_module::Either<zq_http_kit::APIError,
                                std::optional<data_module::PageEntity<data_module::SerialEntity>>>>
serialPageByStoreAndGoods(zq_http_kit::ApiService& api, data_module::OfflineSerialVo query);

}  // namespace pos_module
