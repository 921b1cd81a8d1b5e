/*
 * Free functions that carry a redemption from reading points and goods to its closing steps,
 * keeping nothing between calls. Services are looked up through DI on every call; a missing one
 * leads to a locally made repository, a default value or no action. The points and goods reads
 * toast the left side of the server's answer themselves, so a caller gets a plain value and need
 * not report the error again. The only lasting state is the overlay's own flag, which pairs a
 * shown loading overlay with one dismissal.
 */
#include "pos_module/src/screen/redemption/redeem_common.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/api/data_module_api.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/page_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/redemption/point_did_changed_page.h"
#include "zq_http_kit/src/api_service.h"

#include <QLabel>

namespace pos_module {

using core_module::DI;

void RedeemLoadingOverlay::show() {
    // The flag makes repeated calls harmless: two show() calls raise one loading overlay, and one
    // dismiss() takes it down.
    if (!shown_) core_module::ToastUtils::showLoading();
    shown_ = true;
}

void RedeemLoadingOverlay::dismiss() {
    // Acts only on an overlay this object raised, so the destructor's call after an explicit
    // dismiss() does nothing.
    if (shown_) core_module::ToastUtils::dismissLoading();
    shown_ = false;
}

void showRedeemTotalPoints(QLabel* label, int64_t points) {
    const auto s = pos_module::PosTexts::current();
    const QString theme = core_module::R::colorThemeExtension().colors->theme.name();
    // The two-argument arg() fills %1 and %2 in one pass, then each later arg() takes the lowest
    // marker left: 1200 points land in %3 and the unit in %4.
    label->setText(QStringLiteral("%1: <b style=\"color:%2\"> %3 </b>%4")
                       .arg(s.total_points(), theme)
                       .arg(points)
                       .arg(s.pts()));
    // Same words without the markup, so that assistive tools don't get the HTML tags.
    label->setAccessibleName(QStringLiteral("%1: %2 %3").arg(s.total_points()).arg(points).arg(s.pts()));
}

QString redeemGoodsName(const data_module::GoodsEntity& goods) {
    return goods.spuData && goods.spuData->name ? QString::fromStdString(*goods.spuData->name)
                                                : QStringLiteral("--");
}

QCoro::Task<int64_t> loadRedeemAvailablePoints(int64_t memberId) {
    // An id of 0 stands for no account and is answered without a request.
    if (memberId == 0) co_return 0;
    auto repository = DI::tryGet<MemberRepository>();
    if (!repository) {
        const auto api = DI::tryGet<zq_http_kit::ApiService>();
        if (!api) co_return 0;
        repository = std::make_shared<MemberRepository>(api);
    }
    auto asking = repository->loadMemberPointAccounts({memberId});
    auto answer = co_await std::move(asking);
    if (answer.isLeft()) {
        core_module::ToastUtils::showMsg(QString::fromStdString(answer.left().message));
        co_return 0;
    }
    const auto& accounts = answer.right();
    // No list, an empty list and an entry without a point account all count as 0 points, without a
    // toast; the caller can't tell these from a real balance of 0.
    if (!accounts || accounts->empty() || !accounts->front().pointAccount) co_return 0;
    co_return accounts->front().pointAccount->availablePoints;
}

QCoro::Task<RedeemFreshGoods> rereadRedeemGoods(data_module::GoodsEntity goods) {
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    const auto session = DI::tryGet<PosSession>();
    // Without the API service the result is marked failed, but no message is shown.
    if (!api) co_return RedeemFreshGoods{.failed = true};
    const std::optional<int64_t> spuId = goods.spuData ? goods.spuData->id : std::nullopt;
    auto asking =
        data_module::pointMallGoodPage(*api, 1, 1, session ? session->storeId() : 0, std::nullopt, spuId);
    auto answer = co_await std::move(asking);
    if (answer.isLeft()) {
        core_module::ToastUtils::showMsg(QString::fromStdString(answer.left().message));
        co_return RedeemFreshGoods{.failed = true};
    }
    RedeemFreshGoods fresh;
    // An empty page leaves goods unset while failed stays false; that pair is how a caller tells
    // vanished goods from a failed request.
    if (answer.right() && !answer.right()->data.empty()) fresh.goods = answer.right()->data.front();
    co_return fresh;
}

QCoro::Task<bool> redeemZeroPriceAllowed() {
    const auto session = DI::tryGet<PosSession>();
    auto repository = DI::tryGet<GoodsRepository>();
    if (!repository) repository = std::make_shared<GoodsRepository>();
    auto asking = repository->isZeroPriceSaleAllowed(session ? session->companyId() : std::string());
    co_return co_await std::move(asking);
}

QCoro::Task<bool> confirmRedeemPriceChange(data_module::GoodsEntity fresh,
                                           std::vector<data_module::SkuItem> lines) {
    std::vector<data_module::RedeemConfigEntity> configs;
    if (fresh.spuData && fresh.spuData->redeemConfig) configs.push_back(*fresh.spuData->redeemConfig);
    auto asking = PointDidChangedPage::show(std::move(lines), std::move(configs));
    const auto answer = co_await std::move(asking);
    // Only an answer equal to true confirms.
    co_return answer == true;
}

void closeRedeemDialog() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

void finishRedemption(RedeemLoadingOverlay& overlay, const data_module::GoodsEntity& goods,
                      const std::function<void()>& close) {
    // The refresh event goes out first and the overlay is down before the success message appears.
    // close may be empty; it runs last, so neither overlay nor goods is used here once the dialog
    // has been told to go.
    core_module::EventHub::fire(RedemptionRecordsRefreshEvent{});
    overlay.dismiss();
    core_module::ToastUtils::showMsg(core_module::StringExt::format(
        pos_module::PosTexts::current().tip_Redeemed_successfully(), redeemGoodsName(goods)));
    if (close) close();
}

}  // namespace pos_module
