/*
 * Hosts the related-promotion dialog: one bloc, two layouts that both listen to it, and a single
 * exit. The bloc's finish and the close action of either layout lead to done, which hands a line
 * or none to onDone or else pops the dialog with it. showRelatedPromotionPage opens the page
 * through the navigator and turns the popped QVariant back into an optional line.
 */
#include "pos_module/src/screen/promotion/related_promotion_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/promotion/related_promotion_desk_layout.h"
#include "pos_module/src/screen/promotion/related_promotion_mobile_layout.h"

#include <QVBoxLayout>

namespace pos_module {

RelatedPromotionPage::RelatedPromotionPage(RelatedPromotionParameter parameter, Params params,
                                           QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("RelatedPromotionPage"));
    bloc_ = std::make_unique<RelatedPromotionBloc>(std::move(parameter), params_.bloc);
    bloc_->setOnFinished([this](data_module::SkuItem line) { done(std::move(line)); });
    // Both layouts take the bloc by reference, so it has to exist by now. Sharing it keeps the
    // selection the same in both.
    mobile_ = new RelatedPromotionMobileLayout(*bloc_, [this] { done(std::nullopt); });
    desk_ = new RelatedPromotionDeskLayout(*bloc_, [this] { done(std::nullopt); });
    wrapper_ = new core_module::ResponsiveWrapper(mobile_, desk_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
}

RelatedPromotionPage::~RelatedPromotionPage() {
    // the layouts go before the bloc they listen to
    delete wrapper_;
    wrapper_ = nullptr;
    bloc_->close();
}

void RelatedPromotionPage::done(std::optional<data_module::SkuItem> line) {
    // The first answer wins: a second tap while the dialog is closing neither reports again nor
    // pops another dialog.
    if (done_) return;
    done_ = true;
    if (params_.onDone) {
        params_.onDone(std::move(line));
        return;
    }
    std::optional<QVariant> result;
    // Without a line the result stays empty, which the awaiting side reads as cancelled.
    if (line) result = QVariant::fromValue(RelatedPromotionResult{std::move(*line)});
    core_module::popRootDialog(this, std::move(result));
}

QCoro::Task<std::optional<data_module::SkuItem>> showRelatedPromotionPage(data_module::SkuItem item,
                                                                          PromotionSerialPicker pickSerials) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    // The builder captures copies, so it doesn't depend on this coroutine's parameters.
    auto shown = navigator->showDialog(
        [item, pickSerials]() -> QWidget* {
            return new RelatedPromotionPage(RelatedPromotionParameter{item},
                                            {.bloc = {.pickSerials = pickSerials}});
        },
        std::nullopt, false);
    const auto result = co_await std::move(shown);
    // A dialog closed without a result and a result of another type both count as no line.
    if (!result || !result->canConvert<RelatedPromotionResult>()) co_return std::nullopt;
    co_return result->value<RelatedPromotionResult>().line;
}

}  // namespace pos_module
