#include "erp_module/src/sales_document/widget/sale_detail_item_view.h"

#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/sales_document/widget/sale_item_status_text.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

SaleDetailItemView::SaleDetailItemView(const SaleItemViewModel& model, QWidget* parent) : QWidget(parent) {
    const auto& style = core_module::R::style();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    auto* number =
        new core_module::TextView(QString::fromStdString(model.documentNumber), style.bodyMedium.bold());
    number->setObjectName(QStringLiteral("saleDetailNumber"));
    number->setMaxLines(2);
    top->addWidget(number, 1);
    auto* money = new core_module::TextView(model.moneyText(), style.bodyMedium.bold());
    money->setObjectName(QStringLiteral("saleDetailMoney"));
    top->addWidget(money, 0, Qt::AlignTop);
    column->addLayout(top);

    auto* second = new QHBoxLayout;
    auto* customer = new QWidget;
    auto* customerRow = new QHBoxLayout(customer);
    customerRow->setContentsMargins(0, 0, 0, 0);
    customerRow->setSpacing(2);
    auto* name = new core_module::TextView(QString::fromStdString(model.customerName), style.bodySmall);
    name->setMaxLines(2);
    customerRow->addWidget(name, 1);
    customerRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(12, 12)));
    customerLine_ = new zu_devora_zar::SingleGestureDetector;
    customerLine_->setObjectName(QStringLiteral("saleDetailCustomer"));
    customerLine_->setChild(customer);
    customerLine_->setAccessibleName(QString::fromStdString(model.customerName));
    customerLine_->setOnTap([id = model.customerId] { openCustomerDetail(id); });
    second->addWidget(customerLine_, 1);
    auto* date =
        new core_module::TextView(core_module::leftToRightRun(QString::fromStdString(model.dateText)),
                                  style.bodySmall.withColor(core_module::R::color().text2));
    date->setObjectName(QStringLiteral("saleDetailDate"));
    second->addWidget(date, 0, Qt::AlignTop);
    column->addLayout(second);
    column->addWidget(new SaleItemStatusText(model, true));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(content, {.color = Qt::transparent}));
}

}  // namespace erp_module
