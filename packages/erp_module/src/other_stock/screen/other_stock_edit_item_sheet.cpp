/*
 * Builds the bottom sheet that edits one goods' lines in an other-stock document. Quantities, unit
 * and warehouse live in the bloc of the base GoodsLineSheet, while unit cost, expense and note
 * live in OtherStockEditItemSheetBloc; confirmedLines() joins the two. Typing in an amount field
 * passes the input rules first, then may become an event, and the resulting state comes back
 * through syncFields(). A change in the base bloc reaches onSpecState(), which may ask the page
 * bloc for a fresh unit cost. Amounts show rounded to the currency's digits while the state keeps
 * them whole.
 */
#include "erp_module/src/other_stock/screen/other_stock_edit_item_sheet.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "erp_module/src/other_stock/bloc/other_stock_edit_item_sheet_bloc.h"
#include "erp_module/src/ui/sale_sheet_input_rules.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kOtherStockAmountMaxLength = 9;

int currencyDigits() {
    return config_module::Config::symbol().decimalDigits;
}

// For display only: with two currency digits a state of "7.1212" shows as "7.12". Code that
// compares a field with the state has to allow for this difference.
QString shownAmount(const std::string& amount) {
    return QString::fromStdString(core_module::roundDecimalText(amount, currencyDigits()));
}

// Empty means the sheet was opened for a goods, so there is no line to start from.
std::optional<SkuItem> sourceLine(const OtherStockEditSource& source) {
    if (const auto* sku = std::get_if<OtherStockEditSkuSource>(&source)) return sku->item;
    return std::nullopt;
}

GoodsSpecificationParameter otherStockSpecParameter(const OtherStockEditSource& source, int64_t warehouseId,
                                                    const std::string& warehouseName) {
    GoodsSpecificationParameter parameter;
    const std::optional<SkuItem> line = sourceLine(source);
    // a line without a warehouse of its own takes the document's
    parameter.warehouseId = line && line->warehouseId >= 1 ? line->warehouseId : warehouseId;
    parameter.warehouseName = line && !line->warehouse.empty() ? line->warehouse : warehouseName;
    // The std::get cannot throw here: without a line the variant holds its only other alternative,
    // the goods source.
    parameter.goodsId = line ? line->goodsId : std::get<OtherStockEditGoodsSource>(source).goodsId;
    parameter.skuItem = line;
    parameter.exchangeRate = "1";
    parameter.showWarehouse = true;
    parameter.unitSelectable = true;
    return parameter;
}

// A label at the left, its control right-aligned in a box 160 wide and 40 high.
QWidget* otherStockAmountRow(const QString& label, QWidget* control) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::TextView(label, core_module::R::style().bodyMedium), 1);
    control->setFixedSize(160, 40);
    layout->addWidget(control);
    return row;
}

// The amount rules over the field; a refused edit goes back to the last text the field held,
// typed or set by the sheet (`setAmountText`), with its caret.
void bindAmountRules(QLineEdit* field) {
    // The rules are built once per field, with the currency digits of that moment, and the lambda
    // owns them.
    auto rules = adjustmentInputRules(currencyDigits());
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [field, rules = std::move(rules)](const QString& typed) {
                         // textEdited comes from the user's edits only, not from setText(), so
                         // writing the kept text back below does not run this handler again. The
                         // last accepted text and caret travel with the field as dynamic
                         // properties.
                         const auto last = field->property("keptText").toString();
                         const auto lastCursor = field->property("keptCursor").toInt();
                         const core_module::TextEditingValue kept = core_module::applyInputFormatters(
                             rules, {last, qsizetype(lastCursor)}, {typed, field->cursorPosition()});
                         if (kept.text != typed) {
                             field->setText(kept.text);
                             field->setCursorPosition(int(kept.cursor));
                         }
                         field->setProperty("keptText", kept.text);
                         field->setProperty("keptCursor", int(kept.cursor));
                     });
}

