#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"

#include "erp_module/src/sales_document/widget/sale_section_box.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/sales_document/widget/sales_orders_goods_item.h"
#include "erp_module/src/sales_document/widget/sales_orders_statistics_item.h"

#include <QApplication>
#include <QElapsedTimer>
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
// the cards of a tall window and more, built with the render; the rest follow turn by turn
constexpr std::size_t kCardsBuiltAtOnce = 10;
constexpr qint64 kCardBuildingTurnNs = 8'000'000;  // half a frame, so the window keeps drawing

bool itemsSectionShowsTax() {
    const auto config = core_module::DI::tryGet<RemoteConfigManager>();
    return config && config->isAppShowTax();
}

core_module::TextView* attachTitle(const QString& text) {
    return new core_module::TextView(text, core_module::R::style().bodyMedium.bold());
}

std::vector<std::string> attachFieldKeys(const std::vector<CustomFieldEntity>& fields) {
    std::vector<std::string> keys;
    for (const auto& field : fields) keys.push_back(field.field + '\n' + field.fieldName);
    return keys;
}

}  // namespace

SalesOrdersCreationItemsSection::SalesOrdersCreationItemsSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("SalesOrdersCreationItemsSection"));
    body_ = new QWidget;
    auto* column = core_module::columnLayout(body_, {}, 12);
    header_ = new QWidget;
    headerRow_ = new QHBoxLayout(header_);
    headerRow_->setContentsMargins(0, 0, 0, 0);
    headerRow_->addWidget(attachTitle(erp_module::ErpTexts().items()), 1);
    column->addWidget(header_);
    cardsBox_ = new QWidget;
    cardsColumn_ = new QVBoxLayout(cardsBox_);
    cardsColumn_->setContentsMargins(0, 0, 0, 0);
    cardsColumn_->setSpacing(12);
    column->addWidget(cardsBox_);
    totals_ = new QWidget;
    column->addWidget(totals_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(body_, {.padding = QMargins(16, 16, 16, 16)}));
    cardBuilder_ = new QTimer(this);
    cardBuilder_->setSingleShot(true);
    cardBuilder_->setInterval(0);
    connect(cardBuilder_, &QTimer::timeout, this, [this] { buildSomeCards(); });
    render();
}

// The cards go first, while what their callbacks read is alive: a stepper leaving its focus as its
// card goes calls back, and then names no line.
SalesOrdersCreationItemsSection::~SalesOrdersCreationItemsSection() {
    const auto cards = std::move(cards_);
    cards_.clear();
    for (auto* card : cards) delete card;
}

void SalesOrdersCreationItemsSection::rebuild(Params params) {
    params_ = std::move(params);
    render();
}

int SalesOrdersCreationItemsSection::indexOf(const SalesOrdersGoodsItem* card) const {
    const auto found = std::find(cards_.begin(), cards_.end(), card);
    return found == cards_.end() ? -1 : int(found - cards_.begin());
}

// A card's callbacks name the line the card shows now: its place among the section's cards when it
// calls, and nothing once its line is gone (a stepper leaving its focus as its card goes).
SalesOrdersGoodsItem::Params SalesOrdersCreationItemsSection::cardParams(
    const SalesOrdersGoodsItem* const* card, bool showTax) {
    auto indexed = [this, card](IndexedLine Params::*member) -> SalesOrdersGoodsItem::LineCallback {
        if (!(params_.*member)) return {};
        return [this, card, member](const SkuItem& line) {
            const int index = indexOf(*card);
            if (index >= 0 && params_.*member) (params_.*member)(index, line);
        };
    };
    return {.showTax = showTax,
            .currencySymbol = params_.currencySymbol,
            .showBatchAndSerial = params_.showBatchAndSerial,
            .showQuantityStepper = params_.showQuantityStepper,
            .onBatch = indexed(&Params::onBatch),
            .onSerial = indexed(&Params::onSerial),
            .onChanged = indexed(&Params::onLineChanged),
            .onRemove =
                [this, card](const SkuItem&) {
                    const int index = indexOf(*card);
                    if (index >= 0 && params_.onRemove) params_.onRemove(index);
                },
            .onTap =
                [this, card](const SkuItem& line) {
                    const int index = indexOf(*card);
                    if (index >= 0 && params_.onLineTap) params_.onLineTap(index, line);
                }};
}

void SalesOrdersCreationItemsSection::render() {
    renderHeaderTrailing();
    renderCards();
    renderTotals();
}

