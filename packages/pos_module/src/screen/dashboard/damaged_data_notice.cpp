/*
 * Tells the cashier about sales data that was found damaged and offers the rebuilt sales for
 * upload. tellDamagedSalesData asks the sync worker for its findings, reads the JSON answer into a
 * DamagedSalesData, and shows it as one text. Only after that notice does it go through the unsent
 * sales, asking about each sendable one and telling the outcome before the next. The helpers above
 * it turn JSON fields into display text and leave out or mark with "?" what a sale does not tell,
 * so partly readable sales still get a usable line.
 */
#include "pos_module/src/screen/dashboard/damaged_data_notice.h"

#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/dashboard/start_notice.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace pos_module {

namespace {

// When nothing was read there are no counts to give, so that text names only where the data was
// set aside. Otherwise the arguments go in the order kept, unreadable, aside.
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
    // Goods come before payments, and an empty part is skipped so that no stray "; " appears. A
    // sale with only its goods read becomes "PS1210007 (2 × Tea)", and one with nothing read is
    // its number alone, without brackets.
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
    // A missing key and a value that is not an array both give an empty list, which the texts then
    // leave out.
    const auto list = sale.find(key);
    if (list == sale.end() || !list->is_array()) return parts;
    for (const auto& element : *list)
        if (element.is_object()) parts << part(element);
    return parts;
}

// Why the sale is not offered for sending; empty when it is, or was not judged.
QString refusalText(const UnsentDamagedSale& sale) {
    const auto s = pos_module::PosTexts::current();
    const QString number = sale.number.isEmpty() ? QStringLiteral("?") : sale.number;
    // The codes are matched exactly. An empty or unlisted code falls through to an empty text,
    // which unsentSalesText does not add to its reasons.
    if (sale.refusal == QLatin1String("lines"))
        return formatWithArgs(s.damaged_sale_refused_lines(), {number});
    if (sale.refusal == QLatin1String("payments"))
        return formatWithArgs(s.damaged_sale_refused_payments(), {number});
    if (sale.refusal == QLatin1String("identity"))
        return formatWithArgs(s.damaged_sale_refused_identity(), {number});
    if (sale.refusal == QLatin1String("shape"))
        return formatWithArgs(s.damaged_sale_refused_shape(), {number});
    return {};
}

// All sales go into one sentence, and the reasons follow it. With sales A and B, of which B is
// refused, the text lists "A; B" and then gives B's reason after a space.
QString unsentSalesText(const std::vector<UnsentDamagedSale>& unsent) {
    QStringList sales;
    QStringList refused;
    for (const auto& sale : unsent) {
        sales << unsentSaleText(sale);
        if (const QString why = refusalText(sale); !why.isEmpty()) refused << why;
    }
    QString text = formatWithArgs(pos_module::PosTexts::current().damaged_sales_data_unsent(),
                                  {sales.join(QStringLiteral("; "))});
    if (!refused.isEmpty()) text += u' ' + refused.join(u' ');
    return text;
}

// "/posInfoList/2/data" as the cashier reads it: "line 3: data"; "payment 1: amount"; "data".
QString missingPartText(const QString& path) {
    // Skipping empty parts drops the one before the leading slash, so "/posInfoList/2/data" splits
    // into exactly three.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.size() >= 3 &&
        (parts[0] == QLatin1String("posInfoList") || parts[0] == QLatin1String("settlementList"))) {
        bool ok = false;
        const int index = parts[1].toInt(&ok);
        if (ok) {
            const auto s = pos_module::PosTexts::current();
            return formatWithArgs(parts[0] == QLatin1String("posInfoList") ? s.damaged_sale_part_line()
                                                                           : s.damaged_sale_part_payment(),
                                  {QString::number(index + 1), parts.mid(2).join(u'.')});
        }
    }
    // A leading "form" is dropped only when something follows it: "/form/a/b" gives "a.b", while
    // "/form" stays "form". A list path without a numeric index or a field also ends here, so
    // "/posInfoList/2" reads "posInfoList.2".
    return parts.mid(parts.size() > 1 && parts[0] == QLatin1String("form") ? 1 : 0).join(u'.');
}

// Answers only for a JSON string. A missing key, a null or a number gives an empty text, so
// amounts and quantities have to arrive as strings to be shown.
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
    // Only quantity and goods get the "?". A missing total is simply left off, so a line that
    // tells just a quantity of 2 reads "2 × ?".
    const auto orUnknown = [](const QString& text) { return text.isEmpty() ? QStringLiteral("?") : text; };
    QString text = orUnknown(noticeText(line, "quantity")) + QStringLiteral(" \u00d7 ") + orUnknown(goods);
    if (const QString total = noticeText(line, "total"); !total.isEmpty()) text += u' ' + total;
    return text;
}

// With both parts known it reads "Cash 107.00"; with one known, that one stands alone without a
// space.
QString noticePayment(const nlohmann::json& payment) {
    const QString method = noticeText(payment, "method");
    const QString amount = noticeText(payment, "amount");
    return method.isEmpty() ? amount : (amount.isEmpty() ? method : method + u' ' + amount);
}

QStringList noticeMissing(const nlohmann::json& sale);

