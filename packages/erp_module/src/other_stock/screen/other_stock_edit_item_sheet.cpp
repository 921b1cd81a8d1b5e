#include "erp_module/src/other_stock/screen/other_stock_edit_item_sheet.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/other_stock/bloc/other_stock_edit_item_sheet_bloc.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/src/ui/sale_sheet_input_rules.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kOtherStockAmountMaxLength = 9;
constexpr int kOtherStockQuantityWidth = 125;
constexpr int kOtherStockFlightSize = 64;

int currencyDigits() {
    return config_module::Config::symbol().decimalDigits;
}

QString shownAmount(const std::string& amount) {
    return QString::fromStdString(core_module::roundDecimalText(amount, currencyDigits()));
}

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
    parameter.goodsId = line ? line->goodsId : std::get<OtherStockEditGoodsSource>(source).goodsId;
    parameter.skuItem = line;
    parameter.exchangeRate = "1";
    parameter.showWarehouse = true;
    parameter.unitSelectable = true;
    return parameter;
}

QWidget* otherStockGreyBox(QWidget* content, const QString& name) {
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
                           .arg(name, core_module::R::color().backgroundGray.name()));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(content);
    auto* outer = new QWidget;
    auto* margins = new QVBoxLayout(outer);
    margins->setContentsMargins(16, 8, 16, 0);
    margins->addWidget(box);
    return outer;
}

// A label at the left, its control right-aligned in a box 160 wide and 34 high.
QWidget* otherStockAmountRow(const QString& label, QWidget* control) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::TextView(label, core_module::R::style().bodyMedium), 1);
    control->setFixedSize(160, 34);
    layout->addWidget(control);
    return row;
}

