/*
 * Lets a person narrow a stock transfer list by source and destination warehouse, date range,
 * status and creator. Each picker writes its choice into the sheet's own data_, and render then
 * copies data_ into the visible texts, date boxes and chips, so data_ is the single source of what
 * is shown. The base sheet supplies the chips, the date picking and the confirm callback.
 * Selectors answer later through callbacks, which first check that the sheet still exists.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_filter_bottom_sheet.h"

#include "config_module/src/config.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_status.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Sets which statuses get a chip and in what order. noStatus is left out, so render shows it as no
// chip selected.
constexpr TransferStockStatus kTransferFilterStatuses[] = {
    TransferStockStatus::draft,     TransferStockStatus::submitted, TransferStockStatus::approved,
    TransferStockStatus::inTransit, TransferStockStatus::completed, TransferStockStatus::rejected};

// the days are kept as picked
constexpr ErpFilterDates<TransferStockFilterBottomSheetData> kTransferFilterDates{
    &TransferStockFilterBottomSheetData::startDateTime, &TransferStockFilterBottomSheetData::endDateTime};

// Serves warehouses and users alike, needing only an optional name. A missing entity, a missing
// name and an empty name all give the "select" prompt, so a row never appears blank.
template <class Entity>
QString transferFilterName(const std::optional<Entity>& entity) {
    if (!entity || !entity->name || entity->name->empty()) return erp_module::ErpTexts().select();
    return QString::fromStdString(*entity->name);
}

}  // namespace

TransferStockDateBox::TransferStockDateBox(QString accessibleName, std::function<void()> onTap,
                                           QWidget* parent)
    : QWidget(parent) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("transferStockDateBox"));
    // Makes the plain widget paint the background and border from its style sheet. The sheet's
    // selector uses the object name set above, so the two must stay the same, and the text inside
    // does not inherit the border.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral(
        "#transferStockDateBox { background: white; border: 1px solid #E0E0E0; border-radius: 6px; }"));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(8, 8, 8, 8);
    text_ = new core_module::TextView(
        QStringLiteral("--"), core_module::R::style().bodySmall.withColor(core_module::R::color().text1));
    text_->setAlignment(Qt::AlignCenter);
    text_->setMaxLines(2);
    inner->addWidget(text_);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(box);
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(std::move(accessibleName));
    // Keeps the box tall enough to press even when its text takes a single line.
    tap->setMinimumHeight(core_module::kMinTouchTarget);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

// The date is first written as fixed "yyyy-MM-dd HH:mm:ss" text, which the helper then turns into
// the configured display format. No date, or an empty result from the helper, shows as "--".
void TransferStockDateBox::setDate(const std::optional<QDateTime>& date) {
    QString shown;
    if (date)
        shown = data_module::displayDateEnUsOrEmpty(date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                                    config_module::Config::symbol().dateTimeFormat);
    text_->setText(shown.isEmpty() ? QStringLiteral("--") : shown);
}

QString TransferStockDateBox::text() const {
    return text_->text();
}

TransferStockDateRangeRow::TransferStockDateRangeRow(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    auto* row = core_module::rowLayout(this, {}, 8);
    // onTap is copied into both boxes and must not be moved here, as the second box needs it too.
    // Pressing either box therefore starts the same range choice, while the numbered names let a
    // screen reader tell them apart.
    start_ = new TransferStockDateBox(s.date_range() + QStringLiteral(" 1"), onTap);
    end_ = new TransferStockDateBox(s.date_range() + QStringLiteral(" 2"), onTap);
    row->addWidget(start_, 1);  // equal stretch: both boxes share the width
    row->addWidget(new core_module::TextView(s.to(), core_module::R::style().bodySmall));
    row->addWidget(end_, 1);
}

void TransferStockDateRangeRow::setRange(const std::optional<QDateTime>& start,
                                         const std::optional<QDateTime>& end) {
    start_->setDate(start);
    end_->setDate(end);
}

// Starts loading the warehouses at once and keeps one bloc for both warehouse pickers, so they
// share the same list. Every value widget has to be created before the render call at the end,
// which writes to all of them.
TransferStockFilterBottomSheet::TransferStockFilterBottomSheet(TransferStockFilterBottomSheetData data,
                                                               Confirm onConfirm, QWidget* parent)
    : ErpFilterSheet(std::move(data), std::move(onConfirm), parent),
      warehouses_(std::make_shared<GoodsWarehouseBloc>()) {
    setObjectName(QStringLiteral("TransferStockFilterBottomSheet"));
    warehouses_->add(GoodsWarehouseLoadData{});
    const erp_module::ErpTexts s;
    auto* body = erpFilterSheetBody(this, 16);

    // pickerRow stores the value's text view through the pointer it is given, and render later
    // writes the chosen name there.
    sourceRow_ = pickerRow(s.source_warehouse(), &sourceValue_, [this] { pickSource(); });
    body->addWidget(sourceRow_);
    destinationRow_ = pickerRow(s.destination_warehouse(), &destinationValue_, [this] { pickDestination(); });
    body->addWidget(destinationRow_);

    body->addWidget(new core_module::TextView(s.date_range(), core_module::R::style().bodyMedium.bold()));
    dates_ = new TransferStockDateRangeRow([this] { pickDates(); });
    body->addWidget(dates_);

    std::vector<ChipItem<int>> chips;
    // Each chip carries its status as an int, and the callback below casts it back to the enum.
    for (TransferStockStatus status : kTransferFilterStatuses)
        chips.push_back({transferStockStatusLabel(status), static_cast<int>(status)});
    status_ = singleChoiceChips<int>(
        s.status(), std::move(chips),
        [](TransferStockFilterBottomSheetData& data, std::optional<int> chosen) {
            // An empty choice means that no chip is selected, and it clears the status from the
            // filter.
            data.status = chosen ? std::optional(static_cast<TransferStockStatus>(*chosen)) : std::nullopt;
        });
    body->addWidget(status_);

    creatorRow_ = pickerRow(s.created_by(), &creatorValue_, [this] { pickCreator(); });
    body->addWidget(creatorRow_);
    body->addStretch(1);
    render();
}

// Closes the bloc that the constructor created; both warehouse pickers depend on it staying open
// while the sheet lives.
TransferStockFilterBottomSheet::~TransferStockFilterBottomSheet() {
    warehouses_->close();
}

// Builds a pressable row of label, value and arrow and returns the tap area around it. The text
// view is handed out through value, which must not be null, and it starts with the "select"
// prompt. The row owns that view, so the pointer is valid as long as the row.
QWidget* TransferStockFilterBottomSheet::pickerRow(const QString& label, core_module::TextView** value,
                                                   std::function<void()> onTap) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    // The label takes all the spare width, which pushes the value and the arrow to the right edge.
    line->addWidget(new core_module::TextView(label, core_module::R::style().bodyMedium), 1);
    *value = new core_module::TextView(erp_module::ErpTexts().select(), core_module::R::style().bodyMedium);
    line->addWidget(*value);
    line->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {16, 16}));
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(row);
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(label);
    tap->setMinimumHeight(core_module::kMinTouchTarget);
    return tap;
}

// The builder captures copies and passes copies on, so edits in the sheet do not reach the
// caller's data directly and the builder can run more than once.
void TransferStockFilterBottomSheet::show(TransferStockFilterBottomSheetData data, Confirm onConfirm) {
    showErpFilterSheet<TransferStockFilterBottomSheet>(
        [data, onConfirm] { return new TransferStockFilterBottomSheet(data, onConfirm); });
}

void TransferStockFilterBottomSheet::pickSource() {
    pickWarehouse(true);
}

void TransferStockFilterBottomSheet::pickDestination() {
    pickWarehouse(false);
}

// Serves both warehouse rows, with source deciding which field is read and written. The flag is
// captured by value because the callback runs after this method has returned.
void TransferStockFilterBottomSheet::pickWarehouse(bool source) {
    QPointer<TransferStockFilterBottomSheet> self(this);
    const auto& current = source ? data_.sourceWarehouse : data_.destinationWarehouse;
    std::vector<int64_t> selected;
    // Preselects the present warehouse only if it has an id; without one the page opens with
    // nothing selected.
    if (current && current->id) selected.push_back(*current->id);
    GoodsWarehousePage::show({.bloc = warehouses_,
                              .selectedIds = std::move(selected),
                              .excludedIds = {},
                              .multiSelect = false,
                              .showStock = false,
                              .onSelected = [self, source](const WarehouseEntity& warehouse) {
                                  if (!self) return;
                                  (source ? self->data_.sourceWarehouse : self->data_.destinationWarehouse) =
                                      warehouse;
                                  self->render();
                              }});
}

void TransferStockFilterBottomSheet::pickCreator() {
    QPointer<TransferStockFilterBottomSheet> self(this);
    auto sheet = std::make_shared<UserElectSelectorBottomSheet>(UserElectSelectorBottomSheet::Params{
        .initialValue = data_.userElect, .onSelected = [self](std::optional<UserElectEntity> user) {
            // An empty result keeps the earlier creator instead of clearing it.
            if (!self || !user) return;
            self->data_.userElect = std::move(user);
            self->render();
        }});
    sheet->show();
}

// Passes the two date fields and the method to call with the result, so the base sheet can run the
// calendar without knowing this filter's data type in advance.
void TransferStockFilterBottomSheet::pickDates() {
    pickDatesOver(kTransferFilterDates, &TransferStockFilterBottomSheet::chooseDates);
}

// takeDates stores the picked range in the fields named by kTransferFilterDates and reports
// whether there is something new to show; otherwise the boxes stay as they are.
void TransferStockFilterBottomSheet::chooseDates(const std::optional<core_module::PavuCalendarResult>& pick) {
    if (takeDates(kTransferFilterDates, pick)) render();
}

QString TransferStockFilterBottomSheet::sourceText() const {
    return sourceValue_->text();
}

QString TransferStockFilterBottomSheet::destinationText() const {
    return destinationValue_->text();
}

QString TransferStockFilterBottomSheet::creatorText() const {
    return creatorValue_->text();
}

// Redraws everything from data_ and is called after each pick as well as at construction. It
// changes no filter value, so calling it again is harmless.
void TransferStockFilterBottomSheet::render() {
    sourceValue_->setText(transferFilterName(data_.sourceWarehouse));
    destinationValue_->setText(transferFilterName(data_.destinationWarehouse));
    creatorValue_->setText(transferFilterName(data_.userElect));
    dates_->setRange(data_.startDateTime, data_.endDateTime);
    // An absent status and noStatus both lead to an empty selection. With approved, for example,
    // the list holds just that one value and its chip is marked.
    const bool chosen = data_.status && *data_.status != TransferStockStatus::noStatus;
    status_->setSelectedValues(chosen ? std::vector<int>{static_cast<int>(*data_.status)}
                                      : std::vector<int>{});
}

}  // namespace erp_module
