/*
 * Runs the pre-sale order page: it prices the chosen lines, attaches each line's pre-sale
 * activity, keeps deposit and balance in step, and checks the order before settlement. A load asks
 * for prices and ongoing activities together, writes the priced lines into the state, and adds a
 * refresh event that works out the amounts; a quantity change ends in the same refresh. Checkout
 * runs its checks over the state and hands a SettlementParameter to the settlement page. Handlers
 * that wait take a lifetime token first and test it after waiting, before they touch the bloc
 * again.
 */
#include "pos_module/src/screen/presale_order/presale_order_info_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/pos_statistics_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/is_after_day.h"
#include "pos_module/src/helper/utils/is_zero_price.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/screen/settlement/settlement_route_args.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

#include <exception>
#include <utility>

namespace pos_module {

namespace {

using core_module::CalculatorCore;
using core_module::DI;
using data_module::SkuItem;

// The one scale of the money arithmetic here, so products, sums and the final subtraction are all
// worked out alike.
constexpr int kPresaleInfoScale = 9;
// A quantity's `value` is a whole number with 10000 to one unit: 3 is 30000, and 2.5 is 25000,
// which leaves a remainder of 5000 and so counts as fractional.
constexpr int64_t kPresaleInfoQuantityScale = 10000;

std::string presaleInfoAddAt9(const std::string& sum, const std::string& part) {
    return CalculatorCore(sum, kPresaleInfoScale).add(part).raw();
}

std::string presaleInfoTimes(const std::string& amount, const std::string& quantity) {
    return CalculatorCore(amount, kPresaleInfoScale).multiply(quantity).raw();
}

// Without a session the store id is 0.
int64_t presaleInfoStoreId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->storeId() : 0;
}

std::string presaleInfoCompanyId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->companyId() : std::string();
}

// A price changed by hand wins over the original one. The result refers into `line`, so it must
// not outlive it.
const std::string& presaleInfoLinePrice(const SkuItem& line) {
    return line.changedPrice ? *line.changedPrice : line.originPrice;
}

QString presaleInfoTimeText(data_module::LocalDateTime time) {
    return QString::fromStdString(data_module::localIsoText(time));
}

// The first SKU entry of the line's goods in the price reply.
const data_module::GoodsPosPullSkuItem* presaleInfoSkuEntry(
    const std::vector<data_module::GoodsPosPullSpuItem>& prices, const SkuItem& line) {
    // The first goods with the line's goodsId decides: if its SKU list is absent or lacks the
    // line's id, the answer is null and later goods are not searched. The pointer leads into
    // `prices`, which the caller must keep.
    for (const auto& goods : prices) {
        if (goods.goodsId != line.goodsId) continue;
        if (!goods.skuList) return nullptr;
        for (const auto& sku : *goods.skuList)
            if (sku.id == line.id) return &sku;
        return nullptr;
    }
    return nullptr;
}

const data_module::PresaleOngoingEntity* presaleInfoOngoingEntry(
    const std::vector<data_module::PresaleOngoingEntity>& ongoing, const SkuItem& line) {
    // Matches on skuId, whereas the price lookup matches on the line's id; entries without a skuId
    // are passed over. The pointer leads into `ongoing`.
    for (const auto& entry : ongoing)
        if (entry.skuId && *entry.skuId == line.skuId) return &entry;
    return nullptr;
}

// The line priced now, carrying its pre-sale activity (deposit and deductible 0 without one).
SkuItem presaleInfoPricedLine(const SkuItem& line, const data_module::GoodsPosPullSkuItem* sku,
                              const data_module::PresaleOngoingEntity* entry) {
    // Either pointer may be null. Without a retail price in the reply the line keeps its own
    // originPrice, so a missing entry does not fail the load.
    const std::string price = sku && sku->retailPrice ? *sku->retailPrice : line.originPrice;
    auto presale = std::make_shared<data_module::PromotionPresale>();
    presale->id = line.id;
    presale->storeSkuId = line.skuId;
    presale->skuId = line.skuId;
    presale->actId = entry && entry->actId ? *entry->actId : 0;
    presale->name = line.name;
    presale->attributeValue = line.specificationAttribute;
    presale->goodsId = line.goodsId;
    presale->unitName = line.unitName;
    presale->unitId = line.unitId;
    presale->retailPrice = price;
    presale->depositAmount = entry && entry->deposit ? *entry->deposit : std::string("0");
    presale->deductibleAmount = entry && entry->deductible ? *entry->deductible : std::string("0");
    // The copy replaces whatever promotion the line had with the pre-sale one, and sets
    // originPrice to the same price that the promotion carries.
    return line.copyWith({.originPrice = price, .promotion = std::move(presale)});
}

}  // namespace

