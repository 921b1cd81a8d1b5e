/*
 * Supplies the application's own dialog for each function a caller left empty, so that the
 * cashier's actions can call every one of them unchecked. Most defaults point straight at a page's
 * show function; the two promotion ones are wrapped to carry the serial selector along, and the
 * specification page goes through the navigator and has its result unpacked here.
 */
#include "pos_module/src/screen/cashier/page/cashier_dialogs.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/screen/goods/repertory/goods_repertory_page.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_page.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_route_args.h"
#include "pos_module/src/screen/presale_order/presale_order_info_page.h"
#include "pos_module/src/screen/promotion/promotion_page.h"
#include "pos_module/src/screen/promotion/related_promotion_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"

namespace pos_module {
namespace {

QCoro::Task<std::optional<SkuLines>> cashierPushSpecificationPage(int64_t goodsId) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a navigator the answer is the same as for a cancelled page, so callers need no
    // separate case.
    if (!navigator) co_return std::nullopt;
    auto args = std::make_shared<GoodsMulSpecRouteArgs>();
    args->goodsId = goodsId;
    auto pushed = navigator->push(core_module::PageRouteInfo(QStringLiteral("GoodsMulSpecRoute"), args));
    const auto result = co_await std::move(pushed);
    // A page popped without a result, or with a value of another type, counts as cancelled.
    if (!result || !result->canConvert<GoodsMulSpecResult>()) co_return std::nullopt;
    co_return result->value<GoodsMulSpecResult>().lines;
}

}  // namespace

// Works on its own copy and replaces only empty functions, so those given by the caller are kept.
CashierDialogs CashierDialogs::withDefaults(CashierDialogs dialogs) {
    if (!dialogs.pickSpecification) dialogs.pickSpecification = &showGoodsMulSpecPage;
    if (!dialogs.pushSpecificationPage) dialogs.pushSpecificationPage = &cashierPushSpecificationPage;
    // Has to be filled before the promotion defaults below: they capture a copy of it, and a copy
    // taken while it is empty would stay empty.
    if (!dialogs.pickSerials) dialogs.pickSerials = &showSerialSelectorPage;
    if (!dialogs.showPresaleOrderInfo) dialogs.showPresaleOrderInfo = &PresaleOrderInfoPage::show;
    // the promotion dialogs open the serial selector the cashier's other actions use
    if (!dialogs.openPromotionPage)
        dialogs.openPromotionPage = [pickSerials = dialogs.pickSerials](PromotionParameter parameter,
                                                                        PromotionsChosen chosen) {
            auto showing = showPromotionPage(std::move(parameter), std::move(chosen), pickSerials);
            (void)showing;  // runs on by itself until the dialog closes
        };
    if (!dialogs.pickRelatedPromotion)
        dialogs.pickRelatedPromotion = [pickSerials = dialogs.pickSerials](data_module::SkuItem item) {
            return showRelatedPromotionPage(std::move(item), pickSerials);
        };
    if (!dialogs.showStock) dialogs.showStock = &showGoodsRepertoryPage;
    if (!dialogs.toast) dialogs.toast = [](const QString& text) { core_module::showToast(text); };
    return dialogs;
}

}  // namespace pos_module
