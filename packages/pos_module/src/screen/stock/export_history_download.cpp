#include "pos_module/src/screen/stock/export_history_download.h"

#include "config_module/src/flavor.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

#include <memory>

namespace pos_module {

namespace {

// Bounds what the client buffers between two reads: the body never sits in memory whole.
constexpr qint64 kExportReadBuffer = 1 << 20;
// A connection cut mid-body can leave the client waiting for bytes that never come: a transfer
// silent this long ends as a failure.
constexpr int kExportStallMs = 30000;

// What the reply's handlers share with the waiting download.
struct ExportTransfer {
    explicit ExportTransfer(const QString& path) : file(path) {}
    QSaveFile file;
    bool opened = false;
    qint64 written = 0;
    QString failure;
};

QString exportStatusFailure(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 || (status >= 200 && status < 300)) return {};
    const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return QStringLiteral("HTTP ") + QString::number(status) +
           (reason.isEmpty() ? QString() : QStringLiteral(" ") + reason);
}

void takeExportChunk(ExportTransfer& transfer, QNetworkReply& reply) {
    if (!transfer.failure.isEmpty()) return;
    if (!transfer.opened) {
        transfer.failure = exportStatusFailure(reply);
        if (transfer.failure.isEmpty() && !transfer.file.open(QIODevice::WriteOnly))
            transfer.failure = transfer.file.errorString();
        if (!transfer.failure.isEmpty()) {
            // queued: the reply must not finish inside its own signal
            QMetaObject::invokeMethod(&reply, &QNetworkReply::abort, Qt::QueuedConnection);
            return;
        }
        transfer.opened = true;
    }
    const QByteArray chunk = reply.readAll();
    transfer.written += chunk.size();
    if (transfer.file.write(chunk) != chunk.size()) {
        transfer.failure = transfer.file.errorString();
        QMetaObject::invokeMethod(&reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }
}

// After the reply ended: the failure, if any; the file is committed only when there is none.
QString exportOutcome(ExportTransfer& transfer, QNetworkReply& reply) {
    if (!transfer.failure.isEmpty()) return transfer.failure;
    if (reply.error() != QNetworkReply::NoError) return reply.errorString();
    if (const QString status = exportStatusFailure(reply); !status.isEmpty()) return status;
    // the client may quietly send the request again after a cut; the file must be the body once
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != transfer.written)
        return QStringLiteral("Received %1 of %2 bytes").arg(transfer.written).arg(length.toLongLong());
    if (!transfer.opened && !transfer.file.open(QIODevice::WriteOnly)) return transfer.file.errorString();
    if (!transfer.file.commit()) return transfer.file.errorString();
    return {};
}

}  // namespace

ExportSaveLocation exportSaveDialog() {
    return [](const QString& suggestedName) -> std::optional<QString> {
        const QString path = QFileDialog::getSaveFileName(nullptr, QString(), suggestedName);
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
}

QString exportDownloadBaseUrl() {
    const QString configured = qEnvironmentVariable("PAVU_EXPORT_DOWNLOAD_URL");
    if (!configured.isEmpty()) return configured.endsWith(u'/') ? configured : configured + u'/';
    switch (config_module::F::appFlavor()) {
        case config_module::Flavor::prod:
            return QStringLiteral("https://download.sorbane.com/");
        case config_module::Flavor::uat:
            return QStringLiteral("https://test-img.sorbane.com/");
        case config_module::Flavor::dev:
            break;
    }
    return QStringLiteral("http://127.0.0.1:18080/files/");
}

QCoro::Task<std::optional<QString>> downloadExportFile(QString url, QString path) {
    const QUrl address(url);
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")))
        co_return QStringLiteral("Invalid address: ") + url;
    // its own client, gone when the download ends; deleted later, as the reply may still be
    // unwinding from its last signal
    QPointer<QNetworkAccessManager> client = new QNetworkAccessManager;
    QNetworkRequest request(address);
    request.setTransferTimeout(kExportStallMs);
    QNetworkReply* reply = client->get(request);
    reply->setReadBufferSize(kExportReadBuffer);
    auto transfer = std::make_shared<ExportTransfer>(path);
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [transfer, reply] { takeExportChunk(*transfer, *reply); });
    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
    const QString failure = exportOutcome(*transfer, *reply);
    if (!failure.isEmpty()) transfer->file.cancelWriting();
    client->deleteLater();
    if (failure.isEmpty()) co_return std::nullopt;
    co_return failure;
}

}  // namespace pos_module
