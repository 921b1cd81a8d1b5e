/*
 * Shows the goods lines of a sale document with their totals, and in a second section its custom
 * fields, note and attached files. Both sections keep their widgets across rebuilds where they can
 * and replace only those whose kind or identity changed, so focus and typed text survive new
 * params. A goods card does not store its line number: its callbacks ask the card column for the
 * card's present index and read that line from params_. Changes are reported outwards and come
 * back as new params through rebuild. The note is held to its length limit here, and a shortened
 * note is reported back to the owner.
 */
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"

#include "erp_module/src/sales_document/widget/sale_section_box.h"

#include "erp_module/src/sales_document/widget/delivery_goods_tax_mode_trigger.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/text_characters.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/limited_text_edit.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/sales_document/widget/sales_orders_goods_item.h"
#include "erp_module/src/sales_document/widget/sales_orders_statistics_item.h"
#include "erp_module/src/ui/erp_note_limit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

namespace erp_module {

namespace {

constexpr int kAttachNoteLines = 8;
constexpr int kCardSpacing = 12;

// Tax stays hidden when no RemoteConfigManager can be had.
bool itemsSectionShowsTax() {
    const auto config = core_module::DI::tryGet<RemoteConfigManager>();
    return config && config->isAppShowTax();
}

core_module::TextView* attachTitle(const QString& text) {
    return new core_module::TextView(text, core_module::R::style().bodyMedium.bold());
}

// Identifies the fields by key and name, so a renamed field counts as another one. The line break
// keeps the two parts apart: "ab" with "c" and "a" with "bc" give different keys. Whether a field
// is required is left out, as an existing input can take that change.
std::vector<std::string> attachFieldKeys(const std::vector<CustomFieldEntity>& fields) {
    std::vector<std::string> keys;
    for (const auto& field : fields) keys.push_back(field.field + '\n' + field.fieldName);
    return keys;
}

}  // namespace

SalesOrdersCreationItemsSection::SalesOrdersCreationItemsSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("SalesOrdersCreationItemsSection"));
    const auto [body, column] = makeSaleSectionCard(this, QMargins(16, 16, 16, 16), 12);
    body_ = body;
    header_ = new QWidget(body_);
    headerRow_ = new QHBoxLayout(header_);
    headerRow_->setContentsMargins(0, 0, 0, 0);
    headerRow_->addWidget(attachTitle(erp_module::ErpTexts().items()), 1);
    column->addWidget(header_);
    // the column alone joins afterwards: made with the lines of a section not yet in its page (the
    // sales order's), it lays its cards out at its own width, not at a child's first 100 px
    cards_ = new CardColumn(
        {.make = [this] { return makeCard(); },
         .view =
             [this](std::size_t index) { return SalesOrdersGoodsItem::shownOf(params_.lines[index], look_); },
         .draw = [this](SalesOrdersGoodsItem& card, const SalesOrdersGoodsItem::Shown& shown,
                        std::size_t index) { card.show(params_.lines[index], shown); }},
        kCardSpacing);
    column->addWidget(cards_);
    totals_ = new QWidget(body_);
    column->addWidget(totals_);
    // Needs the header row, the card column and the totals box made above, since it writes to all
    // three.
    render();
}

// The cards go first, while what their callbacks read is alive: a stepper leaving its focus as its
// card goes calls back, and then names no line.
SalesOrdersCreationItemsSection::~SalesOrdersCreationItemsSection() {
    // The member is set to null before the delete begins, so a callback fired during it finds no
    // column and stops. Left to the base class, the cards would go only after params_ and the
    // other members had been destroyed.
    delete std::exchange(cards_, nullptr);
}

void SalesOrdersCreationItemsSection::rebuild(Params params) {
    params_ = std::move(params);
    render();
}

