/*
 * Builds the price step's widgets and keeps them in line with GoodsCreateEditState. State flows
 * down: PriceStep::render sets the switches and tax rows, then rebuildRows makes the price cards
 * anew if their structure changed and renders the current prices into them. Edits flow up:
 * PriceAmountInputRow reports changed text, PriceUomRowCard adds the row key and, for level
 * prices, the level id, and the caller's callbacks receive them. The state itself is never written
 * here, so a pick or a price is taken over through the next render.
 */
#include "erp_module/src/goods_wizard/widget/price_step.h"

#include "config_module/src/config.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_checks.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/widget/wizard_form_controls.h"
#include "erp_module/src/ui/selector/goods_option_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kPriceInputWidth = 150;

QString priceText(const std::string& text) {
    return QString::fromStdString(text);
}

// A price that is no number the field takes stays as typed, told under the field.
std::function<std::optional<QString>(const QString&)> priceRefusal(const QString& label) {
    // The label is captured by value, since the returned function can run long after the reference
    // passed in is gone.
    return [label](const QString& text) { return goodsPriceRule().refusalOf(label, text); };
}

QString priceValueStyle(const QColor& color) {
    return QStringLiteral("QLabel { color: %1; font-size: 14px; background: transparent; }")
        .arg(color.name());
}

// The price rows grouped by SKU key (by text for a row without one), groups in first-row order.
std::vector<std::vector<Immutable<GoodsPriceRowFormData>>> priceGroupedRows(
    const std::vector<Immutable<GoodsPriceRowFormData>>& rows) {
    // keys[i] is the key of groups[i], so the two vectors must grow together. Rows with SKU keys
    // A, B, A give two groups: the first and third row, then the second.
    std::vector<std::string> keys;
    std::vector<std::vector<Immutable<GoodsPriceRowFormData>>> groups;
    for (const auto& row : rows) {
        // The prefixes keep the two kinds of key apart: a SKU key "A" becomes "sku:A" and a bare
        // text "A" becomes "text:A", so they never share a group. Rows with neither a key nor a
        // text all fall under "text:".
        const std::string key = row->skuKey.empty() ? "text:" + row->specText : "sku:" + row->skuKey;
        const auto it = std::find(keys.begin(), keys.end(), key);
        if (it == keys.end()) {
            keys.push_back(key);
            groups.push_back({row});
        } else {
            groups[std::size_t(it - keys.begin())].push_back(row);
        }
    }
    return groups;
}

}  // namespace

// The label text is kept in labelText_ because render needs it again, both for the required mark
// and for the refusal message.
PriceAmountInputRow::PriceAmountInputRow(QString label, QWidget* parent)
    : QWidget(parent), labelText_(label), label_(new FieldLabel(label, false)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_, 1);
    // Keep the hint, alignment and refusal in step with those that render hands to rebuild.
    input_ = new core_module::PavuInputField(
        {.hintText = QStringLiteral("0.00"), .textAlign = Qt::AlignRight, .refusal = priceRefusal(label)});
    input_->setFixedWidth(kPriceInputWidth);
    input_->setAccessibleName(label);
    // The inner line edit is a widget of its own to assistive tools, so it gets the name as well
    // as the box around it.
    input_->textBox()->setAccessibleName(label);
    row->addWidget(input_);
}

// The handler and the shown text are replaced before the input is rebuilt. If rebuilding makes the
// input report the text just set, the comparison with shown_ stops it from going back to the
// caller as an edit.
void PriceAmountInputRow::render(bool isRequired, const std::string& text,
                                 std::function<void(const std::string&)> onChanged) {
    label_->setLabel(labelText_, isRequired);
    onChanged_ = std::move(onChanged);
    shown_ = priceText(text);
    // Empty text is passed as no value at all, not as an empty string.
    input_->rebuild({.value = text.empty() ? std::nullopt : std::optional<QString>(shown_),
                     .onChanged =
                         [this](const QString& next) {
                             // With "12" shown, a change to "12.5" is stored and reported once; a
                             // second signal with "12.5" ends here.
                             if (next == shown_) return;
                             shown_ = next;
                             if (onChanged_) onChanged_(next.toStdString());
                         },
                     .hintText = QStringLiteral("0.00"),
                     .textAlign = Qt::AlignRight,
                     .refusal = priceRefusal(labelText_)});
}

