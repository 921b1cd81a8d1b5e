/*
 * Lists a customer's delivery addresses in a bottom sheet where one can be chosen, added, edited
 * or deleted. load() fills addresses_, and the rows are built from it by buildRows(). A tap on a
 * row pops the sheet with that address, which show() hands to its caller. Adding and editing open
 * the editor page, whose refresh event makes the sheet load again, while a delete changes the list
 * here and then reloads it. Requests and dialogs can outlast the sheet, so the code checks a
 * QPointer after each wait before it touches the widget.
 */
#include "erp_module/src/address/screen/shipping_address_bottom_sheet.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/address/address_events.h"
#include "erp_module/src/address/api/erp_delivery_address_api.h"
#include "erp_module/src/address/bloc/shipping_address_edit_event.h"
#include "erp_module/src/address/screen/shipping_address_edit_route.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// Opens the page without waiting for its result; a QCoro task goes on after its Task object is
// dropped. Without a navigator nothing opens.
void shippingAddressSheetPush(core_module::PageRouteInfo route) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // the sheet learns of a save through the editor's event
    auto pushing = navigator->push(std::move(route));
    (void)pushing;
}

}  // namespace

ShippingAddressBottomSheet::ShippingAddressBottomSheet(int64_t customerId, QWidget* parent)
    : WholeListSheet(QStringLiteral("ShippingAddressBottomSheet"), parent), customerId_(customerId) {
    // The event carries no address, so the list is fetched again instead of being patched.
    reloadOn<ShippingAddressRefreshEvent>();
    startLoading();
}

QWidget* ShippingAddressBottomSheet::build(int64_t customerId) {
    auto* sheet = new ShippingAddressBottomSheet(customerId);
    // The add button sits in the box, outside the sheet widget, so its callback holds a guarded
    // pointer and does nothing once the sheet is gone.
    QPointer<ShippingAddressBottomSheet> self(sheet);
    auto* action = wholeListSheetAddButton([self] {
        if (self) self->add();
    });
    return new core_module::BottomSheetBox2(sheet, erp_module::ErpTexts().shipping_address(), action);
}

// The QVariant that choose() pops with arrives here as the result and is turned back into an
// address.
QCoro::Task<std::optional<ShippingAddressEntity>> ShippingAddressBottomSheet::show(int64_t customerId) {
    auto shown = showWholeListSheet([customerId] { return build(customerId); });
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return wholeListSheetResult<ShippingAddressEntity>(result);
}

// Empty parts are left out together with their comma: "12 Mill Road", "Leeds", "" and "UK" give
// "12 Mill Road, Leeds, UK". With all four empty the line is empty. A part made of spaces is not
// empty and stays in.
QString ShippingAddressBottomSheet::addressLine(const ShippingAddressEntity& address) {
    QStringList parts;
    for (const std::string* part :
         {&address.detailAddress, &address.cityName, &address.provinceName, &address.countryName})
        if (!part->empty()) parts << QString::fromStdString(*part);
    return parts.join(QStringLiteral(", "));
}

QCoro::Task<> ShippingAddressBottomSheet::load() {
    // Taken before the wait, since this may be deleted while the request runs; members are used
    // again only after self has been checked.
    QPointer<ShippingAddressBottomSheet> self(this);
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    // Loads can overlap, for instance the one after a delete and one started by the editor's
    // event. Each takes its number before asking: if load 2 starts while load 1 is waiting, the
    // answer to load 1 is dropped even when it comes last, so an older list cannot replace a newer
    // one.
    const uint64_t number = numberLoad();
    loading_ = true;
    showBody();
    auto loading = deliveryAddressList(*api, customerId_);
    const auto result = co_await std::move(loading);
    if (!self) co_return;  // closed: its answer changes nothing
    // An outdated answer leaves loading_ alone, as the newer load is the one that settles it.
    if (!answerIsNewest(number)) co_return;
    showLoaded(result, addresses_);
}

void ShippingAddressBottomSheet::choose(const ShippingAddressEntity& address) {
    core_module::RouteHost::pop(this, QVariant::fromValue(address));
}

// args.data stays unset, which makes the editor start with a new address.
void ShippingAddressBottomSheet::add() {
    ShippingAddressEditRouteArgs args;
    args.customerId = customerId_;
    shippingAddressSheetPush(shippingAddressEditRoute(std::move(args)));
}

void ShippingAddressBottomSheet::edit(const ShippingAddressEntity& address) {
    ShippingAddressEditRouteArgs args;
    args.customerId = customerId_;
    args.data = address;
    shippingAddressSheetPush(shippingAddressEditRoute(std::move(args)));
}

