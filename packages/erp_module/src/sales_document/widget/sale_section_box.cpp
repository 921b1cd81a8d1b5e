/*
 * Layout helpers for document sections: one swaps a rebuilt part for a fresh widget in place, the
 * other makes the card that holds a section's parts.
 */
#include "erp_module/src/sales_document/widget/sale_section_box.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_selector.h"

#include <QBoxLayout>
#include <QWidget>

namespace erp_module {

QBoxLayout* renewSaleSectionBox(QLayout* in, QWidget*& box, QBoxLayout* layout) {
    auto* fresh = new QWidget;
    // replaceWidget hands back the old layout item, which the caller must delete; the old widget
    // itself survives that.
    delete in->replaceWidget(box, fresh);
    // later: the render may come from a callback of a control inside the old box
    box->hide();
    box->setParent(nullptr);
    box->deleteLater();
    // box refers to the caller's own pointer, which from here on names the new widget.
    box = fresh;
    layout->setContentsMargins(0, 0, 0, 0);
    box->setLayout(layout);
    return layout;
}

SaleSectionCard makeSaleSectionCard(QWidget* section, QMargins padding, int spacing) {
    auto* outer = new QVBoxLayout(section);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new core_module::PavuCard(nullptr, {.padding = padding}, section);
    outer->addWidget(card);
    auto* content = new QWidget(card);
    card->layout()->addWidget(content);
    return {content, core_module::columnLayout(content, {}, spacing)};
}

}  // namespace erp_module