void SalesOrdersCreationItemsSection::callWithLine(
    const SalesOrdersGoodsItem* card, IndexedLine Params::*member,
    const std::optional<core_module::QuantityElement>& quantity) {
    // An index of -1 means that the card is no longer in the column or the column itself is going.
    // The bounds test below covers params_ that already hold fewer lines than there are cards.
    const int index = cards_ ? cards_->indexOf(card) : -1;
    if (index < 0 || std::size_t(index) >= params_.lines.size() || !(params_.*member)) return;
    // Only the quantity is taken from the card; the rest comes from the section's own line. If the
    // line holds 2 and the stepper says 3, the owner gets a copy of this line with 3.
    const SkuItem& line = params_.lines[std::size_t(index)];
    (params_.*member)(index, quantity ? line.copyWith({.quantity = *quantity}) : line);
}

// A card's callbacks name the line the card shows when it calls, read from the section's lines.
SalesOrdersGoodsItem* SalesOrdersCreationItemsSection::makeCard() {
    // drawn first with its line: a blank draw before would be thrown away
    auto* card = new SalesOrdersGoodsItem(SalesOrdersGoodsItem::Params{});
    // The card is made first because each callback captures its pointer to look up its place. The
    // line a callback receives is ignored apart from its quantity.
    SalesOrdersGoodsItem::Params params{
        .onBatch = [this, card](const SkuItem&) { callWithLine(card, &Params::onBatch); },
        .onSerial = [this, card](const SkuItem&) { callWithLine(card, &Params::onSerial); },
        .onChanged =
            [this, card](const SkuItem& changed) {
                callWithLine(card, &Params::onLineChanged, changed.quantity);
            },
        .onRemove =
            [this, card](const SkuItem&) {
                // Removal reports the index alone, so it does not go through callWithLine.
                const int index = cards_ ? cards_->indexOf(card) : -1;
                if (index >= 0 && params_.onRemove) params_.onRemove(index);
            },
        .onTap = [this, card](const SkuItem&) { callWithLine(card, &Params::onLineTap); }};
    card->setCallbacks(std::move(params));
    return card;
}

void SalesOrdersCreationItemsSection::render() {
    renderHeaderTrailing();
    renderCards();
    renderTotals();
}

// The price-mode control is made again only when the mode it shows differs.
void SalesOrdersCreationItemsSection::renderHeaderTrailing() {
    // Nothing is done when the control already shows this mode, or when there is none and none is
    // wanted. Otherwise an existing control is dropped, and a new one is made only if a mode is
    // set.
    if (trailing_ && params_.taxInclusive == shownTaxInclusive_) return;
    if (!trailing_ && !params_.taxInclusive) return;
    shownTaxInclusive_ = params_.taxInclusive;
    if (trailing_) {
        // Hidden and taken from its parent at once, so that the old control leaves the header row
        // before the new one is added, although it is deleted later.
        trailing_->hide();
        trailing_->setParent(nullptr);
        trailing_->deleteLater();  // later: the render may come from its own tap
        trailing_ = nullptr;
    }
    if (!params_.taxInclusive) return;
    trailing_ = new DeliveryGoodsTaxModeTrigger(*params_.taxInclusive, [this](bool inclusive) {
        if (params_.onTaxInclusive) params_.onTaxInclusive(inclusive);
    });
    headerRow_->addWidget(trailing_);
}

// A line keeps its card while it is in the section; a card is drawn again where what it shows of
// its line differs.
void SalesOrdersCreationItemsSection::renderCards() {
    // Must be set before the column is asked to show: its view function reads look_ for each card,
    // so a new currency symbol or flag becomes a difference in what the card shows.
    look_ = {itemsSectionShowsTax(), params_.currencySymbol, params_.showBatchAndSerial,
             params_.showQuantityStepper};
    std::vector<std::string> keys;
    keys.reserve(params_.lines.size());
    // The keys follow the order of the lines, because the column's index is used directly to read
    // params_.lines.
    for (const SkuItem& line : params_.lines) keys.push_back(line.id());
    cards_->show(std::move(keys));
}

