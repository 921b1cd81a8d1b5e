#include "erp_module/src/sales_document/widget/sales_orders_goods_item.h"

#include "erp_module/src/sales_document/widget/sale_section_box.h"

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
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace erp_module {

namespace {

constexpr int kGoodsItemImageSize = 64;
constexpr int kGoodsItemTapSize = 40;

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

SalesOrdersGoodsItem::SalesOrdersGoodsItem(SkuItem line, Params params, QWidget* parent)
    : QWidget(parent), line_(std::move(line)), params_(std::move(params)) {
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
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tapArea_);
    render();
}

void SalesOrdersGoodsItem::rebuild(SkuItem line, Params params) {
    line_ = std::move(line);
    params_ = std::move(params);
    render();
}

void SalesOrdersGoodsItem::render() {
    remove_ = nullptr;
    batch_ = nullptr;
    serial_ = nullptr;
    struck_.clear();
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto grey = style.bodySmall.withColor(colors.text2);
    const core_module::CurrencyOptions currency{.currencySymbol =
                                                    QString::fromStdString(params_.currencySymbol)};

    auto* column = renewSaleSectionBox(content_->layout(), upper_, new QVBoxLayout);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(erpGoodsPicture(QString::fromStdString(line_.image), kGoodsItemImageSize), 0,
                   Qt::AlignTop);
    auto* details = new QVBoxLayout;
    details->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    goodsItemText(nameRow, QString::fromStdString(line_.goodsName), style.bodyMedium)->setMaxLines(4);
    nameRow->setStretch(0, 1);
    remove_ = new zu_devora_zar::SingleGestureDetector;
    remove_->setObjectName(QStringLiteral("goodsItemRemove"));
    remove_->setChild(
        new core_module::AssetImage(QStringLiteral("images/trash.svg"), QSizeF(18, 18), colors.deleteRed));
    // a target a finger can hit beside the name, the picture as small as before
    remove_->setMinimumSize(kGoodsItemTapSize, kGoodsItemTapSize);
    remove_->layout()->setAlignment(remove_->child(), Qt::AlignCenter);
    remove_->setAccessibleName(s.delete_() + QLatin1Char(' ') + QString::fromStdString(line_.shownName()));
    remove_->setOnTap([this] {
        if (params_.onRemove) params_.onRemove(line_);
    });
    nameRow->addWidget(remove_, 0, Qt::AlignTop);
    details->addLayout(nameRow);
    if (!line_.attributeValue.empty())
        goodsItemText(details, QString::fromStdString(line_.attributeValue), grey);
    goodsItemText(details, s.warehouse_t() + QStringLiteral(": ") + QString::fromStdString(line_.warehouse),
                  grey);
    if (params_.showTax)
        if (const auto tax = goodsItemTaxRow(line_)) goodsItemText(details, *tax, grey);
    const auto themed = style.bodySmall.withColor(core_module::R::colorThemeExtension().colors->theme);
    goodsItemText(details, core_module::formatCurrency(QString::fromStdString(line_.price.price), currency),
                  themed, Qt::AlignRight);
    row->addLayout(details, 1);
    column->addLayout(row);

    goodsItemText(column,
                  QStringLiteral("x") + line_.quantity.toString() + QStringLiteral(" ") +
                      QString::fromStdString(line_.unitName),
                  grey, Qt::AlignRight);
    auto* amounts = new QHBoxLayout;
    amounts->addStretch(1);
    if (goodsItemHasDiscount(line_)) {
        const int places = config_module::Config::symbol().decimalDigits;
        // the decimals the amount has, without filling zeros
        const std::string gross = core_module::decimalText(core_module::parseDecimalOrZero(
            core_module::CalculatorCore(line_.price.price, places).multiply(line_.quantity.toJson()).raw()));
        core_module::CurrencyOptions unpadded = currency;
        unpadded.digitsFlag = false;
        struck_ = core_module::formatCurrency(QString::fromStdString(gross), unpadded);
        auto* struck = new QLabel(struck_);
        struck->setObjectName(QStringLiteral("goodsItemStruck"));
        QFont font = grey.font();
        font.setStrikeOut(true);
        struck->setFont(font);
        struck->setStyleSheet(QStringLiteral("#goodsItemStruck { color: %1; }").arg(colors.text2.name()));
        amounts->addWidget(struck);
    }
    goodsItemText(amounts, core_module::formatCurrency(QString::fromStdString(line_.totalAmount()), currency),
                  style.bodyMedium.bold());
    column->addLayout(amounts);

    hasQuantityBlock_ = params_.showBatchAndSerial || params_.showQuantityStepper;
    if (hasQuantityBlock_) column->addWidget(erpDivider());
    renderStepper();
    auto* buttons = renewSaleSectionBox(content_->layout(), buttons_, new QHBoxLayout);
    buttons->setSpacing(8);
    if (params_.showBatchAndSerial) addTraceButtons(buttons);
    buttons_->setVisible(batch_ || serial_);
    tapArea_->setAccessibleName(QString::fromStdString(line_.goodsName));
}

// The stepper row is made once and kept: a quantity being typed keeps its focus across renders.
void SalesOrdersGoodsItem::renderStepper() {
    if (!params_.showQuantityStepper) {
        if (stepperRow_) stepperRow_->hide();
        return;
    }
    GoodsQuantitySelector::Params stepping{
        .quantity = line_.quantity,
        .onChanged =
            [this](core_module::QuantityElement quantity) {
                if (params_.onChanged) params_.onChanged(line_.copyWith({.quantity = quantity}));
            },
        .enable = !line_.serialManaged};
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
    stepperRow_->show();
}

void SalesOrdersGoodsItem::addTraceButtons(QBoxLayout* layout) {
    const erp_module::ErpTexts s;
    auto button = [&](const QString& image, const QString& text, std::function<void()> onTap) {
        auto* face = new QWidget;
        auto* inner = core_module::rowLayout(face, {}, 4);
        inner->addStretch(1);
        inner->addWidget(new core_module::AssetImage(image, QSizeF(16, 16)));
        inner->addWidget(new QLabel(text));
        inner->addStretch(1);
        auto* outline = new core_module::TWOutlineButton(face, {.onTap = std::move(onTap), .height = 32});
        outline->setAccessibleName(text);
        layout->addWidget(outline, 1);
        return outline;
    };
    if (line_.isBatch) {
        const QString text = s.batch() + (line_.batch ? QStringLiteral(" (1)") : QString());
        batch_ = button(QStringLiteral("images/ic_item_batch.svg"), text, [this] {
            if (params_.onBatch) params_.onBatch(line_);
        });
    }
    if (line_.serialManaged) {
        const QString count =
            line_.serials.empty() ? QString() : QStringLiteral(" (%1)").arg(qsizetype(line_.serials.size()));
        serial_ = button(QStringLiteral("images/ic_item_sn.svg"), s.sn() + count, [this] {
            if (params_.onSerial) params_.onSerial(line_);
        });
    }
}

QStringList SalesOrdersGoodsItem::texts() const {
    QStringList out;
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->isVisibleTo(this)) continue;
        if (auto* view = qobject_cast<core_module::TextView*>(child)) out << view->text();
        if (auto* label = qobject_cast<QLabel*>(child)) out << label->text();
    }
    return out;
}

QString SalesOrdersGoodsItem::struckAmount() const {
    return struck_;
}

}  // namespace erp_module
