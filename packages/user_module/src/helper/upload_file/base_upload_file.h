#pragma once

#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"

namespace user_module {

// The user module's uploader of picked files: sends the bytes under the part of the name after
// the last "/" to "/file/file/uploadRandomName" through the DI's ApiService and answers the stored
// file's address. A failure is shown as a toast and answers nothing.
class BaseUploadFile : public core_module::AbsUploadFile {
public:
    QCoro::Task<std::optional<QString>> upload(QString fileName, QByteArray bytes) override;
    static QString uploadNameOf(const QString& nameOrPath) {
        return nameOrPath.section(QLatin1Char('/'), -1);
    }
};

}  // namespace user_module