// The amount rules over the field; a refused edit goes back to the last text the field held,
// typed or set by the sheet (`setAmountText`), with its caret.
void bindAmountRules(QLineEdit* field) {
    auto rules = adjustmentInputRules(currencyDigits());
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [field, rules = std::move(rules)](const QString& typed) {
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
    : QWidget(parent),
      source_(std::move(source)),
      type_(std::move(documentType)),
      flyTarget_(std::move(addToCartFlyTargetKey)) {
    setObjectName(QStringLiteral("OtherStockEditItemSheetBody"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#OtherStockEditItemSheetBody { background: white; "
                       "border-top-left-radius: 12px; border-top-right-radius: 12px; }"));
    pageBloc_ = std::make_unique<OtherStockEditItemSheetBloc>(sourceLine(source_), type_);
    const GoodsSpecificationParameter parameter =
        otherStockSpecParameter(source_, warehouseId, warehouseName);
    specBloc_ = std::make_unique<GoodsSpecificationBloc>(parameter);
    warehouseBloc_ = std::make_shared<GoodsWarehouseBloc>(parameter.goodsId);
    warehouseBloc_->add(GoodsWarehouseLoadData{});

    const core_module::S s;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new core_module::CommonDialogHeader(
        s.items(), {.onClose = [this] { core_module::RouteHost::pop(this); }});
    close_ = header->closeButton();
    column->addWidget(header);

    auto* bodyHolder = new QWidget;
    body_ = new QStackedLayout(bodyHolder);
    body_->addWidget(wholeListSheetBody(true, {}));
    auto* refreshBox = new QWidget;
    auto* refreshLayout = new QVBoxLayout(refreshBox);
    auto* refresh = new zu_devora_zar::SingleGestureDetector;
    refresh->setChild(new core_module::AssetImage(QStringLiteral("images/refresh.svg"), {32, 32}));
    refresh->setAccessibleName(s.refresh_t());
    refresh->setOnTap([this] { specBloc_->add(GoodsSpecificationLoad{}); });
    refresh_ = refresh;
    refreshLayout->addWidget(refresh, 0, Qt::AlignCenter);
    body_->addWidget(refreshBox);
    body_->addWidget(buildData());
    column->addWidget(bodyHolder, 1);

    bottomBar_ = new TransferStockGoodsBottomBar({.onConfirm = [this] { confirm(); }, .showCart = false});
    column->addWidget(bottomBar_);

    render();
    specStates_ = specBloc_->stream().listen([this](const GoodsSpecificationState&) { onSpecState(); });
    pageStates_ = pageBloc_->stream().listen([this](const OtherStockEditItemSheetState&) { syncFields(); });
    specBloc_->add(GoodsSpecificationLoad{});
    pageBloc_->add(OtherStockEditItemSheetInitial{});
}

OtherStockEditItemSheetBody::~OtherStockEditItemSheetBody() {
    specStates_.cancel();
    pageStates_.cancel();
    // the fields report once more as they go; nobody hears it now
    unitCostField_->disconnect(this);
    expenseField_->disconnect(this);
    attach_->noteField()->disconnect(this);
    specBloc_->close();
    warehouseBloc_->close();
    pageBloc_->close();
}

QWidget* OtherStockEditItemSheetBody::buildData() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* data = new QWidget;
    auto* column = new QVBoxLayout(data);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    info_ = new GoodsSpecInfoSection;
    column->addWidget(info_);
    single_ = new GoodsSingleSpecSection(
        {.onChangedQuantity =
             [this](const SkuItem& row, core_module::QuantityElement q) {
                 specBloc_->add(GoodsSpecUpdateQuantity{row, q});
             },
         .onSelectUnit = [this](const GoodsUnitData& unit) { specBloc_->add(GoodsSpecificationUnit{unit}); },
         .hidePrice = true,
         .quantityWidth = kOtherStockQuantityWidth});
    column->addWidget(single_);
    multiBox_ = new QWidget;
    auto* multi = new QVBoxLayout(multiBox_);
    multi->setContentsMargins(0, 0, 0, 0);
    unitView_ = new GoodsSpecUnitItemView(
        [this](const GoodsUnitData& unit) { specBloc_->add(GoodsSpecificationUnit{unit}); });
    multi->addWidget(otherStockGreyBox(unitView_, QStringLiteral("otherStockUnitBox")));
    color_ = new GoodsColorSpecSection(
        {.onBatchQuantity =
             [this](core_module::QuantityElement q) { specBloc_->add(GoodsSpecPatchUpdateQuantity{q}); },
         .onChangedSkuQuantity =
             [this](const SkuItem& row, core_module::QuantityElement q) {
                 specBloc_->add(GoodsSpecUpdateQuantity{row, q});
             },
         .hidePrice = true,
         .quantityWidth = kOtherStockQuantityWidth});
    multi->addWidget(color_);
    column->addWidget(multiBox_);
    amountPanel_ = buildAmountPanel();
    column->addWidget(amountPanel_);
    attach_ = new GoodsSpecAttachSection({.onTapWarehouse = [this] { selectWarehouse(); }});
    attach_->noteField()->setPlainText(QString::fromStdString(pageBloc_->state().note));
    connect(attach_->noteField(), &QPlainTextEdit::textChanged, this, [this] {
        const std::string note = attach_->noteField()->toPlainText().toStdString();
        if (note != pageBloc_->state().note) pageBloc_->add(OtherStockEditItemSheetNoteChanged{note});
    });
    column->addWidget(attach_);
    column->addStretch(1);
    scroll->setWidget(data);
    return scroll;
}

QLineEdit* OtherStockEditItemSheetBody::amountField(const QString& name) {
    auto* field = new core_module::PrimaryTextField({.hintText = QStringLiteral("0"),
                                                     .maxLength = kOtherStockAmountMaxLength,
                                                     .textAlign = Qt::AlignRight});
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setAccessibleName(name);
    setAmountText(field, QString());
    bindAmountRules(field);
    return field;
}

QWidget* OtherStockEditItemSheetBody::buildAmountPanel() {
    const core_module::S s;
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    unitCostField_ = amountField(s.unit_cost());
    setAmountText(unitCostField_, shownAmount(pageBloc_->state().unitCost));
    // after the rules: the text read is the one kept
    connect(unitCostField_, &QLineEdit::textEdited, this, [this] {
        // a refused keystroke leaves the shown text: no edit
        const std::string cost = unitCostField_->text().toStdString();
        const auto& now = pageBloc_->state().unitCost;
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
    costLayout->setCurrentIndex(isOtherStockIn(type_) ? 0 : 1);
    unitCostRow_ = otherStockAmountRow(s.unit_cost(), costControls);
    rows->addWidget(unitCostRow_);
    expenseField_ = amountField(s.expenses());
    setAmountText(expenseField_, shownAmount(pageBloc_->state().expense));
    connect(expenseField_, &QLineEdit::textEdited, this, [this] {
        const std::string expense = expenseField_->text().toStdString();
        const auto& now = pageBloc_->state().expense;
        if (expense != now && expenseField_->text() != shownAmount(now))
            pageBloc_->add(OtherStockEditItemSheetExpenseChanged{expense});
    });
    expenseRow_ = otherStockAmountRow(s.expenses(), expenseField_);
    expenseRow_->setVisible(isOtherStockIn(type_));
    rows->addWidget(expenseRow_);
    return otherStockGreyBox(content, QStringLiteral("otherStockAmountPanel"));
}

bool OtherStockEditItemSheetBody::showsData() const {
    return std::holds_alternative<GoodsSpecificationDataSource>(specBloc_->state()) && specBloc_->aggregate();
}

bool OtherStockEditItemSheetBody::multiSpecification() const {
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&specBloc_->state());
    return data && std::holds_alternative<GoodsMulSpecificationPanel>(data->panel);
}

void OtherStockEditItemSheetBody::onSpecState() {
    render();
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&specBloc_->state());
    if (!data) return;
    const auto* single = std::get_if<GoodsSingleSpecificationPanel>(&data->panel);
    if (!single) return;
    const int64_t warehouseId = specBloc_->warehouseId();
    const std::pair<int64_t, int64_t> row{single->line.unitId, warehouseId};
    const bool newGoods = std::holds_alternative<OtherStockEditGoodsSource>(source_);
    if (newGoods || (lastRow_ && *lastRow_ != row))
        pageBloc_->add(OtherStockEditItemSheetSyncUnitCost{.warehouseId = warehouseId,
                                                           .skuId = single->line.skuId,
                                                           .unitId = single->line.unitId,
                                                           .isMultiSpecification = false});
    lastRow_ = row;
}

void OtherStockEditItemSheetBody::render() {
    const GoodsSpecificationState& state = specBloc_->state();
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&state);
    bottomBar_->setVisible(data != nullptr);
    if (std::holds_alternative<GoodsSpecificationLoading>(state)) body_->setCurrentIndex(0);
    if (std::holds_alternative<GoodsSpecificationError>(state)) body_->setCurrentIndex(1);
    if (!data) return;
    body_->setCurrentIndex(2);
    renderData(*data);
}

