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

#include <algorithm>
#include <map>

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
    : ErpKeptHeightCard(parent) {
    setObjectName(QStringLiteral("TransferStockCreateProductLine"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto grey = style.bodySmall.withColor(colors.text2);
    const auto plain = style.bodySmall.withColor(colors.text1);

    face_ = new QWidget;
    auto* top = core_module::rowLayout(face_, {}, 12);
    picture_ = erpGoodsPicture(QString::fromStdString(params.item.image), kTransferCreateLineImageSize);
    shownImage_ = params.item.image;
    top->addWidget(picture_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    name_ = transferDetailLabel(QString(), style.bodyMedium.bold(), 4);
    nameRow->addWidget(name_, 1);
    remove_ = new zu_devora_zar::SingleGestureDetector;
    remove_->setChild(
        new core_module::AssetImage(QStringLiteral("images/trash.svg"), {18, 18}, colors.deleteRed));
    nameRow->addWidget(remove_, 0, Qt::AlignTop);
    texts->addLayout(nameRow);
    attribute_ = transferDetailLabel(QString(), grey);
    texts->addWidget(attribute_);
    source_ = transferDetailLabel(QString(), grey);
    destination_ = transferDetailLabel(QString(), grey);
    destination_->setAlignment(Qt::AlignRight);
    texts->addLayout(transferCreateRow(source_, destination_));
    requested_ = transferDetailLabel(QString(), plain.bold());
    texts->addLayout(transferCreateRow(transferDetailLabel(s.requested_qty(), plain), requested_));
    expenseRow_ = new QWidget;
    expense_ = transferDetailLabel(QString(), plain);
    expenseRow_->setLayout(transferCreateRow(transferDetailLabel(s.expenses(), plain), expense_));
    texts->addWidget(expenseRow_);
    top->addLayout(texts, 1);

    card_ = new zu_devora_zar::SingleGestureDetector;
    card_->setObjectName(QStringLiteral("transferCreateLineCard"));
    card_->setChild(
        new core_module::PavuCard(face_, {.padding = QMargins(12, 12, 12, 12), .color = colors.formGray}));
    setPart(card_);
    show(std::move(params));
}

// The line's texts in the widgets made once.
void TransferStockCreateProductLine::show(Params params) {
    const erp_module::ErpTexts s;
    const SkuItem& item = params.item;
    if (item.image != shownImage_) {
        QWidget* fresh = erpGoodsPicture(QString::fromStdString(item.image), kTransferCreateLineImageSize);
        delete face_->layout()->replaceWidget(picture_, fresh);
        delete picture_;
        picture_ = fresh;
        shownImage_ = item.image;
    }
    name_->setText(QString::fromStdString(item.goodsName));
    remove_->setAccessibleName(s.delete_() + QStringLiteral(" ") + QString::fromStdString(item.goodsName));
    remove_->setOnTap(std::move(params.onRemove));
    attribute_->setText(QString::fromStdString(item.attributeValue));
    attribute_->setVisible(!item.attributeValue.empty());
    source_->setText(s.transfer_source_warehouse() + QStringLiteral(": ") + params.sourceStock);
    destination_->setText(s.transfer_destination_warehouse() + QStringLiteral(": ") +
                          params.destinationStock);
    QString requested = item.quantity.toString();
    if (!item.unitName.empty()) requested += QStringLiteral(" ") + QString::fromStdString(item.unitName);
    requested_->setText(requested);
    expense_->setText(params.showPrice ? transferCreateMoney(item.expenses) : QString());
    expenseRow_->setVisible(params.showPrice);
    showsPrice_ = params.showPrice;
    card_->setAccessibleName(QString::fromStdString(item.goodsName));
    card_->setOnTap(std::move(params.onTap));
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
    return showsPrice_ ? expense_->text() : QString();
}

TransferStockCreateItemsSection::TransferStockCreateItemsSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("TransferStockCreateItemsSection"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    build();
    render();
}

TransferStockCreateItemsSection::~TransferStockCreateItemsSection() {
    const auto lines = std::move(lines_);
    lines_.clear();
    for (auto* line : lines) delete line;
}

void TransferStockCreateItemsSection::rebuild(Params params) {
    params_ = std::move(params);
    render();
}

// The section's frame and rows, made once; the lines' cards are kept by line.
void TransferStockCreateItemsSection::build() {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    column->addWidget(transferDetailLabel(s.items(), style.titleSmall.bold().withColor(colors.text1)));
    linesBox_ = new QWidget;
    linesColumn_ = new QVBoxLayout(linesBox_);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    linesColumn_->setSpacing(8);
    column->addWidget(linesBox_);
    const auto plain = style.bodyMedium.withColor(colors.text1);
    totalItem_ = transferDetailLabel(QString(), plain);
    column->addLayout(transferCreateRow(transferDetailLabel(s.total_item(), plain), totalItem_));
    totalQuantity_ = transferDetailLabel(QString(), plain);
    column->addLayout(transferCreateRow(transferDetailLabel(s.total_quantity(), plain), totalQuantity_));

    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(4);
    expensesLabel_ = transferDetailLabel(QString(), plain.bold());
    row->addWidget(expensesLabel_);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_eidt.svg"), {16, 16},
                                               core_module::R::colorThemeExtension().colors->theme));
    row->addStretch(1);
    expenseTotal_ = transferDetailLabel(QString(), plain.bold());
    row->addWidget(expenseTotal_);
    expensesRow_ = new zu_devora_zar::SingleGestureDetector;
    expensesRow_->setChild(face);
    expensesRow_->setOnTap([this] {
        if (params_.onExpenses) params_.onExpenses();
    });
    column->addWidget(expensesRow_);
    auto* text = new core_module::TextView(s.allocate(), style.bodySmall.bold().withColor(Qt::white));
    text->setAlignment(Qt::AlignCenter);
    allocateButton_ = new core_module::TWElevatedButton(text, {.onTap =
                                                                   [this] {
                                                                       if (params_.onAllocate)
                                                                           params_.onAllocate();
                                                                   },
                                                               .padding = QMargins(16, 4, 16, 4),
                                                               .height = 30});
    column->addWidget(allocateButton_, 0, Qt::AlignRight);
    body_ = new core_module::PavuCard(content, {.padding = QMargins(16, 12, 16, 12)});
    column_->addWidget(body_);
}

// A line's callbacks name its place when they are called, and nothing once it is gone.
TransferStockCreateProductLine::Params TransferStockCreateItemsSection::lineParams(
    const SkuItem& item, const TransferStockCreateProductLine* const* line) {
    return {.item = item,
            .sourceStock = transferCreateStockText(params_.sourceGoodsStock, item),
            .destinationStock = transferCreateStockText(params_.destinationGoodsStock, item),
            .showPrice = params_.showPrice,
            .onTap =
                [this, line] {
                    const int index = indexOf(*line);
                    if (index >= 0 && params_.onLineTap) params_.onLineTap(index);
                },
            .onRemove =
                [this, line] {
                    const int index = indexOf(*line);
                    if (index >= 0 && params_.onLineRemove) params_.onLineRemove(index);
                }};
}

int TransferStockCreateItemsSection::indexOf(const TransferStockCreateProductLine* line) const {
    const auto found = std::find(lines_.begin(), lines_.end(), line);
    return found == lines_.end() ? -1 : int(found - lines_.begin());
}

void TransferStockCreateItemsSection::render() {
    const erp_module::ErpTexts s;
    std::multimap<std::string, std::size_t> byId;
    for (std::size_t i = 0; i < shownIds_.size(); ++i) byId.emplace(shownIds_[i], i);
    std::vector<TransferStockCreateProductLine*> lines;
    std::vector<bool> kept(lines_.size(), false);
    core_module::QuantityElement quantity = core_module::QuantityElement::from(0);
    for (const SkuItem& item : params_.items) {
        quantity = quantity + item.quantity;
        const std::string id = item.id();
        const auto match = byId.lower_bound(id);
        if (match == byId.end() || match->first != id) {
            lines.push_back(nullptr);
            continue;
        }
        kept[match->second] = true;
        lines.push_back(lines_[match->second]);
        byId.erase(match);
    }
    std::vector<TransferStockCreateProductLine*> gone;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (!kept[i]) gone.push_back(lines_[i]);
    lines_ = std::move(lines);
    for (auto* line : gone) {
        line->hide();
        line->setParent(nullptr);
        line->deleteLater();  // one of its taps may be running the render
        slots_.erase(line);
    }
    shownIds_.clear();
    std::size_t made = 0;
    for (std::size_t i = 0; i < params_.items.size(); ++i) {
        const SkuItem& item = params_.items[i];
        shownIds_.push_back(item.id());
        if (lines_[i]) {
            lines_[i]->show(lineParams(item, slots_[lines_[i]].get()));
            continue;
        }
        ++made;
        auto slot = std::make_unique<TransferStockCreateProductLine*>(nullptr);
        auto* line = new TransferStockCreateProductLine(lineParams(item, slot.get()));
        *slot = line;
        slots_[line] = std::move(slot);
        lines_[i] = line;
    }
    // the cards in the column in the lines' order; many new ones go in while the column is hidden,
    // as each card shown into a shown column lays the whole column out again
    const bool quietly = made > 1 && linesBox_->isVisible();
    if (quietly) linesBox_->hide();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        QLayoutItem* at = linesColumn_->itemAt(int(i));
        if (at && at->widget() == lines_[i]) continue;
        if (lines_[i]->parentWidget() == linesBox_) linesColumn_->removeWidget(lines_[i]);
        linesColumn_->insertWidget(int(i), lines_[i]);
    }
    if (quietly) linesBox_->show();

    totalItem_->setText(QString::number(static_cast<qulonglong>(params_.items.size())));
    totalQuantity_->setText(quantity.toString());
    const QString label = s.expenses() + QStringLiteral("(") + params_.currencySymbol + QStringLiteral(")");
    expensesLabel_->setText(label);
    expensesRow_->setAccessibleName(label);
    expenseTotal_->setText(core_module::MoneyFormatter::format(QString::fromStdString(params_.expenseTotal)));
    expensesRow_->setVisible(params_.showPrice);
    allocateButton_->setVisible(params_.showPrice);
    expenses_ = params_.showPrice ? expensesRow_ : nullptr;
    allocate_ = params_.showPrice ? allocateButton_ : nullptr;
}

QString TransferStockCreateItemsSection::totalItemText() const {
    return totalItem_->text();
}

QString TransferStockCreateItemsSection::totalQuantityText() const {
    return totalQuantity_->text();
}

QString TransferStockCreateItemsSection::expenseTotalText() const {
    return params_.showPrice ? expenseTotal_->text() : QString();
}

}  // namespace erp_module
