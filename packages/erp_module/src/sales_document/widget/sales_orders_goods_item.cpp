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
#include <QMetaObject>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace erp_module {

namespace {

constexpr int kGoodsItemImageSize = 64;
constexpr int kGoodsItemTapSize = 40;
// what a card not built yet takes in its column: about a built one's, so the column hardly moves
constexpr int kGoodsItemUnbuiltHeight = 160;
constexpr int kGoodsItemUnbuiltWidth = 320;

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
    if (!line.invoiceRate) return std::nullopt;
    return taxLabel(std::string(), line.taxRate);
}

// Shows or hides a part only when that changes what its card shows: a show() of a part not yet
// on screen polishes it at once, and the card's move into its column polishes it all over again.
void goodsItemShow(QWidget* part, bool shown) {
    const QWidget* card = part->parentWidget();
    const bool pending = shown && card->isVisible() && !part->isVisible();  // put in a shown card
    if (part->isVisibleTo(card) != shown || pending) part->setVisible(shown);
}

bool goodsItemHasDiscount(const SkuItem& line) {
    return core_module::compare(core_module::parseDecimalOrZero(line.price.discount.rate),
                                core_module::parseDecimalOrZero("0")) > 0;
}

}  // namespace

QString salesOrdersGoodsTaxLabel(const SkuItem& line) {
    std::optional<SaleTaxSelection> selection =
        line.taxSnapshot ? std::optional(line.taxSnapshot->toSelection()) : line.saleTaxSelection;
    if (selection) return taxLabel(*selection);
    if (line.taxType) return taxLabel(*line.taxType);
    return {};
}

SalesOrdersGoodsItem::SalesOrdersGoodsItem(SkuItem line, Params params, QWidget* parent, Making making)
    : ErpKeptHeightCard(parent), line_(std::move(line)), params_(std::move(params)) {
    if (making == Making::now)
        buildNow();
    else
        setAccessibleName(QString::fromStdString(line_.goodsName));
}

void SalesOrdersGoodsItem::buildNow() {
    if (isBuilt()) return;
    setAccessibleName({});  // the tap area is named after the goods now
    content_ = new QWidget;
    auto* column = core_module::columnLayout(content_, {}, 8);
    upper_ = new QWidget;
    buttons_ = new QWidget;
    column->addWidget(upper_);
    column->addWidget(buttons_);
    tapArea_ = new zu_devora_zar::SingleGestureDetector;
    tapArea_->setObjectName(QStringLiteral("goodsItemTapArea"));
    tapArea_->setChild(new core_module::PavuCard(
        content_, {.padding = QMargins(12, 12, 12, 12), .color = core_module::R::color().grey10}));
    tapArea_->setOnTap([this] {
        if (params_.onTap) params_.onTap(line_);
    });
    setPart(tapArea_);
    build();
    render();
    if (isVisible()) tapArea_->show();  // a part put in a shown card stays hidden until told
    update();
}

const SalesOrdersGoodsItem* SalesOrdersGoodsItem::built() const {
    // building is not a change of what the card shows: the line and look are the same
    if (!isBuilt()) const_cast<SalesOrdersGoodsItem*>(this)->buildNow();
    return this;
}

QSize SalesOrdersGoodsItem::sizeHint() const {
    return isBuilt() ? ErpKeptHeightCard::sizeHint() : QSize(kGoodsItemUnbuiltWidth, kGoodsItemUnbuiltHeight);
}

QSize SalesOrdersGoodsItem::minimumSizeHint() const {
    return isBuilt() ? ErpKeptHeightCard::minimumSizeHint() : QSize(0, kGoodsItemUnbuiltHeight);
}

int SalesOrdersGoodsItem::heightForWidth(int width) const {
    return isBuilt() ? ErpKeptHeightCard::heightForWidth(width) : kGoodsItemUnbuiltHeight;
}

