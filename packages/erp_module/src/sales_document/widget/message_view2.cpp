/*
 * Puts a label and a value in one row, both aligned to the top, so that a value of two lines keeps
 * its first line level with the label.
 */
#include "erp_module/src/sales_document/widget/message_view2.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>

namespace erp_module {

MessageView2::MessageView2(Params params, QWidget* parent) : QWidget(parent) {
    const auto& style = core_module::R::style();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(params.margin);
    row->setSpacing(12);
    auto* label =
        new core_module::TextView(params.label, style.bodyMedium.withColor(core_module::R::color().text2));
    label->setObjectName(QStringLiteral("messageLabel"));
    row->addWidget(label, 0, Qt::AlignTop);
    auto* value = new core_module::TextView(params.value, style.bodyMedium);
    value->setObjectName(QStringLiteral("messageValue"));
    value->setMaxLines(2);
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The stretch of 1 against the label's 0 gives the value the remaining width, and the right
    // alignment works within that.
    row->addWidget(value, 1, Qt::AlignTop);
}

}  // namespace erp_module
