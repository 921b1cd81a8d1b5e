/*
 * Draws one goods as a card with a square picture, name, price and serial badge, and reuses the
 * widgets when other goods are shown. The constructor builds the fixed parts and calls draw once;
 * show swaps the stored goods and calls draw again with the previous ones, so that the picture is
 * replaced only if its address changed. viewOf prepares the price text beforehand, so a caller can
 * do the formatting apart from the drawing. Taps report the goods and picture held at that moment.
 */
#include "pos_module/src/screen/goods/sku_grid_cell.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/src/screen/goods/sku_grid_tags.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

namespace {

using core_module::R;

// Keeps its height equal to its width.
class SkuGridSquare : public QWidget {
public:
    using QWidget::QWidget;
    // Both overrides are needed: the column layout asks for a height by width only if this answers
    // true. A square given 134 in width then asks for 134 in height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {120, 120}; }
};

// None for goods without tags: most have none, and a scroll area is a good part of a cell's build
// while the grid scrolls.
QWidget* skuGridMobileTagRow(const data_module::SkuItem& goods, QWidget* parent) {
    const auto names = skuGridTagNames(goods, SkuGridTagLayout::mobile);
    // Callers must allow for null: draw adds the strip to the layout only when there is one.
    if (names.isEmpty()) return nullptr;
    auto* area = makeSkuGridTagStrip(names, goods);
    area->setParent(parent);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area, its viewport and its content would each paint over the picture below, so the
    // background is turned off on all three.
    area->setAttribute(Qt::WA_TranslucentBackground);
    area->viewport()->setAutoFillBackground(false);
    area->widget()->setAttribute(Qt::WA_TranslucentBackground);
    // Fixes the strip to the height of its content, as a scroll area would otherwise ask for a
    // height of its own.
    area->setFixedHeight(area->widget()->sizeHint().height());
    return area;
}

}  // namespace

QString SkuGridCell::priceText(const data_module::SkuItem& goods) {
    core_module::MoneyFormatOptions options;
    options.digitsFlag = false;
    QString text = core_module::MoneyFormatter::format(std::string_view(goods.originPrice), options);
    // A unit of "kg" appends "/kg"; without a unit the slash is left out too. The finished text is
    // wrapped as one left-to-right run, so price and unit keep their order in right-to-left
    // languages.
    if (!goods.unitName.empty()) text += QLatin1Char('/') + QString::fromStdString(goods.unitName);
    return core_module::leftToRightRun(text);
}

// The price is taken first, because the goods are moved into the result on the next line.
SkuGridCellView SkuGridCell::viewOf(data_module::SkuItem goods) {
    QString price = priceText(goods);
    return {.goods = std::move(goods), .price = std::move(price)};
}

// The price is computed from the member, since the argument has been moved from; goods_ must
// therefore stay declared before priceShown_.
SkuGridCell::SkuGridCell(data_module::SkuItem goods, OnTap onTap, QWidget* parent)
    : SingleGestureDetector(parent),
      goods_(std::move(goods)),
      priceShown_(priceText(goods_)),
      onTap_(std::move(onTap)) {
    auto* card = new RoundedFill(Qt::white, 8, this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);

    square_ = new SkuGridSquare(card);
    auto* stack = new QGridLayout(square_);
    stack->setContentsMargins(0, 0, 0, 0);
    column->addWidget(square_);

    name_ = new core_module::TextView(QString(), R::style().bodyMedium, card);
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLines(4);
    // The stretch gives the name the height left over, which keeps the price at the bottom of the
    // card.
    column->addWidget(name_, 1);

    price_ = new core_module::TextView(
        QString(), R::style().bodyMedium.bold().withColor(core_module::colorsOf(*this)->theme), card);
    price_->setObjectName(QStringLiteral("price"));
    price_->setMaxLines(2);
    column->addWidget(price_);

    setChild(card);
    // The badge is a child of the cell, not of the card, so it lies outside the column layout and
    // is placed by hand; raise() puts it above the card.
    serialBadge_ = new CellIcon(QStringLiteral("images/barcode1.png"), QSizeF(24, 24), std::nullopt, this);
    serialBadge_->setObjectName(QStringLiteral("serialBadge"));
    serialBadge_->move(0, 0);
    serialBadge_->raise();
    draw(nullptr);

    // The members are read at the time of the tap, so after show() the callback gets the new goods
    // and the current picture.
    setOnTap([this] {
        if (onTap_) onTap_(goods_, picture_);
    });
}

void SkuGridCell::show(data_module::SkuItem goods) {
    show(viewOf(std::move(goods)));
}

void SkuGridCell::show(const SkuGridCellView& view) {
    // The price text is compared as well as the goods, since it is handed in ready-made and may
    // differ for equal goods. If both match, no widget is touched.
    if (view.goods == goods_ && view.price == priceShown_) return;
    // The old goods stay in a local, so the pointer given to draw is valid for the whole call.
    data_module::SkuItem before = std::exchange(goods_, view.goods);
    priceShown_ = view.price;
    draw(&before);
}

// What the goods show, in the widgets made once; the picture only when its address differs.
void SkuGridCell::draw(const data_module::SkuItem* before) {
    auto* stack = static_cast<QGridLayout*>(square_->layout());
    setAccessibleName(QString::fromStdString(goods_.name));
    // Null means the first drawing, where there is no picture to keep.
    if (!before || before->imageURL != goods_.imageURL) {
        delete picture_;
        core_module::NetworkImageOptions imageOptions;
        imageOptions.fit = core_module::ImageFit::contain;
        imageOptions.placeholder = QStringLiteral("images/img_no proudct.svg");
        picture_ = core_module::ImageUtils::networkImage(QString::fromStdString(goods_.imageURL),
                                                         imageOptions, square_);
        picture_->setObjectName(QStringLiteral("picture"));
        stack->addWidget(picture_, 0, 0);
        if (tags_) tags_->raise();
    }
    // the tag strip is made again for other goods: it is drawn from more than the tags' names
    delete std::exchange(tags_, nullptr);
    tags_ = skuGridMobileTagRow(goods_, square_);
    // Shares grid position 0, 0 with the picture and is aligned to the bottom, so it overlays the
    // picture's lower edge instead of taking room from it.
    if (tags_) stack->addWidget(tags_, 0, 0, Qt::AlignBottom);
    name_->setText(QString::fromStdString(goods_.name));
    price_->setText(priceShown_);
    serialBadge_->setVisible(goods_.isSerial);
}

// Finds the tags by object names ending in "Tag", so a tag widget named otherwise is not listed.
// Visibility is asked relative to the cell, which gives the right answer even while the cell
// itself is not on screen.
QStringList SkuGridCell::tagNames() const {
    QStringList names;
    if (!tags_ || !tags_->isVisibleTo(const_cast<SkuGridCell*>(this))) return names;
    for (auto* tag : tags_->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively))
        if (tag->objectName().endsWith(QLatin1String("Tag"))) names << tag->objectName();
    return names;
}

bool SkuGridCell::isSerialBadgeShown() const {
    return serialBadge_->isVisibleTo(const_cast<SkuGridCell*>(this));
}

}  // namespace pos_module