void SalesOrdersCreationItemsSection::renderTotals() {
    // Each row is reduced to its kind, the index of its variant, and its texts, so that rows can
    // be compared without their widgets.
    std::vector<std::pair<std::size_t, SalesOrdersStatisticsTexts>> rows;
    for (const auto& row : params_.totals) rows.emplace_back(row.index(), salesOrdersStatisticsTexts(row));
    // Without the flag, a first render with no totals would look unchanged, since both lists are
    // empty, and the box would never be set up.
    if (rows == shownTotals_ && totalsBuilt_) return;
    // rows of the same kinds and titles show their new values in place
    if (totalsBuilt_ && rows.size() == shownTotals_.size()) {
        const auto shown = this->rows();
        bool inPlace = shown.size() == params_.totals.size();
        // Stops at the first row that refuses its new value. Rows that had already taken theirs do
        // no harm, as the whole box is then built again below.
        for (std::size_t i = 0; inPlace && i < shown.size(); ++i) inPlace = shown[i]->take(params_.totals[i]);
        if (inPlace) {
            shownTotals_ = std::move(rows);
            return;
        }
    }
    shownTotals_ = std::move(rows);
    totalsBuilt_ = true;
    // Replaces the box with its rows, for another number of rows or one that could not take its
    // value in place.
    auto* totals = renewSaleSectionBox(body_->layout(), totals_, new QVBoxLayout);
    totals->setSpacing(2);
    // the rows call the section's callbacks of the time they are tapped
    for (const auto& row : params_.totals)
        totals->addWidget(new SalesOrdersStatisticsItem(row, {[this] {
                                                                  if (params_.onAdjustment)
                                                                      params_.onAdjustment();
                                                              },
                                                              [this] {
                                                                  if (params_.onExpenses)
                                                                      params_.onExpenses();
                                                              },
                                                              [this] {
                                                                  if (params_.onExchangeRate)
                                                                      params_.onExchangeRate();
                                                              }}));
}

std::vector<SalesOrdersGoodsItem*> SalesOrdersCreationItemsSection::cards() const {
    return cards_->rows();
}

std::vector<SalesOrdersStatisticsItem*> SalesOrdersCreationItemsSection::rows() const {
    // Direct children only: the rows are added straight to this box in the order of
    // params_.totals, and renderTotals pairs the two by position.
    const auto found =
        totals_->findChildren<SalesOrdersStatisticsItem*>(QString(), Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

SalesOrdersCreationAttachSection::SalesOrdersCreationAttachSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("SalesOrdersCreationAttachSection"));
    const erp_module::ErpTexts s;
    const auto [content, column] = makeSaleSectionCard(this, QMargins(16, 16, 16, 16), 10);
    // An empty layout that holds the place above the note, so custom fields added by a later
    // render still come before it.
    fieldsColumn_ = new QVBoxLayout;
    fieldsColumn_->setSpacing(10);
    column->addLayout(fieldsColumn_);

    column->addWidget(attachTitle(s.notes()));
    // a note has a limit the field tells when typing or a paste would pass it
    note_ = new core_module::LimitedTextEdit(kErpNoteMaxLength);
    note_->setObjectName(QStringLiteral("attachNote"));
    note_->setPlaceholderText(s.please_enter_the_note());
    note_->setAccessibleName(s.notes());
    note_->setInputMethodHints(Qt::ImhMultiLine);
    // Tab moves on to the next control instead of putting a tab character into the note.
    note_->setTabChangesFocus(true);
    const QFontMetrics metrics(note_->font());
    // Room for eight lines of the note's font plus 16 pixels: a line spacing of 20 gives 8 * 20 +
    // 16 = 176.
    note_->setFixedHeight(metrics.lineSpacing() * kAttachNoteLines + 16);
    // Filled before the connection below is made, so the first text is not reported as an edit.
    showNote();
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        if (params_.onNoteChanged) params_.onNoteChanged(note_->toPlainText());
    });
    column->addWidget(note_);

    column->addWidget(attachTitle(s.atach_files()));
    picker_ = new core_module::PavuFilePicker(false, false, params_.files);
    column->addWidget(picker_);
    renderCustomFields();
}

