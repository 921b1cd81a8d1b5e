/*
 * Edits a private copy of an order filter in a bottom sheet and hands it back when confirmed.
 * show() opens the sheet and waits for the route's result; each choice goes into filter_ and then
 * redraws the affected fields, and confirm() pops the route with filter_ as its value. The menus
 * take their value at construction, so a changed status replaces both of them, deferred to the
 * event loop when the change comes from a menu itself. Closing the sheet without confirming leaves
 * the caller's filter untouched.
 */
#include "pos_module/src/screen/pos_order/order_filter_bottom_sheet.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/list/member_list_page.h"
#include "pos_module/src/ui/tap_button.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// One menu entry; an empty value means no restriction on that status.
struct OrderFilterOption {
    QString label;
    std::optional<int64_t> value;
};

// An empty option value becomes an invalid QVariant, which orderFilterValueOf turns back into an
// empty optional. The two must stay in step, or "All" would be read as a number.
QList<core_module::PavuSelector> orderFilterSelectors(const std::vector<OrderFilterOption>& options) {
    QList<core_module::PavuSelector> items;
    for (const auto& option : options)
        items.push_back({option.label, option.value ? QVariant(qlonglong(*option.value)) : QVariant()});
    return items;
}

// Validity has to be tested first: toLongLong() on an invalid QVariant returns 0, which would
// filter by status 0 instead of not at all.
std::optional<int64_t> orderFilterValueOf(const QVariant& value) {
    if (!value.isValid()) return std::nullopt;
    return value.toLongLong();
}

// A fixed place in the sheet's column for a menu that gets replaced, so the new menu appears in
// the same position without searching the outer layout.
QWidget* orderFilterSlot() {
    auto* slot = new QWidget;
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    return slot;
}

// The menu of a status: "All" (none) and the given options; the field shows the chosen label.
core_module::PavuInputDropMenu* orderFilterMenu(const QString& label, std::vector<OrderFilterOption> options,
                                                std::optional<int64_t> value,
                                                std::function<void(std::optional<int64_t>)> onChanged) {
    const auto s = pos_module::PosTexts::current();
    // The options were taken by value, so "All" is put in front without changing the caller's
    // list.
    options.insert(options.begin(), OrderFilterOption{s.all(), std::nullopt});
    core_module::PavuInputDropMenu::Params params;
    params.items = orderFilterSelectors(options);
    // The same conversion as for the items, so the current choice can match its entry: a value of
    // 2 becomes the QVariant 2, and an empty one the invalid QVariant of "All".
    params.value = value ? QVariant(qlonglong(*value)) : QVariant();
    params.onChanged = [onChanged](const core_module::PavuSelector& option) {
        onChanged(orderFilterValueOf(option.value));
    };
    params.builder = [label](const std::optional<core_module::PavuSelector>& chosen) -> QWidget* {
        return new core_module::PavuInputDropMenuContent(
            {.label = label, .value = chosen ? std::optional(chosen->label) : std::nullopt});
    };
    auto* menu = new core_module::PavuInputDropMenu(std::move(params));
    menu->setAccessibleName(label);
    return menu;
}

// Swaps the menu held by a slot and updates the member through the reference, so the accessor
// returns the new menu at once. On the first call `current` is null and the menu is simply added.
void orderFilterPut(QWidget* slot, core_module::PavuInputDropMenu*& current,
                    core_module::PavuInputDropMenu* next) {
    if (current) {
        slot->layout()->removeWidget(current);
        // Deletion waits for the event loop, as the old menu may still have events or calls
        // pending. It has already left the layout, so it takes no space beside its successor.
        current->deleteLater();
    }
    current = next;
    slot->layout()->addWidget(next);
}

}  // namespace