void OtherStockEditItemSheetBody::renderData(const GoodsSpecificationDataSource& data) {
    info_->update(data.infoData);
    if (const auto* single = std::get_if<GoodsSingleSpecificationPanel>(&data.panel)) {
        single_->show();
        multiBox_->hide();
        single_->update(single->line, data.unit, data.units);
    } else {
        const auto& multi = std::get<GoodsMulSpecificationPanel>(data.panel);
        single_->hide();
        multiBox_->show();
        unitView_->update(data.units, data.unit.goodUnitId);
        color_->update(multi.quantity, multi.attributeName, multi.lines);
    }
    const bool costApplies = OtherStockEditItemSheetBloc::unitCostApplies(type_, multiSpecification());
    unitCostRow_->setVisible(costApplies);
    amountPanel_->setVisible(costApplies || isOtherStockIn(type_));
    attach_->update(QString::fromStdString(data.warehouseName), QString(), false, false, false);
    bottomBar_->setValues(int64_t(data.skuItemLength), data.skuQuantity);
}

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
        noteShown_ = true;
        if (attach_->noteField()->toPlainText().isEmpty())
            attach_->noteField()->setPlainText(QString::fromStdString(state.note));
    }
    static_cast<core_module::TextView*>(unitCostText_)
        ->setText(core_module::formatCurrency(std::optional<std::string_view>(state.unitCost)));
}

