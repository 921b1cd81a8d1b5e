#include "erp_module/src/stock_transfer/screen/transfer_stock_specification_page.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/src/ui/sale_sheet_input_rules.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int kTransferSpecExpenseMaxLength = 9;
constexpr int kTransferSpecQuantityWidth = 125;
constexpr int kTransferSpecFlightSize = 64;

GoodsSpecificationParameter transferSpecParameter(const TransferStockSpecificationParams& params) {
    GoodsSpecificationParameter parameter;
    parameter.warehouseId = params.warehouseId;
    parameter.warehouseName = params.warehouseName;
    parameter.goodsId = params.goodsId;
    parameter.skuItem = params.singleSkuSeed;
    parameter.exchangeRate = "1";
    return parameter;
}

QWidget* transferSpecGreyBox(QWidget* content) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("transferSpecGreyBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#transferSpecGreyBox { background: %1; border-radius: 8px; }")
                           .arg(core_module::R::color().backgroundGray.name()));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(content);
    auto* outer = new QWidget;
    auto* margins = new QVBoxLayout(outer);
    margins->setContentsMargins(16, 8, 16, 8);
    margins->addWidget(box);
    return outer;
}

}  // namespace

bool TransferStockSpecificationPage::expenseAllowed() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("transfer_price"));
}

QString TransferStockSpecificationPage::shownExpense(const std::string& expense, int decimalDigits) {
    const std::string rounded =
        core_module::roundedDecimalText(core_module::parseDecimalOrZero(expense), std::max(decimalDigits, 0));
    return QString::fromStdString(core_module::decimalText(core_module::parseDecimalOrZero(rounded)));
}

TransferStockSpecificationPage::TransferStockSpecificationPage(TransferStockSpecificationParams params,
                                                               QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("TransferStockSpecificationPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#TransferStockSpecificationPage { background: white; "
                       "border-top-left-radius: 12px; border-top-right-radius: 12px; }"));
    pageBloc_ = std::make_unique<TransferStockSpecificationPageBloc>(params_.chosenLines, params_.goodsId);
    bloc_ = std::make_unique<GoodsSpecificationBloc>(transferSpecParameter(params_));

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
    refresh->setOnTap([this] { bloc_->add(GoodsSpecificationLoad{}); });
    refresh_ = refresh;
    refreshLayout->addWidget(refresh, 0, Qt::AlignCenter);
    body_->addWidget(refreshBox);
    body_->addWidget(buildData());
    column->addWidget(bodyHolder, 1);

    bottomBar_ = new TransferStockGoodsBottomBar({.onConfirm = [this] { confirm(); }, .showCart = false});
    column->addWidget(bottomBar_);

    render();
    states_ = bloc_->stream().listen([this](const GoodsSpecificationState&) { render(); });
    bloc_->add(GoodsSpecificationLoad{});
}

TransferStockSpecificationPage::~TransferStockSpecificationPage() {
    states_.cancel();
    // the fields report once more as they go; nobody hears it now
    if (expense_) expense_->disconnect(this);
    attach_->noteField()->disconnect(this);
    bloc_->close();
    pageBloc_->close();
}

QWidget* TransferStockSpecificationPage::buildData() {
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
                 bloc_->add(GoodsSpecUpdateQuantity{row, q});
             },
         .onSelectUnit = [this](const GoodsUnitData& unit) { bloc_->add(GoodsSpecificationUnit{unit}); },
         .hidePrice = true,
         .quantityWidth = kTransferSpecQuantityWidth});
    column->addWidget(single_);
    multiBox_ = new QWidget;
    auto* multi = new QVBoxLayout(multiBox_);
    multi->setContentsMargins(0, 0, 0, 0);
    unitView_ = new GoodsSpecUnitItemView(
        [this](const GoodsUnitData& unit) { bloc_->add(GoodsSpecificationUnit{unit}); });
    multi->addWidget(transferSpecGreyBox(unitView_));
    color_ = new GoodsColorSpecSection(
        {.onBatchQuantity =
             [this](core_module::QuantityElement q) { bloc_->add(GoodsSpecPatchUpdateQuantity{q}); },
         .onChangedSkuQuantity =
             [this](const SkuItem& row, core_module::QuantityElement q) {
                 bloc_->add(GoodsSpecUpdateQuantity{row, q});
             },
         .hidePrice = true,
         .quantityWidth = kTransferSpecQuantityWidth});
    multi->addWidget(color_);
    column->addWidget(multiBox_);
    if (params_.showExpense) column->addWidget(buildExpenseRow());
    attach_ = new GoodsSpecAttachSection({});
    attach_->noteField()->setPlainText(QString::fromStdString(pageBloc_->state().note));
    connect(attach_->noteField(), &QPlainTextEdit::textChanged, this, [this] {
        const std::string note = attach_->noteField()->toPlainText().toStdString();
        if (note != pageBloc_->state().note) pageBloc_->add(TransferStockSpecificationUpdateNote{note});
    });
    column->addWidget(attach_);
    column->addStretch(1);
    scroll->setWidget(data);
    return scroll;
}