// The trailing control is made again only when its owner says it shows something else.
void SalesOrdersCreationItemsSection::renderHeaderTrailing() {
    const std::optional<std::string> key =
        params_.headerTrailing ? std::optional(params_.headerTrailingKey) : std::nullopt;
    if (trailingShown_ && key == trailingKey_) return;
    trailingShown_ = true;
    trailingKey_ = key;
    if (trailing_) {
        trailing_->hide();
        trailing_->setParent(nullptr);
        trailing_->deleteLater();  // later: the render may come from its own tap
        trailing_ = nullptr;
    }
    if (params_.headerTrailing) trailing_ = params_.headerTrailing();
    if (trailing_) headerRow_->addWidget(trailing_);
}

// A line keeps its card while it is shown: a card is built for a line new to the section, updated
// where its line changed, and the cards of lines gone are the only ones taken away.
void SalesOrdersCreationItemsSection::renderCards() {
    const CardLook look{itemsSectionShowsTax(), params_.currencySymbol, params_.showBatchAndSerial,
                        params_.showQuantityStepper};
    const bool sameLook = look == look_;
    look_ = look;
    std::multimap<std::string, std::size_t> byId;  // the shown cards by their lines
    for (std::size_t i = 0; i < shownIds_.size(); ++i) byId.emplace(shownIds_[i], i);
    std::vector<SalesOrdersGoodsItem*> cards;
    std::vector<bool> kept(cards_.size(), false);
    for (const SkuItem& line : params_.lines) {
        const std::string id = line.id();
        const auto match = byId.lower_bound(id);  // the first card of that line, in order
        if (match == byId.end() || match->first != id) {
            cards.push_back(nullptr);
            continue;
        }
        kept[match->second] = true;
        cards.push_back(cards_[match->second]);
        byId.erase(match);
    }
    std::vector<SalesOrdersGoodsItem*> gone;
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (!kept[i]) gone.push_back(cards_[i]);
    // the new places first: a card going may call back as it goes, and then names nothing
    cards_ = cards;
    for (auto* card : gone) {
        card->hide();
        card->setParent(nullptr);
        card->deleteLater();  // later: the render may come from the card's own callback
    }
    std::size_t made = 0;
    for (std::size_t i = 0; i < params_.lines.size(); ++i) {
        const SkuItem& line = params_.lines[i];
        if (!cards_[i]) {
            const auto making = made < kCardsBuiltAtOnce ? SalesOrdersGoodsItem::Making::now
                                                         : SalesOrdersGoodsItem::Making::later;
            ++made;
            auto slot = std::make_unique<SalesOrdersGoodsItem*>(nullptr);
            auto* card =
                new SalesOrdersGoodsItem(line, cardParams(slot.get(), look.showTax), nullptr, making);
            *slot = card;
            cardSlots_[card] = std::move(slot);
            cards_[i] = card;
            continue;
        }
        // the card keeps the line's latest state for its callbacks, and redraws only what it shows
        if (!sameLook)
            cards_[i]->rebuild(line, cardParams(cardSlots_[cards_[i]].get(), look.showTax));
        else
            cards_[i]->setLine(line);
    }
    for (auto* card : gone) cardSlots_.erase(card);
    shownIds_.clear();
    for (const SkuItem& line : params_.lines) shownIds_.push_back(line.id());
    placeCards(made);
    if (made > kCardsBuiltAtOnce) cardBuilder_->start();
}

// Cards in the lines' order until the turn's time is spent; the next turn goes on.
void SalesOrdersCreationItemsSection::buildSomeCards() {
    QElapsedTimer turn;
    turn.start();
    for (auto* card : cards_) {
        if (card->isBuilt()) continue;
        if (turn.nsecsElapsed() > kCardBuildingTurnNs) {
            cardBuilder_->start();
            return;
        }
        card->buildNow();
    }
}

std::size_t SalesOrdersCreationItemsSection::cardsToBuild() const {
    return std::size_t(
        std::count_if(cards_.begin(), cards_.end(), [](auto* card) { return !card->isBuilt(); }));
}

// The cards in the column in the lines' order; a column already in order is left alone. Many new
// cards go in while the column is hidden: each card shown into a shown column lays the whole
// column out again.
void SalesOrdersCreationItemsSection::placeCards(std::size_t made) {
    std::size_t at = 0;
    for (; at < cards_.size(); ++at)
        if (cardsColumn_->itemAt(int(at)) == nullptr || cardsColumn_->itemAt(int(at))->widget() != cards_[at])
            break;
    if (at == cards_.size() && cardsColumn_->count() == int(cards_.size())) return;
    const QWidget* focused = QApplication::focusWidget();
    const bool quietly = made > 1 && cardsBox_->isVisible() && !(focused && cardsBox_->isAncestorOf(focused));
    if (quietly) cardsBox_->hide();
    for (std::size_t i = at; i < cards_.size(); ++i) {
        QLayoutItem* there = cardsColumn_->itemAt(int(i));
        if (there && there->widget() == cards_[i]) continue;
        // a new card is in no column yet: looking for it there would walk the column per card
        if (cards_[i]->parentWidget() == cardsBox_) cardsColumn_->removeWidget(cards_[i]);
        cardsColumn_->insertWidget(int(i), cards_[i]);
    }
    if (quietly) cardsBox_->show();
}

