/*
 * Draws one goods line as a card and sends taps, removals and quantity changes out through
 * callbacks that carry the line. A line and a look become a `Shown` value in shownOf(), and draw()
 * runs only when that value differs from the last one drawn. build() makes the fixed widgets once
 * with empty texts; the picture, the stepper row and the trace buttons are made by the first draw
 * that needs them and kept, the picture until the image changes. The handlers read `line_` and
 * `params_` when they fire, so both must be current even when nothing is redrawn.
 */
#include "erp_module/src/sales_document/widget/sales_orders_goods_item.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/pricing/tax_label.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"
#include "erp_module/src/tax/sale_tax_selection.h"
#include "erp_module/src/ui/erp_divider.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace erp_module {

namespace {

constexpr int kGoodsItemImageSize = 64;
constexpr int kGoodsItemTapSize = 40;

// The view is made without a parent and gets one when `into` belongs, or is later added, to a
// widget's layout. Until then it must not go through goodsItemShow, which works with the parent.
core_module::TextView* goodsItemText(QBoxLayout* into, const QString& text,
                                     const core_module::TextStyle& style,
                                     Qt::Alignment alignment = Qt::AlignLeft) {
    auto* view = new core_module::TextView(text, style);
    view->setObjectName(QStringLiteral("goodsItemText"));
    view->setAlignment(alignment | Qt::AlignVCenter);
    into->addWidget(view);
    return view;
}

// The text of the tax row, or none when the row is left out.
std::optional<QString> goodsItemTaxRow(const SkuItem& line) {
    const QString label = salesOrdersGoodsTaxLabel(line);
    if (!label.isEmpty()) return label;
    // `invoiceRate` decides only whether there is a fallback row; its text comes from `taxRate`.
    if (!line.invoiceRate) return std::nullopt;
    return lineTaxRateLabel(line.taxRate);
}

// Shows or hides a part only when that changes what its card shows: a show() of a part not yet
// on screen polishes it at once, and the card's move into its column polishes it all over again.
void goodsItemShow(QWidget* part, bool shown) {
    // Here the part's direct parent stands for the card. A part about to be shown must already
    // have one, because it is dereferenced below.
    const QWidget* card = part->parentWidget();
    const bool pending = shown && card->isVisible() && !part->isVisible();  // put in a shown card
    // isVisibleTo is asked, not isVisible: in a card that is not on screen yet isVisible is false
    // for every part, and each draw would call show() again on parts that are already set to show.
    if (part->isVisibleTo(card) != shown || pending) part->setVisible(shown);
}

// Compared as decimals, not as text, so "0" and "0.00" both mean no discount. A negative rate
// counts as none too.
bool goodsItemHasDiscount(const SkuItem& line) {
    return core_module::compare(core_module::parseDecimalOrZero(line.price.discount.rate),
                                core_module::parseDecimalOrZero("0")) > 0;
}

}  // namespace

QString salesOrdersGoodsTaxLabel(const SkuItem& line) {
    std::optional<SaleTaxSelection> selection =
        line.taxSnapshot ? std::optional(line.taxSnapshot->toSelection()) : line.saleTaxSelection;
    // A selection ends the search even if its label comes out empty: the tax type is then not
    // tried, and goodsItemTaxRow goes on to the plain rate.
    if (selection) return lineTaxLabel(*selection);
    if (line.taxType) return lineTaxLabel(*line.taxType);
    return {};
}

// Draws at once, unlike the constructor it delegates to, which leaves the card without texts or
// picture until its owner calls show(), setLine() or rebuild().
SalesOrdersGoodsItem::SalesOrdersGoodsItem(SkuItem line, Params params, QWidget* parent)
    : SalesOrdersGoodsItem(std::move(params), parent) {
    line_ = std::move(line);
    render();
}

// Made top down, each part inside the card before what it holds: a part joining its parent
// afterwards restyles all it holds again under the theme's style sheet.
SalesOrdersGoodsItem::SalesOrdersGoodsItem(Params params, QWidget* parent)
    : ErpKeptHeightCard(parent), params_(std::move(params)) {
    tapArea_ = new zu_devora_zar::SingleGestureDetector(this);
    tapArea_->setObjectName(QStringLiteral("goodsItemTapArea"));
    auto* frame = new core_module::PavuCard(
        nullptr, {.padding = QMargins(12, 12, 12, 12), .color = core_module::R::color().grey10}, tapArea_);
    content_ = new QWidget(frame);
    frame->layout()->addWidget(content_);
    auto* column = core_module::columnLayout(content_, {}, 8);
    upper_ = new QWidget(content_);
    buttons_ = new QWidget(content_);
    column->addWidget(upper_);
    column->addWidget(buttons_);
    tapArea_->setChild(frame);
    // The callback is looked up at each tap, so setCallbacks() takes effect without connecting
    // anything again. An unset callback makes the tap do nothing.
    tapArea_->setOnTap([this] {
        if (params_.onTap) params_.onTap(line_);
    });
    setPart(tapArea_);
    build();
}

