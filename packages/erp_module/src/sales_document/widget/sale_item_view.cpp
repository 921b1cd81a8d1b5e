#include "erp_module/src/sales_document/widget/sale_item_view.h"

#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/src/sales_document/widget/sale_item_status_text.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

SaleItemView::SaleItemView(const SaleItemViewModel& model, Params params, QWidget* parent) : QWidget(parent) {
    const auto& style = core_module::R::style();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    auto* name =
        new core_module::TextView(QString::fromStdString(model.customerName), style.bodyMedium.bold());
    name->setObjectName(QStringLiteral("saleItemCustomer"));
    name->setMaxLines(2);
    top->addWidget(name, 1);
    auto* money = new core_module::TextView(model.moneyText(), style.bodyMedium.bold());
    money->setObjectName(QStringLiteral("saleItemMoney"));
    top->addWidget(money, 0, Qt::AlignTop);
    column->addLayout(top);

    auto* second = new QHBoxLayout;
    auto* number = new core_module::TextView(QString::fromStdString(model.documentNumber), style.bodySmall);
    number->setObjectName(QStringLiteral("saleItemNumber"));
    second->addWidget(number, 1);
    auto* date =
        new core_module::TextView(core_module::leftToRightRun(QString::fromStdString(model.dateText)),
                                  style.bodySmall.withColor(core_module::R::color().text2));
    date->setObjectName(QStringLiteral("saleItemDate"));
    second->addWidget(date);
    column->addLayout(second);
    column->addWidget(new SaleItemStatusText(model, params.showAll));

    auto* card =
        new core_module::PavuCard(content, {.padding = QMargins(12, 12, 12, 12), .color = params.background});
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("saleItemTap"));
    tap->setChild(card);
    tap->setOnTap(std::move(params.onTap));
    tap->setAccessibleName(QString::fromStdString(model.customerName + " " + model.documentNumber));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

}  // namespace erp_module
