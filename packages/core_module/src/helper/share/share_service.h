#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace core_module {

enum class ShareResultStatus { success, dismissed, unavailable };

struct ShareRequest {
    QStringList files;  // full paths
    QString mimeType;
    QString text;
    QStringList fileNames;  // the names shown for the files
};

// The system share sheet. Fails by throwing std::exception.
class ShareService {
public:
    virtual ~ShareService() = default;
    virtual QCoro::Task<ShareResultStatus> share(ShareRequest request) = 0;

    // The service the application set, else the desktop one.
    static std::shared_ptr<ShareService> instance();
    static void setInstance(std::shared_ptr<ShareService> service);
};

// A desktop has no share sheet: it shows the files' folder in the file manager and answers success.
class DesktopShareService final : public ShareService {
public:
    QCoro::Task<ShareResultStatus> share(ShareRequest request) override;
};

// Keeps every request and answers what it is told (tests).
class RecordingShareService final : public ShareService {
public:
    enum class Answer { success, dismissed, fail };
    Answer answer = Answer::success;
    std::vector<ShareRequest> requests;

    QCoro::Task<ShareResultStatus> share(ShareRequest request) override;
};

}  // namespace core_module
