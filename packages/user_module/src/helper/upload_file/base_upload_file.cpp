/*
 * Posts picked bytes to the file service and reduces the reply to an optional path: a request
 * error also shows its message, while a reply without an entity or path ends silently.
 */
#include "user_module/src/helper/upload_file/base_upload_file.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/upload_image_entity.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

namespace user_module {

QCoro::Task<std::optional<QString>> BaseUploadFile::upload(QString fileName, QByteArray bytes) {
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto builder = api->post<data_module::UploadImageEntity>("/file/file/uploadRandomName");
    // The bytes are copied with their length, so zero bytes survive. Of "/tmp/a/cat.png" only
    // "cat.png" is sent as the name.
    builder.uploadFile(bytes.toStdString(), uploadNameOf(fileName).toStdString())
        .converter(&data_module::fromJsonAsT<data_module::UploadImageEntity>);
    auto sending = builder.execute();
    const auto result = co_await std::move(sending);
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return std::nullopt;
    }
    const auto& entity = result.right();
    if (!entity || !entity->filePath) co_return std::nullopt;
    co_return QString::fromStdString(*entity->filePath);
}

}  // namespace user_module