PriceDividerPickRow::PriceDividerPickRow(QString label, bool isRequired, bool withDivider, QWidget* parent)
    : QWidget(parent), value_(new QLabel) {
    setProperty("accessibleRole", QStringLiteral("button"));
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* row = new QHBoxLayout;
    row->addWidget(new FieldLabel(label, isRequired), 1);
    value_->setWordWrap(true);
    // Caps the value at two lines of text plus 2 pixels: a line spacing of 17 gives 17 * 2 + 2 =
    // 36.
    value_->setMaximumHeight(value_->fontMetrics().lineSpacing() * 2 + 2);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value_, 1);
    auto* arrow = new QLabel(QStringLiteral("›"));
    arrow->setStyleSheet(priceValueStyle(core_module::R::color().text3));
    row->addWidget(arrow);
    // The inner layout has no parent until this call, which also gives the widgets already placed
    // in it to this row, so they are deleted with it.
    column->addLayout(row);
    if (withDivider) column->addWidget(new PanelDivider);
}

// The handler is replaced on each render, so the row must not be expected to keep an earlier one.
void PriceDividerPickRow::render(std::optional<QString> value, std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    const auto& colors = core_module::R::color();
    value_->setText(value ? *value : erp_module::ErpTexts::current().select_t());
    value_->setStyleSheet(priceValueStyle(value ? colors.text1 : colors.text3));
    setAccessibleDescription(value_->text());
}

QString PriceDividerPickRow::valueText() const {
    return value_->text();
}

// Runs the handler of the latest render; before the first render there is none and nothing
// happens.
void PriceDividerPickRow::press() {
    if (onTap_) onTap_();
}

// Lays out the card but sets no prices; render must follow to fill the boxes. The spec text, unit
// name and level names are read only here, so a change in them needs a new card, which rebuildRows
// sees to.
PriceUomRowCard::PriceUomRowCard(const GoodsPriceRowFormData& row,
                                 const std::vector<Immutable<GoodsCreateEditOptionData>>& levels,
                                 bool grouped, bool showLevels, QWidget* parent)
    : QWidget(parent) {
    const auto s = erp_module::ErpTexts::current();
    const auto& colors = core_module::R::color();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* panel = new QWidget;
    // The style sheet selects by this object name, which keeps the fill and round corners off the
    // labels and inputs inside. Name and selector must match.
    panel->setObjectName(QStringLiteral("priceRowPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        QStringLiteral("#priceRowPanel { background: %1; border-radius: 8px; }").arg(colors.formGray.name()));
    auto* lines = new QVBoxLayout(panel);
    lines->setContentsMargins(12, 12, 12, 12);
    lines->setSpacing(10);
    auto* header = new QHBoxLayout;
    if (grouped) {
        auto* spec = new QLabel(priceText(row.specText));
        spec->setWordWrap(true);
        spec->setStyleSheet(priceValueStyle(colors.text1));
        header->addWidget(spec, 1);
    }
    auto* unit = new QLabel(priceText(row.unitName));
    unit->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 14px; font-weight: 600; }").arg(colors.text1.name()));
    // In a grouped card the spec text takes the free width and the unit keeps its own; otherwise
    // the unit is alone in the header and takes it all.
    header->addWidget(unit, grouped ? 0 : 1);
    lines->addLayout(header);
    purchase_ = new PriceAmountInputRow(s.purchase_price());
    wholesale_ = new PriceAmountInputRow(s.wholesale_price());
    retail_ = new PriceAmountInputRow(s.retail_price());
    for (auto* input : {purchase_, wholesale_, retail_}) lines->addWidget(input);
    column->addWidget(panel);
    // Leaving here keeps levelRows_ empty, which is what showsLevels() tests. Anything that all
    // cards need must be built above this line.
    if (!showLevels || levels.empty()) return;
    auto* levelPanel = new QWidget;
    levelPanel->setObjectName(QStringLiteral("priceLevelPanel"));
    levelPanel->setAttribute(Qt::WA_StyledBackground);
    levelPanel->setStyleSheet(QStringLiteral("#priceLevelPanel { background: %1; border-top: 1px solid %2; }")
                                  .arg(colors.formGray.name(), colors.dividerGray.name()));
    auto* levelLines = new QVBoxLayout(levelPanel);
    levelLines->setContentsMargins(12, 12, 12, 12);
    levelLines->setSpacing(10);
    auto* heading = new QLabel(QStringLiteral("◇ ") + s.price_levels());
    heading->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 14px; font-weight: 700; }")
                               .arg(colors.yellow800.name()));
    levelLines->addWidget(heading);
    for (const auto& level : levels) {
        auto* input = new PriceAmountInputRow(priceText(level->name));
        levelLines->addWidget(input);
        // levelRows_ and levelIds_ are filled in step, so one index serves both: levels 7 and 9
        // put id 9 and its box at index 1.
        levelRows_.push_back(input);
        levelIds_.push_back(level->id);
    }
    column->addWidget(levelPanel);
}

