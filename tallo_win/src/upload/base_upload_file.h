#pragma once

#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"

namespace tallo_win {

// The picker's uploader of the user and ERP modules: sends the bytes under the last segment of
// the given name to "/file/file/uploadRandomName" through the DI's ApiService. A failure is shown
// as a toast and yields nothing; success yields the stored file's path.
class BaseUploadFile : public core_module::AbsUploadFile {
public:
    // The user module's cuts the name at "/", the ERP module's at the platform's separator.
    static BaseUploadFile forUserModule() { return BaseUploadFile(QLatin1Char('/')); }
    static BaseUploadFile forErpModule();

    QCoro::Task<std::optional<QString>> upload(QString nameOrPath, QByteArray bytes) override;
    QString fileNameOf(const QString& nameOrPath) const;

private:
    explicit BaseUploadFile(QChar separator) : separator_(separator) {}
    QChar separator_;
};

}  // namespace tallo_win