// Programmatic text has to go through here. A bare setText() would leave "keptText" stale, and the
// next refused keystroke would bring back the older text.
void setAmountText(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setProperty("keptText", text);
    field->setProperty("keptCursor", int(text.size()));
}

}  // namespace

OtherStockEditItemSheetBody::OtherStockEditItemSheetBody(OtherStockEditSource source,
                                                         OtherStockDocumentType documentType,
                                                         int64_t warehouseId, std::string warehouseName,
                                                         QPointer<QWidget> addToCartFlyTargetKey,
                                                         QWidget* parent)
    : GoodsLineSheet(QStringLiteral("OtherStockEditItemSheetBody"),
                     otherStockSpecParameter(source, warehouseId, warehouseName), parent),
      source_(std::move(source)),
      type_(std::move(documentType)),
      flyTarget_(std::move(addToCartFlyTargetKey)) {
    // The page bloc comes before build(), which reads the note from its state and whose amount
    // panel reads unit cost and expense from it. source_ is set by now; the base was initialized
    // earlier from the constructor's argument, before that was moved.
    pageBloc_ = std::make_unique<OtherStockEditItemSheetBloc>(sourceLine(source_), type_);
    warehouseBloc_ = std::make_shared<GoodsWarehouseBloc>(specBloc().parameter().goodsId);
    warehouseBloc_->add(GoodsWarehouseLoadData{});
    build({.ownRows =
               [this] {
                   amountPanel_ = buildAmountPanel();
                   return amountPanel_;
               },
           .unitBoxName = QStringLiteral("otherStockUnitBox"),
           .greyBoxBottom = 0,
           .attach = {.onTapWarehouse = [this] { selectWarehouse(); }},
           .note = pageBloc_->state().note,
           .onNote =
               [this](const std::string& note) {
                   // A note equal to the state's is no edit, so text that syncFields() copies from
                   // the state into the field does not return as an event.
                   if (note != pageBloc_->state().note)
                       pageBloc_->add(OtherStockEditItemSheetNoteChanged{note});
               }});
    // Listening starts before the initial event is added, so the states that follow from it reach
    // syncFields().
    pageStates_ = pageBloc_->stream().listen([this](const OtherStockEditItemSheetState&) { syncFields(); });
    pageBloc_->add(OtherStockEditItemSheetInitial{});
}

OtherStockEditItemSheetBody::~OtherStockEditItemSheetBody() {
    // The child fields are deleted by the QWidget base, after pageBloc_ and the other members are
    // gone. Whatever could still call into this object is therefore cut first, and the blocs are
    // closed last.
    pageStates_.cancel();
    // the fields report once more as they go; nobody hears it now
    unitCostField_->disconnect(this);
    expenseField_->disconnect(this);
    warehouseBloc_->close();
    pageBloc_->close();
}

QLineEdit* OtherStockEditItemSheetBody::amountField(const QString& name) {
    auto* field = new core_module::PrimaryTextField({.hintText = QStringLiteral("0"),
                                                     .maxLength = kOtherStockAmountMaxLength,
                                                     .textAlign = Qt::AlignRight});
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setAccessibleName(name);
    // Sets the kept text before the rules are bound, so a refused first keystroke falls back to an
    // empty field.
    setAmountText(field, QString());
    bindAmountRules(field);
    return field;
}