void PriceUomRowCard::render(const Immutable<GoodsPriceRowFormData>& row, bool showEtims,
                             const PriceStepCallbacks& callbacks) {
    // Copied because the handlers built below run on later edits, when the row passed in may no
    // longer exist.
    const std::string key = row->rowKey;
    // Turns a callback that takes a row key and a value into the one-argument handler an amount
    // row expects. Key and callback are held by value, and an unset callback makes the edit a
    // no-op.
    const auto bind = [key](const std::function<void(const std::string&, const std::string&)>& cb) {
        return [key, cb](const std::string& value) {
            if (cb) cb(key, value);
        };
    };
    purchase_->render(false, row->purchasePrice, bind(callbacks.onPurchasePriceChanged));
    // Of the prices on the card, the wholesale one alone can be marked required, and showEtims
    // decides it.
    wholesale_->render(showEtims, row->wholesalePrice, bind(callbacks.onWholesalePriceChanged));
    retail_->render(false, row->retailPrice, bind(callbacks.onRetailPriceChanged));
    for (std::size_t i = 0; i < levelRows_.size(); ++i) {
        const int64_t levelId = levelIds_[i];
        // A level without a stored price shows an empty box: with levels 7 and 9 and a price "10"
        // for 7 only, the boxes show "10" and nothing.
        const auto it = row->levelPrices.find(levelId);
        auto cb = callbacks.onLevelPriceChanged;
        levelRows_[i]->render(false, it == row->levelPrices.end() ? std::string() : it->second,
                              [key, levelId, cb](const std::string& value) {
                                  if (cb) cb(key, levelId, value);
                              });
    }
}

PriceStep::PriceStep(QWidget* parent) : QWidget(parent) {
    const auto s = erp_module::ErpTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    settings_ = new FormSection(s.product_structure_tracking());
    bySpecification_ = new SwitchField(s.set_price_by_specification());
    byLevel_ = new SwitchField(s.set_price_by_level());
    saleTax_ = new PriceDividerPickRow(s.sales_tax(), true, true);
    purchaseTax_ = new PriceDividerPickRow(s.purchase_tax_rate(), false, false);
    settings_->addChild(bySpecification_);
    settings_->addChild(new PanelDivider);
    settings_->addChild(byLevel_);
    settings_->addChild(new PanelDivider);
    settings_->addChild(saleTax_);
    settings_->addChild(purchaseTax_);
    column->addWidget(settings_);
    // Cards go into this inner layout, so new ones land between the settings and the empty view
    // without index arithmetic.
    rows_ = new QVBoxLayout;
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(8);
    column->addLayout(rows_);
    empty_ = new PriceRowsEmptyView;
    column->addWidget(empty_);
    column->addStretch(1);
}

// Expects the full state on each call. The callbacks are stored first because the steps below, the
// tax sheets and the row cards all read callbacks_; the parameter has been moved from and must not
// be used after that.
void PriceStep::render(const GoodsCreateEditState& state, bool isEditMode, PriceStepCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    const auto& price = *state.priceForm;
    settings_->setCorners(isEditMode ? FormSection::joinedCorners() : FormSection::standardCorners());
    auto bySpec = callbacks_.onSetPriceBySpecificationChanged;
    // With multi-specification off the switch gets no handler, so it has nothing through which to
    // report a change.
    bySpecification_->render(price.setPriceBySpecification,
                             state.enableMultiSpecification ? FigmaSwitch::OnChanged(bySpec) : nullptr);
    byLevel_->render(price.setPriceByLevel, callbacks_.onSetPriceByLevelChanged);
    // Copies are kept because the sheets open later, when the state reference of this call may be
    // gone.
    saleTaxSelection_ = price.saleTaxSelection;
    purchaseTaxType_ = price.purchaseTaxType;
    saleTax_->render(price.saleTaxSelection
                         ? std::optional<QString>(priceText(price.saleTaxSelection->label()))
                         : std::nullopt,
                     [this] { openSaleTaxSheet(); });
    purchaseTax_->render(price.purchaseTaxType
                             ? std::optional<QString>(priceText(price.purchaseTaxType->displayText()))
                             : std::nullopt,
                         [this] { openPurchaseTaxSheet(); });
    rebuildRows(state);
}

