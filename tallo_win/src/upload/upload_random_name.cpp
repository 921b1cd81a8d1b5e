/*
 * Builds and runs the upload request in two forms, one from bytes in memory and one from a local
 * file. Both take the ApiService from the DI at each call, so it must be registered first, and
 * both parse the answer into the same entity type.
 */
#include "tallo_win/src/upload/upload_random_name.h"

#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

namespace tallo_win {

namespace {
constexpr const char* kUploadPath = "/file/file/uploadRandomName";
}

QCoro::Task<UploadResult> uploadRandomName(std::string bytes, std::string fileName) {
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto builder = api->post<data_module::UploadImageEntity>(kUploadPath);
    builder.uploadFile(std::move(bytes), std::move(fileName))
        .converter(&data_module::fromJsonAsT<data_module::UploadImageEntity>);
    // Awaited here rather than returned, so the service handle and the builder stay alive in this
    // frame until the answer arrives.
    co_return co_await builder.execute();
}

QCoro::Task<UploadResult> uploadRandomNameFromPath(std::string filePath) {
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto builder = api->post<data_module::UploadImageEntity>(kUploadPath);
    builder.fileBody(filePath).converter(&data_module::fromJsonAsT<data_module::UploadImageEntity>);
    co_return co_await builder.execute();
}

}  // namespace tallo_win