// A missing filter starts as a default OrderFilterData. The fields are created empty first; the
// two calls at the end fill them from filter_, so they must come after customerText_ and both
// slots exist.
OrderFilterBottomSheet::OrderFilterBottomSheet(std::optional<OrderFilterData> filter, QWidget* parent)
    : QWidget(parent), filter_(filter.value_or(OrderFilterData{})) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("OrderFilterBottomSheet"));
    auto* column = core_module::columnLayout(this, {16, 8, 16, 16}, 12);

    column->addWidget(new core_module::TextView(s.customer(), core_module::R::style().bodyMedium));
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("orderFilterCustomer"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral(
        "#orderFilterCustomer { background: white; border: 1px solid #D0D5DD; border-radius: 6px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    customerText_ = new core_module::TextView(QString(), core_module::R::style().bodyMedium);
    customerText_->setMaxLines(2);
    row->addWidget(customerText_, 1);
    auto* tap = tapButton(box, s.customer(), [this] {
        // The task is dropped on purpose: the tap has nothing to wait for, and pickCustomers
        // checks for itself whether the sheet is still there.
        auto picking = pickCustomers();
        (void)picking;
    });
    customer_ = tap;
    column->addWidget(customer_);

    paymentSlot_ = orderFilterSlot();
    column->addWidget(paymentSlot_);
    statusSlot_ = orderFilterSlot();
    column->addWidget(statusSlot_);
    column->addStretch(1);

    auto* confirmText =
        new core_module::TextView(s.confirm_t(), core_module::R::style().bodyMedium.withColor(Qt::white));
    confirmText->setAlignment(Qt::AlignCenter);
    confirm_ = new core_module::TWElevatedButton(confirmText, {.onTap = [this] { confirm(); }, .height = 44});
    confirm_->setAccessibleName(s.confirm_t());
    column->addWidget(confirm_);

    renderCustomers();
    rebuildMenus();
}

// Shows filter_.customers as text: two customers A and B read "A, B", and an empty list shows the
// prompt in the paler text3 colour. Call it after every change of the customers.
void OrderFilterBottomSheet::renderCustomers() {
    const auto s = pos_module::PosTexts::current();
    QStringList names;
    for (const auto& customer : filter_.customers) names << QString::fromStdString(customer.name);
    const bool none = names.isEmpty();
    customerText_->setText(none ? s.please_select() : names.join(QStringLiteral(", ")));
    customerText_->setStyle(core_module::R::style().bodyMedium.withColor(
        none ? core_module::R::color().text3 : core_module::R::color().text1));
}

// Creates both menus anew from filter_, whichever status changed. Pointers taken earlier from
// paymentStatusMenu() or orderStatusMenu() are therefore stale after this call.
void OrderFilterBottomSheet::rebuildMenus() {
    const auto s = pos_module::PosTexts::current();
    QPointer<OrderFilterBottomSheet> self(this);
    // later: the menu reporting the choice is the one replaced
    const auto later = [self](auto change) {
        QTimer::singleShot(0, self, [self, change] {
            if (self) change(*self);
        });
    };
    // The numbers are the values stored in filter_.paymentStatus and later sent with the order
    // query, so they must not be renumbered to suit the menu's order.
    orderFilterPut(
        paymentSlot_, paymentMenu_,
        orderFilterMenu(s.payment_status(), {{s.partially_paid(), 1}, {s.paid(), 2}}, filter_.paymentStatus,
                        [later](std::optional<int64_t> value) {
                            later([value](OrderFilterBottomSheet& sheet) { sheet.setPaymentStatus(value); });
                        }));
    orderFilterPut(
        statusSlot_, statusMenu_,
        orderFilterMenu(s.status(), {{s.uncompleted(), 1}, {s.completed(), 2}, {s.canceled(), 3}},
                        filter_.orderStatus, [later](std::optional<int64_t> value) {
                            later([value](OrderFilterBottomSheet& sheet) { sheet.setOrderStatus(value); });
                        }));
}

// Opens the member list with the present customers preselected and waits for the choice. The sheet
// can be closed meanwhile, hence the guarded pointer instead of `this` after the await.
QCoro::Task<> OrderFilterBottomSheet::pickCustomers() {
    QPointer<OrderFilterBottomSheet> self(this);
    SelectMembersParams params;
    params.multiple = true;
    params.supportOrder = false;
    std::vector<int64_t> ids;
    for (const auto& customer : filter_.customers)
        if (customer.dbID) ids.push_back(*customer.dbID);
    params.selectedIds = std::move(ids);
    auto choosing = selectMembers(std::move(params));
    const auto chosen = co_await std::move(choosing);
    // No answer keeps the customers as they were, whereas an empty list that is returned clears
    // them.
    if (!self || !chosen) co_return;
    self->filter_.customers = *chosen;
    self->renderCustomers();
}

// Stores the status and replaces the menus at once. Code running inside a menu's callback has to
// defer this call as rebuildMenus does, since that menu is among those replaced.
void OrderFilterBottomSheet::setPaymentStatus(std::optional<int64_t> status) {
    filter_.paymentStatus = status;
    rebuildMenus();
}

// Takes an empty value for "All", which removes the restriction on the order status.
void OrderFilterBottomSheet::setOrderStatus(std::optional<int64_t> status) {
    filter_.orderStatus = status;
    rebuildMenus();
}

void OrderFilterBottomSheet::confirm() {
    // A second tap while the sheet is closing would otherwise pop again and could close the page
    // beneath it.
    if (closed_) return;
    closed_ = true;
    // The filter travels as a QVariant, which relies on the metatype declared in the header;
    // show() unpacks it on the other side.
    core_module::RouteHost::pop(this, QVariant::fromValue(filter_));
}

// Yields an empty optional both when no navigator is registered and when the sheet is closed
// without confirming. A confirmed filter with nothing chosen is still a value, so callers can tell
// "cleared" from "cancelled".
QCoro::Task<std::optional<OrderFilterData>> OrderFilterBottomSheet::show(
    std::optional<OrderFilterData> filter) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    const auto title = pos_module::PosTexts::current().filter();
    auto shown = navigator->showModalBottomSheet(
        [filter, title] {
            return new core_module::BottomSheetBox(new OrderFilterBottomSheet(filter), title);
        },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    const auto result = co_await std::move(shown);
    // A route closed in another way may carry no result or one of another type; both count as not
    // confirmed.
    if (!result || !result->canConvert<OrderFilterData>()) co_return std::nullopt;
    co_return result->value<OrderFilterData>();
}

}  // namespace pos_module
