#include "pos_module/src/screen/dashboard/damaged_data_notice.h"

#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <nlohmann/json.hpp>

namespace pos_module {

QString damagedSalesDataText(const DamagedSalesData& damaged) {
    const auto s = pos_module::PosTexts::current();
    if (damaged.nothingRead) return formatWithArgs(s.damaged_sales_data_unreadable(), {damaged.aside});
    return formatWithArgs(
        s.damaged_sales_data_salvaged(),
        {QString::number(damaged.kept), QString::number(damaged.unreadable), damaged.aside});
}

QCoro::Task<> tellDamagedSalesData(std::function<void(QString)> show) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    auto asking = worker->sendMessage<data_module::JsonMap>(data_module::DatabaseSalvageQueryMessage{});
    const auto answer = co_await std::move(asking);
    if (answer.isLeft() || !answer.right()) co_return;
    const auto& map = answer.right()->json();
    DamagedSalesData damaged;
    damaged.aside = QString::fromStdString(map.value("aside", std::string()));
    damaged.kept = map.value("kept", int64_t{0});
    damaged.unreadable = map.value("unreadable", int64_t{0});
    damaged.nothingRead = map.value("nothingRead", false);
    const QString text = damagedSalesDataText(damaged);
    core_module::app_log::error(QStringLiteral("销售数据库损坏 ") + text);
    if (show) {
        show(text);
        co_return;
    }
    auto opening = CustomCommonDialog::open({.content = text});
    co_await std::move(opening);
}

}  // namespace pos_module
