/*
 * Builds the promotion chooser around one bloc that both layouts share. The layouts report taps
 * through a common set of actions: confirming copies the chosen promotions with their serials,
 * checks the counts and hands them to the callback before closing. Picking serials runs as a
 * coroutine that sends its result to the bloc as events and may still be waiting when the page is
 * destroyed.
 */
#include "pos_module/src/screen/promotion/promotion_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/promotion/promotion_bloc.h"
#include "pos_module/src/screen/promotion/promotion_desk_layout.h"
#include "pos_module/src/screen/promotion/promotion_mobile_layout.h"
#include "pos_module/src/screen/promotion/promotion_serials.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"

#include <QVBoxLayout>

namespace pos_module {

// The bloc is created first because both layouts take a reference to it. The action lambdas hold
// this, so they are valid only while the page lives. Adding wrapper_ to the column makes the page
// its parent.
PromotionPage::PromotionPage(PromotionParameter parameter, Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("PromotionPage"));
    if (!params_.pickSerials) params_.pickSerials = &showSerialSelectorPage;
    bloc_ = std::make_unique<PromotionBloc>(
        std::move(parameter),
        PromotionBloc::Options{.toast = [this](const QString& text) { this->toast(text); }});
    PromotionLayoutActions actions{
        .onConfirm = [this] { confirm(); },
        .onClose = [this] { close(); },
        .chooseSerials =
            [this](std::shared_ptr<const data_module::PromotionAction> promotion,
                   data_module::PromotionBundledItem item) {
                auto choosing = chooseBundledItemSerials(bloc_.get(), params_.pickSerials,
                                                         std::move(promotion), std::move(item));
                (void)choosing;  // runs on by itself; it checks the bloc is still open
            },
        .toast = [this](const QString& text) { toast(text); }};
    mobile_ = new PromotionMobileLayout(*bloc_, actions);
    desk_ = new PromotionDeskLayout(*bloc_, actions);
    wrapper_ = new core_module::ResponsiveWrapper(mobile_, desk_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
}

// Members are destroyed before the QWidget base deletes its children, so a wrapper_ left to the
// base would outlive bloc_. Deleting it here also removes it from the page's children, which
// prevents a second delete.
PromotionPage::~PromotionPage() {
    // the layouts go before the bloc they listen to
    delete wrapper_;
    wrapper_ = nullptr;
    bloc_->close();
}

void PromotionPage::toast(const QString& text) const {
    if (params_.toast)
        params_.toast(text);
    else
        core_module::showToast(text);
}

void PromotionPage::confirm() {
    // close() sets done_ too, so a confirm that arrives after closing hands nothing over.
    if (done_) return;
    const auto& state = bloc_->state();
    const auto pleaseSelect = pos_module::PosTexts::current().please_select_a_promotion();
    if (state.selectedPromotions.empty()) {
        toast(pleaseSelect);
        return;
    }
    PromotionList chosen;
    for (const auto& promotion : state.promotions) {
        if (!promotion || !state.isSelected(promotion->id)) continue;
        std::vector<data_module::PromotionBundledItem> items;
        for (const auto& item : promotion->bundledItems) {
            const auto serials = state.selectedSerials.find(item.id);
            // An item without chosen serials gets an empty list rather than nullopt, which clears
            // any serials the offered item came with.
            items.push_back(copyWithSerial(
                item, serials == state.selectedSerials.end() ? std::vector<std::string>{} : serials->second));
        }
        chosen.push_back(promotion->copyWithBundledItems(std::move(items)));
    }
    // a restored promotion the server no longer offers leaves nothing: the cart would drop the line
    if (chosen.empty()) {
        toast(pleaseSelect);
        return;
    }
    // The copies are checked because they carry the chosen serials; a shortfall has already shown
    // its toast, and done_ stays false for another try.
    if (!validatePromotionSerials(chosen, bloc_->parameter().quantity)) return;
    // Set before the callback runs, so a confirm() called from inside it returns at once.
    done_ = true;
    if (params_.onPromotionsConfirmed) params_.onPromotionsConfirmed(std::move(chosen));
    close();
}

void PromotionPage::close() {
    done_ = true;
    if (params_.onClose) {
        params_.onClose();
        return;
    }
    core_module::popRootDialog(this);
}

QCoro::Task<> chooseBundledItemSerials(PromotionBloc* bloc, PromotionSerialPicker picker,
                                       std::shared_ptr<const data_module::PromotionAction> promotion,
                                       data_module::PromotionBundledItem item) {
    if (!bloc || !promotion || !picker) co_return;
    // Taken before the wait: the bloc may be destroyed while the selector is open, so this is
    // tested before the raw pointer is used again.
    const auto alive = bloc->lifetime();
    const auto& state = bloc->state();
    auto query = std::make_shared<SerialSelectorQuerySku>();
    query->skuId = item.skuId;
    query->goodsId = item.goodsId;
    if (const auto chosen = state.selectedSerials.find(item.id); chosen != state.selectedSerials.end())
        query->preselectedSerials = chosen->second;
    query->excludedSerials = state.excludedSerials(item.id, bloc->parameter().uuid);
    // a gift's items may come from stock that is not on sale
    query->requireOnSale = promotion->kind() != data_module::PromotionKind::gift;
    std::shared_ptr<const SerialSelectorQuery> asked = query;
    auto picking = picker(asked);
    const auto lines = co_await std::move(picking);
    // No result leaves the item's serials as they were, while an empty list of lines goes on and
    // sends an empty serial list. Lines with serials {A, B} and {C} are joined to A, B, C.
    if (!alive || !lines) co_return;
    std::vector<std::string> serials;
    for (const auto& line : *lines) serials.insert(serials.end(), line.serials.begin(), line.serials.end());
    bloc->add(PromotionSelectSerialEvent{.item = item, .serials = std::move(serials)});
    // The state is read afresh after the wait, and the toggle is sent only for an unselected
    // promotion, so picking serials again does not flip a chosen one off.
    if (!bloc->state().isSelected(promotion->id)) bloc->add(PromotionToggleSelectStatus{promotion});
}

QCoro::Task<> showPromotionPage(PromotionParameter parameter, PromotionsChosen chosen,
                                PromotionSerialPicker pickSerials) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a navigator the task ends with no dialog, and chosen is not called.
    if (!navigator) co_return;
    auto shown = navigator->showDialog(
        [parameter, chosen, pickSerials]() -> QWidget* {
            return new PromotionPage(parameter,
                                     {.onPromotionsConfirmed = chosen, .pickSerials = pickSerials});
        },
        std::nullopt, false);
    co_await std::move(shown);
}

}  // namespace pos_module
