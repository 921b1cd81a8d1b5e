#include "erp_module/src/stock_transfer/screen/transfer_stock_create_items_section.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_parts.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kTransferCreateLineImageSize = 64;

QHBoxLayout* transferCreateRow(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(left, 1);
    row->addWidget(right);
    return row;
}

// An empty share reads as 0 in the company's money form.
QString transferCreateMoney(const std::optional<std::string>& amount) {
    return core_module::MoneyFormatter::format(
        QString::fromStdString(amount && !amount->empty() ? *amount : std::string("0")));
}

}  // namespace

QString transferCreateStockText(const TransferStockMap& stock, const SkuItem& item) {
    const auto found = stock.find(item.id());
    return found == stock.end() ? QStringLiteral("0") : found->second.toString();
}

TransferStockCreateProductLine::TransferStockCreateProductLine(Params params, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TransferStockCreateProductLine"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto grey = style.bodySmall.withColor(colors.text2);
    const auto plain = style.bodySmall.withColor(colors.text1);
    const SkuItem& item = params.item;

    auto* face = new QWidget;
    auto* top = core_module::rowLayout(face, {}, 12);
    top->addWidget(erpGoodsPicture(QString::fromStdString(item.image), kTransferCreateLineImageSize), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    nameRow->addWidget(
        transferDetailLabel(QString::fromStdString(item.goodsName), style.bodyMedium.bold(), 4), 1);
    remove_ = new zu_devora_zar::SingleGestureDetector;
    remove_->setChild(
        new core_module::AssetImage(QStringLiteral("images/trash.svg"), {18, 18}, colors.deleteRed));
    remove_->setAccessibleName(s.delete_() + QStringLiteral(" ") + QString::fromStdString(item.goodsName));
    remove_->setOnTap(std::move(params.onRemove));
    nameRow->addWidget(remove_, 0, Qt::AlignTop);
    texts->addLayout(nameRow);
    if (!item.attributeValue.empty())
        texts->addWidget(transferDetailLabel(QString::fromStdString(item.attributeValue), grey));
    source_ =
        transferDetailLabel(s.transfer_source_warehouse() + QStringLiteral(": ") + params.sourceStock, grey);
    destination_ = transferDetailLabel(
        s.transfer_destination_warehouse() + QStringLiteral(": ") + params.destinationStock, grey);
    destination_->setAlignment(Qt::AlignRight);
    texts->addLayout(transferCreateRow(source_, destination_));
    QString requested = item.quantity.toString();
    if (!item.unitName.empty()) requested += QStringLiteral(" ") + QString::fromStdString(item.unitName);
    requested_ = transferDetailLabel(requested, plain.bold());
    texts->addLayout(transferCreateRow(transferDetailLabel(s.requested_qty(), plain), requested_));
    if (params.showPrice) {
        expense_ = transferDetailLabel(transferCreateMoney(item.expenses), plain);
        texts->addLayout(transferCreateRow(transferDetailLabel(s.expenses(), plain), expense_));
    }
    top->addLayout(texts, 1);

    card_ = new zu_devora_zar::SingleGestureDetector;
    card_->setObjectName(QStringLiteral("transferCreateLineCard"));
    card_->setChild(
        new core_module::PavuCard(face, {.padding = QMargins(12, 12, 12, 12), .color = colors.formGray}));
    card_->setAccessibleName(QString::fromStdString(item.goodsName));
    card_->setOnTap(std::move(params.onTap));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);
}

QString TransferStockCreateProductLine::sourceStockText() const {
    return source_->text();
}

QString TransferStockCreateProductLine::destinationStockText() const {
    return destination_->text();
}

QString TransferStockCreateProductLine::requestedText() const {
    return requested_->text();
}

QString TransferStockCreateProductLine::expenseText() const {
    return expense_ ? expense_->text() : QString();
}

