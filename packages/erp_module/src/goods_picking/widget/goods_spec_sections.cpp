/*
 * Builds the blocks of a goods specification view: goods summary, unit chips, a single-row editor,
 * a multi-row editor and the tax, warehouse and note block. Constructors create the lasting
 * widgets once, and update() then writes the state into them, so update() has to run before a
 * section shows real values. Taps and quantity edits leave through the callbacks in Params, and
 * the sections change no quantity or price themselves. The row or list kept from the last update()
 * is what those callbacks hand out. The helpers at the top give the sections their common labels,
 * tap areas and price and stock texts.
 */
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "erp_module/src/ui/erp_note_limit.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/limited_text_edit.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

// Stands in for goods with no picture and is also the placeholder given to a network picture.
const char* const kSpecNoPicture = "images/ic_no_proudct.svg";

// The colour is read once, when the label is made, and lives in the label's style sheet. Changing
// it later means setting a new sheet, as the tax text does; the font is set apart from the sheet
// and survives that.
QLabel* specSectionLabel(const QString& text, const core_module::TextStyle& style,
                         std::optional<QColor> color = std::nullopt) {
    auto* label = new QLabel(text);
    label->setFont(style.font());
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg((color ? *color : core_module::R::color().text1).name()));
    return label;
}

// A row that taps as a whole: the title at the start, what follows at the end. It takes a finger's
// size each way, its content drawn at its own height in the middle.
zu_devora_zar::SingleGestureDetector* specSectionTapRow(QWidget* content, const QString& name,
                                                        std::function<void()> onTap) {
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(content);
    // A layout can align only a widget it already holds, so this has to follow setChild().
    tap->layout()->setAlignment(content, Qt::AlignVCenter);
    tap->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    tap->setAccessibleName(name);
    tap->setOnTap(std::move(onTap));
    return tap;
}

QString specSectionPrice(const SkuItem& row) {
    return core_module::MoneyFormatter::format(row.discountedPrice());
}

// The figure stands without a unit name here, unlike the stock line of the info section.
QString specSectionStock(const SkuItem& row) {
    return erp_module::ErpTexts().inventory() + QStringLiteral(":") + row.stock.toString();
}

}  // namespace

QString goodsSpecUnitChipText(const GoodsUnitData& unit, const std::vector<GoodsUnitData>& units) {
    // The first unit with nums of 1 supplies the base name, so the order of the list matters if
    // several units have 1.
    const auto base =
        std::find_if(units.begin(), units.end(), [](const GoodsUnitData& u) { return u.nums == 1; });
    const QString name = QString::fromStdString(unit.name);
    // Without the second test the base unit would explain itself, as in "Piece(1Piece=1Piece)".
    // Without the first, the name would be read through the end iterator.
    if (base == units.end() || unit.nums == 1) return name;
    return name + QStringLiteral("(1") + name + QLatin1Char('=') + QString::number(unit.nums) +
           QString::fromStdString(base->name) + QLatin1Char(')');
}

QString goodsSpecTaxText(const std::optional<SaleTaxSelection>& selection, const std::string& taxRate) {
    // A selection wins even when a legacy rate is also given, and its label is used as it is, with
    // no percent sign added here.
    if (selection) return QString::fromStdString(selection->label());
    // No selection and no rate give an empty text rather than a lone percent sign.
    if (taxRate.empty()) return QString();
    return core_module::MoneyFormatter::format(std::string_view(taxRate), {.decimalDigits = 2}) +
           QLatin1Char('%');
}