QWidget* OtherStockEditItemSheetBody::buildAmountPanel() {
    const erp_module::ErpTexts s;
    auto* content = new QWidget;
    auto* rows = core_module::columnLayout(content, {}, 12);
    unitCostField_ = amountField(s.unit_cost());
    setAmountText(unitCostField_, shownAmount(pageBloc_->state().unitCost));
    // after the rules: the text read is the one kept
    connect(unitCostField_, &QLineEdit::textEdited, this, [this] {
        // a refused keystroke leaves the shown text: no edit
        const std::string cost = unitCostField_->text().toStdString();
        const auto& now = pageBloc_->state().unitCost;
        // Both comparisons are needed. With two digits a state of "1.23456" shows as "1.23"; after
        // a refused keystroke the field still reads "1.23", which differs from the state but
        // equals its shown form. Sending it would cut the stored cost down to the rounded one.
        if (cost != now && unitCostField_->text() != shownAmount(now))
            pageBloc_->add(OtherStockEditItemSheetUnitCostChanged{cost});
    });
    auto* costText = new core_module::TextView(QString(), core_module::R::style().bodyMedium);
    costText->setAccessibleName(s.unit_cost());
    unitCostText_ = costText;
    auto* costControls = new QWidget;
    auto* costLayout = new QStackedLayout(costControls);
    costLayout->addWidget(unitCostField_);
    costLayout->addWidget(costText);
    // Stock-in gets the editable field, stock-out the read-only text. The document type stays the
    // same for the life of the sheet, so the page is chosen once.
    costLayout->setCurrentIndex(isOtherStockIn(type_) ? 0 : 1);
    unitCostRow_ = otherStockAmountRow(s.unit_cost(), costControls);
    rows->addWidget(unitCostRow_);
    expenseField_ = amountField(s.expenses());
    setAmountText(expenseField_, shownAmount(pageBloc_->state().expense));
    connect(expenseField_, &QLineEdit::textEdited, this, [this] {
        const std::string expense = expenseField_->text().toStdString();
        const auto& now = pageBloc_->state().expense;
        // The same guard as for the unit cost: a text that merely repeats the rounded state is no
        // edit.
        if (expense != now && expenseField_->text() != shownAmount(now))
            pageBloc_->add(OtherStockEditItemSheetExpenseChanged{expense});
    });
    expenseRow_ = otherStockAmountRow(s.expenses(), expenseField_);
    expenseRow_->setVisible(isOtherStockIn(type_));
    rows->addWidget(expenseRow_);
    return greyBox(content, QStringLiteral("otherStockAmountPanel"));
}

// Also false while the specification bloc holds no data yet, so callers can't read false as
// "single specification" before loading is done.
bool OtherStockEditItemSheetBody::multiSpecification() const {
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&specBloc().state());
    return data && std::holds_alternative<GoodsMulSpecificationPanel>(data->panel);
}

// Requests the unit cost that fits the current unit and warehouse, for single specifications only.
// New goods request it on each such state. An existing line keeps its own cost at first: opened
// with unit 5 in warehouse 2, the first state only records {5, 2}. A later quantity change leaves
// the pair equal and sends nothing, while a switch to warehouse 3 gives {5, 3} and sends the
// event.
void OtherStockEditItemSheetBody::onSpecState() {
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&specBloc().state());
    if (!data) return;
    const auto* single = std::get_if<GoodsSingleSpecificationPanel>(&data->panel);
    if (!single) return;
    const int64_t warehouseId = specBloc().warehouseId();
    const std::pair<int64_t, int64_t> row{single->line.unitId, warehouseId};
    const bool newGoods = std::holds_alternative<OtherStockEditGoodsSource>(source_);
    if (newGoods || (lastRow_ && *lastRow_ != row))
        pageBloc_->add(OtherStockEditItemSheetSyncUnitCost{.warehouseId = warehouseId,
                                                           .skuId = single->line.skuId,
                                                           .unitId = single->line.unitId,
                                                           .isMultiSpecification = false});
    lastRow_ = row;
}

void OtherStockEditItemSheetBody::renderOwn(const GoodsSpecificationDataSource&) {
    const bool costApplies = OtherStockEditItemSheetBloc::unitCostApplies(type_, multiSpecification());
    unitCostRow_->setVisible(costApplies);
    // The grey box goes when neither row applies. Stock-in keeps it for the expense row, even
    // where the unit cost is hidden.
    amountPanel_->setVisible(costApplies || isOtherStockIn(type_));
}

