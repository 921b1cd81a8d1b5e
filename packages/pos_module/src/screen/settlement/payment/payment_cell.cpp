/*
 * Draws a payment method and its sub-methods as tappable rows, and throws the rows away and builds
 * them again when what they show has changed. The constructor and update() both end in rebuild(),
 * which puts a new body widget into the cell's permanent outer layout. Tap handlers read the
 * current params at the moment of the tap, so a new callback works without a rebuild. The lookups
 * subRows(), tickOf() and showsNoService() find their widgets by object name, so those names must
 * match the ones set while building.
 */
#include "pos_module/src/screen/settlement/payment/payment_cell.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {
const QString kPaymentPlaceholder = QStringLiteral("images/payment_placeholder.svg");

// The tap area takes the handler and goes into the column, while the row stays open for the caller
// to append the name, label or tick after the icon.
struct PaymentCellRow {
    zu_devora_zar::SingleGestureDetector* tapArea;
    QHBoxLayout* row;
};

// A row a finger high that reads as its method: the method's icon, then what the caller adds.
PaymentCellRow paymentCellRow(QWidget* parent, const QString& objectName,
                              const service_module::OpenStorePayment& method, int inset, int iconSide) {
    auto* tapArea = new zu_devora_zar::SingleGestureDetector(parent);
    tapArea->setObjectName(objectName);
    tapArea->setAccessibleName(method.name);
    tapArea->setMinimumHeight(core_module::kMinTouchTarget);
    auto* body = new QWidget;
    auto* row = core_module::rowLayout(body, {inset, 0, 0, 0}, 8);
    row->addWidget(paymentIcon(method.icon, iconSide));
    tapArea->setChild(body);
    return {tapArea, row};
}

}  // namespace

QWidget* paymentIcon(const QString& url, int side) {
    if (url.isEmpty()) return new CellIcon(kPaymentPlaceholder, {double(side), double(side)});
    return core_module::ImageUtils::networkImage(
        url, {.height = side, .placeholder = kPaymentPlaceholder, .width = side});
}

PaymentCell::PaymentCell(Params params, QWidget* parent)
    : PaintedBox(Qt::white, R::color().moduleGray, 8, parent), params_(std::move(params)) {
    // This outer column has to exist before rebuild(), which adds the body through layout(). Its
    // margin of 1 leaves room for the outline.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    rebuild();
}

void PaymentCell::update(Params params) {
    // The callback is left out because std::function objects can't be compared with each other. It
    // is still replaced below, even when the rows stay.
    const bool same = params.payment == params_.payment && params.selectedId == params_.selectedId &&
                      params.connectedNetwork == params_.connectedNetwork;
    params_ = std::move(params);
    if (!same) rebuild();
}

bool PaymentCell::usable() const {
    // False for an online method without a network and true otherwise: a method that isn't online
    // stays usable with connectedNetwork false.
    return !(data_module::isOnlinePayment(params_.payment) && !params_.connectedNetwork);
}

void PaymentCell::rebuild() {
    // Deleting the body takes its rows, labels and handlers with it and removes it from the outer
    // layout. On the first call body_ is null and the delete does nothing.
    delete body_;
    body_ = new QWidget(this);
    layout()->addWidget(body_);
    auto* column = new QVBoxLayout(body_);
    // each row is a whole finger high; the rows' own margins give the cell its padding
    column->setContentsMargins(12, 0, 12, 0);
    column->setSpacing(0);
    const auto& payment = params_.payment;
    const bool hasSubs = !payment.children.empty();

    const auto [methodRow, row] = paymentCellRow(body_, QStringLiteral("methodRow"), payment, 0, 24);
    methodRow_ = methodRow;
    row->addWidget(new TextView(payment.name, R::style().bodyMedium), 1);
    auto* noService = new TextView(pos_module::PosTexts::current().no_service(),
                                   R::style().bodySmall.withColor(R::color().text3));
    noService->setObjectName(QStringLiteral("noService"));
    noService->setVisible(!usable());
    row->addWidget(noService);
    if (hasSubs) row->addWidget(new CellIcon(QStringLiteral("images/arrow_down.svg"), {16, 16}));
    methodRow_->setOnTap([this] {
        // A method with children ignores taps on its own row, so the owner is told of a child from
        // the rows below instead.
        if (!params_.payment.children.empty() || !usable()) return;
        if (params_.onTap) params_.onTap(params_.payment);
    });
    column->addWidget(methodRow_);

    for (size_t i = 0; i < payment.children.size(); ++i) {
        const auto& sub = payment.children[i];
        const auto [subRow, line] = paymentCellRow(body_, QStringLiteral("subRow"), sub, 24, 20);
        line->addWidget(new TextView(sub.name, R::style().bodySmall), 1);
        // An empty selectedId equals no id, so without a selection each sub-method shows the
        // normal tick.
        const bool ticked = params_.selectedId == sub.id;
        auto* tick = new CellIcon(ticked ? QStringLiteral("images/circle_checkbox_selected.svg")
                                         : QStringLiteral("images/circle_checkbox_normal.svg"),
                                  {18, 18});
        tick->setObjectName(QStringLiteral("tick"));
        line->addWidget(tick);
        // The index is captured instead of `sub`, because update() may replace params_ without a
        // rebuild and a reference into the old children would dangle. The index is checked again
        // at the tap for the same reason, and usable() judges the parent method, not the child.
        subRow->setOnTap([this, i] {
            if (!usable() || i >= params_.payment.children.size()) return;
            if (params_.onTap) params_.onTap(params_.payment.children[i]);
        });
        column->addWidget(subRow);
    }
}

std::vector<zu_devora_zar::SingleGestureDetector*> PaymentCell::subRows() const {
    std::vector<zu_devora_zar::SingleGestureDetector*> rows;
    // The rows are created as direct children of the body, and Qt lists children in creation
    // order, so index 0 here is children[0] of the payment.
    for (auto* row : body_->findChildren<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("subRow"),
                                                                                Qt::FindDirectChildrenOnly))
        rows.push_back(row);
    return rows;
}

bool PaymentCell::showsNoService() const {
    auto* label = body_->findChild<QWidget*>(QStringLiteral("noService"));
    // isHidden() reflects the setVisible() call made in rebuild(), whereas isVisible() would also
    // be false while the cell itself isn't on screen.
    return label && !label->isHidden();
}

QString PaymentCell::tickOf(int subRow) const {
    const auto rows = subRows();
    // A negative index or one past the last row gives an empty string; with two rows, 0 and 1 are
    // valid.
    if (subRow < 0 || subRow >= static_cast<int>(rows.size())) return {};
    // The tick sits in the body inside the tap area, so this search has to go deeper than the
    // row's direct children.
    auto* tick = rows[subRow]->findChild<CellIcon*>(QStringLiteral("tick"));
    return tick ? tick->path() : QString();
}

}  // namespace pos_module
