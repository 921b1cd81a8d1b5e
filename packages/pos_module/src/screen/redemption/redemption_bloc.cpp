/*
 * Keeps the list of redeemable goods, one page at a time, and turns a scanned code into a
 * redemption dialog or a filtered list. Starting, searching and turning a page set `page_` and
 * share `fetchPage`, which reads the keyword from the search controller. `fetchNumber_` links the
 * fetches with the scanner: whichever raises it makes answers still on their way stale.
 * Permissions and single changed goods go into the state without a request.
 */
#include "pos_module/src/screen/redemption/redemption_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "data_module/src/api/data_module_api.h"
#include "data_module/src/entity/page_entity.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/screen/redemption/redeem_normal_dialog.h"
#include "pos_module/src/screen/redemption/redeem_serial_dialog.h"
#include "pos_module/src/screen/redemption/redemption_page_load.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>

namespace pos_module {

namespace {

using core_module::DI;

// Without a registered user service the answer is no.
bool redemptionUserHolds(const char* code) {
    const auto users = DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QString::fromLatin1(code));
}

// Wraps one page as the whole paging state, so pages replace each other and do not pile up.
RedemptionPagingState redemptionOnePage(std::vector<data_module::GoodsEntity> records, int64_t key,
                                        int64_t total) {
    RedemptionPagingState paging;
    // The size must be read before `records` is moved from in the next line.
    paging.hasNextPage = static_cast<int64_t>(records.size()) < total;
    paging.pages = std::vector<std::vector<data_module::GoodsEntity>>{std::move(records)};
    paging.keys = {key};
    paging.isLoading = false;
    return paging;
}

}  // namespace

QString redemptionEventText(const RedemptionEvent& event) {
    return std::visit(
        [](const auto& e) -> QString {
            using E = std::decay_t<decltype(e)>;
            // `if constexpr` drops the branches of other event types; with a plain `if`,
            // `e.keyword` would have to compile for events that have no such field.
            if constexpr (std::is_same_v<E, RedemptionStartedEvent>)
                return QStringLiteral("RedemptionEvent.started()");
            if constexpr (std::is_same_v<E, RedemptionSearchEvent>)
                return QStringLiteral("RedemptionEvent.search(keyword: %1)").arg(e.keyword);
            if constexpr (std::is_same_v<E, RedemptionLoadPageEvent>)
                return QStringLiteral("RedemptionEvent.loadPage(page: %1)").arg(e.page);
            if constexpr (std::is_same_v<E, RedemptionScanBarcodeEvent>)
                return QStringLiteral("RedemptionEvent.scanBarcode(barcode: %1)").arg(e.barcode);
            if constexpr (std::is_same_v<E, RedemptionLoadPermissionEvent>)
                return QStringLiteral("RedemptionEvent.loadPermission()");
            if constexpr (std::is_same_v<E, RedemptionReplaceGoodsEvent>)
                return QStringLiteral("RedemptionEvent.replaceGoods(goods: GoodsEntity)");
        },
        event);
}

// The openers return nothing, so what the dialogs' `show` gives back is dropped here and the bloc
// does not wait for it.
RedemptionOpeners defaultRedemptionOpeners() {
    return {.normal =
                [](std::optional<data_module::MemberEntity> customer, data_module::GoodsEntity goods,
                   std::optional<int64_t> skuId) {
                    auto shown = RedeemNormalDialog::show(std::move(customer), std::move(goods), skuId);
                    (void)shown;
                },
            .serial =
                [](std::optional<data_module::MemberEntity> customer, data_module::GoodsEntity goods,
                   std::vector<std::string> serials) {
                    auto shown =
                        RedeemSerialDialog::show(std::move(customer), std::move(goods), std::move(serials));
                    (void)shown;
                }};
}

// A part of the code is enough: "ab1" finds a SKU coded "XAB12". SKUs without a code are passed
// over, and no match gives no SKU.
std::optional<int64_t> redemptionSkuForCode(const data_module::GoodsEntity& goods, const QString& code) {
    if (!goods.skuData) return std::nullopt;
    const QString lower = code.toLower();
    for (const auto& sku : *goods.skuData)
        if (sku.skuCode && QString::fromStdString(*sku.skuCode).toLower().contains(lower)) return sku.skuId;
    return std::nullopt;
}

// The lower bounds are inclusive: 799 gives 2 columns, 800 gives 3. `layCards` relies on 4 being
// the largest result.
int redemptionGridColumns(int width) {
    if (width >= 1200) return 4;
    if (width >= 800) return 3;
    if (width >= 400) return 2;
    return 1;
}

RedemptionBloc::RedemptionBloc(std::optional<data_module::MemberEntity> customer, RedemptionOpeners openers)
    : BaseBloc(RedemptionState{}),
      search_(new core_module::TextEditingController),
      customer_(std::move(customer)),
      openers_(std::move(openers)) {
    // The handlers are registered before the first two events are added below.
    on<RedemptionStartedEvent>(&RedemptionBloc::onStarted);
    on<RedemptionSearchEvent>(&RedemptionBloc::onSearch);
    on<RedemptionLoadPageEvent>(&RedemptionBloc::onLoadPage);
    on<RedemptionScanBarcodeEvent>(&RedemptionBloc::onScanBarcode);
    on<RedemptionLoadPermissionEvent>(&RedemptionBloc::onLoadPermission);
    on<RedemptionReplaceGoodsEvent>(&RedemptionBloc::onReplaceGoods);
    add(RedemptionLoadPermissionEvent{});
    add(RedemptionStartedEvent{});
    // The dispose bag takes the search controller and the hub subscription, whose callback uses
    // `this`; that is why the destructor only closes the bloc.
    disposeBag().add(search_);
    disposeBag().add(core_module::EventHub::on<RedemptionRefreshEvent>().listen(
        [this](const RedemptionRefreshEvent& e) { add(RedemptionReplaceGoodsEvent{e.goods}); }));
}

