/*
 * Draws the payment choices as cards and reports the one tapped. The constructor builds a card per
 * method through methodCard, which adds a subRow for each child; taps on either go through select,
 * which checks the network and calls onSelect. The widgets are built once from params_, so a new
 * choice or network state shows only in a newly built section. The query methods find widgets by
 * the object names set while building, so a name must change in both places.
 */
#include "pos_module/src/screen/cashier/view/settlement_payment_section.h"

#include "pos_module/src/screen/cell/cell_icon.h"
#include "pos_module/src/screen/cell/payment_cell.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;
using zu_devora_zar::SingleGestureDetector;

namespace {

// fromRgba reads alpha, red, green and blue in that order, so the leading FF makes the colour
// opaque.
const QColor kNoServiceRed = QColor::fromRgba(0xFFE35957u);
const QString kSelectedMark = QStringLiteral("images/circle_checkbox_selected.svg");
const QString kNormalMark = QStringLiteral("images/circle_checkbox_normal.svg");

}  // namespace

SettlementPaymentSection::SettlementPaymentSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // With no methods the section hides itself and cards_ stays empty, so methodHead then returns
    // null and subRows an empty vector.
    if (params_.payments.empty()) {
        setVisible(false);
        return;
    }
    column->addWidget(
        new TextView(core_module::S::current().payment_options(), R::style().titleSmall.bold(), this));
    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    for (const auto& method : params_.payments) {
        // Kept in payments order, so index i in the query methods means params_.payments[i]. The
        // layout gives the card its parent; cards_ only points to it.
        cards_.push_back(methodCard(method));
        cards->addWidget(cards_.back());
    }
    column->addWidget(new core_module::PavuCard(list, {.padding = QMargins(12, 12, 12, 12)}));
}

QWidget* SettlementPaymentSection::methodCard(const OpenStorePayment& method) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* head = new SingleGestureDetector(body);
    head->setObjectName(QStringLiteral("methodHead"));
    head->setAccessibleName(method.name);
    auto* headBody = new QWidget;
    auto* row = new QHBoxLayout(headBody);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(paymentIcon(method.icon, 24));
    row->addWidget(new TextView(method.name, R::style().bodyMedium), 1);
    auto* noService =
        new TextView(core_module::S::current().no_service(), R::style().bodySmall.withColor(kNoServiceRed));
    noService->setObjectName(QStringLiteral("noService"));
    // The label is built for each head and merely hidden when not needed, so showsNoService has to
    // test its state, not its existence.
    noService->setVisible(method.isOnline() && !params_.connectedNetwork);
    row->addWidget(noService);
    const bool hasSubs = !method.children.empty();
    auto* arrow = new CellIcon(
        hasSubs ? QStringLiteral("images/arrow_down.svg") : QStringLiteral("images/arrow_right.svg"),
        {16, 16}, R::color().text3);
    arrow->setObjectName(QStringLiteral("arrow"));
    row->addWidget(arrow);
    head->setChild(headBody);
    // The handler holds its own copy of the method and so keeps no reference into params_.
    if (!hasSubs) head->setOnTap([this, method] { select(method); });
    column->addWidget(head);
    // One level only: subRow does not look at a sub-method's own children.
    for (const auto& sub : method.children) column->addWidget(subRow(sub));
    return new core_module::PavuCard(body, {.padding = QMargins(12, 12, 12, 12), .color = R::color().grey10});
}

QWidget* SettlementPaymentSection::subRow(const OpenStorePayment& sub) {
    auto* tapArea = new SingleGestureDetector;
    tapArea->setObjectName(QStringLiteral("subRow"));
    tapArea->setAccessibleName(sub.name);
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(24, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(paymentIcon(sub.icon, 20));
    row->addWidget(new TextView(sub.name, R::style().bodySmall), 1);
    // An empty selectedOnlineId equals no id, so each row then gets the normal mark. With
    // selectedOnlineId 7 and sub-methods 5 and 7, only the second row gets the selected mark.
    auto* mark = new CellIcon(params_.selectedOnlineId == sub.id ? kSelectedMark : kNormalMark, {18, 18});
    mark->setObjectName(QStringLiteral("mark"));
    row->addWidget(mark);
    tapArea->setChild(body);
    tapArea->setOnTap([this, sub] { select(sub); });
    return tapArea;
}

void SettlementPaymentSection::select(const OpenStorePayment& method) const {
    // An online method without a network ends here with no callback; any other method goes on.
    if (method.isOnline() && !params_.connectedNetwork) return;
    if (params_.onSelect) params_.onSelect(method);
}

SingleGestureDetector* SettlementPaymentSection::methodHead(int method) const {
    if (method < 0 || method >= int(cards_.size())) return nullptr;
    return cards_[method]->findChild<SingleGestureDetector*>(QStringLiteral("methodHead"));
}

std::vector<SingleGestureDetector*> SettlementPaymentSection::subRows(int method) const {
    std::vector<SingleGestureDetector*> rows;
    if (method < 0 || method >= int(cards_.size())) return rows;
    // The rows come back in the order they were added, so row i belongs to children[i]; markOf
    // relies on this.
    for (auto* row : cards_[method]->findChildren<SingleGestureDetector*>(QStringLiteral("subRow")))
        rows.push_back(row);
    return rows;
}

bool SettlementPaymentSection::showsNoService(int method) const {
    auto* head = methodHead(method);
    auto* label = head ? head->findChild<QWidget*>(QStringLiteral("noService")) : nullptr;
    // isHidden reads the label's own state, so the answer holds before the section is on screen,
    // when isVisible would be false.
    return label && !label->isHidden();
}

QString SettlementPaymentSection::arrowOf(int method) const {
    auto* head = methodHead(method);
    auto* arrow = head ? head->findChild<CellIcon*>(QStringLiteral("arrow")) : nullptr;
    return arrow ? arrow->path() : QString();
}

QString SettlementPaymentSection::markOf(int method, int subRow) const {
    const auto rows = subRows(method);
    if (subRow < 0 || subRow >= int(rows.size())) return {};
    auto* mark = rows[subRow]->findChild<CellIcon*>(QStringLiteral("mark"));
    return mark ? mark->path() : QString();
}

}  // namespace pos_module
