/*
 * Lays out one goods line as a card: a fixed square picture at the left, and beside it the name
 * above a row with the attribute and the quantity. The constructor reads everything from the line
 * once and keeps no reference to it, so later changes reach the card only through showQuantity().
 */
#include "erp_module/src/ui/item_view.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {
// Used by both the constructor and showQuantity(), so the two always write the count alike.
QString itemViewQuantityText(const SkuItem& line) {
    return QStringLiteral("x") + line.quantity.toString();
}
}  // namespace

ItemView::ItemView(const SkuItem& line, QWidget* parent) : QWidget(parent) {
    core_module::styleWhiteCard(*this, QStringLiteral("ItemView"), 8);
    const auto& style = core_module::R::style();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);

    core_module::NetworkImageOptions pictureOptions;
    pictureOptions.width = kPictureSize;
    pictureOptions.height = kPictureSize;
    pictureOptions.radius = 8;
    pictureOptions.fit = core_module::ImageFit::cover;
    pictureOptions.placeholder = QStringLiteral("images/ic_no_proudct.svg");
    picture_ =
        core_module::ImageUtils::networkImage(QString::fromStdString(line.image), pictureOptions, this);
    picture_->setFixedSize(kPictureSize, kPictureSize);
    row->addWidget(picture_, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    name_ = new core_module::TextView(QString::fromStdString(line.goodsName), style.bodyMedium.bold(), this);
    name_->setMaxLines(4);
    texts->addWidget(name_);
    auto* lower = new QHBoxLayout;
    attribute_ =
        new core_module::TextView(QString::fromStdString(line.attributeValue),
                                  style.bodySmall.withColor(core_module::R::color().dialogButtonGray), this);
    attribute_->setMaxLines(2);
    // The attribute takes the spare width; the quantity keeps its own and sits at the bottom
    // right, level with the last line of a wrapped attribute.
    lower->addWidget(attribute_, 1);
    quantity_ = new core_module::TextView(
        itemViewQuantityText(line),
        style.bodyMedium.bold().withColor(core_module::R::colorThemeExtension().colors->theme), this);
    lower->addWidget(quantity_, 0, Qt::AlignRight | Qt::AlignBottom);
    texts->addLayout(lower);
    // Takes up the height left over when the picture is taller than the texts, which keeps them at
    // the top.
    texts->addStretch(1);
    row->addLayout(texts, 1);
}

// Replaces the count alone, so the line passed must be the one already shown.
void ItemView::showQuantity(const SkuItem& line) {
    quantity_->setText(itemViewQuantityText(line));
}

}  // namespace erp_module
