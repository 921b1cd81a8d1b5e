/*
 * Shows the company's carriers and returns the tapped one as the sheet's result. Adding and
 * editing only push the editor page; its saved event, not its result, triggers a new load. Loads
 * can therefore overlap, so each is numbered and only the newest answer is shown. Every rebuild of
 * the rows also renews the list of edit buttons.
 */
#include "erp_module/src/carrier_batch/widget/carrier_selector_bottom_sheet.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/carrier_batch/screen/carrier_information_panel.h"
#include "erp_module/src/carrier_batch/screen/carrier_routes.h"
#include "erp_module/src/http/erp_goods_option_api.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

CarrierSelectorBottomSheet::CarrierSelectorBottomSheet(QWidget* parent)
    : WholeListSheet(QStringLiteral("CarrierSelectorBottomSheet"), parent) {
    // The subscription comes before the first load, so a save made while that load is running
    // still triggers a reload.
    reloadOn<CarrierCreateOrEditEvent>();
    startLoading();
}

// The add button lives in the frame, outside the sheet, so its callback holds a QPointer and does
// nothing once the sheet is gone.
QWidget* CarrierSelectorBottomSheet::build() {
    auto* sheet = new CarrierSelectorBottomSheet;
    QPointer<CarrierSelectorBottomSheet> self(sheet);
    auto* action = wholeListSheetAddButton([self] {
        if (self) self->add();
    });
    return new core_module::BottomSheetBox2(sheet, erp_module::ErpTexts().carrier(), action);
}

QCoro::Task<std::optional<CarrierEntity>> CarrierSelectorBottomSheet::show() {
    auto shown = showWholeListSheet([] { return build(); });
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return wholeListSheetResult<CarrierEntity>(result);
}

QCoro::Task<> CarrierSelectorBottomSheet::load() {
    QPointer<CarrierSelectorBottomSheet> self(this);
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    // The number is taken before the request goes out. If a save starts load 2 while load 1 is
    // pending, a late answer to load 1 is dropped and cannot put the old list back.
    const uint64_t number = numberLoad();
    auto loading = getCarrierList(*api);
    const auto result = co_await std::move(loading);
    if (!self || !answerIsNewest(number)) co_return;
    showLoaded(result, carriers_);
}

void CarrierSelectorBottomSheet::choose(const CarrierEntity& carrier) {
    core_module::RouteHost::pop(this, QVariant::fromValue(carrier));
}

void CarrierSelectorBottomSheet::add() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // the sheet learns of the save through the editor's event
    auto pushing = navigator->push(carrierEditRoute());
    (void)pushing;
}

// Passing the carrier makes the editor change it, where add() passes none to create one. The
// page's result is ignored here too.
void CarrierSelectorBottomSheet::edit(const CarrierEntity& carrier) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushing = navigator->push(carrierEditRoute(carrier));
    (void)pushing;
}

// The stored QPointers turn null when their widgets are deleted, so callers should ask again after
// a reload and not keep old pointers.
std::vector<QWidget*> CarrierSelectorBottomSheet::editButtons() const {
    return wholeListSheetLive(editButtons_);
}

// Cleared first, because buildRow() appends one button per carrier; without this, buttons of
// earlier rows would mix with the new ones and break the list order.
std::vector<QWidget*> CarrierSelectorBottomSheet::buildRows() {
    editButtons_.clear();
    std::vector<QWidget*> rows;
    for (const CarrierEntity& carrier : carriers_) rows.push_back(buildRow(carrier));
    return rows;
}

QWidget* CarrierSelectorBottomSheet::buildRow(const CarrierEntity& carrier) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(carrierDetailsLines(carrier), 1);

    // Both callbacks copy the carrier, since a reload can replace the content of carriers_ while a
    // row still exists.
    QPointer<CarrierSelectorBottomSheet> self(this);
    auto* editTap = wholeListSheetIconButton(
        QStringLiteral("images/edit.svg"), {20, 20}, std::nullopt,
        erp_module::ErpTexts().edit() + QStringLiteral(" ") + carrierDetailValue(carrier.carrierName),
        [self, carrier] {
            if (self) self->edit(carrier);
        });
    editTap->setObjectName(QStringLiteral("carrierEdit"));
    editButtons_.emplace_back(editTap);
    row->addWidget(editTap, 0, Qt::AlignTop);

    return cardRow(content, QStringLiteral("carrierRowTap"), carrierDetailValue(carrier.carrierName),
                   [self, carrier] {
                       if (self) self->choose(carrier);
                   });
}

}  // namespace erp_module
