/*
 * Builds the widget tree shared by a record's list cell and its detail header: a title and money
 * row, a second row with the date, and the status tags, in one column. The view model supplies the
 * values; the lines struct supplies the title, the object names and a ready-made widget for the
 * second row.
 */
#include "erp_module/src/sales_document/widget/sale_item_card_content.h"

#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/sales_document/widget/sale_item_status_text.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "erp_module/src/text/erp_list_card_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

// The returned widget has no parent, so the caller must place it. lines.secondLeft moves into it,
// so each call needs a widget of its own.
QWidget* saleItemCardContent(const SaleItemViewModel& model, const SaleItemCardLines& lines) {
    const auto& style = core_module::R::style();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 6);

    auto* top = new QHBoxLayout;
    auto* title = new core_module::TextView(lines.title, style.bodyMedium.bold());
    title->setObjectName(lines.titleName);
    title->setMaxLines(2);
    // Stretch 1 gives the title the spare width; the amount stays level with its first line when
    // it wraps.
    top->addWidget(title, 1);
    auto* money = new core_module::TextView(model.moneyText(), style.bodyMedium.bold());
    money->setObjectName(lines.moneyName);
    top->addWidget(money, 0, Qt::AlignTop);
    column->addLayout(top);

    auto* second = new QHBoxLayout;
    second->addWidget(lines.secondLeft, 1);
    auto* date = new core_module::TextView(erpListCardDate(model.dateText),
                                           style.bodySmall.withColor(core_module::R::color().text2));
    date->setObjectName(lines.dateName);
    if (lines.dateAtTop)
        second->addWidget(date, 0, Qt::AlignTop);
    else
        second->addWidget(date);
    column->addLayout(second);
    column->addWidget(new SaleItemStatusText(model, lines.showAll));
    return content;
}

}  // namespace erp_module
