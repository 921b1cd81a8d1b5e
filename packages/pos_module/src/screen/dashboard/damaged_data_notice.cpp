#include "pos_module/src/screen/dashboard/damaged_data_notice.h"

#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/dashboard/start_notice.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace pos_module {

namespace {

QString setAsideSalesDataText(const DamagedSalesData& damaged) {
    const auto s = pos_module::PosTexts::current();
    if (damaged.nothingRead) return formatWithArgs(s.damaged_sales_data_unreadable(), {damaged.aside});
    return formatWithArgs(
        s.damaged_sales_data_salvaged(),
        {QString::number(damaged.kept), QString::number(damaged.unreadable), damaged.aside});
}

// "2 × Tea, 1 × Bread, …": what was read, "…" where the rest could not be.
QString readPartsText(const QStringList& read, bool whole) {
    if (read.isEmpty()) return {};
    return read.join(QStringLiteral(", ")) + (whole ? QString() : QStringLiteral(", \u2026"));
}

// "PS1210007 (2026-12-17 09:17:00, 107.00; 2 × Tea, …; Cash 107.00)", the parts the row does not
// tell left out.
QString unsentSaleText(const UnsentDamagedSale& sale) {
    QStringList head;
    if (!sale.time.isEmpty()) head << sale.time;
    if (!sale.amount.isEmpty()) head << sale.amount;
    QStringList told;
    if (!head.isEmpty()) told << head.join(QStringLiteral(", "));
    for (const auto& part :
         {readPartsText(sale.lines, sale.linesWhole), readPartsText(sale.payments, sale.paymentsWhole)})
        if (!part.isEmpty()) told << part;
    const QString number = sale.number.isEmpty() ? QStringLiteral("?") : sale.number;
    return told.isEmpty() ? number : number + QStringLiteral(" (") + told.join(QStringLiteral("; ")) + u')';
}

// The list's elements as the sync worker tells them, each as `part` makes it; none it cannot read.
QStringList noticeList(const nlohmann::json& sale, const char* key,
                       const std::function<QString(const nlohmann::json&)>& part) {
    QStringList parts;
    const auto list = sale.find(key);
    if (list == sale.end() || !list->is_array()) return parts;
    for (const auto& element : *list)
        if (element.is_object()) parts << part(element);
    return parts;
}

QString unsentSalesText(const std::vector<UnsentDamagedSale>& unsent) {
    QStringList sales;
    for (const auto& sale : unsent) sales << unsentSaleText(sale);
    return formatWithArgs(pos_module::PosTexts::current().damaged_sales_data_unsent(),
                          {sales.join(QStringLiteral("; "))});
}

QString noticeText(const nlohmann::json& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->is_string() ? QString::fromStdString(found->get<std::string>())
                                                    : QString();
}

// "2 \u00d7 Tea 10.00"; a line naming its goods only by id "2 \u00d7 #41 10.00"; "?" for a part it does
// not tell.
QString noticeLine(const nlohmann::json& line) {
    QString goods = noticeText(line, "name");
    if (goods.isEmpty() && !noticeText(line, "goodsId").isEmpty()) goods = u'#' + noticeText(line, "goodsId");
    const auto orUnknown = [](const QString& text) { return text.isEmpty() ? QStringLiteral("?") : text; };
    QString text = orUnknown(noticeText(line, "quantity")) + QStringLiteral(" \u00d7 ") + orUnknown(goods);
    if (const QString total = noticeText(line, "total"); !total.isEmpty()) text += u' ' + total;
    return text;
}

QString noticePayment(const nlohmann::json& payment) {
    const QString method = noticeText(payment, "method");
    const QString amount = noticeText(payment, "amount");
    return method.isEmpty() ? amount : (amount.isEmpty() ? method : method + u' ' + amount);
}

UnsentDamagedSale noticeSale(const nlohmann::json& sale) {
    return {.number = noticeText(sale, "number"),
            .time = noticeText(sale, "time"),
            .amount = noticeText(sale, "amount"),
            .lines = noticeList(sale, "lines", &noticeLine),
            .linesWhole = sale.value("linesWhole", false),
            .payments = noticeList(sale, "payments", &noticePayment),
            .paymentsWhole = sale.value("paymentsWhole", false)};
}

}  // namespace

QString damagedSalesDataText(const DamagedSalesData& damaged) {
    QStringList parts;
    if (!damaged.aside.isEmpty() || damaged.nothingRead) parts << setAsideSalesDataText(damaged);
    if (!damaged.unsent.empty()) parts << unsentSalesText(damaged.unsent);
    return parts.join(QStringLiteral("\n\n"));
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
    if (const auto unsent = map.find("unsent"); unsent != map.end() && unsent->is_array())
        for (const auto& sale : *unsent)
            if (sale.is_object()) damaged.unsent.push_back(noticeSale(sale));
    const QString text = damagedSalesDataText(damaged);
    if (text.isEmpty()) co_return;
    core_module::app_log::error(QStringLiteral("销售数据库损坏 ") + text);
    auto telling = tellAtStart(text, std::move(show));
    co_await std::move(telling);
}

}  // namespace pos_module
