/*
 * Draws one goods as a desktop tile of fixed height and turns clicks on it into callbacks. build()
 * makes the widgets, whose kind depends on the picture, the tags and the production method, and
 * showValues() fills in the texts, so it has to run after build(). setParams() builds again when
 * one of those three differs and otherwise refreshes the widgets that stand. Both steps and the
 * clicks read params_, and a click reads it when it happens, so the callbacks get the goods set
 * last.
 */
#include "pos_module/src/screen/goods/sku_grid_desk_layout_cell.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/scrollbar/horizontal_gesture_scroll_wrap.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/goods/sku_grid_tags.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

constexpr const char* kSkuGridMadeToOrder = "MADE_TO_ORDER";

// The icon drawn from the icon set by its name: the name is no file in the assets folder.
QIcon skuGridDeskIcon(const QString& path, int side) {
    // Painted at twice the shown side: an icon of 20 gets 40 by 40 pixels, enough for a screen
    // with two pixels to the point.
    QPixmap pixmap(side * 2, side * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    core_module::AssetImage::paint(painter, path, QRectF(0, 0, side * 2, side * 2));
    // The painter lets go of the pixmap before the icon takes its copy.
    painter.end();
    return QIcon(pixmap);
}

QWidget* skuGridDeskTagRow(const QStringList& names, const data_module::SkuItem& goods, QWidget* parent) {
    return new core_module::HorizontalGestureScrollWrap(makeSkuGridTagStrip(names, goods), parent);
}

}  // namespace

QString skuGridDeskPriceText(const data_module::SkuItem& goods) {
    // Numbers are compared, not texts: 12.5 against 20 is a range, 12.5 against 12.50 is not. An
    // unreadable top price counts as 0, so a price of 12.5 is then shown alone.
    const auto price = core_module::parseDecimalOrZero(std::string_view(goods.originPrice));
    const auto top = core_module::parseDecimalOrZero(std::string_view(goods.maxOriginPrice));
    core_module::MoneyFormatOptions money;
    money.digitsFlag = false;
    if (core_module::compare(price, top) < 0) {
        money.isolated = false;  // the range is one run: "KSh505 - 6,060"
        // The symbol is put here once, before the lower price, and the whole range is kept left to
        // right so that its two ends do not change places in a right-to-left text.
        return core_module::leftToRightRun(
            config_module::Config::symbol().currencySymbol +
            core_module::MoneyFormatter::format(std::string_view(goods.originPrice), money) +
            QStringLiteral(" - ") +
            core_module::MoneyFormatter::format(std::string_view(goods.maxOriginPrice), money));
    }
    core_module::CurrencyOptions currency;
    currency.digitsFlag = false;
    return core_module::formatCurrency(std::string_view(goods.originPrice), currency);
}

SkuGridDeskLayoutCell::SkuGridDeskLayoutCell(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setMaximumWidth(kMaxWidth);
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    build();
    showValues();
}