// The look fields inside `params` are replaced as well, but they reach the screen only with the
// next rebuild() or setLine(). show() does not read them, since its owner has already applied a
// look.
void SalesOrdersGoodsItem::setCallbacks(Params params) {
    params_ = std::move(params);
}

// Filled by position, so the order must follow the members of `Look`. Three of the four are bools,
// and a swap between them would still compile.
SalesOrdersGoodsItem::Look SalesOrdersGoodsItem::look() const {
    return {params_.showTax, params_.currencySymbol, params_.showBatchAndSerial, params_.showQuantityStepper};
}

// Needs no card, so an owner can work the value out beforehand and pass it to show(). Whatever
// draw() puts on screen has to be part of `Shown`: a change left out of it would compare equal and
// never be drawn.
SalesOrdersGoodsItem::Shown SalesOrdersGoodsItem::shownOf(const SkuItem& line, const Look& look) {
    const erp_module::ErpTexts s;
    const core_module::CurrencyOptions currency{.currencySymbol =
                                                    QString::fromStdString(look.currencySymbol)};
    Shown shown;
    shown.image = line.image;
    shown.name = QString::fromStdString(line.goodsName);
    shown.removeName = s.delete_() + QLatin1Char(' ') + QString::fromStdString(line.shownName());
    shown.attribute = QString::fromStdString(line.attributeValue);
    shown.warehouse = s.warehouse_t() + QStringLiteral(": ") + QString::fromStdString(line.warehouse);
    shown.tax = look.showTax ? goodsItemTaxRow(line) : std::nullopt;
    shown.price = core_module::formatCurrency(QString::fromStdString(line.price.price), currency);
    // A quantity written "2" with the unit "pcs" reads "x2 pcs".
    shown.quantity = QStringLiteral("x") + line.quantity.toString() + QStringLiteral(" ") +
                     QString::fromStdString(line.unitName);
    if (goodsItemHasDiscount(line)) {
        // The struck amount is the unit price times the quantity before the discount: 12.50 times
        // 3 is 37.50, shown as 37.5.
        const int places = config_module::Config::symbol().decimalDigits;
        // the decimals the amount has, without filling zeros
        const std::string gross = core_module::decimalText(core_module::parseDecimalOrZero(
            core_module::CalculatorCore(line.price.price, places).multiply(line.quantity.toJson()).raw()));
        // A copy, because `currency` is still needed unchanged for the amount below.
        core_module::CurrencyOptions unpadded = currency;
        unpadded.digitsFlag = false;
        shown.struck = core_module::formatCurrency(QString::fromStdString(gross), unpadded);
    }
    shown.amount = core_module::formatCurrency(QString::fromStdString(line.totalAmount()), currency);
    // Follows the look and not the line: with batch and serial switched on, a line that has
    // neither still gets the divider, with no button under it.
    shown.hasQuantityBlock = look.showBatchAndSerial || look.showQuantityStepper;
    // A line managed by serial numbers still shows its stepper, but disabled.
    if (look.showQuantityStepper)
        shown.stepper =
            Stepping{line.quantity, !line.serialManaged, QString::fromStdString(line.shownName())};
    // A line holds at most one batch, so the count is either " (1)" or left out. Serials are
    // counted: three give " (3)", an empty list gives no count.
    if (look.showBatchAndSerial && line.isBatch)
        shown.batch = s.batch() + (line.batch ? QStringLiteral(" (1)") : QString());
    if (look.showBatchAndSerial && line.serialManaged)
        shown.serial =
            s.sn() +
            (line.serials.empty() ? QString() : QStringLiteral(" (%1)").arg(qsizetype(line.serials.size())));
    return shown;
}

// Both members are set before render(), which takes the look from `params_` and the texts from
// `line_`.
void SalesOrdersGoodsItem::rebuild(SkuItem line, Params params) {
    line_ = std::move(line);
    params_ = std::move(params);
    render();
}

void SalesOrdersGoodsItem::setLine(const SkuItem& line) {
    line_ = line;
    render();
}

void SalesOrdersGoodsItem::show(SkuItem line, const Shown& shown) {
    // Stored before the comparison: a line can change in something the card does not show, and the
    // callbacks must still hand over the new one. `shown` has to be worked out from this same
    // line, which is not checked here.
    line_ = std::move(line);
    if (drawn_ && shown == shown_) return;
    draw(shown);
}