TransferStockCreateItemsSection::TransferStockCreateItemsSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("TransferStockCreateItemsSection"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    render();
}

void TransferStockCreateItemsSection::rebuild(Params params) {
    params_ = std::move(params);
    render();
}

void TransferStockCreateItemsSection::render() {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    if (body_) {
        body_->hide();
        body_->deleteLater();  // one of its lines may be running the tap that led here
    }
    lines_.clear();
    expenses_ = nullptr;
    expenseTotal_ = nullptr;
    allocate_ = nullptr;

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    column->addWidget(transferDetailLabel(s.items(), style.titleSmall.bold().withColor(colors.text1)));
    core_module::QuantityElement quantity = core_module::QuantityElement::from(0);
    for (int index = 0; index < static_cast<int>(params_.items.size()); ++index) {
        const SkuItem& item = params_.items[index];
        quantity = quantity + item.quantity;
        auto* line = new TransferStockCreateProductLine(
            {.item = item,
             .sourceStock = transferCreateStockText(params_.sourceGoodsStock, item),
             .destinationStock = transferCreateStockText(params_.destinationGoodsStock, item),
             .showPrice = params_.showPrice,
             .onTap =
                 [this, index] {
                     if (params_.onLineTap) params_.onLineTap(index);
                 },
             .onRemove =
                 [this, index] {
                     if (params_.onLineRemove) params_.onLineRemove(index);
                 }});
        lines_.push_back(line);
        column->addWidget(line);
    }
    const auto plain = style.bodyMedium.withColor(colors.text1);
    totalItem_ = transferDetailLabel(QString::number(static_cast<qulonglong>(params_.items.size())), plain);
    column->addLayout(transferCreateRow(transferDetailLabel(s.total_item(), plain), totalItem_));
    totalQuantity_ = transferDetailLabel(quantity.toString(), plain);
    column->addLayout(transferCreateRow(transferDetailLabel(s.total_quantity(), plain), totalQuantity_));
    if (params_.showPrice) {
        auto* face = new QWidget;
        auto* row = new QHBoxLayout(face);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(4);
        const QString label =
            s.expenses() + QStringLiteral("(") + params_.currencySymbol + QStringLiteral(")");
        row->addWidget(transferDetailLabel(label, plain.bold()));
        row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_eidt.svg"), {16, 16},
                                                   core_module::R::colorThemeExtension().colors->theme));
        row->addStretch(1);
        expenseTotal_ = transferDetailLabel(
            core_module::MoneyFormatter::format(QString::fromStdString(params_.expenseTotal)), plain.bold());
        row->addWidget(expenseTotal_);
        expenses_ = new zu_devora_zar::SingleGestureDetector;
        expenses_->setChild(face);
        expenses_->setAccessibleName(label);
        expenses_->setOnTap([this] {
            if (params_.onExpenses) params_.onExpenses();
        });
        column->addWidget(expenses_);
        auto* text = new core_module::TextView(s.allocate(), style.bodySmall.bold().withColor(Qt::white));
        text->setAlignment(Qt::AlignCenter);
        allocate_ = new core_module::TWElevatedButton(text, {.onTap =
                                                                 [this] {
                                                                     if (params_.onAllocate)
                                                                         params_.onAllocate();
                                                                 },
                                                             .padding = QMargins(16, 4, 16, 4),
                                                             .height = 30});
        column->addWidget(allocate_, 0, Qt::AlignRight);
    }
    body_ = new core_module::PavuCard(content, {.padding = QMargins(16, 12, 16, 12)});
    column_->addWidget(body_);
}

QString TransferStockCreateItemsSection::totalItemText() const {
    return totalItem_->text();
}

QString TransferStockCreateItemsSection::totalQuantityText() const {
    return totalQuantity_->text();
}

QString TransferStockCreateItemsSection::expenseTotalText() const {
    return expenseTotal_ ? expenseTotal_->text() : QString();
}

}  // namespace erp_module