// Takes the pointer and the address by value, so both live in the coroutine's frame. The row whose
// button started the delete can be rebuilt during the waits, and the address must not go with it.
QCoro::Task<> ShippingAddressBottomSheet::remove(QPointer<ShippingAddressBottomSheet> self,
                                                 ShippingAddressEntity address) {
    if (!self) co_return;
    const core_module::PavuConfirmDialog asking{.content = erp_module::ErpTexts().confirm_delete()};
    auto asked = asking.show();
    const auto answer = co_await std::move(asked);
    // Goes on only after a clear yes: a dialog closed without an answer counts as a no. The sheet
    // may also have gone while the question was open.
    if (answer != std::optional<bool>(true) || !self) co_return;
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    core_module::ToastUtils::showLoading();
    auto deleting = deliveryAddressDestroy(*api, address.id);
    const auto result = co_await std::move(deleting);
    // Comes before the checks below, so the loading sign is taken down even if the sheet has
    // closed meanwhile.
    core_module::ToastUtils::dismissLoading();
    // A popped sheet may still exist as a widget, so the pointer alone does not tell that it is
    // closed.
    if (!self || self->isPopped()) co_return;
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return;
    }
    // Matched by id, since a reload during the waits may have moved the address to another
    // position. The row disappears at once, and the reload then brings the server's list.
    std::erase_if(self->addresses_,
                  [&](const ShippingAddressEntity& shown) { return shown.id == address.id; });
    self->showBody();
    auto reloading = self->load();
    (void)reloading;
    // Reads the id from the coroutine's own copy, as the entry in the list has been erased.
    core_module::EventHub::fire(ShippingAddressDeleteEvent{address.id});
}

std::vector<QWidget*> ShippingAddressBottomSheet::editButtons() const {
    return wholeListSheetLive(editButtons_);
}

std::vector<QWidget*> ShippingAddressBottomSheet::deleteButtons() const {
    return wholeListSheetLive(deleteButtons_);
}

std::vector<QWidget*> ShippingAddressBottomSheet::buildRows() {
    // buildRow() appends to both lists, so without clearing they would keep the buttons of earlier
    // rows and no longer match the rows shown.
    editButtons_.clear();
    deleteButtons_.clear();
    std::vector<QWidget*> rows;
    for (const ShippingAddressEntity& address : addresses_) rows.push_back(buildRow(address));
    return rows;
}

QWidget* ShippingAddressBottomSheet::buildRow(const ShippingAddressEntity& address) {
    const auto& colors = core_module::R::color();
    const auto& style = core_module::R::style();
    const erp_module::ErpTexts s;
    auto* content = new QWidget;
    auto* lines = core_module::columnLayout(content, {}, 4);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    auto* name =
        new core_module::TextView(QString::fromStdString(address.contactName), style.bodyMedium.bold());
    name->setMaxLines(2);
    // Stretch 1 gives the name the spare width. The chip and icons are aligned to the top, so they
    // stay level with the first line when a long name wraps to two.
    first->addWidget(name, 1);
    // The mark is a number, and just the value 1 shows the chip.
    if (address.isDefault == 1) {
        auto* chip = new core_module::TextView(s.default_t(), style.bodySmall.withColor(colors.linkBlue));
        // The style sheet below selects by this object name, so the two have to change together or
        // the chip loses its background and padding.
        chip->setObjectName(QStringLiteral("shippingAddressDefaultChip"));
        chip->setAttribute(Qt::WA_StyledBackground);
        chip->setStyleSheet(QStringLiteral(
            "#shippingAddressDefaultChip { background: #E8F1FF; border-radius: 4px; padding: 1px 6px; }"));
        first->addWidget(chip, 0, Qt::AlignTop);
    }
    // The callbacks below hold this guarded pointer and their own copy of the address. A reference
    // into addresses_ would dangle once a load or a delete changes the list.
    QPointer<ShippingAddressBottomSheet> self(this);
    const QString label = QString::fromStdString(address.contactName);
    auto* editTap = wholeListSheetIconButton(QStringLiteral("images/edit.svg"), {15, 15}, std::nullopt,
                                             s.edit() + QStringLiteral(" ") + label, [self, address] {
                                                 if (self) self->edit(address);
                                             });
    editTap->setObjectName(QStringLiteral("shippingAddressEdit"));
    editButtons_.emplace_back(editTap);
    first->addWidget(editTap, 0, Qt::AlignTop);
    auto* deleteTap = wholeListSheetIconButton(QStringLiteral("images/trash.svg"), {15, 15}, colors.red,
                                               s.delete_() + QStringLiteral(" ") + label, [self, address] {
                                                   // Started without waiting: remove() asks for
                                                   // confirmation itself and checks self after each
                                                   // wait.
                                                   auto removing = remove(self, address);
                                                   (void)removing;
                                               });
    deleteTap->setObjectName(QStringLiteral("shippingAddressDelete"));
    deleteButtons_.emplace_back(deleteTap);
    first->addWidget(deleteTap, 0, Qt::AlignTop);
    lines->addLayout(first);

    auto* phone = new core_module::TextView(QString::fromStdString(address.contactPhone), style.bodySmall);
    phone->setMaxLines(2);
    lines->addWidget(phone);
    auto* place = new core_module::TextView(addressLine(address), style.bodySmall.withColor(colors.text3));
    place->setObjectName(QStringLiteral("shippingAddressLine"));
    lines->addWidget(place);

    // The text given for the whole row joins name and place, such as "Ann, Leeds, UK"; the phone
    // number is left out.
    return cardRow(content, QStringLiteral("shippingAddressRow"),
                   label + QStringLiteral(", ") + addressLine(address), [self, address] {
                       if (self) self->choose(address);
                   });
}

}  // namespace erp_module
