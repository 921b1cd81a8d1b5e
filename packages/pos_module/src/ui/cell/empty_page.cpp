/*
 * Stacks a fixed space, an icon and a text in a column, with equal stretches above and below the
 * content.
 */
#include "pos_module/src/ui/cell/empty_page.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QVBoxLayout>

namespace pos_module {

EmptyPage::EmptyPage(int top, QString imageName, QString content, QWidget* parent)
    : QWidget(parent), top_(top), imageName_(std::move(imageName)), content_(std::move(content)) {
    setObjectName(QStringLiteral("EmptyPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The space counts before the centring: with a top of 100, a height of 600 and content 200
    // high, each stretch gets 150 and the content starts at 250.
    column->addSpacing(top_);
    column->addStretch(1);
    column->addWidget(new CellIcon(imageName_, QSizeF(160, 160)), 0, Qt::AlignHCenter);
    auto* text = new core_module::TextView(
        content_, core_module::R::style().bodyMedium.withColor(core_module::R::color().text2));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

}  // namespace pos_module
