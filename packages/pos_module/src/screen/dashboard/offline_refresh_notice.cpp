/*
 * Sends the sync worker one query about the folder of the offline databases and tells the cashier
 * only when the answer is a count of at least 1; the same text goes to the log first.
 */
#include "pos_module/src/screen/dashboard/offline_refresh_notice.h"

#include "pos_module/src/screen/dashboard/start_notice.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QFile>

#include <exception>

namespace pos_module {

QString interruptedOfflineRefreshText() {
    return pos_module::PosTexts::current().offline_refresh_interrupted();
}

QCoro::Task<> tellInterruptedOfflineRefresh(std::function<void(QString)> show,
                                            OfflinePackageFolders folders) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    data_module::OfflinePackageCutRefreshQueryMessage query;
    // The folder lookup may throw; without a folder there is nothing to ask about, so the notice
    // ends before the query is sent.
    try {
        query.databasesDir = QFile::decodeName(offlineDatabasesFolder(folders).c_str()).toStdString();
    } catch (const std::exception&) {
        co_return;
    }
    auto asking = worker->sendMessage<int64_t>(std::move(query));
    const auto answer = co_await std::move(asking);
    // An error, an empty answer and a count of 0 all end here without a word.
    if (answer.isLeft() || !answer.right() || *answer.right() < 1) co_return;
    const QString text = interruptedOfflineRefreshText();
    core_module::app_log::error(QStringLiteral("离线包刷新被中断 ") + text);
    auto telling = tellAtStart(text, std::move(show));
    co_await std::move(telling);
}

}  // namespace pos_module