QWidget* TransferStockSpecificationPage::buildExpenseRow() {
    const core_module::S s;
    const int digits = config_module::Config::symbol().decimalDigits;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::TextView(s.expenses(), core_module::R::style().bodyMedium), 1);
    auto* field = new core_module::PrimaryTextField({.hintText = QStringLiteral("0"),
                                                     .maxLength = kTransferSpecExpenseMaxLength,
                                                     .textAlign = Qt::AlignRight});
    field->setFixedSize(160, 34);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setAccessibleName(s.expenses());
    shownExpenseText_ = shownExpense(pageBloc_->state().expense, digits);
    field->setText(shownExpenseText_);
    bindSaleSheetInputRules(field, adjustmentInputRules(digits));
    // only a change of the shown text is an edit: focusing or moving the cursor keeps the
    // expense as it came, unrounded
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == shownExpenseText_) return;
        shownExpenseText_ = text;
        expenseEdited_ = true;
        const std::string expense = text.toStdString();
        if (expense != pageBloc_->state().expense)
            pageBloc_->add(TransferStockSpecificationUpdateExpense{expense});
    });
    expense_ = field;
    layout->addWidget(field);
    return transferSpecGreyBox(row);
}

bool TransferStockSpecificationPage::showsData() const {
    return std::holds_alternative<GoodsSpecificationDataSource>(bloc_->state()) && bloc_->aggregate();
}

void TransferStockSpecificationPage::render() {
    const GoodsSpecificationState& state = bloc_->state();
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&state);
    bottomBar_->setVisible(data != nullptr);
    if (std::holds_alternative<GoodsSpecificationLoading>(state)) body_->setCurrentIndex(0);
    if (std::holds_alternative<GoodsSpecificationError>(state)) body_->setCurrentIndex(1);
    if (!data) return;
    body_->setCurrentIndex(2);
    renderData(*data);
}

void TransferStockSpecificationPage::renderData(const GoodsSpecificationDataSource& data) {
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
    attach_->update(QString::fromStdString(data.warehouseName), QString(), false, false, false);
    bottomBar_->setValues(int64_t(data.skuItemLength), data.skuQuantity);
}

void TransferStockSpecificationPage::confirm() {
    if (!showsData()) return;
    const auto& state = pageBloc_->state();
    TransferStockSpecificationLineValues values;
    values.expense = expenseEdited_ ? QString::fromStdString(state.expense).trimmed().toStdString()
                                    : pageBloc_->initialExpense();
    values.note = state.note;
    values.warehouseId = params_.warehouseId;
    values.warehouseName = params_.warehouseName;
    const std::vector<SkuItem> lines =
        transferStockSpecificationLines(bloc_->aggregate()->filterSkus(), values);
    fly(lines);
    core_module::RouteHost::pop(this, QVariant::fromValue(lines));
}

void TransferStockSpecificationPage::fly(const std::vector<SkuItem>& lines) {
    QWidget* target = params_.addToCartFlyTargetKey;
    QWidget* source = info_->imageKey();
    if (!target || lines.empty() || !source || !source->isVisible()) return;
    core_module::QuantityElement total = core_module::QuantityElement::from(0);
    for (const SkuItem& line : lines) total = total + line.quantity;
    if (!(total > pageBloc_->state().previousTotalQty)) return;
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&bloc_->state());
    const QString image = data ? QString::fromStdString(data->infoData.mainImg) : QString();
    auto* picture = core_module::ImageUtils::networkImage(
        image, {.radius = 6,
                .fit = core_module::ImageFit::contain,
                .height = kTransferSpecFlightSize,
                .placeholder = QStringLiteral("images/img_no proudct.svg"),
                .width = kTransferSpecFlightSize});
    (void)AddToCartAnimationManager::fly(this, picture, target, source);
}

QSize TransferStockSpecificationPage::sizeHint() const {
    // 92 % of the window: a desktop has no on-screen keyboard to leave room for
    const QWidget* host = window();
    const int height = host && host != this ? host->height() * 92 / 100 : 600;
    return {QWidget::sizeHint().width(), height};
}

QCoro::Task<std::optional<std::vector<SkuItem>>> TransferStockSpecificationPage::show(
    TransferStockSpecificationParams params) {
    auto shown = showWholeListSheet(
        [params = std::move(params)] { return new TransferStockSpecificationPage(params); });
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return wholeListSheetResult<std::vector<SkuItem>>(result);
}

}  // namespace erp_module