// The words cover the field types that need their own text; a line is cut down to id and quantity,
// a member or salesperson to the name.
QString PresaleOrderInfoState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](core_module::DataLoadingStatus status) {
                return dataLoadingStatusName(status, core_module::DataLoadingStatusName::withType);
            },
            [](const SkuItem& line) {
                return QStringLiteral("SkuItem(id: %1, quantity: %2)")
                    .arg(line.id)
                    .arg(line.quantity.toString());
            },
            [](const data_module::MemberEntity& member) { return QString::fromStdString(member.name); },
            [](const data_module::EmployeeEntity& salesPerson) {
                return QString::fromStdString(salesPerson.name);
            },
            [](data_module::LocalDateTime time) { return presaleInfoTimeText(time); }});
}

QString PresaleOrderInfoNoteChanged::toString() const {
    return QStringLiteral("PresaleOrderInfoEvent.noteChanged(note: %1)").arg(QString::fromStdString(note));
}

QString PresaleOrderInfoMemberChanged::toString() const {
    return QStringLiteral("PresaleOrderInfoEvent.memberChanged(member: %1)")
        .arg(member ? QString::fromStdString(member->name) : QStringLiteral("null"));
}

QString PresaleOrderInfoSalesPersonChanged::toString() const {
    return QStringLiteral("PresaleOrderInfoEvent.salesPersonChanged(salesPerson: %1)")
        .arg(QString::fromStdString(salesPerson.name));
}

QString PresaleOrderInfoDateChanged::toString() const {
    return QStringLiteral("PresaleOrderInfoEvent.dateChanged(orderTime: %1)")
        .arg(presaleInfoTimeText(orderTime));
}

QString PresaleOrderInfoSkuQtyChanged::toString() const {
    return QStringLiteral("PresaleOrderInfoEvent.skuQtyChanged(id: %1, quantity: %2)")
        .arg(id)
        .arg(quantity.toString());
}

// Adds up deposit, deductible and price over the lines, each times its quantity. For 2 pieces at
// 100 with a deposit of 10 and a deductible of 15, the deposits are 20, the deductibles 30 and the
// amounts 200; the net of 170 and the deposits of 20 then go into the split, whose second part is
// the balance due.
PresaleOrderInfoAmounts presaleOrderInfoAmounts(const std::vector<SkuItem>& lines) {
    std::string deposits = "0";
    std::string deductibles = "0";
    std::string amounts = "0";
    for (const auto& line : lines) {
        const std::string q = line.quantity.toJson();
        // The kind is checked before the static_cast, as the pointer may hold another kind of
        // promotion. Lines without a pre-sale count with deposit and deductible 0 but still add
        // their price.
        const auto* presale = line.promotion && line.promotion->kind() == data_module::PromotionKind::presale
                                  ? static_cast<const data_module::PromotionPresale*>(line.promotion.get())
                                  : nullptr;
        const std::string deposit = presale ? presale->depositAmount : std::string("0");
        const std::string deductible = presale ? presale->deductibleAmount : std::string("0");
        deposits = presaleInfoAddAt9(deposits, presaleInfoTimes(deposit, q));
        deductibles = presaleInfoAddAt9(deductibles, presaleInfoTimes(deductible, q));
        amounts = presaleInfoAddAt9(amounts, presaleInfoTimes(line.originPrice, q));
    }
    const std::string net = CalculatorCore(amounts, kPresaleInfoScale).subtract(deductibles).raw();
    // the settlement's own split, so that what is shown is what will be charged
    const auto split = data_module::splitRounding(net, deposits);
    return {.depositToPay = deposits, .balanceDue = split.second};
}

