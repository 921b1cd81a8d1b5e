/*
 * Small rules about tasks that stand on their own and keep no state: which statuses are final,
 * their names, header lookup and which file names are allowed.
 */
#include "zq_download_kit/src/download_task.h"

namespace zq_download_kit {

bool isFinalState(TaskStatus status) {
    switch (status) {
        case TaskStatus::complete:
        case TaskStatus::notFound:
        case TaskStatus::failed:
        case TaskStatus::canceled:
            return true;
        // The rest, paused and waitingToRetry included, can still lead to another attempt.
        default:
            return false;
    }
}

QString taskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::enqueued:
            return QStringLiteral("enqueued");
        case TaskStatus::running:
            return QStringLiteral("running");
        case TaskStatus::complete:
            return QStringLiteral("complete");
        case TaskStatus::notFound:
            return QStringLiteral("notFound");
        case TaskStatus::failed:
            return QStringLiteral("failed");
        case TaskStatus::canceled:
            return QStringLiteral("canceled");
        case TaskStatus::waitingToRetry:
            return QStringLiteral("waitingToRetry");
        case TaskStatus::paused:
            return QStringLiteral("paused");
    }
    // Reached only by a value outside the enumerators, such as a number cast to TaskStatus.
    return {};
}

QString DownloadTask::header(const QString& name) const {
    // With duplicate names the first match wins, even when its value is empty.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

bool isSafeFilename(const QString& name) {
    // Only the exact names "." and ".." are refused, so "..a" and "a..b" pass.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

}  // namespace zq_download_kit