RedemptionBloc::~RedemptionBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> RedemptionBloc::onStarted(const RedemptionStartedEvent&) {
    // A new search starts over, as the old page number belongs to another result list.
    page_ = 1;
    return fetchPage();
}

QCoro::Task<> RedemptionBloc::onSearch(const RedemptionSearchEvent&) {
    page_ = 1;
    return fetchPage();
}

QCoro::Task<> RedemptionBloc::onLoadPage(const RedemptionLoadPageEvent& event) {
    page_ = event.page;
    return fetchPage();
}

// Emits the loading state, asks for the page and emits the goods or the failure. Without an API
// service it stops after the loading state.
QCoro::Task<> RedemptionBloc::fetchPage() {
    const auto alive = lifetime();
    const uint64_t number = ++fetchNumber_;
    // `page_` may change during the wait, so the page asked for is kept in a local and stored with
    // its own answer.
    const int64_t page = page_;
    auto loading = state();
    startRedemptionPageLoad(loading, page);
    emit(std::move(loading));

    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    const std::string keyword = search_->text().trimmed().toStdString();
    auto asking = data_module::pointMallGoodPage(*api, page, kPageSize, sessionStoreId(), keyword);
    auto answer = co_await std::move(asking);
    // If fetch 4 answers after fetch 5 has started, 4 is not 5 and the answer is dropped. `alive`
    // is tested first because `fetchNumber_` is a member of the bloc.
    if (!alive || number != fetchNumber_) co_return;
    // Read again after the wait, so permission flags or replaced goods that came meanwhile are
    // kept.
    auto next = state();
    next.isLoading = false;
    if (answer.isLeft()) {
        const QString message = QString::fromStdString(answer.left().message);
        core_module::ToastUtils::showMsg(message);
        failRedemptionPageLoad(next, message);
        co_return emit(std::move(next));
    }
    auto [records, total] = redemptionRecordsOf(answer.right());
    // `records` is copied here and moved only in the next line; the other order would leave the
    // paging state empty.
    next.pageState = redemptionOnePage(records, page, total);
    next.items = std::move(records);
    next.totalCount = total;
    next.currentPage = page;
    emit(std::move(next));
}

// Looks the code up without a loading state, so the list stays on screen during the wait. One
// match opens a dialog and leaves list and search text alone; none or several become the new list.
// A failure only shows a toast.
QCoro::Task<> RedemptionBloc::onScanBarcode(const RedemptionScanBarcodeEvent& event) {
    const auto alive = lifetime();
    page_ = 1;
    // Copied into the coroutine, because the code is still needed after the wait.
    const QString code = event.barcode;
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto asking = data_module::pointMallGoodPage(*api, 1, kPageSize, sessionStoreId(), code.toStdString());
    auto answer = co_await std::move(asking);
    if (!alive) co_return;
    if (answer.isLeft())
        co_return core_module::ToastUtils::showMsg(QString::fromStdString(answer.left().message));
    auto [records, total] = redemptionRecordsOf(answer.right());
    if (records.size() == 1) {
        const auto& goods = records.front();
        // For serial goods the scanned code is passed on as the chosen serial number; for other
        // goods it only helps to find the SKU.
        if (goods.spuData && goods.spuData->isSerial()) {
            if (openers_.serial) openers_.serial(customer_, goods, {code.toStdString()});
        } else if (openers_.normal) {
            openers_.normal(customer_, goods, redemptionSkuForCode(goods, code));
        }
        co_return;
    }
    // a newer fetch must not be overwritten by an older one still on its way
    ++fetchNumber_;
    // The code becomes the search text, so the fetches that follow use the same keyword as the
    // list shown.
    search_->setText(code);
    auto next = state();
    next.pageState = redemptionOnePage(records, 1, total);
    next.items = std::move(records);
    next.totalCount = total;
    next.currentPage = 1;
    next.isLoading = false;
    emit(std::move(next));
}

void RedemptionBloc::onLoadPermission(const RedemptionLoadPermissionEvent&) {
    const auto config = DI::tryGet<POSRemoteConfigManager>();
    // Both flags need points to be enabled; without a config they are false whatever the user may
    // do.
    const bool pointsEnabled = config && config->pointsConfig().pointsEnabled;
    auto next = state();
    next.showRedeemButton = pointsEnabled && redemptionUserHolds("posRedemption_action");
    next.showRedeemRecords = pointsEnabled && redemptionUserHolds("posRedemption_record");
    emit(std::move(next));
}

// Puts the changed goods in its old place, so the order stays and no request is made. Goods that
// are not on the current page are ignored and nothing is emitted.
void RedemptionBloc::onReplaceGoods(const RedemptionReplaceGoodsEvent& event) {
    const auto goodsIdOf = [](const data_module::GoodsEntity& goods) -> std::optional<int64_t> {
        return goods.spuData ? goods.spuData->goodsId : std::nullopt;
    };
    auto next = state();
    const auto found = std::find_if(
        next.items.begin(), next.items.end(),
        [&](const data_module::GoodsEntity& goods) { return goodsIdOf(goods) == goodsIdOf(event.goods); });
    if (found == next.items.end()) return;
    *found = event.goods;
    emit(std::move(next));
}

}  // namespace pos_module