// Expects an object, which the caller checks. Missing fields fall to the cautious side: without
// "sendable" or "row" the sale is never offered for sending, and without the whole flags its lists
// end in "…".
UnsentDamagedSale noticeSale(const nlohmann::json& sale) {
    return {.number = noticeText(sale, "number"),
            .time = noticeText(sale, "time"),
            .amount = noticeText(sale, "amount"),
            .lines = noticeList(sale, "lines", &noticeLine),
            .linesWhole = sale.value("linesWhole", false),
            .payments = noticeList(sale, "payments", &noticePayment),
            .paymentsWhole = sale.value("paymentsWhole", false),
            .rowId = sale.value("row", int64_t{0}),
            .sendable = sale.value("sendable", false),
            .refusal = noticeText(sale, "refusal"),
            .missing = noticeMissing(sale)};
}

QStringList noticeMissing(const nlohmann::json& sale) {
    QStringList missing;
    if (const auto found = sale.find("missing"); found != sale.end() && found->is_array())
        for (const auto& path : *found)
            if (path.is_string()) missing << missingPartText(QString::fromStdString(path.get<std::string>()));
    return missing;
}

// The flag lives in the coroutine's frame, so the handler's reference to it stays valid while the
// dialog is awaited. Any ending that does not run the confirm handler answers false.
QCoro::Task<bool> confirmInDialog(QString question) {
    bool confirmed = false;
    auto opening = CustomCommonDialog::open(
        {.content = question, .onConfirm = [&confirmed] { confirmed = true; }, .onCancel = [] {}}, false);
    co_await std::move(opening);
    co_return confirmed;
}

// The cashier confirmed it: the rebuilt sale waits for the upload, or the worker says why not.
QCoro::Task<QString> releaseDamagedSale(std::shared_ptr<data_module::AbsSyncWorker> worker,
                                        UnsentDamagedSale sale) {
    data_module::DamagedOrderReleaseMessage release;
    release.rowId = sale.rowId;
    auto releasing = worker->sendMessage<data_module::JsonMap>(std::move(release));
    const auto answer = co_await std::move(releasing);
    // An error and an answer without content are both told as a plain failure.
    if (answer.isLeft() || !answer.right()) co_return pos_module::PosTexts::current().failed();
    const auto& map = answer.right()->json();
    if (map.value("released", false)) {
        core_module::app_log::info(QStringLiteral("受损订单已确认上传 ") + sale.number);
        co_return formatWithArgs(pos_module::PosTexts::current().damaged_sale_released(), {sale.number});
    }
    // The worker's new verdict replaces the one from the first query, so refusalText can word it.
    // The sale is this call's own copy, and the caller's list stays as it was.
    sale.refusal = noticeText(map, "refusal");
    co_return refusalText(sale);
}

}  // namespace

// Fills in the number, what was read, and what is missing. If neither goods nor payments were
// read, the second place falls back to the sale's summary, such as "PS1210007 (2026-12-17
// 09:17:00, 107.00)".
QString damagedSaleSendQuestion(const UnsentDamagedSale& sale) {
    const auto s = pos_module::PosTexts::current();
    QStringList read;
    for (const auto& part :
         {readPartsText(sale.lines, sale.linesWhole), readPartsText(sale.payments, sale.paymentsWhole)})
        if (!part.isEmpty()) read << part;
    const QString told = unsentSaleText(sale);
    return formatWithArgs(s.damaged_sale_send_question(),
                          {sale.number, read.isEmpty() ? told : read.join(QStringLiteral("; ")),
                           sale.missing.isEmpty() ? s.damaged_sale_nothing_left_out()
                                                  : sale.missing.join(QStringLiteral(", "))});
}

// The two parts are independent and stand a blank line apart when both apply. With neither, the
// text is empty, and tellDamagedSalesData takes that as nothing to tell.
QString damagedSalesDataText(const DamagedSalesData& damaged) {
    QStringList parts;
    if (!damaged.aside.isEmpty() || damaged.nothingRead) parts << setAsideSalesDataText(damaged);
    if (!damaged.unsent.empty()) parts << unsentSalesText(damaged.unsent);
    return parts.join(QStringLiteral("\n\n"));
}

// Ends quietly when there is no worker, no usable answer or nothing to tell. Without a show
// function and a confirm function, the questions are asked in a dialog.
QCoro::Task<> tellDamagedSalesData(std::function<void(QString)> show, DamagedSaleConfirm confirm) {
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
    auto telling = tellAtStart(text, show);
    // Awaited before the loop, so the cashier has been told of the damage before being asked about
    // a single sale.
    co_await std::move(telling);
    if (!confirm && show) co_return;  // a surface that tells only: the sales stay for the dashboard
    if (!confirm) confirm = &confirmInDialog;
    for (const auto& sale : damaged.unsent) {
        // The release names the sale by its row, and 0 is what a missing row is read as.
        if (!sale.sendable || sale.rowId == 0) continue;
        auto asking = confirm(damagedSaleSendQuestion(sale));
        if (!co_await std::move(asking)) continue;  // kept for the next start
        auto releasing = releaseDamagedSale(worker, sale);
        // Each result is told and awaited before the next question, so notices and questions do
        // not overlap.
        const QString result = co_await std::move(releasing);
        auto answering = tellAtStart(result, show);
        co_await std::move(answering);
    }
}

}  // namespace pos_module
