#include "data_module/src/domain/repository/order_number.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <algorithm>

namespace data_module {

namespace {

using core_module::Left;
using core_module::Right;

// The parts of a number that every rule shares.
struct OrderNumberParts {
    std::string deviceIdentifier;
    int64_t sequence = 0;
};
using OrderNumberPartsResult = core_module::Either<SyncError, OrderNumberParts>;

std::shared_ptr<AbsSyncWorker> orderNumberWorker(const OrderNumberContext& context) {
    if (context.worker) return context.worker;
    return core_module::DI::tryGet<AbsSyncWorker>();
}

QDateTime orderNumberNow(const OrderNumberContext& context) {
    return context.clock ? context.clock() : QDateTime::currentDateTime();
}

// Filled on the left with "0" to the width; a longer text stays whole.
std::string orderNumberPadded(const std::string& text, std::optional<int64_t> width) {
    const auto wanted = static_cast<std::size_t>(std::max<int64_t>(width.value_or(0), 0));
    if (text.size() >= wanted) return text;
    return std::string(wanted - text.size(), '0') + text;
}

core_module::AppDateFormat orderTimeFormatOf(const std::optional<std::string>& format) {
    const QString selector = QString::fromStdString(format.value_or("")).toLower();
    if (selector == QLatin1String("ymd")) return core_module::AppDateFormat::format1;
    if (selector == QLatin1String("his")) return core_module::AppDateFormat::format7;
    return core_module::AppDateFormat::format3;
}

// The device identifier (the store id when the device has none in this store), then the day's
// sequence, asked one after the other.
QCoro::Task<OrderNumberPartsResult> orderNumberParts(OrderNumberContext context, std::string day) {
    const auto worker = orderNumberWorker(context);
    if (!worker) co_return Left(SyncError{std::string(kNoSyncWorkerError), "no sync worker", ""});

    DeviceIdentifierQueryMessage identifierQuery;
    identifierQuery.storeId = context.storeId;
    identifierQuery.deviceNo = context.deviceNo;
    auto identifierTask = worker->sendMessage<int64_t>(std::move(identifierQuery));
    const auto identifier = co_await std::move(identifierTask);
    if (identifier.isLeft()) co_return Left(identifier.left());

    OrderNoGetSeqMessage seqQuery;
    seqQuery.storeId = std::to_string(context.storeId);
    seqQuery.deviceNo = context.deviceNo;
    seqQuery.day = day;
    auto seqTask = worker->sendMessage<int64_t>(std::move(seqQuery));
    const auto sequence = co_await std::move(seqTask);
    if (sequence.isLeft()) co_return Left(sequence.left());
    // Without the store database the answer is 0: a number made from it would repeat for every
    // document until the database is back, and stored sales are matched by store and number.
    if (!sequence.right() || *sequence.right() < 1) {
        co_return Left(SyncError{
            std::string(kOrderSeqUnavailableError),
            "the order sequence of store " + std::to_string(context.storeId) + " is not available", ""});
    }
    OrderNumberParts parts;
    parts.deviceIdentifier = std::to_string(identifier.right().value_or(context.storeId));
    parts.sequence = *sequence.right();
    co_return Right(std::move(parts));
}

// The sequence a number under `prefix` takes: the counter's, or past the highest number the store's
// order table holds under the prefix. A stored sale keeps its number whatever the counter says (an
// advance that failed, a counter that restarts each day under a rule without the date); the counter
// is moved up to it, so that it stays past those numbers once their rows are uploaded and gone.
// `offset` is what the rule adds to the sequence to make the number's value.
QCoro::Task<core_module::Either<SyncError, int64_t>> orderNumberSequencePastStored(
    OrderNumberContext context, std::string day, int64_t sequence, std::string prefix, int64_t width,
    int64_t offset) {
    const auto worker = orderNumberWorker(context);
    if (!worker) co_return Left(SyncError{std::string(kNoSyncWorkerError), "no sync worker", ""});

    OrderQueryHighestNumberMessage storedQuery;
    storedQuery.storeId = context.storeId;
    storedQuery.prefix = std::move(prefix);
    storedQuery.width = std::max<int64_t>(width, 0);
    auto storedTask = worker->sendMessage<int64_t>(std::move(storedQuery));
    const auto stored = co_await std::move(storedTask);
    if (stored.isLeft()) co_return Left(stored.left());
    const int64_t highest = stored.right().value_or(0);
    if (highest < sequence + offset) co_return Right(sequence);

    const int64_t next = highest - offset + 1;
    OrderNoRaiseSeqMessage raise;
    raise.storeId = std::to_string(context.storeId);
    raise.deviceNo = context.deviceNo;
    raise.day = std::move(day);
    raise.seq = next - 1;
    auto raiseTask = worker->sendMessage<JsonValue>(std::move(raise));
    const auto raised = co_await std::move(raiseTask);
    if (raised.isLeft()) co_return Left(raised.left());
    co_return Right(next);
}

}  // namespace

std::string orderDayKey(const QDateTime& localTime) {
    return core_module::formatAs(localTime, core_module::AppDateFormat::format1).mid(2).toStdString();
}

OrderRuleSaleOrderRuleTime defaultOrderTimeRule() {
    OrderRuleSaleOrderRuleTime rule;
    rule.text = "QX";
    rule.digit = 2;
    return rule;
}

QCoro::Task<DrawnOrderNumberResult> nextNumber(OrderRuleSaleOrderRuleList rule, OrderNumberContext context) {
    const QDateTime now = orderNumberNow(context);
    const std::string day = orderDayKey(now);
    auto partsTask = orderNumberParts(context, day);
    const auto parts = co_await std::move(partsTask);
    if (parts.isLeft()) co_return Left(parts.left());
    const std::string prefix = rule.text.value_or("") + parts.right().deviceIdentifier;
    const int64_t offset = rule.nums.value_or(1) - 1;
    auto sequenceTask = orderNumberSequencePastStored(context, day, parts.right().sequence, prefix,
                                                      rule.digit.value_or(0), offset);
    const auto sequence = co_await std::move(sequenceTask);
    if (sequence.isLeft()) co_return Left(sequence.left());
    const int64_t value = sequence.right() + offset;
    co_return Right(
        DrawnOrderNumber{prefix + orderNumberPadded(std::to_string(value), rule.digit), prefix, value});
}

QCoro::Task<DrawnOrderNumberResult> nextNumber(std::optional<OrderRuleSaleOrderRuleTime> rule,
                                               OrderNumberContext context) {
    const OrderRuleSaleOrderRuleTime fields = rule.value_or(OrderRuleSaleOrderRuleTime{});
    // one reading of the clock for the time and the day, so that they agree around midnight
    const QDateTime now = orderNumberNow(context);
    const std::string time = core_module::formatAs(now, orderTimeFormatOf(fields.format)).toStdString();
    const std::string day = orderDayKey(now);
    auto partsTask = orderNumberParts(context, day);
    const auto parts = co_await std::move(partsTask);
    if (parts.isLeft()) co_return Left(parts.left());
    const std::string prefix = fields.text.value_or("") + parts.right().deviceIdentifier + time;
    auto sequenceTask = orderNumberSequencePastStored(context, day, parts.right().sequence, prefix,
                                                      fields.digit.value_or(0), 0);
    const auto sequence = co_await std::move(sequenceTask);
    if (sequence.isLeft()) co_return Left(sequence.left());
    const int64_t value = sequence.right();
    co_return Right(
        DrawnOrderNumber{prefix + orderNumberPadded(std::to_string(value), fields.digit), prefix, value});
}

QCoro::Task<DrawnOrderNumberResult> drawOrderNumber(OrderNumberContext context) {
    const auto worker = orderNumberWorker(context);
    if (!worker) co_return Left(SyncError{std::string(kNoSyncWorkerError), "no sync worker", ""});
    context.worker = worker;

    OrderNumberQueryOrderNumberRuleMessage ruleQuery;
    ruleQuery.companyId = context.companyId;
    auto ruleTask = worker->sendMessage<JsonMap>(std::move(ruleQuery));
    const auto stored = co_await std::move(ruleTask);
    if (stored.isLeft()) co_return Left(stored.left());

    std::optional<OrderRuleEntity> rule;
    if (stored.right()) {
        const auto& answer = stored.right()->json();
        if (const auto found = answer.find("rule"); found != answer.end() && found->is_object())
            rule = jsonConvert().convert<OrderRuleEntity>(*found);
    }
    if (!rule) {
        auto task = nextNumber(std::optional(defaultOrderTimeRule()), std::move(context));
        co_return co_await std::move(task);
    }
    const auto& sale = rule->saleOrderRule;
    if (sale && sale->list && sale->list->state.value_or(false)) {
        auto task = nextNumber(*sale->list, std::move(context));
        co_return co_await std::move(task);
    }
    std::optional<OrderRuleSaleOrderRuleTime> time;
    if (sale) time = sale->time;
    auto task = nextNumber(std::move(time), std::move(context));
    co_return co_await std::move(task);
}

QCoro::Task<OrderNumberResult> nextOrderNumber(OrderNumberContext context) {
    auto drawing = drawOrderNumber(std::move(context));
    auto drawn = co_await std::move(drawing);
    if (drawn.isLeft()) co_return Left(drawn.left());
    co_return Right(std::move(drawn.right().number));
}

}  // namespace data_module