// A card not built yet is drawn blank and builds itself next: it has come into view.
void SalesOrdersGoodsItem::paintEvent(QPaintEvent* event) {
    if (isBuilt()) {
        ErpKeptHeightCard::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = core_module::R::radius().radius8;
    painter.setPen(Qt::NoPen);
    painter.setBrush(core_module::R::color().grey10);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    QMetaObject::invokeMethod(
        this, [this] { buildNow(); }, Qt::QueuedConnection);
}

// What the card shows of a line, beyond what lines compare by (their quantity among it).
bool SalesOrdersGoodsItem::showsAlike(const SkuItem& a, const SkuItem& b) {
    return a == b && a.quantity.value == b.quantity.value && a.image == b.image &&
           a.attributeValue == b.attributeValue && a.batch.has_value() == b.batch.has_value() &&
           a.serials.size() == b.serials.size() && a.invoiceRate == b.invoiceRate;
}

void SalesOrdersGoodsItem::rebuild(SkuItem line, Params params) {
    const bool alike = showsAlike(line_, line) && params.showTax == params_.showTax &&
                       params.currencySymbol == params_.currencySymbol &&
                       params.showBatchAndSerial == params_.showBatchAndSerial &&
                       params.showQuantityStepper == params_.showQuantityStepper;
    line_ = std::move(line);
    params_ = std::move(params);
    if (!alike) render();
}

void SalesOrdersGoodsItem::setLine(const SkuItem& line) {
    const bool alike = showsAlike(line_, line);
    line_ = line;
    if (!alike) render();
}

// The card's widgets, made once: a render sets their texts and shows or hides them.
void SalesOrdersGoodsItem::build() {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto grey = style.bodySmall.withColor(colors.text2);
    auto* column = new QVBoxLayout(upper_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    picture_ = erpGoodsPicture(QString::fromStdString(line_.image), kGoodsItemImageSize);
    shownImage_ = line_.image;
    row->addWidget(picture_, 0, Qt::AlignTop);
    auto* details = new QVBoxLayout;
    details->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    name_ = goodsItemText(nameRow, {}, style.bodyMedium);
    name_->setMaxLines(4);
    nameRow->setStretch(0, 1);
    remove_ = new zu_devora_zar::SingleGestureDetector;
    remove_->setObjectName(QStringLiteral("goodsItemRemove"));
    remove_->setChild(
        new core_module::AssetImage(QStringLiteral("images/trash.svg"), QSizeF(18, 18), colors.deleteRed));
    // a target a finger can hit beside the name, the picture as small as before
    remove_->setMinimumSize(kGoodsItemTapSize, kGoodsItemTapSize);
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
    QPalette struckColours = struckLabel_->palette();
    struckColours.setColor(QPalette::WindowText, colors.text2);
    struckLabel_->setPalette(struckColours);
    amounts->addWidget(struckLabel_);
    amount_ = goodsItemText(amounts, {}, style.bodyMedium.bold());
    column->addLayout(amounts);
    divider_ = erpDivider();
    column->addWidget(divider_);

    auto* buttons = new QHBoxLayout(buttons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
}

void SalesOrdersGoodsItem::render() {
    if (!isBuilt()) {  // the build renders the latest line
        setAccessibleName(QString::fromStdString(line_.goodsName));
        return;
    }
    forgetHeights();
    struck_.clear();
    const erp_module::ErpTexts s;
    const core_module::CurrencyOptions currency{.currencySymbol =
                                                    QString::fromStdString(params_.currencySymbol)};
    if (line_.image != shownImage_) {
        QWidget* fresh = erpGoodsPicture(QString::fromStdString(line_.image), kGoodsItemImageSize);
        delete upper_->layout()->replaceWidget(picture_, fresh);
        delete picture_;
        picture_ = fresh;
        shownImage_ = line_.image;
    }
    name_->setText(QString::fromStdString(line_.goodsName));
    remove_->setAccessibleName(s.delete_() + QLatin1Char(' ') + QString::fromStdString(line_.shownName()));
    attribute_->setText(QString::fromStdString(line_.attributeValue));
    goodsItemShow(attribute_, !line_.attributeValue.empty());
    warehouse_->setText(s.warehouse_t() + QStringLiteral(": ") + QString::fromStdString(line_.warehouse));
    const std::optional<QString> tax = params_.showTax ? goodsItemTaxRow(line_) : std::nullopt;
    tax_->setText(tax.value_or(QString()));
    goodsItemShow(tax_, tax.has_value());
    price_->setText(core_module::formatCurrency(QString::fromStdString(line_.price.price), currency));
    quantity_->setText(QStringLiteral("x") + line_.quantity.toString() + QStringLiteral(" ") +
                       QString::fromStdString(line_.unitName));
    if (goodsItemHasDiscount(line_)) {
        const int places = config_module::Config::symbol().decimalDigits;
        // the decimals the amount has, without filling zeros
        const std::string gross = core_module::decimalText(core_module::parseDecimalOrZero(
            core_module::CalculatorCore(line_.price.price, places).multiply(line_.quantity.toJson()).raw()));
        core_module::CurrencyOptions unpadded = currency;
        unpadded.digitsFlag = false;
        struck_ = core_module::formatCurrency(QString::fromStdString(gross), unpadded);
    }
    struckLabel_->setText(struck_);
    goodsItemShow(struckLabel_, !struck_.isEmpty());
    amount_->setText(core_module::formatCurrency(QString::fromStdString(line_.totalAmount()), currency));

    hasQuantityBlock_ = params_.showBatchAndSerial || params_.showQuantityStepper;
    goodsItemShow(divider_, hasQuantityBlock_);
    renderStepper();
    renderTraceButtons();
    tapArea_->setAccessibleName(QString::fromStdString(line_.goodsName));
}

// The stepper row is made once and kept: a quantity being typed keeps its focus across renders.
void SalesOrdersGoodsItem::renderStepper() {
    if (!params_.showQuantityStepper) {
        if (stepperRow_) goodsItemShow(stepperRow_, false);
        return;
    }
    GoodsQuantitySelector::Params stepping{
        .quantity = line_.quantity,
        .onChanged =
            [this](core_module::QuantityElement quantity) {
                if (params_.onChanged) params_.onChanged(line_.copyWith({.quantity = quantity}));
            },
        .enable = !line_.serialManaged,
        .rowName = QString::fromStdString(line_.shownName())};
    if (stepper_) {
        stepper_->rebuild(std::move(stepping));
    } else {
        stepperRow_ = new QWidget;
        auto* line = new QHBoxLayout(stepperRow_);
        line->setContentsMargins(0, 0, 0, 0);
        goodsItemText(line, erp_module::ErpTexts().quantity_t(), core_module::R::style().bodyMedium.bold());
        line->addStretch(1);
        stepper_ = new GoodsQuantitySelector(std::move(stepping));
        line->addWidget(stepper_);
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
    row->insertWidget(batch ? 0 : row->count(), outline, 1);
    (batch ? batchText_ : serialText_) = text;
    (batch ? batchButton_ : serialButton_) = outline;
}

// Each of the batch and serial buttons is made the first time a line needs it.
void SalesOrdersGoodsItem::renderTraceButtons() {
    const erp_module::ErpTexts s;
    const bool batch = params_.showBatchAndSerial && line_.isBatch;
    const bool serial = params_.showBatchAndSerial && line_.serialManaged;
    if (batch && !batchButton_) addTraceButton(true);
    if (serial && !serialButton_) addTraceButton(false);
    goodsItemShow(buttons_, batch || serial);
    batch_ = batch ? batchButton_ : nullptr;
    serial_ = serial ? serialButton_ : nullptr;
    if (batch) {
        const QString text = s.batch() + (line_.batch ? QStringLiteral(" (1)") : QString());
        batchText_->setText(text);
        batchButton_->setAccessibleName(text);
    }
    if (serial) {
        const QString count =
            line_.serials.empty() ? QString() : QStringLiteral(" (%1)").arg(qsizetype(line_.serials.size()));
        serialText_->setText(s.sn() + count);
        serialButton_->setAccessibleName(s.sn() + count);
    }
    if (batchButton_) goodsItemShow(batchButton_, batch);
    if (serialButton_) goodsItemShow(serialButton_, serial);
}

QStringList SalesOrdersGoodsItem::texts() const {
    built();
    QStringList out;
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->isVisibleTo(this)) continue;
        if (auto* view = qobject_cast<core_module::TextView*>(child)) out << view->text();
        if (auto* label = qobject_cast<QLabel*>(child)) out << label->text();
    }
    return out;
}

QString SalesOrdersGoodsItem::struckAmount() const {
    return built()->struck_;
}

}  // namespace erp_module
