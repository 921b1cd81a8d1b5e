/*
 * Writes log records through the native logger bindings and trims the folder that holds the daily
 * files. init() queues the clean-up on the global thread pool, sets up the library and creates the
 * logger handle last; that handle is what the record methods test, so records before it are
 * dropped silently. The clean-up is static and works only on the folder path it is given, so it
 * shares no state with the logger object.
 */
#include "zq_logger_kit/src/local_logger.h"

#include "zq_logger_kit/src/spdlogger_bindings.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <vector>

namespace zq_logger_kit {

namespace {
// The files keep info records and above.
constexpr SpdlogLevel kFileLevel = SpdlogLevel::info;
}  // namespace

LocalLogger::LocalLogger() = default;
LocalLogger::~LocalLogger() = default;

QString LocalLogger::logDirectory() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("com.dorvantis.logger"));
}

bool LocalLogger::init() {
    return init(logDirectory());
}

bool LocalLogger::init(const QString& folder) {
    if (logger_) return false;
    logPath_ = folder;
    // The lambda owns a copy of the path because the task may run after init() has returned, or
    // even after this logger is gone.
    QThreadPool::globalInstance()->start([folder] { cleanOldLogFiles(folder); });
    auto& lib = SpdloggerBindings::instance();
    // The outcome is not acted upon: without log files the application still runs.
    lib.initDailyFile(QDir(folder).filePath(QStringLiteral("log")).toUtf8(), 0, 0, 0, 0);
    lib.setLevel(static_cast<int>(kFileLevel));
    lib.setPattern(kPattern);
    logger_ = std::make_unique<Spdlogger>();
    return true;
}

// The text starts with a space in the plain case: "x" becomes " x". With business = "pay" it
// becomes "Business pay ===== \n x", two lines in the file. Other attributes are ignored.
QString LocalLogger::recordText(const QString& message, const LogAttributes& attributes) {
    QString text;
    if (auto business = attributes.value(QStringLiteral("business")))
        text = QStringLiteral("Business ") + *business + QStringLiteral(" ===== \n");
    return text + QLatin1Char(' ') + message;
}

void LocalLogger::debug(const QString& message, const LogAttributes& attributes) {
    if (logger_) logger_->log(SpdlogLevel::debug, recordText(message, attributes).toUtf8());
}
bool LocalLogger::keepsDebug() const {
    // info is 2 and debug is 1 in SpdlogLevel, so 2 <= 1 is false and the answer follows
    // kFileLevel if that is ever changed.
    return logger_ && kFileLevel <= SpdlogLevel::debug;
}
void LocalLogger::info(const QString& message, const LogAttributes& attributes) {
    if (logger_) logger_->log(SpdlogLevel::info, recordText(message, attributes).toUtf8());
}
void LocalLogger::warn(const QString& message, const LogAttributes& attributes) {
    if (logger_) logger_->log(SpdlogLevel::warn, recordText(message, attributes).toUtf8());
}
void LocalLogger::error(const QString& message, const LogAttributes& attributes) {
    if (logger_) logger_->log(SpdlogLevel::error, recordText(message, attributes).toUtf8());
}

void LocalLogger::recordError(const RecordedError& error, const LogAttributes& attributes,
                              const QString& message, const std::optional<QString>& stackTrace) {
    // One record spans at least three lines, and a missing stack is written as "null". Going
    // through error() adds the business prefix in front when that attribute is set.
    const QString text = QStringLiteral("error: ") + error.text + QStringLiteral("\nstackTrace: ") +
                         stackTrace.value_or(QStringLiteral("null")) + QStringLiteral("\nmessage: ") +
                         message;
    this->error(text, attributes);
}

bool LocalLogger::flush() {
    if (!logger_) return false;
    logger_->flush();
    return true;
}

namespace {

// A file with a date-shaped name. The date stays invalid until the parsing loop has run, and after
// it if the text is no real date.
struct DatedFile {
    QFileInfo info;
    QString dateText;
    QDate date;
};

}  // namespace

void LocalLogger::cleanOldLogFiles(const QString& folder) {
    // Runs as a pool task when started by init(), where an escaping exception would end the
    // process.
    try {
        QDir dir(folder);
        if (!dir.exists()) return;
        static const QRegularExpression datedName(QStringLiteral(R"(log_(\d{4}-\d{2}-\d{2}))"));
        std::vector<DatedFile> dated;
        // Folders are not listed, so they survive; hidden and system files are listed and can be
        // deleted.
        for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString name = entry.fileName();
            if (!name.startsWith(QStringLiteral("log_"))) {
                QFile file(entry.absoluteFilePath());
                if (!file.remove())
                    qDebug().noquote() << QStringLiteral("删除日志文件失败: ") + name +
                                              QStringLiteral(", 错误: ") + file.errorString();
                continue;
            }
            QString rest = name;
            if (rest.endsWith(QStringLiteral(".log"))) rest.chop(4);
            const auto match = datedName.match(rest);
            // A name such as "log_nodate" is neither collected nor deleted, and does not count
            // towards the limit.
            if (match.hasMatch()) dated.push_back({entry, match.captured(1)});
        }
        if (dated.size() <= static_cast<std::size_t>(kKeptFiles)) return;

        for (auto& f : dated) {
            // The pattern checks only digits, so "2024-13-45" gets this far and yields an invalid
            // date.
            f.date = QDate::fromString(f.dateText, QStringLiteral("yyyy-MM-dd"));
            if (!f.date.isValid())
                qDebug().noquote() << QStringLiteral("解析日期失败: ") + f.dateText +
                                          QStringLiteral(", 错误: invalid date");
        }
        // Newest first: by the date in the name, by the modification time when the date does not
        // parse. One key per file keeps the order total, whatever mix of names the folder holds.
        const auto key = [](const DatedFile& f) {
            return f.date.isValid() ? f.date.startOfDay() : f.info.lastModified();
        };
        // Equal keys, as for "log_2024-01-15" and "log_2024-01-15.log", keep their listing order,
        // and each takes one of the kept places.
        std::stable_sort(dated.begin(), dated.end(),
                         [&](const DatedFile& a, const DatedFile& b) { return key(a) > key(b); });

        int deleted = 0;
        // With ten dated files, indexes 7, 8 and 9 are removed, the three oldest. A failed removal
        // is reported, not counted, and does not stop the loop.
        for (std::size_t i = kKeptFiles; i < dated.size(); ++i) {
            const QString name = dated[i].info.fileName();
            QFile file(dated[i].info.absoluteFilePath());
            if (file.remove()) {
                ++deleted;
                qDebug().noquote() << QStringLiteral("删除旧日志文件: ") + name;
            } else {
                qDebug().noquote() << QStringLiteral("删除日志文件失败: ") + name +
                                          QStringLiteral(", 错误: ") + file.errorString();
            }
        }
        if (deleted > 0)
            qDebug().noquote()
                << QStringLiteral("清理完成，共删除 %1 个旧日志文件，保留最新的 7 个文件").arg(deleted);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("清理旧日志文件失败: ") + QString::fromUtf8(e.what()) +
                                  QStringLiteral(", ");
    }
}

}  // namespace zq_logger_kit