GoodsSpecInfoSection::GoodsSpecInfoSection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GoodsSpecInfoSection"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    // The fixed 80 by 80 holder outlives the pictures put into it. Replacing a picture therefore
    // neither shifts the texts beside it nor changes the widget that imageKey() returns.
    auto* holder = new QWidget;
    holder->setFixedSize(80, 80);
    imageBox_ = new QVBoxLayout(holder);
    imageBox_->setContentsMargins(0, 0, 0, 0);
    image_ = holder;
    image_->setObjectName(QStringLiteral("goodsSpecImage"));
    row->addWidget(holder, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    name_ = new core_module::TextView(QString(), core_module::R::style().bodyMedium.bold());
    name_->setMaxLines(4);
    column->addWidget(name_);
    attribute_ =
        specSectionLabel(QString(), core_module::R::style().bodySmall, core_module::R::color().text2);
    column->addWidget(attribute_);
    auto* line = new QHBoxLayout;
    stock_ = specSectionLabel(QString(), core_module::R::style().bodySmall, core_module::R::color().text2);
    brand_ = specSectionLabel(QString(), core_module::R::style().bodySmall, core_module::R::color().text2);
    line->addWidget(stock_, 1);
    line->addWidget(brand_);
    column->addLayout(line);
    // The stretch takes the spare height, which keeps the texts together at the top beside the
    // picture.
    column->addStretch(1);
    row->addLayout(column, 1);
}

void GoodsSpecInfoSection::update(const GoodsSpecInfoData& infoData) {
    const QString picture = QString::fromStdString(infoData.mainImg);
    // The picture is replaced only when its address changes, so a render that alters just the
    // stock doesn't request it again. The count test serves the first render: with no picture, the
    // empty address equals the initial shownImage_, and the box would otherwise stay blank.
    if (imageBox_->count() == 0 || picture != shownImage_) {
        // takeAt() gives up ownership of the layout item, and deleting the item doesn't delete its
        // widget, so both are deleted here. The loop ends when takeAt() returns null on the empty
        // layout.
        while (QLayoutItem* item = imageBox_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        QWidget* shown = picture.isEmpty()
                             ? core_module::ImageUtils::assetImage(QString::fromLatin1(kSpecNoPicture),
                                                                   {.height = 80, .width = 80})
                             : core_module::ImageUtils::networkImage(
                                   picture, {.radius = 4,
                                             .height = 80,
                                             .placeholder = QString::fromLatin1(kSpecNoPicture),
                                             .width = 80});
        imageBox_->addWidget(shown);
        shownImage_ = picture;
    }
    name_->setText(QString::fromStdString(infoData.name));
    attribute_->setText(QString::fromStdString(infoData.attributeValue));
    // Hidden rather than left blank, so that an absent specification takes no line or spacing in
    // the column.
    attribute_->setVisible(!infoData.attributeValue.empty());
    // An absent stock reads as 0. With the unit "Box" the line then ends in ":0 Box".
    const QString stock = infoData.stock ? infoData.stock->toString() : QStringLiteral("0");
    stock_->setText(erp_module::ErpTexts().inventory() + QStringLiteral(":") + stock + QLatin1Char(' ') +
                    QString::fromStdString(infoData.unitName));
    // Without a brand the text is cleared, label word included. This also wipes the brand of the
    // goods shown before.
    brand_->setText(infoData.brandName.empty() ? QString()
                                               : erp_module::ErpTexts().brand() + QStringLiteral(":") +
                                                     QString::fromStdString(infoData.brandName));
}

// Only the title and an empty flow area are made here; the chips come with update().
GoodsSpecUnitItemView::GoodsSpecUnitItemView(std::function<void(const GoodsUnitData&)> onSelectUnit,
                                             QWidget* parent)
    : QWidget(parent), onSelectUnit_(std::move(onSelectUnit)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // the title stands level with the first line of chips, which are a finger's height
    auto* title = specSectionLabel(erp_module::ErpTexts().unit_t(), core_module::R::style().bodyMedium);
    title->setMinimumHeight(core_module::kMinTouchTarget);
    row->addWidget(title, 0, Qt::AlignTop);
    auto* chips = new QWidget;
    flow_ = new core_module::FlowLayout(8, 0, chips);  // the chips' own room keeps their lines apart
    row->addWidget(chips, 1);
}

std::vector<QWidget*> GoodsSpecUnitItemView::chips() const {
    std::vector<QWidget*> out;
    // The entries are guarded pointers that turn null when a chip is destroyed elsewhere, so the
    // result can be shorter than the list of units.
    for (const auto& chip : chips_)
        if (chip) out.push_back(chip);
    return out;
}

// All chips are made anew on each call, so a chip pointer taken from chips() shouldn't be kept
// across an update. If no unit has the selected id, every chip is drawn unselected.
void GoodsSpecUnitItemView::update(const std::vector<GoodsUnitData>& units, int64_t selectedUnitId) {
    for (const auto& chip : chips_)
        if (chip) {
            // Deletion waits for the event loop, so the old chip is hidden and taken out of the
            // flow now. Otherwise it would stay visible and hold its place among the new chips.
            chip->hide();
            flow_->removeWidget(chip);
            chip->deleteLater();  // it may be running its own tap
        }
    chips_.clear();
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    for (const auto& unit : units) {
        // Selection goes by goodUnitId, not by name or position, so units with the same name are
        // still told apart.
        const bool selected = unit.goodUnitId == selectedUnitId;
        const QString text = goodsSpecUnitChipText(unit, units);
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);  // a short unit's chip is wider than its text
        label->setFont(core_module::R::style().bodySmall.font());
        // A selected chip is white on the theme colour and the others are the reverse. Border and
        // padding are the same in both states, so selecting a unit doesn't change a chip's size.
        label->setStyleSheet(
            QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 4px; "
                           "padding: 4px 10px;")
                .arg(selected ? QStringLiteral("white") : theme.theme.name(),
                     selected ? theme.theme.name() : QStringLiteral("white"), theme.theme.name()));
        // The unit is captured by value because the caller's vector may be gone by the time of the
        // tap.
        auto* tap = specSectionTapRow(label, text, [this, unit] {
            if (onSelectUnit_) onSelectUnit_(unit);
        });
        // Puts the selected state on the tap widget itself, where it can be read without parsing
        // the label's style sheet.
        tap->setProperty("unitSelected", selected);
        flow_->addWidget(tap);
        chips_.emplace_back(tap);
    }
}

