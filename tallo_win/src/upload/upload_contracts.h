#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>

namespace tallo_win {

// The file picker's uploader: the uploaded file's address, or nothing when the upload failed
// (the picker then records the file as failed).
class AbsUploadFile {
public:
    virtual ~AbsUploadFile() = default;
    virtual QCoro::Task<std::optional<QString>> upload(QString nameOrPath, QByteArray bytes) = 0;
};

// One queued file of the background upload.
struct PavuUploadFile {
    std::optional<int64_t> id;
    QString path;  // the local file
    std::optional<QString> url;
    int type = 0;  // the business type, which picks the worker
    QString ext;   // the worker's own datum (a member photo: the member's local id)
    std::optional<int> doneFlag;
};

// Uploads the queued files of one business type; the queue marks a file done only on true.
class FileSyncWorker {
public:
    virtual ~FileSyncWorker() = default;
    virtual int type() const = 0;
    virtual QCoro::Task<bool> upload(PavuUploadFile file) = 0;
};

}  // namespace tallo_win
