// The cart's checkout run: the checks in their order, fresh prices, reserved stock and the
// hand-over to the settlement page.
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "data_module/src/entity/stock_cherry_vo.h"
#include "data_module/src/entity/stock_entity.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/is_after_day.h"
#include "pos_module/src/helper/utils/is_zero_price.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/screen/cart/cart_operations.h"
#include "pos_module/src/screen/cashier/price_did_changed_page.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"
#include "pos_module/src/screen/onboarding/update_onboarding_event.h"
#include "pos_module/src/screen/settlement/checkout_service.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/screen/settlement/settlement_route_args.h"
#include "pos_module/src/screen/stock/insufficient_stock_cherry_dialog_page.h"
#include "pos_module/src/ui/dialog/refusal_alert.h"

#include <nlohmann/json.hpp>

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <chrono>
#include <exception>
#include <map>
#include <set>
#include <utility>

namespace pos_module {

using core_module::DI;
using data_module::SkuItem;

// What the checks leave for the hand-over: the checked lines and the re-read customer.
struct CartListBloc::CheckoutPass {
    // Copies taken when the pass began, with any fresh prices written in. `runCheckout` compares
    // them with the cart's lines to see whether the cart changed meanwhile.
    std::vector<SkuItem> lines;
    // Empty when the cart has no member or the re-read found none. For a locked cart it is the
    // cart's own member, not read again.
    std::optional<data_module::MemberEntity> member;
};

namespace {

// Rounds of checks a checkout runs while the cart keeps changing under it before it gives up.
constexpr int kCheckoutMaxRounds = 3;
// A line with this production method is left out of the stock request, but the items of its
// promotion are still counted.
constexpr const char* kMadeToOrder = "MADE_TO_ORDER";

// A changed price wins even when it is zero: a line at 12.00 changed to 0 is judged as
// zero-priced. The result refers into `line` and must not outlive it.
const std::string& checkoutLinePrice(const SkuItem& line) {
    return line.changedPrice ? *line.changedPrice : line.originPrice;
}

// The failure rule of the two server calls: the transport's own tip, else the server's message.
void checkoutToastFailure(const zq_http_kit::APIError& error) {
    if (error.transport) {
        core_module::showToast(
            pos_module::PosTexts::current().mandatory_inventory_verification_offline_order_tip());
        return;
    }
    core_module::showToast(QString::fromStdString(error.message));
}

// The lines as the hand-over compares them: the same lines in the same order with the same quantities.
bool checkoutSameLines(const std::vector<SkuItem>& cart, const std::vector<SkuItem>& checked) {
    // Equal sizes make the shared index below valid for both vectors. Quantities 2 and 1 in the
    // cart against 2 and 2 checked differ at the second line, which leads to another round of
    // checks.
    if (cart.size() != checked.size()) return false;
    for (size_t index = 0; index < cart.size(); ++index)
        if (cart[index].uuid != checked[index].uuid || !(cart[index].quantity == checked[index].quantity))
            return false;
    return true;
}

QString checkoutServerTimeText(data_module::LocalDateTime time) {
    return formatDateWith(toQDateTime(time), config_module::Config::symbol().dateTimeFormat);
}

// Gives an event only while the last flow is in progress and its first sub-process is not started
// or in progress. Anything else, such as a missing or empty list, gives none, and the checkout
// goes on without it.
std::optional<UpdateOnboardingEvent> checkoutOnboardingStep(
    const data_module::OnboardingProgressEntity& progress) {
    if (!progress.allProcesses.isSet() || progress.allProcesses->empty()) return std::nullopt;
    const auto& flow = progress.allProcesses->back();
    const auto& subProcesses = flow.subProcesses;
    const auto& subScenes = flow.subScenes;
    // Both lists must be present and filled before `front()` is called on them below, as it is
    // undefined on an empty vector.
    if (!subProcesses || !subScenes || subProcesses->empty() || subScenes->empty()) return std::nullopt;
    if (flow.processStatus != "IN_PROGRESS") return std::nullopt;
    const auto& first = subProcesses->front();
    if (first.subProcessStatus != "NOT_STARTED" && first.subProcessStatus != "IN_PROGRESS")
        return std::nullopt;
    return UpdateOnboardingEvent{.step = OnboardingStep::selectProduct,
                                 .sceneId = std::to_string(subScenes->front().sceneId),
                                 .subProcessId = std::to_string(first.subProcessId)};
}

// Each way to fail (no worker, an error, an empty answer, a row that does not parse) comes out as
// no member, and `checkoutPass` then treats the sale as one without a customer.
QCoro::Task<std::optional<data_module::MemberEntity>> checkoutRereadMember(int64_t rowId) {
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::MemberSelectByIDMessage message;
    message.id = rowId;
    auto request = worker->sendMessage<data_module::JsonMap>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    // A throw from `fromJson` is caught here so that it ends as a missing member; otherwise it
    // would reach `onCheckout` and fail the whole run.
    try {
        co_return data_module::MemberEntity::fromJson(answer.right()->json());
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// The base quantities asked for per SKU and the (name, specification) each SKU is shown with.
struct CheckoutStockAsk {
    // Ordered by SKU id, so the same cart gives its request rows in the same order each time.
    std::map<int64_t, core_module::QuantityElement> quantities;
    std::map<int64_t, std::pair<std::string, std::string>> names;

    void add(int64_t skuId, const core_module::QuantityElement& quantity, std::string name,
             std::string spec) {
        // Zero is put in only for a SKU not seen yet, and the quantity is then added in both
        // cases. A SKU asked for twice by a line and three times by a bundle ends as one row of 5.
        auto [slot, fresh] = quantities.try_emplace(skuId, core_module::QuantityElement::from(0));
        slot->second = slot->second + quantity;
        // For a SKU that comes up more than once the last name and specification stay.
        names[skuId] = {std::move(name), std::move(spec)};
        (void)fresh;
    }
};

CheckoutStockAsk checkoutStockAsk(const std::vector<SkuItem>& lines) {
    CheckoutStockAsk ask;
    for (const auto& line : lines) {
        // A line without a production method counts as stocked. A quantity of 2 with a
        // `unitConvertValue` of 12 asks for 24.
        if (line.productionMethod.value_or(std::string()) != kMadeToOrder) {
            // fixed-point: the product is already kept to four decimals
            ask.add(line.skuId, line.quantity * core_module::QuantityElement::from(line.unitConvertValue),
                    line.name, line.specificationAttribute);
        }
        if (!line.promotion) continue;
        // Items of a bundle are counted for each unit of the line, those of other promotions as
        // they stand. With a line quantity of 3 and an item qty of 2, a bundle asks for 6 and
        // another kind for 2.
        const bool perLine = line.promotion->kind() == data_module::PromotionKind::bundle;
        for (const auto& item : line.promotion->bundledItems) {
            const auto qty = core_module::QuantityElement::from(item.qty);
            const auto asked = perLine ? qty * line.quantity : qty;
            ask.add(item.skuId, asked, item.name, item.attributeValue);
        }
    }
    return ask;
}

}  // namespace

// Each call makes a new shared object, so a coroutine that copied the previous pointer keeps its
// hooks valid across its waits.
void CartListBloc::setCheckoutHooks(CheckoutHooks hooks) {
    checkoutHooks_ = std::make_shared<CheckoutHooks>(std::move(hooks));
}

QCoro::Task<> CartListBloc::onCheckout(const CartListCheckout&) {
    // One run at a time: a second checkout event that arrives while the first run waits is dropped
    // without a message.
    if (isCheckingOut_) co_return;
    isCheckingOut_ = true;
    const auto alive = alive_;
    bool failed = false;
    // Both handlers only log and set `failed`, so that a run that threw and one that ended
    // normally share the clean-up below.
    try {
        auto running = runCheckout();
        co_await std::move(running);
    } catch (const std::exception& error) {
        core_module::app_log::error(QStringLiteral("checkout failed: ") + QString::fromUtf8(error.what()));
        failed = true;
    } catch (...) {
        core_module::app_log::error(QStringLiteral("checkout failed"));
        failed = true;
    }
    // Needed on every path: a throw between `showLoading` and its own dismissal would otherwise
    // leave the loading overlay up.
    core_module::ToastUtils::dismissLoading();
    // the cart stays as it was: the cashier is told, and may check out again
    if (failed && *alive) core_module::showToast(pos_module::PosTexts::current().failed());
    // The flag is a member, so it is written only while the bloc exists. Left at true it would
    // block every later checkout.
    if (*alive) isCheckingOut_ = false;
}

QCoro::Task<> CartListBloc::runCheckout() {
    const auto alive = alive_;
    // Remembered so that each wait can be followed by a test for a cart switch; a run never
    // carries on with another cart than the one it started with.
    data_module::CartAggregate* const cart = cart_;
    std::optional<CheckoutPass> pass;
    if (isCartLocked()) {
        // confirmed already: the settlement opens again with the lines it was confirmed with
        pass = CheckoutPass{.lines = cart->items, .member = cart->member};
    }
    // a line added, removed or changed while the run waited was not checked: check again
    for (int round = 0; round < kCheckoutMaxRounds && !pass; ++round) {
        // Each round repeats the whole pass on a new copy of the lines, so a line added in the
        // meantime goes through every check and not just the last ones.
        auto checking = checkoutPass();
        pass = co_await std::move(checking);
        // Nothing is shown here: a check that refused has told the cashier already, and after a
        // cart switch or a close the run just ends.
        if (!pass || !*alive || isClosed() || cart != cart_) co_return;
        // Leaving the loop here keeps `pass` set, while the reset below empties it for the next
        // round. An empty `pass` after the loop therefore means that all three rounds found a
        // changed cart.
        if (checkoutSameLines(cart->items, pass->lines)) break;
        pass.reset();
    }
    if (!pass) {
        core_module::app_log::error(QStringLiteral("checkout stopped: the cart kept changing"));
        core_module::showToast(pos_module::PosTexts::current().checkout_cart_changed());
        co_return;
    }

    const auto hooks = checkoutHooks_;
    const auto progress =
        hooks && hooks->onboardingProgress ? hooks->onboardingProgress() : currentOnboardingProgress();
    if (progress)
        if (auto step = checkoutOnboardingStep(*progress)) core_module::EventHub::fire(std::move(*step));

    // Reached by locked carts as well, so the credit setting is read anew each time the settlement
    // opens.
    auto asking = repository_->isCustomerCreditEnabled(checkoutCompanyId());
    const bool creditEnabled = co_await std::move(asking);
    if (!*alive || isClosed() || cart != cart_) co_return;
    std::vector<SkuItem> lines;
    lines.reserve(pass->lines.size());
    // The settlement gets copies with the presale mark cleared; the cart's own lines keep theirs.
    for (const auto& line : pass->lines) lines.push_back(line.copyWith({.isPresale = false}));
    // Credit takes the company's setting, a member and that member's permission together. The
    // member test comes before the dereference, so a sale without a customer simply has no credit.
    const bool credit = creditEnabled && pass->member && pass->member->allowsPartialPayment();
    std::optional<int64_t> salesPersonId;
    std::optional<std::string> salesPersonName;
    if (cart->salesPerson) {
        salesPersonId = cart->salesPerson->id;
        salesPersonName = cart->salesPerson->name;
    }
    // Lines and member are the checked ones from the pass, while note, salesperson and total are
    // read from the cart and the time from the state. There is no wait between the last cart test
    // and this point, so they belong to the same cart.
    SettlementParameter parameter(cart->id, std::move(lines), cart->note, pass->member, salesPersonId,
                                  salesPersonName, state().time, std::nullopt, std::nullopt, credit,
                                  cart->totalAmount());
    // A given hook replaces the navigation entirely, so `AppNavigator` is not asked for from DI in
    // that case.
    if (hooks && hooks->openSettlement) {
        hooks->openSettlement(std::move(parameter));
        co_return;
    }
    auto navigator = DI::get<core_module::AppNavigator>();
    auto pushed = navigator->push(settlementRoute(std::move(parameter)));
    (void)pushed;  // the settlement page takes over; its result is not awaited
}

// The first check that fails tells the cashier and ends the pass with nothing. After every wait
// `gone` is asked before the cart or the bloc is used again.
QCoro::Task<std::optional<CartListBloc::CheckoutPass>> CartListBloc::checkoutPass() {
    const auto alive = alive_;
    data_module::CartAggregate* const cart = cart_;
    // `*alive` has to come first: the other two tests read members, which are invalid once the
    // bloc is destroyed, and the || stops before them.
    const auto gone = [&] { return !*alive || isClosed() || cart != cart_; };
    const auto& texts = pos_module::PosTexts::current();
    const std::string companyId = checkoutCompanyId();

    // The checks work on this copy, so edits made during the waits do not reach it; `runCheckout`
    // finds them afterwards by comparing it with the cart.
    CheckoutPass pass{.lines = cart->items, .member = std::nullopt};
    if (pass.lines.empty()) {
        core_module::showToast(texts.please_select_items());
        co_return std::nullopt;
    }
    // every way into the checkout (keyboard, member dialog) passes the serial-number guard too
    if (const int64_t unmatched = firstUnmatchedSerialLine(pass.lines); unmatched >= 0) {
        const auto& line = pass.lines[static_cast<size_t>(unmatched)];
        // The failing line is selected and the state emitted, so that the cart shows which line
        // the message is about.
        cart::selectIndex(*cart, unmatched);
        emitCartState();
        core_module::showToast(formatWithArgs(texts.please_confirm_the_imei_of_the_product_name(),
                                              {QString::fromStdString(line.name)}));
        co_return std::nullopt;
    }

    auto zeroAsking = repository_->isZeroPriceSaleAllowed(companyId);
    const bool zeroAllowed = co_await std::move(zeroAsking);
    if (gone()) co_return std::nullopt;
    if (!zeroAllowed) {
        // All refused lines are gathered before anything is shown: two zero-priced lines give one
        // toast with two rows, and the cashier can deal with both at once.
        QStringList refused;
        for (const auto& line : pass.lines)
            if (isZeroPrice(checkoutLinePrice(line)))
                refused << core_module::StringExt::format(texts.product_price_zero_not_for_sale(),
                                                          QString::fromStdString(line.name));
        if (!refused.isEmpty()) {
            core_module::showToast(refused.join(QLatin1Char('\n')));
            co_return std::nullopt;
        }
    }

    // The customer is read again by row id, so the customer check and the credit decision use the
    // stored record and not the copy taken when the member was chosen.
    if (cart->member) {
        auto reading = checkoutRereadMember(cart->member->dbID.value_or(0));
        pass.member = co_await std::move(reading);
        if (gone()) co_return std::nullopt;
    }
    // A member with an empty name counts as no customer, and a salesperson with id 0 as none.
    const bool hasCustomer = pass.member && !pass.member->name.empty();
    const bool hasSalesPerson = cart->salesPerson && cart->salesPerson->id != 0;

    auto customerAsking = checkoutMissingCustomer(repository_, hasCustomer);
    const auto missingCustomer = co_await std::move(customerAsking);
    if (gone()) co_return std::nullopt;
    // a choice the cashier must make: the refusal stays until dismissed
    if (missingCustomer) {
        showRefusalAlert(missingCustomer->message);
        co_return std::nullopt;
    }
    auto salesmanAsking = repository_->isSalesmanRequired(companyId);
    const bool salesmanRequired = co_await std::move(salesmanAsking);
    if (gone()) co_return std::nullopt;
    if (salesmanRequired && !hasSalesPerson) {
        showRefusalAlert(texts.please_select_the_salesperson());
        co_return std::nullopt;
    }

    auto futureAsking = repository_->isFutureDateAllowed(companyId);
    const bool futureAllowed = co_await std::move(futureAsking);
    if (gone()) co_return std::nullopt;
    const auto config = DI::tryGet<POSRemoteConfigManager>();
    // Without the remote config manager the device's own clock stands in for the server's. The
    // same value is quoted in the toast, so the cashier sees the time the date was measured
    // against.
    const auto serverNow = config ? config->serverNow() : data_module::localNow();
    if (!futureAllowed && isAfterDay(state().time, serverNow)) {
        core_module::showToast(core_module::StringExt::format(texts.tip_document_date_cannot_be_future(),
                                                              checkoutServerTimeText(serverNow)));
        co_return std::nullopt;
    }

    // Decides two things: whether prices are fetched from the server or only compared with the
    // cache, and whether the reserved stock is read at all.
    auto stockAsking = repository_->needsStockCheck();
    const bool stockCheck = co_await std::move(stockAsking);
    if (gone()) co_return std::nullopt;
    // `pass.lines` goes in by reference and comes back repriced, so the stock step and the
    // settlement work with the prices just checked. It lives in this coroutine's frame, which
    // stays in place while the call is awaited.
    auto pricing = checkoutFreshPrices(stockCheck, checkoutStoreId(), pass.lines);
    if (!co_await std::move(pricing) || gone()) co_return std::nullopt;
    if (stockCheck) {
        auto reserving = checkoutReservedStock(pass.lines);
        if (!co_await std::move(reserving) || gone()) co_return std::nullopt;
    }
    co_return pass;
}

// Brings the checked lines and the cart to the cached retail prices, after a fetch when stock is
// checked. False means the run must stop: the fetch failed, the bloc or the cart is gone, or the
// new prices were not confirmed.
QCoro::Task<bool> CartListBloc::checkoutFreshPrices(bool stockCheck, int64_t storeId,
                                                    std::vector<SkuItem>& lines) {
    const auto alive = alive_;
    data_module::CartAggregate* const cart = cart_;
    const auto cache = DI::tryGet<GoodsRetailPriceMemoryCache>();
    if (stockCheck) {
        std::vector<int64_t> goodsIds;
        // `seen` drops repeats while `goodsIds` keeps the order of first sight: lines of goods 7,
        // 9 and 7 ask for 7 and 9.
        std::set<int64_t> seen;
        for (const auto& line : lines)
            if (seen.insert(line.goodsId).second) goodsIds.push_back(line.goodsId);
        core_module::ToastUtils::showLoading();
        auto fetching = repository_->fetchBasicPrices(std::move(goodsIds), storeId);
        auto answer = co_await std::move(fetching);
        // Dismissed before the tests below, so that none of the early returns leaves the overlay
        // up.
        core_module::ToastUtils::dismissLoading();
        if (!*alive || isClosed() || cart != cart_) co_return false;
        if (answer.isLeft()) {
            checkoutToastFailure(answer.left());
            co_return false;
        }
        if (cache) cache->putAll(std::move(answer.right()), false);
    }

    std::vector<SkuItem> changed;
    for (auto& line : lines) {
        // Promotion lines and lines with a changed price keep what they have, and without a cache
        // there is nothing to compare with.
        if (line.promotion || line.changedPrice || !cache) continue;
        const auto cached = cache->retailPrice(line.goodsId, line.id);
        if (!cached || data_module::compareAmounts(*cached, line.originPrice) == 0) continue;
        SkuItem repriced = line.copyWith({.originPrice = *cached});
        // `line` refers into the caller's checked lines, so this updates the pass. The cart's own
        // line is changed separately below, and `changed` collects the line for the confirmation
        // page.
        line = repriced;
        changed.push_back(repriced);
        // by uuid: a line added meanwhile has shifted the indexes; a line gone meanwhile is skipped
        int64_t index = -1;
        for (size_t at = 0; at < cart->items.size(); ++at)
            if (cart->items[at].uuid == repriced.uuid) index = static_cast<int64_t>(at);
        if (index < 0) continue;
        auto updating = cart::updateSku(*cart, index, repriced,
                                        [repository = repository_, storeId](int64_t goodsId, int64_t skuId) {
                                            return repository->queryGoodsPrice(storeId, goodsId, skuId);
                                        });
        const auto result = co_await std::move(updating);
        (void)result;
        // Tested inside the loop because the next turn reads `cart->items` again, which needs the
        // cart to be still there and current.
        if (!*alive || isClosed() || cart != cart_) co_return false;
    }

    if (cache) {
        auto flushing = cache->flush();
        co_await std::move(flushing);
        if (!*alive || isClosed() || cart != cart_) co_return false;
    }
    // Fired whether or not a line changed its price, and before the confirmation page opens.
    data_module::RefreshGoodsEvent refresh;
    refresh.scrollToTop = true;
    core_module::EventHub::fire(refresh);

    if (changed.empty()) co_return true;
    // By now the cart holds the new prices. Declining on the page stops the checkout but does not
    // bring the old prices back, and the next run finds these lines equal to the cache unless it
    // has changed since.
    emitCartState();
    const auto hooks = checkoutHooks_;
    auto confirming = hooks && hooks->confirmChangedPrices ? hooks->confirmChangedPrices(std::move(changed))
                                                           : showPriceDidChangedPage(std::move(changed));
    const bool proceed = co_await std::move(confirming);
    co_return proceed&&* alive && !isClosed() && cart == cart_;
}

// Answers true only when no returned row is short. A failed request and a shortage both stop the
// run, the first with a toast and the second with the dialog.
QCoro::Task<bool> CartListBloc::checkoutReservedStock(const std::vector<SkuItem>& lines) {
    const auto alive = alive_;
    // Taken before the wait and used after it: the answer's rows are matched to these names and
    // quantities by SKU id.
    const auto ask = checkoutStockAsk(lines);
    std::vector<data_module::StockCherryVo> rows;
    for (const auto& [skuId, quantity] : ask.quantities)
        rows.push_back(data_module::StockCherryVo{.goodSpecificsInfoId = skuId, .nums = quantity});
    core_module::ToastUtils::showLoading();
    auto reading = repository_->getPosInvGoodsStockListForReserved(std::move(rows));
    auto answer = co_await std::move(reading);
    core_module::ToastUtils::dismissLoading();
    if (!*alive || isClosed()) co_return false;
    if (answer.isLeft()) {
        checkoutToastFailure(answer.left());
        co_return false;
    }
    auto stock = std::move(answer.right());
    bool shortage = false;
    for (auto& row : stock) {
        const auto name = ask.names.find(row.goodSpecificsInfoId);
        if (name != ask.names.end()) {
            row.goodsName = name->second.first;
            row.goodSpecificsInfoName = name->second.second;
        }
        const auto quantity = ask.quantities.find(row.goodSpecificsInfoId);
        // The requested amount comes from the lines, not from the answer, and a row for a SKU that
        // was not asked for gets 0. It is filled in before the row is judged below.
        row.reqNums =
            quantity != ask.quantities.end() ? quantity->second : core_module::QuantityElement::from(0);
        // The loop does not stop at the first short row, because the dialog gets the whole list
        // and each row needs its name and requested amount.
        if (isShortStockCherry(row)) shortage = true;
    }
    if (!shortage) co_return true;
    const auto hooks = checkoutHooks_;
    auto showing = hooks && hooks->showInsufficientStock
                       ? hooks->showInsufficientStock(std::move(stock))
                       : showInsufficientStockCherryDialog(std::move(stock));
    co_await std::move(showing);
    co_return false;
}

}  // namespace pos_module