// The child callbacks capture this and look up params_ and row_ when they fire, so they hand out
// the row of the latest update(). Each checks its function first, because calling an empty
// std::function throws.
GoodsSingleSpecSection::GoodsSingleSpecSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("GoodsSingleSpecSection"));
    const erp_module::ErpTexts s;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    units_ = new GoodsSpecUnitItemView([this](const GoodsUnitData& unit) {
        if (params_.onSelectUnit) params_.onSelectUnit(unit);
    });
    column->addWidget(units_);
    auto* quantity = new QHBoxLayout;
    quantity->addWidget(specSectionLabel(s.quantity_t(), core_module::R::style().bodyMedium), 1);
    // The stepper starts with a default quantity and gets the real one from update(). With
    // allowZero the minus button can go from 1 to 0 instead of stopping at 1.
    stepper_ = new GoodsQuantitySelector({.onChanged =
                                              [this](core_module::QuantityElement q) {
                                                  if (params_.onChangedQuantity)
                                                      params_.onChangedQuantity(row_, q);
                                              },
                                          .allowZero = true,
                                          .enable = params_.quantityEditable});
    // By default this leaves 66 pixels for the number field, plus one touch target's width for
    // each of the two buttons.
    stepper_->setFixedWidth(params_.quantityWidth);
    quantity->addWidget(stepper_);
    column->addLayout(quantity);
    auto* priceRow = new QWidget;
    auto* priceLine = new QHBoxLayout(priceRow);
    priceLine->setContentsMargins(0, 0, 0, 0);
    priceLine->addWidget(specSectionLabel(s.price(), core_module::R::style().bodyMedium), 1);
    priceText_ = specSectionLabel(QString(), core_module::R::style().bodyMedium.bold());
    priceLine->addWidget(priceText_);
    price_ = specSectionTapRow(priceRow, s.price(), [this] {
        if (params_.onTapPrice) params_.onTapPrice(row_);
    });
    // hidePrice is applied only here; update() still fills the price text but never changes the
    // row's visibility.
    price_->setVisible(!params_.hidePrice);
    column->addWidget(price_);
}

