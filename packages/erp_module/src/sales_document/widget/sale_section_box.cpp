#include "erp_module/src/sales_document/widget/sale_section_box.h"

#include <QBoxLayout>
#include <QWidget>

namespace erp_module {

QBoxLayout* renewSaleSectionBox(QLayout* in, QWidget*& box, QBoxLayout* layout) {
    auto* fresh = new QWidget;
    delete in->replaceWidget(box, fresh);
    // later: the render may come from a callback of a control inside the old box
    box->hide();
    box->setParent(nullptr);
    box->deleteLater();
    box = fresh;
    layout->setContentsMargins(0, 0, 0, 0);
    box->setLayout(layout);
    return layout;
}

}  // namespace erp_module