void PriceStep::rebuildRows(const GoodsCreateEditState& state) {
    const auto& price = *state.priceForm;
    // Level prices need both the switch and at least one level, so turning the switch on without
    // levels leaves the cards as they are.
    const bool showLevels = price.setPriceByLevel && !state.priceLevelOptions.empty();
    // the cards are made again only when what they are made of changes, so typing keeps its box
    std::string structure = std::to_string(price.setPriceBySpecification) + std::to_string(showLevels);
    for (const auto& level : state.priceLevelOptions)
        structure += "|L" + std::to_string(level->id) + level->name;
    for (const auto& row : price.rows)
        structure += "|R" + row->rowKey + "\x1f" + row->unitName + "\x1f" + row->specText;
    // structure_ starts empty while a signature has at least the two flag digits, so the first
    // render always builds.
    if (structure != structure_) {
        structure_ = structure;
        // Deleting a group card deletes its child widgets, so the row card pointers are merely
        // cleared afterwards; deleting them too would be a double delete.
        for (auto* card : groupCards_) delete card;
        groupCards_.clear();
        rowCards_.clear();
        std::vector<std::vector<Immutable<GoodsPriceRowFormData>>> groups;
        // Without prices per specification all rows share one card. No rows means no group, so
        // every group has a first row and group.front() below is valid.
        if (price.setPriceBySpecification)
            groups = priceGroupedRows(price.rows);
        else if (!price.rows.empty())
            groups.push_back(price.rows);
        for (const auto& group : groups) {
            QString title;
            // The "%s" is replaced as plain text, not by printf rules: a format "SKU %s" and the
            // text "Red" give "SKU Red". Rows without a text leave the title empty.
            if (price.setPriceBySpecification && !group.front()->specText.empty())
                title = erp_module::ErpTexts::current().sku_title_format().replace(
                    QStringLiteral("%s"), priceText(group.front()->specText));
            auto* card = new FormSection(title);
            for (const auto& row : group) {
                auto* rowCard = new PriceUomRowCard(*row, state.priceLevelOptions,
                                                    price.setPriceBySpecification, showLevels);
                card->addChild(rowCard);
                rowCards_.push_back(rowCard);
            }
            rows_->addWidget(card);
            groupCards_.push_back(card);
        }
    }
    // Stays outside the structure check, so it is set on each render, whether or not cards were
    // made.
    empty_->setVisible(price.rows.empty());
    // cards were made in row order within groups: map each card back to its row by walking the groups
    std::vector<Immutable<GoodsPriceRowFormData>> ordered;
    // For SKU keys A, B, A the cards stand in the order first, third, second row. Indexing
    // price.rows directly would put the second row's prices, and its row key, on the third row's
    // card.
    if (price.setPriceBySpecification)
        for (const auto& group : priceGroupedRows(price.rows))
            ordered.insert(ordered.end(), group.begin(), group.end());
    else
        ordered = price.rows;
    // Runs on each render, also for reused cards, so they get the current prices and callbacks.
    for (std::size_t i = 0; i < rowCards_.size() && i < ordered.size(); ++i)
        rowCards_[i]->render(ordered[i], state.showEtims, callbacks_);
}

// The callback is copied into the sheet's handler, which therefore does not touch this widget and
// still works if the step is destroyed or rendered with other callbacks while the sheet is open.
void PriceStep::openSaleTaxSheet() {
    auto pick = callbacks_.onSaleTaxChanged;
    GoodsSaleTaxSelectionBottomSheet::Params params;
    params.initialValue = saleTaxSelection_;
    params.onSelected = [pick](std::optional<SaleTaxSelection> selection) {
        // An absent selection is dropped, so the tax in the state stays as it was.
        if (selection && pick) pick(*selection);
    };
    std::make_shared<GoodsSaleTaxSelectionBottomSheet>(std::move(params))->show();
}

// The pick goes to the caller and purchaseTaxType_ is left alone; the row shows the new type after
// a render that carries it.
void PriceStep::openPurchaseTaxSheet() {
    auto pick = callbacks_.onPurchaseTaxChanged;
    GoodsTaxTypeSelectorBottomSheet::Params params;
    params.initialValue = purchaseTaxType_;
    params.onSelected = [pick](std::optional<TaxTypeEntity> taxType) {
        if (taxType && pick) pick(*taxType);
    };
    std::make_shared<GoodsTaxTypeSelectorBottomSheet>(std::move(params))->show();
}

// isVisibleTo asks whether the title would show if its card did, so the answer also holds before
// the window is shown, when isVisible would be false.
std::vector<QString> PriceStep::groupTitles() const {
    std::vector<QString> titles;
    for (auto* card : groupCards_)
        titles.push_back(card->titleLabel()->isVisibleTo(card) ? card->titleLabel()->text() : QString());
    return titles;
}

// Measured against this step for the same reason: it does not depend on the step being on screen.
bool PriceStep::showsEmptyView() const {
    return empty_->isVisibleTo(this);
}

}  // namespace erp_module