std::vector<SkuItem> OtherStockEditItemSheetBody::confirmedLines() const {
    std::vector<SkuItem> lines;
    if (!showsData()) return lines;
    const bool stockIn = isOtherStockIn(type_);
    const bool costApplies = OtherStockEditItemSheetBloc::unitCostApplies(type_, multiSpecification());
    const std::string expense = pageBloc_->confirmedExpense();
    const std::string unitCost = pageBloc_->confirmedUnitCost();
    for (SkuItem row : specBloc_->aggregate()->filterSkus()) {
        row.expenses = stockIn ? expense : std::string();
        if (costApplies) row.cost = unitCost;
        row.note = pageBloc_->state().note;
        lines.push_back(std::move(row));
    }
    return lines;
}

void OtherStockEditItemSheetBody::confirm() {
    if (!showsData()) return;
    const std::vector<SkuItem> lines = confirmedLines();
    fly(lines);
    core_module::RouteHost::pop(this, QVariant::fromValue(lines));
}

void OtherStockEditItemSheetBody::selectWarehouse() {
    const int64_t current = specBloc_->warehouseId();
    GoodsWarehousePage::Params params;
    params.bloc = warehouseBloc_;
    if (current > 0) params.selectedIds = {current};
    QPointer<OtherStockEditItemSheetBody> self(this);
    params.onSelected = [self](const WarehouseEntity& warehouse) {
        if (self) self->specBloc_->add(GoodsSpecificationWarehouse{warehouse});
    };
    GoodsWarehousePage::show(std::move(params));
}

void OtherStockEditItemSheetBody::fly(const std::vector<SkuItem>& lines) {
    QWidget* target = flyTarget_;
    QWidget* source = info_->imageKey();
    if (!target || lines.empty() || !source || !source->isVisible()) return;
    core_module::QuantityElement total = core_module::QuantityElement::from(0);
    for (const SkuItem& line : lines) total = total + line.quantity;
    if (!(total > pageBloc_->state().previousTotalQty)) return;
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&specBloc_->state());
    const QString image = data ? QString::fromStdString(data->infoData.mainImg) : QString();
    auto* picture = core_module::ImageUtils::networkImage(
        image, {.radius = 6,
                .fit = core_module::ImageFit::contain,
                .height = kOtherStockFlightSize,
                .placeholder = QStringLiteral("images/img_no proudct.svg"),
                .width = kOtherStockFlightSize});
    (void)AddToCartAnimationManager::fly(this, picture, target, source);
}

QSize OtherStockEditItemSheetBody::sizeHint() const {
    // 92 % of the window: a desktop has no on-screen keyboard to leave room for
    const QWidget* host = window();
    const int height = host && host != this ? host->height() * 92 / 100 : 600;
    return {QWidget::sizeHint().width(), height};
}

QCoro::Task<std::optional<std::vector<SkuItem>>> OtherStockEditItemSheet::show(
    OtherStockEditSource source, OtherStockDocumentType documentType, int64_t warehouseId,
    std::string warehouseName, QPointer<QWidget> addToCartFlyTargetKey) {
    auto shown =
        showWholeListSheet([source = std::move(source), documentType = std::move(documentType), warehouseId,
                            warehouseName = std::move(warehouseName), addToCartFlyTargetKey] {
            return new OtherStockEditItemSheetBody(source, documentType, warehouseId, warehouseName,
                                                   addToCartFlyTargetKey);
        });
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return wholeListSheetResult<std::vector<SkuItem>>(result);
}

}  // namespace erp_module
