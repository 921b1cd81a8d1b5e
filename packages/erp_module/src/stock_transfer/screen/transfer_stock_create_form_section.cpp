/*
 * Builds the head of the transfer editor once and afterwards only refreshes its contents. The
 * constructor creates the widgets and wires their taps, then render() writes the texts, and
 * rebuild() swaps in new parameters and renders again. The tap handlers look into params_ at the
 * moment of the tap, so a rebuild changes where they lead without any rewiring. The section
 * changes no value itself: a tap or an edit is reported outward, and new values appear when the
 * owner calls rebuild().
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_form_section.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kTransferFormSwapSize = 32;

// The label with the red required mark after it.
QWidget* transferFormRequiredLabel(const QString& text) {
    const auto& style = core_module::R::style();
    auto* box = new QWidget;
    auto* row = core_module::rowLayout(box, {}, 2);
    row->addWidget(
        new core_module::TextView(text, style.bodyMedium.withColor(core_module::R::color().text1)));
    row->addWidget(new core_module::TextView(QStringLiteral("*"),
                                             style.bodyMedium.withColor(core_module::R::color().red)));
    // The trailing stretch takes the spare width, which keeps the mark right beside the text.
    row->addStretch(1);
    return box;
}

// No warehouse, a warehouse without a name and one with an empty name all read as the same hint.
QString transferFormWarehouseName(const std::optional<WarehouseEntity>& warehouse) {
    if (!warehouse || !warehouse->name || warehouse->name->empty())
        return erp_module::ErpTexts().select_warehouse();
    return QString::fromStdString(*warehouse->name);
}

// The exact opposite of the test in transferFormWarehouseName. The two must stay in step, or a
// hint would be drawn in the colour of a chosen name.
bool transferFormHasWarehouse(const std::optional<WarehouseEntity>& warehouse) {
    return warehouse && warehouse->name && !warehouse->name->empty();
}

}  // namespace

// Every label starts empty here and gets its text from the render() at the end, so the first
// drawing and later ones share one path.
TransferStockCreateFormSection::TransferStockCreateFormSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("TransferStockCreateFormSection"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 12);

    auto* dateFace = new QWidget;
    auto* dateLine = new QHBoxLayout(dateFace);
    dateLine->setContentsMargins(0, 4, 0, 4);
    dateLine->addWidget(transferFormRequiredLabel(s.date()), 1);
    // Kept as a member because render() rewrites it; the label beside it is fixed text and needs
    // no pointer.
    date_ = new core_module::TextView(QString(), style.bodyMedium.withColor(colors.text1));
    dateLine->addWidget(date_);
    dateLine->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {16, 16}));
    dateRow_ = new zu_devora_zar::SingleGestureDetector;
    dateRow_->setObjectName(QStringLiteral("transferFormDate"));
    dateRow_->setChild(dateFace);
    dateRow_->setAccessibleName(s.date());
    // Captures this rather than a copy of the callback, so the tap runs whatever onDate the latest
    // rebuild() brought, or nothing if it is empty.
    dateRow_->setOnTap([this] {
        if (params_.onDate) params_.onDate();
    });
    column->addWidget(dateRow_);
    column->addWidget(erpDivider());

    const QString numberTitle = s.transfer_stock() + QStringLiteral("#");
    column->addWidget(transferFormRequiredLabel(numberTitle));
    number_ = new core_module::PavuInputField({.onChanged =
                                                   [this](const QString& text) {
                                                       if (params_.onNumberChanged)
                                                           params_.onNumberChanged(text);
                                                   },
                                               .hintText = s.please_enter()});
    // The title is stored as the accessible name of the text box, and render() later reads it back
    // from there.
    number_->textBox()->setAccessibleName(numberTitle);
    column->addWidget(number_);

    auto* warehouses = new QWidget;
    warehouses->setObjectName(QStringLiteral("transferFormWarehouses"));
    warehouses->setAttribute(Qt::WA_StyledBackground);
    warehouses->setStyleSheet(
        QStringLiteral("#transferFormWarehouses { background: %1; border-radius: 8px; }")
            .arg(colors.formGray.name(QColor::HexArgb)));
    auto* warehouseLine = new QHBoxLayout(warehouses);
    warehouseLine->setContentsMargins(12, 8, 12, 8);
    warehouseLine->setSpacing(12);
    auto* picture = new QWidget;
    auto* pictureColumn = core_module::columnLayout(picture, {}, 4);
    pictureColumn->addWidget(
        new core_module::AssetImage(QStringLiteral("images/icon_transfer_v.svg"), {10, 30}), 0,
        Qt::AlignHCenter);
    // The picture is 12 smaller than the circle, which matches the margins of 6 on each side
    // below: 6 + 20 + 6 = 32. Changing the size constant keeps the fit, changing only the margins
    // does not.
    auto* swapFace = new core_module::AssetImage(QStringLiteral("images/arrows_counter_clockwise.svg"),
                                                 {kTransferFormSwapSize - 12, kTransferFormSwapSize - 12});
    auto* swapCircle = new QWidget;
    swapCircle->setObjectName(QStringLiteral("transferFormSwap"));
    swapCircle->setFixedSize(kTransferFormSwapSize, kTransferFormSwapSize);
    swapCircle->setAttribute(Qt::WA_StyledBackground);
    // The radius is half the fixed size, 32 / 2 = 16, which turns the square into a circle. The
    // first arg fills the border colour and the second the radius.
    swapCircle->setStyleSheet(QStringLiteral("#transferFormSwap { background: white; border: 1px solid %1; "
                                             "border-radius: %2px; }")
                                  .arg(colors.moduleGray.name(QColor::HexArgb))
                                  .arg(kTransferFormSwapSize / 2));
    auto* swapLine = new QHBoxLayout(swapCircle);
    swapLine->setContentsMargins(6, 6, 6, 6);
    swapLine->addWidget(swapFace);
    swap_ = new zu_devora_zar::SingleGestureDetector;
    swap_->setChild(swapCircle);
    swap_->setAccessibleName(s.transfer_source_warehouse() + QStringLiteral(" \u21C5 ") +
                             s.transfer_destination_warehouse());
    swap_->setOnTap([this] {
        if (params_.onSwap) params_.onSwap();
    });
    pictureColumn->addWidget(swap_, 0, Qt::AlignHCenter);
    pictureColumn->addWidget(
        new core_module::AssetImage(QStringLiteral("images/icon_transfer_v.svg"), {10, 30}), 0,
        Qt::AlignHCenter);
    warehouseLine->addWidget(picture);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    // warehouseRow writes the new value label into source_ through the pointer, so one call sets
    // both members; the destination row below does the same.
    sourceRow_ = warehouseRow(s.transfer_source_warehouse(), &source_, [this] {
        if (params_.onSource) params_.onSource();
    });
    rows->addWidget(sourceRow_);
    rows->addWidget(erpDivider());
    destinationRow_ = warehouseRow(s.transfer_destination_warehouse(), &destination_, [this] {
        if (params_.onDestination) params_.onDestination();
    });
    rows->addWidget(destinationRow_);
    warehouseLine->addLayout(rows, 1);
    column->addWidget(warehouses);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(content, {.padding = QMargins(16, 12, 16, 12)}));
    // Must come last, since render() uses date_, number_, source_ and destination_ without
    // checking them for null.
    render();
}

// Returns the tappable row and hands its value label back through the value pointer, which must
// not be null. The label is created empty and without a colour of its own; render() supplies both
// the text and the colour. A name may run to two lines.
zu_devora_zar::SingleGestureDetector* TransferStockCreateFormSection::warehouseRow(
    const QString& label, core_module::TextView** value, std::function<void()> onTap) {
    const auto& style = core_module::R::style();
    auto* face = new QWidget;
    auto* line = new QVBoxLayout(face);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(2);
    line->addWidget(
        new core_module::TextView(label, style.bodySmall.withColor(core_module::R::color().text2)));
    auto* valueLine = new QHBoxLayout;
    *value = new core_module::TextView(QString(), style.bodyMedium);
    (*value)->setMaxLines(2);
    valueLine->addWidget(*value, 1);
    valueLine->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {16, 16}));
    line->addLayout(valueLine);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(face);
    tap->setAccessibleName(label);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// The new parameters have to be in place before render() reads them. No widget is replaced, so
// pointers handed out by the accessors stay valid.
void TransferStockCreateFormSection::rebuild(Params params) {
    params_ = std::move(params);
    render();
}

// Copies params_ into the existing widgets and may run any number of times. It needs every widget
// the constructor makes.
void TransferStockCreateFormSection::render() {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    date_->setText(salesOrdersSectionDateText(params_.dateTime));
    // Read before the field is rebuilt and set again afterwards, so that the accessible name holds
    // whatever the rebuild does to the text box.
    const QString numberTitle = number_->textBox()->accessibleName();
    // The field receives a complete set of parameters again, including the callback and the hint,
    // not just the new value. A missing number becomes empty text.
    core_module::PavuInputField::Params numberParams{
        .value = QString::fromStdString(params_.number.value_or(std::string())),
        .onChanged =
            [this](const QString& text) {
                if (params_.onNumberChanged) params_.onNumberChanged(text);
            },
        .hintText = erp_module::ErpTexts().please_enter()};
    number_->rebuild(std::move(numberParams));
    number_->textBox()->setAccessibleName(numberTitle);
    // Text and colour come from the same warehouse value: a real name is drawn in text1, the hint
    // in the paler role text3.
    const auto show = [&](core_module::TextView* view, const std::optional<WarehouseEntity>& warehouse) {
        view->setText(transferFormWarehouseName(warehouse));
        view->setStyle(
            style.bodyMedium.withColor(transferFormHasWarehouse(warehouse) ? colors.text1 : colors.text3));
    };
    show(source_, params_.sourceWarehouse);
    show(destination_, params_.destinationWarehouse);
}

// This and the two methods below return what the labels currently show, not what params_ holds, so
// for a warehouse without a name the result is the hint.
QString TransferStockCreateFormSection::dateText() const {
    return date_->text();
}

QString TransferStockCreateFormSection::sourceText() const {
    return source_->text();
}

QString TransferStockCreateFormSection::destinationText() const {
    return destination_->text();
}

}  // namespace erp_module