// The base class is initialized before the members, so the state copies its values out of `param`
// before param_ takes it by move. Handlers are registered before the first event is added, so that
// the start finds its own.
PresaleOrderInfoBloc::PresaleOrderInfoBloc(PresaleOrderInfoParam param, Options options)
    : BaseBloc(PresaleOrderInfoState{.skuItems = param.lines,
                                     .member = param.member,
                                     .salesPerson = param.salesPerson,
                                     .orderTime = param.time,
                                     .note = param.note}),
      param_(std::move(param)),
      repository_(options.repository ? std::move(options.repository) : DI::tryGet<GoodsRepository>()),
      openSettlement_(std::move(options.openSettlement)) {
    if (!repository_) repository_ = std::make_shared<GoodsRepository>();
    on<PresaleOrderInfoStarted>(&PresaleOrderInfoBloc::onStarted);
    on<PresaleOrderInfoRetry>(&PresaleOrderInfoBloc::onRetry);
    on<PresaleOrderInfoNoteChanged>(&PresaleOrderInfoBloc::onNoteChanged);
    on<PresaleOrderInfoMemberChanged>(&PresaleOrderInfoBloc::onMemberChanged);
    on<PresaleOrderInfoSalesPersonChanged>(&PresaleOrderInfoBloc::onSalesPersonChanged);
    on<PresaleOrderInfoDateChanged>(&PresaleOrderInfoBloc::onDateChanged);
    on<PresaleOrderInfoSkuQtyChanged>(&PresaleOrderInfoBloc::onSkuQtyChanged);
    on<PresaleOrderInfoCheckout>(&PresaleOrderInfoBloc::onCheckout);
    on<PresaleOrderInfoRefreshPrice>(&PresaleOrderInfoBloc::onRefreshPrice);
    on<PresaleOrderInfoDeleteCustomer>(&PresaleOrderInfoBloc::onDeleteCustomer);
    on<PresaleOrderInfoDeleteSalesPerson>(&PresaleOrderInfoBloc::onDeleteSalesPerson);
    add(PresaleOrderInfoStarted{});
}

// The owner may have closed the bloc already; the check avoids closing it twice.
PresaleOrderInfoBloc::~PresaleOrderInfoBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> PresaleOrderInfoBloc::onStarted(const PresaleOrderInfoStarted&) {
    return onLoad();
}

QCoro::Task<> PresaleOrderInfoBloc::onRetry(const PresaleOrderInfoRetry&) {
    return onLoad();
}

// Loads for both start and retry. It ends in one of three states: failure when there are no lines
// or a request fails, noData when no activity is running, success with the priced lines.
QCoro::Task<> PresaleOrderInfoBloc::onLoad() {
    const auto texts = pos_module::PosTexts::current();
    // The lines come from param_, not from the state, so each load begins with the lines and
    // quantities the page was opened with.
    const std::vector<SkuItem> lines = param_.lines;
    if (lines.empty()) {
        auto next = state();
        next.pageStatus = core_module::DataLoadingStatus::failure;
        next.errorMessage = texts.please_select_items();
        emit(std::move(next));
        co_return;
    }
    auto loading = state();
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    loading.errorMessage.clear();
    emit(std::move(loading));

    const auto alive = lifetime();
    const int64_t storeId = presaleInfoStoreId();
    std::vector<int64_t> goodsIds;
    std::vector<int64_t> skuIds;
    for (const auto& line : lines) {
        goodsIds.push_back(line.goodsId);
        skuIds.push_back(line.skuId);
    }
    // The local copy keeps the repository alive during the request, even if the bloc goes away
    // meanwhile.
    const auto repository = repository_;
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    // both requests are under way before either answer is awaited
    auto pricing = repository->fetchBasicPrices(std::move(goodsIds), storeId);
    std::optional<QCoro::Task<PosApiResult<std::vector<data_module::PresaleOngoingEntity>>>> querying;
    // Without an ApiService there is no query, `ongoing` stays empty, and the check below treats
    // that as a failed load.
    if (api) querying.emplace(queryPresaleOngoing(*api, std::move(skuIds), storeId));
    auto prices = co_await std::move(pricing);
    std::optional<PosApiResult<std::vector<data_module::PresaleOngoingEntity>>> ongoing;
    if (querying) {
        auto answer = co_await std::move(*querying);
        ongoing = std::move(answer);
    }
    // Up to here only locals were used after the waits; state() and emit() need a living bloc.
    if (!alive) co_return;

    if (prices.isLeft() || !ongoing || ongoing->isLeft()) {
        auto next = state();
        next.pageStatus = core_module::DataLoadingStatus::failure;
        next.errorMessage = texts.retry();
        emit(std::move(next));
        co_return;
    }
    // A successful reply without a list counts as an empty one and leads to noData, not to
    // failure.
    const auto activities = ongoing->right().value_or(std::vector<data_module::PresaleOngoingEntity>{});
    if (activities.empty()) {
        auto next = state();
        next.pageStatus = core_module::DataLoadingStatus::noData;
        next.errorMessage = texts.no_more_data();
        emit(std::move(next));
        co_return;
    }
    std::vector<SkuItem> priced;
    priced.reserve(lines.size());
    // Lines and replies are matched by id, not by position, so the order and the gaps of the
    // replies do not matter. With at least one activity running, lines without one stay in the
    // order with deposit 0.
    for (const auto& line : lines)
        priced.push_back(presaleInfoPricedLine(line, presaleInfoSkuEntry(prices.right(), line),
                                               presaleInfoOngoingEntry(activities, line)));
    // built on the state of now: a customer or note changed during the load stays
    auto next = state();
    next.pageStatus = core_module::DataLoadingStatus::success;
    next.skuItems = std::move(priced);
    next.errorMessage.clear();
    emit(std::move(next));
    // The amounts follow in an event of their own, so the state just emitted still carries the
    // earlier deposit and balance.
    add(PresaleOrderInfoRefreshPrice{});
}