// Brings the page bloc's state into the controls. A field is rewritten only if its text matches
// neither the whole amount nor its rounded form, because setText() would move the caret to the end
// while the user types. A state of "3.14159" is written once as "3.14" and then left alone.
void OtherStockEditItemSheetBody::syncFields() {
    const auto& state = pageBloc_->state();
    // a typed text stays as typed; a text the bloc set shows rounded, the state keeps it whole
    if (unitCostField_->text().toStdString() != state.unitCost &&
        unitCostField_->text() != shownAmount(state.unitCost))
        setAmountText(unitCostField_, shownAmount(state.unitCost));
    if (expenseField_->text().toStdString() != state.expense &&
        expenseField_->text() != shownAmount(state.expense))
        setAmountText(expenseField_, shownAmount(state.expense));
    // the edited line's note arrives with the first state; later the field leads
    if (!noteShown_ && state.item) {
        // Set even when the field already holds text, so the state's note is offered once and
        // never replaces what was typed.
        noteShown_ = true;
        if (attachSection()->noteField()->toPlainText().isEmpty())
            attachSection()->noteField()->setPlainText(QString::fromStdString(state.note));
    }
    // The cast relies on buildAmountPanel() having created this widget as a TextView.
    static_cast<core_module::TextView*>(unitCostText_)
        ->setText(core_module::formatCurrency(std::optional<std::string_view>(state.unitCost)));
}

// Works on copies of the aggregate's rows, so calling it changes nothing in the sheet. Each row
// gets the same expense and note. Stock-out rows get an empty expense, and where the unit cost
// doesn't apply a row keeps the cost it came with.
std::vector<SkuItem> OtherStockEditItemSheetBody::confirmedLines() const {
    std::vector<SkuItem> lines;
    if (!showsData()) return lines;
    const bool stockIn = isOtherStockIn(type_);
    const bool costApplies = OtherStockEditItemSheetBloc::unitCostApplies(type_, multiSpecification());
    const std::string expense = pageBloc_->confirmedExpense();
    const std::string unitCost = pageBloc_->confirmedUnitCost();
    for (SkuItem row : specBloc().aggregate()->filterSkus()) {
        row.expenses = stockIn ? expense : std::string();
        if (costApplies) row.cost = unitCost;
        row.note = pageBloc_->state().note;
        lines.push_back(std::move(row));
    }
    return lines;
}

void OtherStockEditItemSheetBody::confirm() {
    // Without this check a sheet with no data would finish with an empty list, as if the user had
    // confirmed no lines.
    if (!showsData()) return;
    finish(confirmedLines(), flyTarget_, pageBloc_->state().previousTotalQty);
}

// The chosen warehouse goes to the specification bloc, not to the page bloc. The state that
// follows reaches onSpecState(), which compares the warehouse with the last one seen.
void OtherStockEditItemSheetBody::selectWarehouse() {
    const int64_t current = specBloc().warehouseId();
    GoodsWarehousePage::Params params;
    params.bloc = warehouseBloc_;
    if (current > 0) params.selectedIds = {current};
    // The picker's callback can run after this sheet is gone; the QPointer is null then and the
    // choice is dropped.
    QPointer<OtherStockEditItemSheetBody> self(this);
    params.onSelected = [self](const WarehouseEntity& warehouse) {
        if (self) self->specBloc().add(GoodsSpecificationWarehouse{warehouse});
    };
    GoodsWarehousePage::show(std::move(params));
}

QCoro::Task<std::optional<std::vector<SkuItem>>> OtherStockEditItemSheet::show(
    OtherStockEditSource source, OtherStockDocumentType documentType, int64_t warehouseId,
    std::string warehouseName, QPointer<QWidget> addToCartFlyTargetKey) {
    auto shown =
        showWholeListSheet([source = std::move(source), documentType = std::move(documentType), warehouseId,
                            warehouseName = std::move(warehouseName), addToCartFlyTargetKey] {
            // The captures are const inside this lambda, so the constructor's by-value parameters
            // are copied from them, not moved.
            return new OtherStockEditItemSheetBody(source, documentType, warehouseId, warehouseName,
                                                   addToCartFlyTargetKey);
        });
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return wholeListSheetResult<std::vector<SkuItem>>(result);
}

}  // namespace erp_module
