#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace core_module {

// The uploader a feature gives its file fields: sends the bytes under the name and answers the
// stored file's address, or nothing when the upload failed (it shows its own error toast).
class AbsUploadFile {
public:
    virtual ~AbsUploadFile() = default;
    virtual QCoro::Task<std::optional<QString>> upload(QString fileName, QByteArray bytes) = 0;
};

// For fields that never upload themselves (offline mode): throws UnimplementedError
// "You must use you own class".
class DefUploadFile : public AbsUploadFile {
public:
    static constexpr const char* kMessage = "You must use you own class";
    QCoro::Task<std::optional<QString>> upload(QString fileName, QByteArray bytes) override;
};

}  // namespace core_module