// The one place where depositToPay and balanceDue are written; whatever changes skuItems has to
// add this event afterwards.
void PresaleOrderInfoBloc::onRefreshPrice(const PresaleOrderInfoRefreshPrice&) {
    auto next = state();
    auto amounts = presaleOrderInfoAmounts(next.skuItems);
    next.depositToPay = std::move(amounts.depositToPay);
    next.balanceDue = std::move(amounts.balanceDue);
    emit(std::move(next));
}

// Changes each line with the event's id and leaves the others alone. The quantity is taken as it
// comes, zero and fractions included; checkoutPass() is where those are turned down.
void PresaleOrderInfoBloc::onSkuQtyChanged(const PresaleOrderInfoSkuQtyChanged& event) {
    auto next = state();
    for (auto& line : next.skuItems)
        if (line.id == event.id) line = line.copyWith({.quantity = event.quantity});
    emit(std::move(next));
    add(PresaleOrderInfoRefreshPrice{});
}

void PresaleOrderInfoBloc::onNoteChanged(const PresaleOrderInfoNoteChanged& event) {
    emitWith(&PresaleOrderInfoState::note, event.note);
}

void PresaleOrderInfoBloc::onMemberChanged(const PresaleOrderInfoMemberChanged& event) {
    emitWith(&PresaleOrderInfoState::member, event.member);
}

void PresaleOrderInfoBloc::onSalesPersonChanged(const PresaleOrderInfoSalesPersonChanged& event) {
    emitWith(&PresaleOrderInfoState::salesPerson, event.salesPerson);
}

void PresaleOrderInfoBloc::onDateChanged(const PresaleOrderInfoDateChanged& event) {
    emitWith(&PresaleOrderInfoState::orderTime, event.orderTime);
}

// Clearing the member makes checkoutPass() ask for a customer again.
void PresaleOrderInfoBloc::onDeleteCustomer(const PresaleOrderInfoDeleteCustomer&) {
    auto next = state();
    next.member.reset();
    emit(std::move(next));
}

void PresaleOrderInfoBloc::onDeleteSalesPerson(const PresaleOrderInfoDeleteSalesPerson&) {
    auto next = state();
    next.salesPerson.reset();
    emit(std::move(next));
}

// Runs the checks and opens settlement when they yield a parameter. An exception is logged and
// leaves `parameter` empty, so it ends like a refused checkout, with the page still open.
QCoro::Task<> PresaleOrderInfoBloc::onCheckout(const PresaleOrderInfoCheckout&) {
    // The checks wait on several answers, and a second tap in that time would open settlement
    // twice. The flag is set before the first wait, so the second event returns here.
    if (isCheckingOut_) co_return;
    isCheckingOut_ = true;
    const auto alive = lifetime();
    std::optional<SettlementParameter> parameter;
    try {
        auto checking = checkoutPass();
        parameter = co_await std::move(checking);
    } catch (const std::exception& error) {
        core_module::app_log::error(QStringLiteral("pre-sale checkout failed: ") +
                                    QString::fromUtf8(error.what()));
    } catch (...) {
        core_module::app_log::error(QStringLiteral("pre-sale checkout failed"));
    }
    // Even the flag is a member, so a bloc that has gone away is left before anything is reset.
    if (!alive) co_return;
    if (parameter) {
        // A callback given in the options takes the place of navigation; otherwise the settlement
        // route replaces this page.
        if (openSettlement_) {
            openSettlement_(std::move(*parameter));
        } else {
            auto navigator = DI::get<core_module::AppNavigator>();
            auto replacing = navigator->popAndPush(settlementRoute(std::move(*parameter)));
            (void)replacing;  // the settlement page takes over; its result is not awaited
        }
    }
    // Reached after success, refusal and exception alike, so checkout can be tried again.
    isCheckingOut_ = false;
}