void GoodsSingleSpecSection::update(const SkuItem& skuItem, const GoodsUnitData& unit,
                                    const std::vector<GoodsUnitData>& units) {
    // The row is stored before the children are set, so a callback that fires from here on passes
    // the new item and not the previous one.
    row_ = skuItem;
    units_->update(units, unit.goodUnitId);
    // The parameters are given in full on each render, since a field left out would carry its
    // default: no callback, zero not allowed and the stepper enabled.
    auto params = GoodsQuantitySelector::Params{.quantity = skuItem.quantity,
                                                .onChanged =
                                                    [this](core_module::QuantityElement q) {
                                                        if (params_.onChangedQuantity)
                                                            params_.onChangedQuantity(row_, q);
                                                    },
                                                .allowZero = true,
                                                .enable = params_.quantityEditable};
    stepper_->rebuild(std::move(params));
    priceText_->setText(specSectionPrice(skuItem));
}

// The header stays for the life of the section, while the SKU rows live in a layout of their own
// below it. That lets update() replace the rows without touching the batch stepper.
GoodsColorSpecSection::GoodsColorSpecSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("GoodsColorSpecSection"));
    const erp_module::ErpTexts s;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 8);
    header->setSpacing(8);
    attribute_ = specSectionLabel(QString(), core_module::R::style().bodyMedium.bold());
    header->addWidget(attribute_, 1);
    auto* priceText = specSectionLabel(s.price(), core_module::R::style().bodySmall,
                                       core_module::R::colorThemeExtension().colors->theme);
    batchPrice_ = specSectionTapRow(priceText, s.price(), [this] {
        if (params_.onTapBatchPrice) params_.onTapBatchPrice();
    });
    batchPrice_->setVisible(!params_.hidePrice);
    header->addWidget(batchPrice_);
    batch_ = new GoodsQuantitySelector({.onChanged =
                                            [this](core_module::QuantityElement q) {
                                                if (params_.onBatchQuantity) params_.onBatchQuantity(q);
                                            },
                                        .allowZero = true});
    // With a set width the stepper takes exactly that and no stretch. Without one it gets stretch
    // 1, the same as the title, and the two share the room left beside the price. buildRow()
    // follows the same rule.
    if (params_.quantityWidth) batch_->setFixedWidth(*params_.quantityWidth);
    header->addWidget(batch_, params_.quantityWidth ? 0 : 1);
    column->addLayout(header);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(0);
    column->addLayout(rowsLayout_);
}

