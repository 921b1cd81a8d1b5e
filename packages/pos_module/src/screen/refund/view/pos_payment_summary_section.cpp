/*
 * Lists the payments of a refund, each row pairing a delete button with a card of method and
 * amount, and closes with the actual refund amount. The rows are built once in the constructor
 * from the given payments; a tap removes nothing here, it only passes the row's method to
 * onDelete.
 */
#include "pos_module/src/screen/refund/view/pos_payment_summary_section.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

// Shared by the cards and the square delete buttons, so a row lines up; the button's tile fills it
// exactly with a 20 icon and 14 of padding on both sides: 20 + 28 = 48.
constexpr int kSummaryRowHeight = 48;

QWidget* summaryAmountCard(const QString& label, const QString& amount, const QString& name) {
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    // The label takes the stretch, which pushes the amount to the right edge.
    row->addWidget(new TextView(label, R::style().bodyMedium), 1);
    auto* value = new TextView(amount, R::style().bodyMedium.bold());
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    auto* card = new core_module::PavuCard(body, {.padding = QMargins(12, 0, 12, 0), .borderRadius = 8});
    card->setObjectName(name);
    card->setFixedHeight(kSummaryRowHeight);
    return card;
}

}  // namespace

QString PosPaymentSummarySection::lineAmountText(const std::string& amount) {
    // Passes digitsFlag as false, unlike the total at the end of the section, which is formatted
    // with the defaults.
    return core_module::formatCurrency(std::string_view(amount), {.digitsFlag = false});
}

PosPaymentSummarySection::PosPaymentSummarySection(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PosPaymentSummarySection"));
    auto* column = core_module::columnLayout(this, {}, 8);
    if (params.payments.empty()) {
        // With no payments the total is left out too, and no delete button is made.
        hide();
        return;
    }
    const auto s = pos_module::PosTexts::current();
    column->addWidget(new TextView(s.payment_summary(), R::style().bodyLarge.bold()));
    for (const auto& [method, amount] : params.payments) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* tile = new core_module::PavuCard(
            new core_module::AssetImage(QStringLiteral("images/trash.svg"), {20, 20}, R::color().deleteRed),
            {.padding = QMargins(14, 14, 14, 14), .color = R::color().chestnut100, .borderRadius = 8});
        auto* remove = new zu_devora_zar::SingleGestureDetector(this);
        remove->setChild(tile);
        remove->setFixedSize(kSummaryRowHeight, kSummaryRowHeight);
        // The tile is only an icon; the method's name in the accessible name tells the rows apart.
        remove->setAccessibleName(s.delete_() + QLatin1Char(' ') + method.name);
        // Both captures are copies: params belongs to the constructor call and is gone when a tap
        // comes.
        remove->setOnTap([onDelete = params.onDelete, method = method] {
            if (onDelete) onDelete(method);
        });
        deleteButtons_.push_back(remove);
        row->addWidget(remove);
        row->addWidget(summaryAmountCard(method.name, lineAmountText(amount), QStringLiteral("summaryLine")),
                       1);
        column->addLayout(row);
    }
    column->addWidget(summaryAmountCard(
        s.actual_refund_amount(), core_module::formatCurrency(std::string_view(params.actualRefundAmount)),
        QStringLiteral("summaryActualRefundAmount")));
}

}  // namespace pos_module