// Goes through the checks in turn and stops at the first that fails, with nullopt as the answer.
// The checks on the lines alone come first, as they need no request; each company setting is asked
// for only when its turn comes.
QCoro::Task<std::optional<SettlementParameter>> PresaleOrderInfoBloc::checkoutPass() {
    const auto alive = lifetime();
    const auto texts = pos_module::PosTexts::current();
    const auto repository = repository_;
    const std::string companyId = presaleInfoCompanyId();
    // A copy made before the first wait: the lines that are checked are the ones handed to
    // settlement, even if a quantity changes meanwhile.
    const std::vector<SkuItem> lines = state().skuItems;

    // A quantity of zero or less ends the checkout without a toast. It runs over all lines before
    // the check for fractions, so it wins when both apply.
    for (const auto& line : lines)
        if (line.quantity.value <= 0) co_return std::nullopt;
    for (const auto& line : lines)
        if (line.quantity.value % kPresaleInfoQuantityScale != 0) {
            core_module::showToast(texts.decimal_quantity_product_cannot_join_promotion());
            co_return std::nullopt;
        }

    auto zeroAsking = repository->isZeroPriceSaleAllowed(companyId);
    const bool zeroAllowed = co_await std::move(zeroAsking);
    if (!alive) co_return std::nullopt;
    if (!zeroAllowed) {
        // Collects every zero-priced line before refusing, so that one toast names them all, one
        // per line of text.
        QStringList refused;
        for (const auto& line : lines)
            if (isZeroPrice(presaleInfoLinePrice(line)))
                refused << core_module::StringExt::format(texts.product_price_zero_not_for_sale(),
                                                          QString::fromStdString(line.name));
        if (!refused.isEmpty()) {
            core_module::showToast(refused.join(QLatin1Char('\n')));
            co_return std::nullopt;
        }
    }

    // Read from the state after the wait, so a customer chosen in the meantime counts. A member
    // with an empty name is treated as none.
    const auto& member = state().member;
    if (!member || member->name.empty()) {
        core_module::showToast(texts.please_select_a_customer());
        co_return std::nullopt;
    }

    auto salesmanAsking = repository->isSalesmanRequired(companyId);
    const bool salesmanRequired = co_await std::move(salesmanAsking);
    if (!alive) co_return std::nullopt;
    // Id 0 stands for no salesperson, both here and when the parameter is built.
    const bool hasSalesPerson = state().salesPerson && state().salesPerson->id != 0;
    if (salesmanRequired && !hasSalesPerson) {
        core_module::showToast(texts.please_select_the_salesperson());
        co_return std::nullopt;
    }

    // The time is taken before the setting is asked for, and falls back to the local clock when DI
    // has no config manager. The same value serves the comparison and the date in the toast.
    const auto config = DI::tryGet<POSRemoteConfigManager>();
    const auto serverNow = config ? config->serverNow() : data_module::localNow();
    auto futureAsking = repository->isFutureDateAllowed(companyId);
    const bool futureAllowed = co_await std::move(futureAsking);
    if (!alive) co_return std::nullopt;
    if (!futureAllowed && isAfterDay(state().orderTime, serverNow)) {
        core_module::showToast(core_module::StringExt::format(
            texts.tip_document_date_cannot_be_future(),
            formatDateWith(toQDateTime(serverNow), config_module::Config::symbol().dateTimeFormat)));
        co_return std::nullopt;
    }

    // Note, member, salesperson and order time are read after the last wait, so they are the
    // newest ones, unlike the lines.
    const auto& now = state();
    std::optional<int64_t> salesPersonId;
    std::optional<std::string> salesPersonName;
    // Id and name are filled together or not at all, so settlement never gets a name without its
    // id.
    if (now.salesPerson && now.salesPerson->id != 0) {
        salesPersonId = now.salesPerson->id;
        salesPersonName = now.salesPerson->name;
    }
    co_return SettlementParameter(
        SettlementParameter::kPresaleCartId, lines, now.note, now.member, salesPersonId, salesPersonName,
        now.orderTime, PresaleSettlementParameter(std::nullopt, true), std::nullopt, false, std::nullopt);
}

}  // namespace pos_module