void SalesOrdersCreationItemsSection::renderTotals() {
    std::vector<std::pair<std::size_t, SalesOrdersStatisticsTexts>> rows;
    for (const auto& row : params_.totals) rows.emplace_back(row.index(), salesOrdersStatisticsTexts(row));
    if (rows == shownTotals_ && totalsBuilt_) return;
    // rows of the same kinds and titles show their new values in place
    if (totalsBuilt_ && rows.size() == shownTotals_.size()) {
        const auto shown = this->rows();
        bool inPlace = shown.size() == params_.totals.size();
        for (std::size_t i = 0; inPlace && i < shown.size(); ++i) inPlace = shown[i]->take(params_.totals[i]);
        if (inPlace) {
            shownTotals_ = std::move(rows);
            return;
        }
    }
    shownTotals_ = std::move(rows);
    totalsBuilt_ = true;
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
    return cards_;
}

std::vector<SalesOrdersStatisticsItem*> SalesOrdersCreationItemsSection::rows() const {
    const auto found =
        totals_->findChildren<SalesOrdersStatisticsItem*>(QString(), Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

SalesOrdersCreationAttachSection::SalesOrdersCreationAttachSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("SalesOrdersCreationAttachSection"));
    const erp_module::ErpTexts s;
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 10);
    fieldsColumn_ = new QVBoxLayout;
    fieldsColumn_->setSpacing(10);
    column->addLayout(fieldsColumn_);

    column->addWidget(attachTitle(s.notes()));
    note_ = new QPlainTextEdit;
    note_->setObjectName(QStringLiteral("attachNote"));
    note_->setPlaceholderText(s.please_enter_the_note());
    note_->setAccessibleName(s.notes());
    note_->setInputMethodHints(Qt::ImhMultiLine);
    note_->setTabChangesFocus(true);
    const QFontMetrics metrics(note_->font());
    note_->setFixedHeight(metrics.lineSpacing() * kAttachNoteLines + 16);
    note_->setPlainText(params_.note);
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        if (params_.onNoteChanged) params_.onNoteChanged(note_->toPlainText());
    });
    column->addWidget(note_);

    column->addWidget(attachTitle(s.atach_files()));
    picker_ = new core_module::PavuFilePicker(false, false, params_.files);
    column->addWidget(picker_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16)}));
    renderCustomFields();
}

void SalesOrdersCreationAttachSection::rebuild(Params params) {
    params_ = std::move(params);
    if (note_->toPlainText() != params_.note) {
        const QSignalBlocker quiet(note_);
        note_->setPlainText(params_.note);
    }
    if (picker_->controller() != params_.files) picker_->setController(params_.files);
    renderCustomFields();
}

void SalesOrdersCreationAttachSection::renderCustomFields() {
    const auto keys = attachFieldKeys(params_.customFields);
    const bool sameFields = keys == shownFieldKeys_;
    if (!sameFields) {
        for (const auto& field : fields_)
            if (field) {
                field->hide();
                field->setParent(nullptr);
                field->deleteLater();
            }
        fields_.clear();
        shownFieldKeys_ = keys;
    }
    for (std::size_t i = 0; i < params_.customFields.size(); ++i) {
        const CustomFieldEntity& definition = params_.customFields[i];
        const auto value = params_.customFieldValues.find(definition.field);
        core_module::PavuInputField::Params field{
            .value =
                value == params_.customFieldValues.end() ? QString() : QString::fromStdString(value->second),
            .onChanged =
                [this, i](const QString& text) {
                    if (i < params_.customFields.size() && params_.onCustomFieldChanged)
                        params_.onCustomFieldChanged(params_.customFields[i], text);
                },
            .label = QString::fromStdString(definition.fieldName),
            .isRequired = definition.isRequired,
            .hintText = erp_module::ErpTexts().hint_please_enter()};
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
    for (const auto& field : fields_)
        if (field) shown.push_back(field);
    return shown;
}

}  // namespace erp_module