// Takes the whole list each time and decides itself whether the existing row widgets can stay.
// Keeping them matters while a quantity is being typed, since a new stepper would lose the text
// and focus.
void GoodsColorSpecSection::update(core_module::QuantityElement batchQuantity,
                                   const std::string& attributeName, const std::vector<SkuItem>& skuItems) {
    attribute_->setText(QString::fromStdString(attributeName));
    batch_->rebuild({.quantity = batchQuantity,
                     .onChanged =
                         [this](core_module::QuantityElement q) {
                             if (params_.onBatchQuantity) params_.onBatchQuantity(q);
                         },
                     .allowZero = true});
    // Compares ids in order, and has to run before items_ is overwritten. Ids 1, 2, 3 followed by
    // 1, 2, 3 with other quantities keep the rows; 1, 3 or 3, 2, 1 rebuild them all. Lists of
    // different length count as different.
    const bool sameRows = std::equal(items_.begin(), items_.end(), skuItems.begin(), skuItems.end(),
                                     [](const SkuItem& a, const SkuItem& b) { return a.id() == b.id(); });
    items_ = skuItems;
    if (!sameRows) {
        // A callback from inside one of these rows may have led to this update, so the rows are
        // hidden and detached now and deleted only from the event loop.
        for (auto& row : rows_)
            if (row.widget) {
                row.widget->hide();
                rowsLayout_->removeWidget(row.widget);
                row.widget->deleteLater();
            }
        rows_.clear();
        // buildRow() reads items_, so the new list must already be stored. Afterwards rows_ and
        // items_ have the same length and order, which the loop below relies on.
        for (std::size_t i = 0; i < items_.size(); ++i) rows_.push_back(buildRow(i));
    }
    // Runs for kept and for new rows alike. It is also where a new row first gets its stock text,
    // its price text and its quantity callback.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const SkuItem& item = items_[i];
        Row& row = rows_[i];
        row.stock->setText(specSectionStock(item));
        row.priceText->setText(specSectionPrice(item));
        // The callback captures the position, not the item, and so passes the item as of the
        // latest update. The bounds check covers a row that outlives its place: if three rows
        // shrink to one, a late report from position 2 is dropped.
        row.stepper->rebuild({.quantity = item.quantity,
                              .onChanged =
                                  [this, i](core_module::QuantityElement q) {
                                      if (params_.onChangedSkuQuantity && i < items_.size())
                                          params_.onChangedSkuQuantity(items_[i], q);
                                  },
                              .allowZero = true,
                              .rowName = QString::fromStdString(item.attributeValue)});
    }
}

// Makes one row and appends it to rowsLayout_, so calls have to come in item order. Stock and
// price are left blank and the stepper has no callback until the loop in update() fills them in.
GoodsColorSpecSection::Row GoodsColorSpecSection::buildRow(std::size_t index) {
    const SkuItem& item = items_[index];
    Row row;
    auto* widget = new QWidget;
    widget->setObjectName(QStringLiteral("goodsSpecSkuRow"));
    widget->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the background to the row itself, so its child widgets don't inherit it.
    // Positions 0, 2, 4 are grey and 1, 3, 5 white.
    widget->setStyleSheet(
        QStringLiteral("#goodsSpecSkuRow { background: %1; }")
            .arg(index % 2 == 0 ? core_module::R::color().backgroundGray.name() : QStringLiteral("white")));
    widget->setAccessibleName(QString::fromStdString(item.attributeValue));
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(16, 8, 16, 8);
    line->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->addWidget(
        specSectionLabel(QString::fromStdString(item.attributeValue), core_module::R::style().bodyMedium));
    row.stock = specSectionLabel(QString(), core_module::R::style().bodySmall, core_module::R::color().text2);
    row.stock->setWordWrap(true);
    texts->addWidget(row.stock);
    line->addLayout(texts, 1);
    row.priceText = specSectionLabel(QString(), core_module::R::style().bodyMedium,
                                     core_module::R::colorThemeExtension().colors->theme);
    const QString rowName = QString::fromStdString(item.attributeValue);
    const QString priceName = erp_module::ErpTexts().price();
    // The accessible name joins the price word and the specification, which tells the price
    // buttons of several rows apart. An unnamed row uses the price word alone, with no trailing
    // space.
    row.price = specSectionTapRow(
        row.priceText, rowName.isEmpty() ? priceName : priceName + QLatin1Char(' ') + rowName, [this, index] {
            if (params_.onTapSkuPrice && index < items_.size()) params_.onTapSkuPrice(items_[index]);
        });
    row.price->setVisible(!params_.hidePrice);
    line->addWidget(row.price);
    row.stepper =
        new GoodsQuantitySelector({.quantity = item.quantity, .allowZero = true, .rowName = rowName});
    if (params_.quantityWidth) row.stepper->setFixedWidth(*params_.quantityWidth);
    line->addWidget(row.stepper, params_.quantityWidth ? 0 : 1);
    // Adding the row to the layout also makes it a child of this section. Removing it from the
    // layout doesn't undo that, so update() has to delete old rows explicitly.
    rowsLayout_->addWidget(widget);
    row.widget = widget;
    return row;
}

