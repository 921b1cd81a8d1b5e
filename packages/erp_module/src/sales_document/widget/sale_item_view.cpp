/*
 * Wraps the shared card content in a padded card and that in a tap detector filling the cell, so
 * the whole card is one tap target. The view model is read during construction alone, so a changed
 * record needs a new cell.
 */
#include "erp_module/src/sales_document/widget/sale_item_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/src/sales_document/widget/sale_item_card_content.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QVBoxLayout>

namespace erp_module {

SaleItemView::SaleItemView(const SaleItemViewModel& model, Params params, QWidget* parent) : QWidget(parent) {
    auto* number = new core_module::TextView(QString::fromStdString(model.documentNumber),
                                             core_module::R::style().bodySmall);
    number->setObjectName(QStringLiteral("saleItemNumber"));
    // dateAtTop is left out and keeps its default of false, so the date gets no top alignment
    // beside the number.
    QWidget* content = saleItemCardContent(model, {.title = QString::fromStdString(model.customerName),
                                                   .titleName = QStringLiteral("saleItemCustomer"),
                                                   .moneyName = QStringLiteral("saleItemMoney"),
                                                   .secondLeft = number,
                                                   .dateName = QStringLiteral("saleItemDate"),
                                                   .showAll = params.showAll});

    auto* card =
        new core_module::PavuCard(content, {.padding = QMargins(12, 12, 12, 12), .color = params.background});
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("saleItemTap"));
    tap->setChild(card);
    // params is the constructor's own copy, so the callback can be moved out; params.onTap must
    // not be read after this.
    tap->setOnTap(std::move(params.onTap));
    // Customer and number are joined by a space, naming the tap target by both.
    tap->setAccessibleName(QString::fromStdString(model.customerName + " " + model.documentNumber));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

}  // namespace erp_module