void SalesOrdersGoodsItem::render() {
    Shown shown = shownOf(line_, look());
    // Before the first draw `shown_` is only a default value, so `drawn_` makes that draw happen
    // whatever it compares to.
    if (drawn_ && shown == shown_) return;
    draw(shown);
}

// The card's widgets, made once: a render sets their texts and shows or hides them.
void SalesOrdersGoodsItem::build() {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto grey = style.bodySmall.withColor(colors.text2);
    auto* column = new QVBoxLayout(upper_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // This row and the layouts put in it belong to no widget yet. Their views become children of
    // `upper_` when the row is added to `column`.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    pictureRow_ = row;  // the picture comes with the first draw, of the image it shows
    auto* details = new QVBoxLayout;
    details->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    name_ = goodsItemText(nameRow, {}, style.bodyMedium);
    name_->setMaxLines(4);
    // The name takes all the spare width, and the remove target keeps its own.
    nameRow->setStretch(0, 1);
    remove_ = new zu_devora_zar::SingleGestureDetector;
    remove_->setObjectName(QStringLiteral("goodsItemRemove"));
    remove_->setChild(
        new core_module::AssetImage(QStringLiteral("images/trash.svg"), QSizeF(18, 18), colors.deleteRed));
    // a target a finger can hit beside the name, the picture as small as before
    remove_->setMinimumSize(kGoodsItemTapSize, kGoodsItemTapSize);
    // Works only after setChild(), when the picture is already in that layout.
    remove_->layout()->setAlignment(remove_->child(), Qt::AlignCenter);
    remove_->setOnTap([this] {
        if (params_.onRemove) params_.onRemove(line_);
    });
    nameRow->addWidget(remove_, 0, Qt::AlignTop);
    details->addLayout(nameRow);
    attribute_ = goodsItemText(details, {}, grey);
    warehouse_ = goodsItemText(details, {}, grey);
    tax_ = goodsItemText(details, {}, grey);
    const auto themed = style.bodySmall.withColor(core_module::R::colorThemeExtension().colors->theme);
    price_ = goodsItemText(details, {}, themed, Qt::AlignRight);
    row->addLayout(details, 1);
    column->addLayout(row);
    quantity_ = goodsItemText(column, {}, grey, Qt::AlignRight);
    auto* amounts = new QHBoxLayout;
    amounts->addStretch(1);
    struckLabel_ = new QLabel;
    struckLabel_->setObjectName(QStringLiteral("goodsItemStruck"));
    QFont font = grey.font();
    font.setStrikeOut(true);
    struckLabel_->setFont(font);
    // A QFont carries no colour, so the grey is set through the palette.
    QPalette struckColours = struckLabel_->palette();
    struckColours.setColor(QPalette::WindowText, colors.text2);
    struckLabel_->setPalette(struckColours);
    amounts->addWidget(struckLabel_);
    amount_ = goodsItemText(amounts, {}, style.bodyMedium.bold());
    column->addLayout(amounts);
    // Last in `upper_`, which keeps it above the stepper row and the buttons.
    divider_ = erpDivider();
    column->addWidget(divider_);

    auto* buttons = new QHBoxLayout(buttons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
}

void SalesOrdersGoodsItem::draw(const Shown& shown) {
    forgetHeights();
    // a picture is made once for each image shown: the first draw makes the card's first
    if (!picture_ || shown.image != pictureImage_) {
        // The null test above matters for a line without an image: its empty name equals the
        // initial `pictureImage_`, and no picture would ever be made.
        pictureImage_ = shown.image;
        QWidget* fresh = erpGoodsPicture(QString::fromStdString(shown.image), kGoodsItemImageSize);
        if (picture_) {
            // replaceWidget searches the nested rows too and returns the old layout item, which
            // the caller must delete. The old widget is not deleted with it, hence the second
            // delete.
            delete upper_->layout()->replaceWidget(picture_, fresh);
            delete picture_;
        } else {
            pictureRow_->insertWidget(0, fresh, 0, Qt::AlignTop);
        }
        picture_ = fresh;
    }
    name_->setText(shown.name);
    remove_->setAccessibleName(shown.removeName);
    attribute_->setText(shown.attribute);
    goodsItemShow(attribute_, !shown.attribute.isEmpty());
    // This row is never hidden; without a warehouse name it shows just the label and the colon.
    warehouse_->setText(shown.warehouse);
    tax_->setText(shown.tax.value_or(QString()));
    goodsItemShow(tax_, shown.tax.has_value());
    price_->setText(shown.price);
    quantity_->setText(shown.quantity);
    struckLabel_->setText(shown.struck);
    goodsItemShow(struckLabel_, !shown.struck.isEmpty());
    amount_->setText(shown.amount);
    goodsItemShow(divider_, shown.hasQuantityBlock);
    drawStepper(shown.stepper);
    // Set before drawTraceButtons(), which reads the batch and serial texts from `shown_`.
    shown_ = shown;
    drawn_ = true;
    drawTraceButtons();
    tapArea_->setAccessibleName(shown.name);
}

// The stepper row is made once and kept: a quantity being typed keeps its focus across renders.
void SalesOrdersGoodsItem::drawStepper(const std::optional<Stepping>& stepping) {
    if (!stepping) {
        if (stepperRow_) goodsItemShow(stepperRow_, false);
        return;
    }
    GoodsQuantitySelector::Params params{
        .quantity = stepping->quantity,
        .onChanged =
            [this](core_module::QuantityElement quantity) {
                // `line_` itself is left alone: the owner gets a changed copy, and the card's
                // quantity and amount texts follow only when the owner passes the new line back.
                if (params_.onChanged) params_.onChanged(line_.copyWith({.quantity = quantity}));
            },
        .enable = stepping->enable,
        .rowName = stepping->rowName};
    if (stepper_) {
        stepper_->rebuild(std::move(params));
    } else {
        stepperRow_ = new QWidget;
        auto* line = new QHBoxLayout(stepperRow_);
        line->setContentsMargins(0, 0, 0, 0);
        goodsItemText(line, erp_module::ErpTexts().quantity_t(), core_module::R::style().bodyMedium.bold());
        line->addStretch(1);
        stepper_ = new GoodsQuantitySelector(std::move(params));
        line->addWidget(stepper_);
        // Index 1 lies between `upper_` and `buttons_`. This also gives the row its parent, which
        // goodsItemShow below needs.
        static_cast<QBoxLayout*>(content_->layout())->insertWidget(1, stepperRow_);
    }
    goodsItemShow(stepperRow_, true);
}

// The batch button goes left of the serial one, whichever is made first.
void SalesOrdersGoodsItem::addTraceButton(bool batch) {
    auto* face = new QWidget;
    auto* inner = core_module::rowLayout(face, {}, 4);
    inner->addStretch(1);
    inner->addWidget(new core_module::AssetImage(
        batch ? QStringLiteral("images/ic_item_batch.svg") : QStringLiteral("images/ic_item_sn.svg"),
        QSizeF(16, 16)));
    auto* text = new QLabel;
    inner->addWidget(text);
    inner->addStretch(1);
    auto* outline = new core_module::TWOutlineButton(
        face, {.onTap =
                   [this, batch] {
                       const LineCallback& call = batch ? params_.onBatch : params_.onSerial;
                       if (call) call(line_);
                   },
               .height = 32});
    auto* row = static_cast<QBoxLayout*>(buttons_->layout());
    // A serial button made first sits at 0 and moves to 1 when the batch button is put in before
    // it. The equal stretch splits the width between the two, and one shown alone fills the row.
    row->insertWidget(batch ? 0 : row->count(), outline, 1);
    (batch ? batchText_ : serialText_) = text;
    (batch ? batchButton_ : serialButton_) = outline;
}

// Each of the batch and serial buttons is made the first time a line needs it.
void SalesOrdersGoodsItem::drawTraceButtons() {
    const bool batch = shown_.batch.has_value();
    const bool serial = shown_.serial.has_value();
    if (batch && !batchButton_) addTraceButton(true);
    if (serial && !serialButton_) addTraceButton(false);
    // Hidden as a whole when neither is needed, so the column leaves no spacing for an empty row.
    goodsItemShow(buttons_, batch || serial);
    // `batch_` and `serial_` are what the accessors return, null while the button is not shown.
    // `batchButton_` and `serialButton_` keep the widget for a later line.
    batch_ = batch ? batchButton_ : nullptr;
    serial_ = serial ? serialButton_ : nullptr;
    if (batch) {
        batchText_->setText(*shown_.batch);
        batchButton_->setAccessibleName(*shown_.batch);
    }
    if (serial) {
        serialText_->setText(*shown_.serial);
        serialButton_->setAccessibleName(*shown_.serial);
    }
    if (batchButton_) goodsItemShow(batchButton_, batch);
    if (serialButton_) goodsItemShow(serialButton_, serial);
}

QStringList SalesOrdersGoodsItem::texts() const {
    QStringList out;
    for (QWidget* child : findChildren<QWidget*>()) {
        // Hidden parts can still hold the text of an earlier line, so they are skipped. Visibility
        // is asked relative to the card, which makes this work for a card that is not on screen.
        if (!child->isVisibleTo(this)) continue;
        if (auto* view = qobject_cast<core_module::TextView*>(child)) out << view->text();
        if (auto* label = qobject_cast<QLabel*>(child)) out << label->text();
    }
    return out;
}

}  // namespace erp_module