// The warehouse lock is fixed at construction, while tax editing is switched by each update().
// That is why the tax arrow is always made and kept in a member, and the warehouse arrow is made
// only when unlocked.
GoodsSpecAttachSection::GoodsSpecAttachSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("GoodsSpecAttachSection"));
    const erp_module::ErpTexts s;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);

    auto* tax = new QWidget;
    auto* taxLine = new QHBoxLayout(tax);
    taxLine->setContentsMargins(0, 0, 0, 0);
    taxLine->addWidget(
        specSectionLabel(s.tax_rate() + QStringLiteral("(%)"), core_module::R::style().bodyMedium), 1);
    taxText_ = specSectionLabel(QString(), core_module::R::style().bodyMedium);
    taxLine->addWidget(taxText_);
    taxArrow_ = new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {16, 16});
    taxLine->addWidget(taxArrow_);
    // Checks taxEditable_ at the time of the tap. A read-only tax row stays visible but its tap
    // does nothing.
    taxRow_ = specSectionTapRow(tax, s.tax_rate(), [this] {
        if (taxEditable_ && params_.onTapTax) params_.onTapTax();
    });
    column->addWidget(taxRow_);

    auto* warehouse = new QWidget;
    auto* warehouseLine = new QHBoxLayout(warehouse);
    warehouseLine->setContentsMargins(0, 0, 0, 0);
    warehouseLine->addWidget(specSectionLabel(s.warehouse_t(), core_module::R::style().bodyMedium), 1);
    warehouseText_ = specSectionLabel(QString(), core_module::R::style().bodyMedium);
    warehouseLine->addWidget(warehouseText_);
    if (!params_.warehouseLocked)
        warehouseLine->addWidget(
            new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {16, 16}));
    // Leaving out the arrow doesn't stop taps on the row, so the lock is checked here as well.
    warehouseRow_ = specSectionTapRow(warehouse, s.warehouse_t(), [this] {
        if (!params_.warehouseLocked && params_.onTapWarehouse) params_.onTapWarehouse();
    });
    column->addWidget(warehouseRow_);

    column->addWidget(specSectionLabel(s.note_t(), core_module::R::style().bodyMedium));
    // a note has a limit the field tells when typing or a paste would pass it
    note_ = new core_module::LimitedTextEdit(kErpNoteMaxLength);
    note_->setPlaceholderText(s.hint_please_enter());
    note_->setAccessibleName(s.note_t());
    // Room for four lines in the field's own font plus 16 pixels: a line spacing of 18 gives 4 *
    // 18 + 16 = 88.
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 4 + 16);
    column->addWidget(note_);
}

// Leaves the note alone, so text being typed survives a render. The section reports no note
// changes; its owner reaches the field through noteField().
void GoodsSpecAttachSection::update(const QString& warehouseName, const QString& taxText, bool showTax,
                                    bool taxEditable, bool showWarehouse) {
    taxEditable_ = taxEditable;
    taxRow_->setVisible(showTax);
    taxText_->setText(taxText);
    // Replaces the colour sheet the label was created with, using the dimmer text3 when the tax
    // can't be changed.
    taxText_->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg((taxEditable ? core_module::R::color().text1 : core_module::R::color().text3).name()));
    taxArrow_->setVisible(taxEditable);
    // A hidden row still receives its text, so it is up to date when shown again.
    warehouseRow_->setVisible(showWarehouse);
    warehouseText_->setText(warehouseName);
}

}  // namespace erp_module