void SalesOrdersCreationAttachSection::rebuild(Params params) {
    params_ = std::move(params);
    showNote();
    // The picker itself is kept; it is given a controller only when the owner passes a different
    // one.
    if (picker_->controller() != params_.files) picker_->setController(params_.files);
    renderCustomFields();
}

QPlainTextEdit* SalesOrdersCreationAttachSection::noteBox() const {
    return note_;
}

void SalesOrdersCreationAttachSection::showNote() {
    // The limit counts characters as the helper does, and the result is compared with the full
    // note below to learn whether anything was cut.
    const QString kept = core_module::cutToCharacters(params_.note, kErpNoteMaxLength);
    // Equal text is not set again: setPlainText would move the cursor to the start and clear the
    // undo history while the user types.
    if (note_->toPlainText() != kept) {
        // Keeps text set by the owner from going back to it as a user's change.
        const QSignalBlocker quiet(note_);
        note_->setPlainText(kept);
    }
    // A note within the limit ends here; only a shortened one has to be told to the owner.
    if (kept == params_.note || !params_.onNoteChanged) return;
    // told once the state being shown has been rendered: the bloc's next state holds the cut note
    QTimer::singleShot(0, this, [this, kept] {
        // Checked again because the user may have typed in the meantime; that edit has then been
        // reported by itself, and the older text must not overwrite it. The timer is tied to this
        // section and does not fire once it is gone.
        if (note_->toPlainText() == kept && params_.onNoteChanged) params_.onNoteChanged(kept);
    });
}

void SalesOrdersCreationAttachSection::renderCustomFields() {
    const auto keys = attachFieldKeys(params_.customFields);
    // Same keys in the same order mean that the inputs can stay and only take new values. Any
    // field added, removed, moved or renamed replaces all of them.
    const bool sameFields = keys == shownFieldKeys_;
    if (!sameFields) {
        for (const auto& field : fields_)
            if (field) {
                // Out of the layout at once but deleted later, since the render may have been
                // started from one of these inputs.
                field->hide();
                field->setParent(nullptr);
                field->deleteLater();
            }
        fields_.clear();
        shownFieldKeys_ = keys;
    }
    for (std::size_t i = 0; i < params_.customFields.size(); ++i) {
        const CustomFieldEntity& definition = params_.customFields[i];
        // Values are looked up by the field's key; a field without a stored value shows empty.
        const auto value = params_.customFieldValues.find(definition.field);
        core_module::PavuInputField::Params field{
            .value =
                value == params_.customFieldValues.end() ? QString() : QString::fromStdString(value->second),
            .onChanged =
                [this, i](const QString& text) {
                    // The definition is read by position when the text changes, because params_
                    // may have been replaced since. The bounds test covers a list that has become
                    // shorter.
                    if (i < params_.customFields.size() && params_.onCustomFieldChanged)
                        params_.onCustomFieldChanged(params_.customFields[i], text);
                },
            .label = QString::fromStdString(definition.fieldName),
            .isRequired = definition.isRequired,
            .hintText = erp_module::ErpTexts().hint_please_enter()};
        // With equal keys fields_ was filled from a list of the same length, so position i fits
        // both.
        if (sameFields && fields_[i]) {
            fields_[i]->rebuild(std::move(field));
            continue;
        }
        auto* input = new core_module::PavuInputField(std::move(field));
        input->textBox()->setAccessibleName(QString::fromStdString(definition.fieldName));
        fieldsColumn_->addWidget(input);
        fields_.emplace_back(input);
    }
}

std::vector<core_module::PavuInputField*> SalesOrdersCreationAttachSection::customFieldInputs() const {
    std::vector<core_module::PavuInputField*> shown;
    // Entries whose widget no longer exists are passed over, so the result can be shorter than
    // fields_.
    for (const auto& field : fields_)
        if (field) shown.push_back(field);
    return shown;
}

}  // namespace erp_module