void SkuGridDeskLayoutCell::setParams(Params params) {
    // Compared before params_ is replaced, against the goods the widgets were built for. Going
    // from a gift tag to gift and bundle leaves the goods tagged but changes the names, so the
    // cell is rebuilt; a new name, price or stock alone is not a new shape.
    const bool sameShape = params.goods.imageURL == params_.goods.imageURL &&
                           params.goods.productionMethod == params_.goods.productionMethod &&
                           skuGridHasDeskTags(params.goods) == skuGridHasDeskTags(params_.goods) &&
                           (!skuGridHasDeskTags(params.goods) ||
                            skuGridTagNames(params.goods, SkuGridTagLayout::desktop) == tagNames_);
    params_ = std::move(params);
    // Direct children are enough, as each deletes its own descendants. From here until build() has
    // run, name_, stock_, price_, store_ and serialBadge_ point to deleted widgets and must not be
    // read.
    if (!sameShape) {
        // a picture, a tag strip or a store button of another kind: made anew inside the same cell
        for (auto* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
        // The layout is no widget, so the loop above leaves it. A widget that still has a layout
        // does not take a second one, so it goes before build().
        delete layout();
        // build() fills the names only for a tagged goods; without this, one that lost its tags
        // would keep the old names.
        tagNames_.clear();
        build();
    }
    showValues();
}

void SkuGridDeskLayoutCell::build() {
    const auto& goods = params_.goods;
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new RoundedFill(Qt::white, 8, this);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);

    core_module::NetworkImageOptions imageOptions;
    imageOptions.fit = core_module::ImageFit::contain;
    imageOptions.placeholder = QStringLiteral("images/img_no proudct.svg");
    auto* picture =
        core_module::ImageUtils::networkImage(QString::fromStdString(goods.imageURL), imageOptions, card);
    picture->setObjectName(QStringLiteral("picture"));
    // 88 by 88: the height of 104 less the card's margins of 8 above and below.
    picture->setFixedSize(kHeight - 16, kHeight - 16);
    row->addWidget(picture);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    row->addLayout(column, 1);
    const bool tagged = skuGridHasDeskTags(goods);
    name_ = new core_module::TextView(QString(), R::style().bodyMedium, card);
    name_->setObjectName(QStringLiteral("name"));
    // The tag strip takes the room of the second name line, as the cell cannot grow in height.
    name_->setMaxLines(tagged ? 1 : 2);
    column->addWidget(name_);
    if (tagged) {
        tagNames_ = skuGridTagNames(goods, SkuGridTagLayout::desktop);
        column->addWidget(skuGridDeskTagRow(tagNames_, goods, card));
    }
    column->addStretch(1);

    stock_ = new core_module::TextView(QString(), R::style().bodySmall.withColor(R::color().text2), card);
    stock_->setObjectName(QStringLiteral("stock"));
    column->addWidget(stock_);

    auto* priceRow = new QHBoxLayout;
    priceRow->setContentsMargins(0, 0, 0, 0);
    price_ = new core_module::TextView(
        QString(), R::style().bodyMedium.bold().withColor(core_module::colorsOf(*this)->theme), card);
    price_->setObjectName(QStringLiteral("price"));
    price_->setMaxLines(2);
    priceRow->addWidget(price_, 1);
    store_ = new QToolButton(card);
    store_->setObjectName(QStringLiteral("storeButton"));
    store_->setAutoRaise(true);
    store_->setIcon(skuGridDeskIcon(QStringLiteral("images/store.svg"), 20));
    store_->setIconSize(QSize(20, 20));
    // Whether the button is connected is settled here, once for each build, which is why
    // setParams() counts a changed productionMethod as another shape.
    if (isMadeToOrder()) {
        // keeps its place, shows nothing and does nothing
        auto* clear = new QGraphicsOpacityEffect(store_);
        clear->setOpacity(0);
        store_->setGraphicsEffect(clear);
        store_->setCursor(Qt::ArrowCursor);
    } else {
        connect(store_, &QToolButton::clicked, this, [this] {
            if (params_.onStock) params_.onStock(params_.goods);
        });
    }
    // drawn at its icon's size, pressed on a finger's
    priceRow->addWidget(new core_module::TouchTargetSlot(store_));
    column->addLayout(priceRow);

    // A child of the cell and in no layout, so it lies over the card's corner. In a cell already
    // on screen such a new child stays hidden until showValues() sets its visibility.
    serialBadge_ = new CellIcon(QStringLiteral("images/barcode1.png"), QSizeF(24, 24), std::nullopt, this);
    serialBadge_->setObjectName(QStringLiteral("serialBadge"));
    serialBadge_->move(0, 0);
    serialBadge_->raise();
}

void SkuGridDeskLayoutCell::showValues() {
    const auto& goods = params_.goods;
    const QString name = QString::fromStdString(goods.name);
    setAccessibleName(name);
    name_->setText(name);
    QString stockText;
    // Made to order wins over a stock figure. With neither, or with a null quantity, the text
    // stays empty and the label is hidden.
    if (isMadeToOrder()) {
        stockText = pos_module::PosTexts::current().made_to_order();
    } else if (params_.stock && !params_.stock->isNull) {
        stockText =
            pos_module::PosTexts::current().stock() + QStringLiteral(": ") + params_.stock->toString();
    }
    stock_->setText(stockText);
    stock_->setVisible(!stockText.isEmpty());
    QString priceText = skuGridDeskPriceText(goods);
    // A goods of several units shows the bare price. Otherwise the unit is added and the longer
    // text is made one left-to-right run again, so that "/" and the unit stay behind the amount.
    if (!goods.isMulUnit)
        priceText = core_module::leftToRightRun(priceText + QLatin1Char('/') +
                                                QString::fromStdString(goods.unitName));
    price_->setText(priceText);
    store_->setAccessibleName(pos_module::PosTexts::current().stock() + QLatin1Char(' ') + name);
    serialBadge_->setVisible(goods.isSerial);
}

bool SkuGridDeskLayoutCell::isMadeToOrder() const {
    return params_.goods.productionMethod == std::optional<std::string>(kSkuGridMadeToOrder);
}

QString SkuGridDeskLayoutCell::stockText() const {
    // Asks whether the label would show if the cell did, so the answer also holds before the cell
    // is on screen.
    return stock_->isVisibleTo(this) ? stock_->text() : QString();
}

QString SkuGridDeskLayoutCell::priceText() const {
    return price_->text();
}

bool SkuGridDeskLayoutCell::isSerialBadgeShown() const {
    return serialBadge_->isVisibleTo(this);
}

void SkuGridDeskLayoutCell::tap() {
    if (params_.onTap) params_.onTap(params_.goods);
}

void SkuGridDeskLayoutCell::mousePressEvent(QMouseEvent* event) {
    // taken, so that the release comes here
    event->accept();
}

void SkuGridDeskLayoutCell::mouseReleaseEvent(QMouseEvent* event) {
    // The tap counts on release, and only inside the cell: pressing and then dragging off it
    // before letting go does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace pos_module
