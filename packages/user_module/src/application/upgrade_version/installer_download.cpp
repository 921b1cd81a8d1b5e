/*
 * Streams an installer from the network to disk and reports one result at the end. Each readyRead
 * signal passes through takeInstallerChunk, which opens the file on the first chunk and appends to
 * it, while downloadInstallerFile sleeps until the reply finishes. Both sides share an
 * InstallerTransfer, whose first recorded failure wins and stops further writing. After the
 * finish, installerOutcome, the flush and the length check can each still turn the transfer into a
 * failure, and then the partial file is deleted.
 */
#include "user_module/src/application/upgrade_version/installer_download.h"

#include "user_module/src/application/upgrade_version/upgrade_rules.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace user_module {

namespace {

// Bounds what the client buffers between two reads: the body never sits in memory whole.
constexpr qint64 kInstallerReadBuffer = 1 << 20;

// What the reply's handlers share with the waiting download.
struct InstallerTransfer {
    QFile file;
    qint64 received = 0;
    qint64 length = -1;  // none announced
    // True once the file has been opened by this transfer; just then may the clean-up delete it.
    bool started = false;
    // Empty while all is well. Once set, later chunks are ignored and this text is the answer.
    QString failure;
};

void installerLogError(const std::shared_ptr<zq_logger_kit::AppLogger>& logger, const QString& line) {
    if (logger) logger->error(line);
}

// Opens the file at the first chunk, after the status was found good.
bool startInstallerFile(InstallerTransfer& transfer, QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the file is opened, so a 404 page neither truncates an installer left from an
    // earlier download nor is saved as one.
    if (status != 200) {
        transfer.failure = QString::fromLatin1(kInstallerBadStatus) + QString::number(status);
        return false;
    }
    if (!transfer.file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        transfer.failure = transfer.file.errorString();
        return false;
    }
    transfer.started = true;
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    // Stays -1 without a Content-Length header, which turns off both progress reports and the
    // final length check.
    if (length.isValid()) transfer.length = length.toLongLong();
    return true;
}

// Appends what has arrived and reports progress. On a failure it records the reason and aborts the
// reply, which ends the wait in downloadInstallerFile through the finished signal.
void takeInstallerChunk(InstallerTransfer& transfer, QNetworkReply& reply,
                        const InstallerDownloadRequest& request) {
    if (!transfer.failure.isEmpty()) return;
    if (!transfer.started && !startInstallerFile(transfer, reply)) {
        // queued: the reply must not finish inside its own signal
        QMetaObject::invokeMethod(&reply, &QNetworkReply::abort, Qt::QueuedConnection);
        return;
    }
    const QByteArray chunk = reply.readAll();
    // A short write, for example on a full disk, counts as a failure, as the file would have a
    // gap.
    if (transfer.file.write(chunk) != chunk.size()) {
        transfer.failure = transfer.file.errorString();
        QMetaObject::invokeMethod(&reply, &QNetworkReply::abort, Qt::QueuedConnection);
        return;
    }
    transfer.received += chunk.size();
    if (transfer.length >= 1) {
        const double fraction = static_cast<double>(transfer.received) / static_cast<double>(transfer.length);
        if (request.logger) request.logger->debug(QStringLiteral("Progress: ") + QString::number(fraction));
        // Dereferencing is valid because downloadProgress gives no value just for lengths below 1,
        // which the branch excludes.
        if (request.progress) request.progress(*downloadProgress(transfer.received, transfer.length));
    }
}

// After the reply ended: the failure, if any, of what arrived.
QString installerOutcome(InstallerTransfer& transfer, QNetworkReply& reply) {
    // Comes first because an aborted reply also carries an error of its own, which would hide the
    // real reason.
    if (!transfer.failure.isEmpty()) return transfer.failure;
    if (!transfer.started) {
        const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 with an error means that no HTTP answer came, as with an unknown host, so the
        // network's text is used. A 404 without a body goes on to startInstallerFile, which words
        // the failure by status.
        if (reply.error() != QNetworkReply::NoError && status == 0) return reply.errorString();
        // a good answer without a body still makes its (empty) file
        if (!startInstallerFile(transfer, reply)) return transfer.failure;
    }
    // Catches a connection that broke after the file was started.
    if (reply.error() != QNetworkReply::NoError) return reply.errorString();
    return {};
}

}  // namespace

QCoro::Task<core_module::Either<QString, QString>> downloadInstallerFile(InstallerDownloadRequest request) {
    using Result = core_module::Either<QString, QString>;
    // Checked before any request is made, so a missing folder costs no traffic.
    if (request.folder.isEmpty() || !QFileInfo(request.folder).isDir())
        co_return core_module::Left<QString>{QStringLiteral("Downloads folder not found")};
    const QString path = QDir(request.folder).filePath(QString::fromLatin1(kInstallerFileName));

    // Its own client, gone when the download ends; deleted later, as the reply may still be
    // unwinding from its last signal.
    QPointer<QNetworkAccessManager> client = new QNetworkAccessManager;
    const QNetworkRequest get{QUrl(request.url)};
    QNetworkReply* reply = client->get(get);
    reply->setReadBufferSize(kInstallerReadBuffer);
    auto transfer = std::make_shared<InstallerTransfer>();
    transfer->file.setFileName(path);
    // The handler holds its own share of the transfer and a copy of the request, so both last as
    // long as the connection.
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [transfer, reply, request] { takeInstallerChunk(*transfer, *reply, request); });

    // A finished reply doesn't emit the signal again, so waiting for it then would never end.
    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
    // Read before the client is released, since the client owns the reply.
    QString failure = installerOutcome(*transfer, *reply);
    client->deleteLater();

    if (transfer->file.isOpen()) {
        // QFile buffers its writes, so a disk error may surface just here. An earlier failure
        // keeps its place as the answer.
        if (!transfer->file.flush()) {
            installerLogError(request.logger,
                              QStringLiteral("关闭升级文件失败: ") + transfer->file.errorString());
            if (failure.isEmpty()) failure = transfer->file.errorString();
        }
        transfer->file.close();
    }
    // With 1000 bytes announced and 990 received the file is incomplete, even if the reply
    // reported no error.
    if (failure.isEmpty() && transfer->length >= 1 && transfer->received != transfer->length)
        failure = QString::fromLatin1(kInstallerLengthMismatch);
    if (!failure.isEmpty()) {
        // Without started the file at this path isn't from this transfer and is left alone. A
        // failed removal is just logged; the caller still gets the original failure.
        if (transfer->started && QFile::exists(path) && !QFile::remove(path))
            installerLogError(request.logger, QStringLiteral("删除升级文件失败: ") + path);
        co_return Result(core_module::Left<QString>{failure});
    }
    co_return Result(core_module::Right<QString>{path});
}

}  // namespace user_module
