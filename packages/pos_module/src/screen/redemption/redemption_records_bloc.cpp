/*
 * Loads the store's redemption orders a page at a time and turns each answer into a new state. The
 * event handlers set page_, and a search also puts its filters into the state, before they hand
 * over to load(), which builds the request from that state. A load that runs to its end emits
 * twice: first the loading state, then the records or the error message.
 */
#include "pos_module/src/screen/redemption/redemption_records_bloc.h"

#include "pos_module/src/screen/redemption/redemption_page_load.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "data_module/src/entity/page_entity.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "zq_http_kit/src/api_service.h"

#include <QLocale>

namespace pos_module {

namespace {

using core_module::DI;

// A day picked at 14:20 gives 00:00:00 of that day as the start and 23:59:59 as the end; without a
// day there is no bound. The fixed English locale keeps the text the same whatever language the
// app runs in.
std::optional<std::string> redemptionRecordsDayBound(const std::optional<QDateTime>& day, bool end) {
    if (!day) return std::nullopt;
    const QDateTime bound =
        end ? QDateTime(day->date(), QTime(23, 59, 59, 999)) : QDateTime(day->date(), QTime(0, 0));
    return QLocale(QLocale::English).toString(bound, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

}  // namespace

int64_t redemptionRecordPoints(const data_module::OrderEntity& record) {
    int64_t points = 0;
    if (record.infoList)
        for (const auto& line : *record.infoList) points += line.pointDeductPoints.value_or(0);
    return points;
}

QString redemptionRecordDetails(const data_module::OrderEntity& record) {
    // The checks run left to right, so front() is reached only on a list with at least one line.
    if (!record.infoList || record.infoList->empty() || !record.infoList->front().goodsName)
        return QStringLiteral("--");
    return QString::fromStdString(*record.infoList->front().goodsName);
}

OrderListVo redemptionRecordsQuery(const RedemptionRecordsState& state, int64_t page, int64_t storeId) {
    OrderListVo query;
    query.page = page;
    query.size = RedemptionRecordsBloc::kPageSize;
    // A keyword of blanks alone counts as no filter, so the field stays unset.
    if (state.customerKeyword && !state.customerKeyword->trimmed().isEmpty())
        query.customerNameList = std::vector<std::string>{state.customerKeyword->toStdString()};
    query.retailerIdList = std::vector<std::string>{std::to_string(storeId)};
    query.startTime = redemptionRecordsDayBound(state.redeemDate, false);
    query.endTime = redemptionRecordsDayBound(state.redeemDate, true);
    if (state.appSearchKeyword) query.appSearchKeyword = state.appSearchKeyword->toStdString();
    if (state.productKeyword && !state.productKeyword->trimmed().isEmpty())
        query.goods = std::vector<std::string>{state.productKeyword->trimmed().toStdString()};
    query.orderType = 2;
    return query;
}

RedemptionRecordsBloc::RedemptionRecordsBloc() : BaseBloc(RedemptionRecordsState{}) {
    on<RedemptionRecordsStartedEvent>(&RedemptionRecordsBloc::onStarted);
    on<RedemptionRecordsSearchEvent>(&RedemptionRecordsBloc::onSearch);
    on<RedemptionRecordsLoadPageEvent>(&RedemptionRecordsBloc::onLoadPage);
    on<RedemptionRecordsReloadEvent>(&RedemptionRecordsBloc::onReload);
    // Comes after the on() calls, so that the first load finds its handler registered.
    add(RedemptionRecordsStartedEvent{});
    disposeBag().add(core_module::EventHub::on<RedemptionRecordsRefreshEvent>().listen(
        [this](const RedemptionRecordsRefreshEvent&) { add(RedemptionRecordsReloadEvent{}); }));
}

RedemptionRecordsBloc::~RedemptionRecordsBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> RedemptionRecordsBloc::onStarted(const RedemptionRecordsStartedEvent&) {
    page_ = 1;
    return load();
}

QCoro::Task<> RedemptionRecordsBloc::onReload(const RedemptionRecordsReloadEvent&) {
    page_ = 1;
    return load();
}

QCoro::Task<> RedemptionRecordsBloc::onSearch(const RedemptionRecordsSearchEvent& event) {
    page_ = 1;
    // All four filters are replaced at once: the sender must repeat those it wants to keep, as a
    // missing one is cleared.
    auto next = state();
    next.productKeyword = event.productKeyword;
    next.customerKeyword = event.customerKeyword;
    next.appSearchKeyword = event.keyword;
    next.redeemDate = event.redeemDate;
    emit(std::move(next));
    return load();
}

QCoro::Task<> RedemptionRecordsBloc::onLoadPage(const RedemptionRecordsLoadPageEvent& event) {
    page_ = event.page;
    return load();
}

QCoro::Task<> RedemptionRecordsBloc::load() {
    const auto alive = lifetime();
    const uint64_t number = ++loadNumber_;
    // Copied, because another event may move page_ while the answer is awaited.
    const int64_t page = page_;
    auto loading = state();
    startRedemptionPageLoad(loading, page);
    emit(loading);

    auto repository = DI::tryGet<OrderRepository>();
    if (!repository) {
        const auto api = DI::tryGet<zq_http_kit::ApiService>();
        if (!api) co_return;
        repository = std::make_shared<OrderRepository>(api);
    }
    const auto session = DI::tryGet<PosSession>();
    auto asking =
        repository->getOrderRecord(redemptionRecordsQuery(loading, page, session ? session->storeId() : 0));
    auto answer = co_await std::move(asking);
    // alive is tested first, since loadNumber_ belongs to a bloc that may be gone by now. If load
    // 5 began while load 4 was waiting, the answer to 4 ends here.
    if (!alive || number != loadNumber_) co_return;
    auto next = state();
    if (answer.isLeft()) {
        failRedemptionPageLoad(next, QString::fromStdString(answer.left().message));
        co_return emit(std::move(next));
    }
    next.isLoading = false;
    auto [records, total] = redemptionRecordsOf(answer.right());
    next.totalCount = total;
    next.currentPage = page;
    next.errorMessage.reset();
    // the endless list keeps the pages before; any other page starts over
    const auto& keys = next.pageState.keys;
    // With pages 1 and 2 held, page 3 is appended, while page 5 starts over. This is worked out
    // before the reset below, because keys refers into the paging state being replaced.
    const bool follows = next.pageState.pages && !keys.empty() && keys.back() + 1 == page;
    if (!follows) next.pageState = RedemptionRecordsPagingState{};
    // A full page of 20 records sets the flag, 19 do not. The records are handed over here before
    // the next line moves them into items.
    next.pageState.appendPage(page, records, static_cast<int64_t>(records.size()) >= kPageSize);
    next.items = std::move(records);
    emit(std::move(next));
}

}  // namespace pos_module
