/*
 * Draws the two blocks both layouts share: a line with its picture, price and quantity selector,
 * and the box with the deposit and the balance. The mode given at construction picks colours,
 * picture size and text weight. Both are filled once in their constructors, so new values are
 * shown by building a new section. A quantity change leaves through the callback given by the
 * layout.
 */
#include "pos_module/src/screen/presale_order/presale_order_info_sections.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/quantity_selector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// minus, field and plus each a finger's square, 8 apart
constexpr int kPresaleSectionSelectorWidth = 3 * core_module::kMinTouchTarget + 2 * 8;
constexpr int kPresaleSectionSelectorHeight = core_module::kMinTouchTarget;

// A ground with rounded corners painted by a style sheet of its own name.
void presaleSectionGround(QWidget* box, const QString& name, const QColor& color) {
    // The name doubles as the style selector, so the ground applies to this box and not to the
    // widgets in it. The colour is written with its alpha, which the default name() would drop:
    // half-transparent black becomes #80000000.
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: 8px; }").arg(name, color.name(QColor::HexArgb)));
}

// Desktop rows are bold with a colon after the label, and mobile rows are plain with a paler
// label. The value view is returned so that the section can read its text later.
core_module::TextView* presaleSectionAmountRow(QVBoxLayout* column, const QString& label,
                                               const QString& amount, PresaleOrderInfoLayoutMode mode) {
    const bool desktop = mode == PresaleOrderInfoLayoutMode::desktop;
    const auto base = R::style().bodyMedium;
    auto* row = new QHBoxLayout;
    auto* name = new core_module::TextView(
        desktop ? label + QStringLiteral(":") : label,
        desktop ? base.bold().withColor(R::color().text1) : base.withColor(R::color().text2));
    auto* value = new core_module::TextView(
        amount, desktop ? base.bold().withColor(R::color().text1) : base.withColor(R::color().text1));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label takes the spare width, which pushes the amount to the right edge.
    row->addWidget(name, 1);
    row->addWidget(value);
    column->addLayout(row);
    return value;
}

}  // namespace

// Formatted with digitsFlag off, while the amounts below use the formatter's defaults, so the two
// kinds of text need not look alike.
QString PresaleOrderInfoSkuSection::unitPriceText(const data_module::SkuItem& line) {
    return core_module::formatCurrency(QString::fromStdString(line.effectivePrice()), {.digitsFlag = false});
}

// Reads what it needs from `line` during construction and keeps no reference to it.
PresaleOrderInfoSkuSection::PresaleOrderInfoSkuSection(
    const data_module::SkuItem& line, PresaleOrderInfoLayoutMode mode,
    std::function<void(core_module::QuantityElement)> onQuantity, QWidget* parent)
    : QWidget(parent) {
    const bool desktop = mode == PresaleOrderInfoLayoutMode::desktop;
    presaleSectionGround(this, QStringLiteral("presaleSkuSection"),
                         desktop ? R::color().backgroundGray : R::color().backgroundWhite);
    auto* row = core_module::rowLayout(this, {12, 12, 12, 12}, 12);
    core_module::NetworkImageOptions imageOptions;
    imageOptions.fit = core_module::ImageFit::cover;
    imageOptions.placeholder = QStringLiteral("images/img_no proudct.svg");
    auto* picture =
        core_module::ImageUtils::networkImage(QString::fromStdString(line.imageURL), imageOptions);
    const int side = desktop ? kDesktopImage : kMobileImage;
    // A fixed square keeps the row steady whatever the size of the loaded picture, which is fitted
    // to cover it.
    picture->setFixedSize(side, side);
    // Aligned to the top, so the picture does not drift to the middle when the text beside it is
    // taller.
    row->addWidget(picture, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* name = new core_module::TextView(QString::fromStdString(line.name),
                                           R::style().bodyMedium.withColor(R::color().text1));
    // The limits of two lines here and one for the specification keep a long text from stretching
    // the section.
    name->setMaxLines(2);
    column->addWidget(name);
    auto* specification = new core_module::TextView(QString::fromStdString(line.specificationAttribute),
                                                    R::style().bodySmall.withColor(R::color().text2));
    specification->setMaxLines(1);
    column->addWidget(specification);
    auto* priceRow = new QHBoxLayout;
    // No gap, so the unit joins the price: a price text of 2.50 with the unit kg reads 2.50/kg.
    priceRow->setSpacing(0);
    price_ = new core_module::TextView(unitPriceText(line),
                                       R::style().bodyMedium.bold().withColor(R::color().theme));
    priceRow->addWidget(price_);
    // Without a unit name no view is made and no lone slash appears; priceText() checks for that
    // case.
    if (!line.unitName.empty()) {
        unit_ = new core_module::TextView(QStringLiteral("/") + QString::fromStdString(line.unitName),
                                          R::style().bodySmall.withColor(R::color().text3));
        priceRow->addWidget(unit_);
    }
    // Pushes the selector to the right edge, whatever the length of the price.
    priceRow->addStretch(1);
    // The callback moves into the selector, which starts at the line's quantity. The section
    // itself does not react to a change.
    selector_ = new QuantitySelector({.quantity = line.quantity, .onChanged = std::move(onQuantity)});
    selector_->setFixedSize(kPresaleSectionSelectorWidth, kPresaleSectionSelectorHeight);
    priceRow->addWidget(selector_);
    column->addLayout(priceRow);
    row->addLayout(column, 1);
}

// Joins the two views into the text as it is seen, or gives the price alone when there is no unit.
QString PresaleOrderInfoSkuSection::priceText() const {
    return price_->text() + (unit_ ? unit_->text() : QString());
}

// The amounts arrive as strings and are only formatted here, not calculated. The layout replaces
// the whole section for each success state, so there are no setters.
PresaleOrderInfoAmountSection::PresaleOrderInfoAmountSection(PresaleOrderInfoLayoutMode mode,
                                                             const std::string& depositToPay,
                                                             const std::string& balanceDue, QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    presaleSectionGround(this, QStringLiteral("presaleAmountSection"), R::color().preSaleBackground);
    auto* column = core_module::columnLayout(this, {16, 12, 16, 12}, 8);
    deposit_ = presaleSectionAmountRow(
        column, s.amount_to_pay(), core_module::formatCurrency(QString::fromStdString(depositToPay)), mode);
    balance_ = presaleSectionAmountRow(column, s.balance_due(),
                                       core_module::formatCurrency(QString::fromStdString(balanceDue)), mode);
}

// Returns the formatted text on show, not the raw amount passed in.
QString PresaleOrderInfoAmountSection::depositText() const {
    return deposit_->text();
}

QString PresaleOrderInfoAmountSection::balanceText() const {
    return balance_->text();
}

}  // namespace pos_module
