/*
 * Builds a tappable customer line and passes it, together with the model, to saleItemCardContent,
 * whose widget then goes into a transparent card. The order matters: the line has to exist before
 * the content that takes it in as its second left part. The view keeps a pointer to the line for
 * customerLine() and leaves the rest to the widget tree.
 */
#include "erp_module/src/sales_document/widget/sale_detail_item_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/sales_document/widget/sale_item_card_content.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

SaleDetailItemView::SaleDetailItemView(const SaleItemViewModel& model, QWidget* parent) : QWidget(parent) {
    auto* customer = new QWidget;
    auto* customerRow = core_module::rowLayout(customer, {}, 2);
    auto* name = new core_module::TextView(QString::fromStdString(model.customerName),
                                           core_module::R::style().bodySmall);
    name->setMaxLines(2);
    // The name takes the free width, so the arrow stays at the end of the row even when the name
    // runs to two lines.
    customerRow->addWidget(name, 1);
    customerRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(12, 12)));
    customerLine_ = new zu_devora_zar::SingleGestureDetector;
    customerLine_->setObjectName(QStringLiteral("saleDetailCustomer"));
    customerLine_->setChild(customer);
    customerLine_->setAccessibleName(QString::fromStdString(model.customerName));
    // The id is copied into the closure: the model is a reference that may be gone when the tap
    // comes.
    customerLine_->setOnTap([id = model.customerId] { openCustomerDetail(id); });
    // Designated initialisers have to follow the order in which the struct declares its fields, so
    // a further option goes in at its declared place. Options not named here keep their defaults.
    QWidget* content = saleItemCardContent(model, {.title = QString::fromStdString(model.documentNumber),
                                                   .titleName = QStringLiteral("saleDetailNumber"),
                                                   .moneyName = QStringLiteral("saleDetailMoney"),
                                                   .secondLeft = customerLine_,
                                                   .dateName = QStringLiteral("saleDetailDate"),
                                                   .dateAtTop = true,
                                                   .showAll = true});

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Overrides just the colour; the card's padding stays at its default, while the layout around
    // it adds no margin.
    outer->addWidget(new core_module::PavuCard(content, {.color = Qt::transparent}));
}

}  // namespace erp_module
