/*
 * Builds a two-column picker and keeps its state in three places: merged copies of the dimensions
 * in dimensionMap_, ticks by dimension id in selectedValuesMap_, and the shown dimension in
 * selected_. A tap changes that state and calls redraw(), which brings the cells and the Confirm
 * text into line with it. Showing a dimension also starts loadDimensionValues(), a coroutine that
 * merges the loaded values into the map and refreshes selected_. confirm() closes the route with
 * the resulting dimensions, and show(), which has been awaiting that route, hands them to its
 * caller.
 */
#include "erp_module/src/goods_wizard/widget/specification_picker_sheet.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_wizard/bloc/goods_wizard_specification.h"
#include "erp_module/src/goods_wizard/widget/specification_picker_cells.h"
#include "erp_module/src/goods_wizard/widget/wizard_form_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kTypeColumnWidth = 120;

// Lets the content follow the viewport's width, so it scrolls vertically only. The scroll area
// takes ownership of the content; the caller gives the scroll area itself a parent by adding it to
// a layout.
QScrollArea* pickerScroller(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

// The order matters: the maps are filled before workingCopy() reads them for selected_, and the
// type cells and Select All exist before the first redraw() touches them.
SpecificationPickerBottomSheet::SpecificationPickerBottomSheet(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("SpecificationPickerBottomSheet"));
    // try_emplace keeps the entry that is already there, so if an id is offered twice the first
    // one wins.
    for (const auto& dimension : params_.offered) dimensionMap_.try_emplace(dimension.id, dimension);
    // the goods' own values stay listed, and start ticked
    for (const auto& dimension : params_.current) {
        // A current dimension that is no longer offered gets an entry as well. Its ticks then
        // count in the Confirm number although it has no cell at the left.
        const auto offered = dimensionMap_.find(dimension.id);
        const auto& base = offered == dimensionMap_.end() ? dimension : offered->second;
        dimensionMap_.insert_or_assign(dimension.id, goodsWithMissingValues(base, dimension.values));
        // An id has an entry here only while at least one of its values is ticked; toggleValue()
        // and selectAll() keep to the same rule by erasing the entry when the last tick goes.
        if (!dimension.values.empty()) selectedValuesMap_[dimension.id] = dimension.values;
    }
    // Both cases go through workingCopy(), so the goods' own values merged in above are shown from
    // the start. With neither a preselected nor an offered dimension, selected_ stays
    // default-constructed.
    if (params_.preselected)
        selected_ = workingCopy(*params_.preselected);
    else if (!params_.offered.empty())
        selected_ = workingCopy(params_.offered.front());

    const auto& colors = core_module::R::color();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* types = new QWidget;
    types->setObjectName(QStringLiteral("specificationTypeList"));
    types->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector limits the background to this widget; a bare rule would be
    // inherited by the cells inside it.
    types->setStyleSheet(
        QStringLiteral("#specificationTypeList { background: %1; }").arg(colors.backgroundGray.name()));
    auto* typeColumn = new QVBoxLayout(types);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->setSpacing(0);
    // The tap handlers hold a guarded pointer, which turns null once the sheet is destroyed, so a
    // late tap does nothing.
    QPointer<SpecificationPickerBottomSheet> self(this);
    // Cells are made in the order of params_.offered, one for each entry. redraw() and typeCell()
    // rely on typeCells_[i] belonging to offered[i].
    for (const auto& dimension : params_.offered) {
        auto* cell = new SpecificationTypeCell;
        const int64_t id = dimension.id;
        cell->setOnTap([self, id] {
            if (self) self->chooseDimension(id);
        });
        typeColumn->addWidget(cell);
        typeCells_.push_back(cell);
    }
    typeColumn->addStretch(1);
    auto* typeScroller = pickerScroller(types);
    typeScroller->setFixedWidth(kTypeColumnWidth);
    row->addWidget(typeScroller);

    valuesBox_ = new QWidget;
    valuesBox_->setObjectName(QStringLiteral("specificationValueList"));
    valuesBox_->setAttribute(Qt::WA_StyledBackground);
    valuesBox_->setStyleSheet(QStringLiteral("#specificationValueList { background: white; }"));
    auto* valueColumn = new QVBoxLayout(valuesBox_);
    valueColumn->setContentsMargins(16, 0, 16, 0);
    valueColumn->setSpacing(0);
    selectAll_ = new SpecificationValueCell;
    selectAll_->setOnTap([self] {
        if (self) self->selectAll();
    });
    valueColumn->addWidget(selectAll_);
    valueColumn->addWidget(new PanelDivider);
    // The value cells have a layout of their own, because rebuildValueCells() empties it
    // completely. Select All and the divider below it sit outside and survive.
    valuesColumn_ = new QVBoxLayout;
    valuesColumn_->setContentsMargins(0, 0, 0, 0);
    valuesColumn_->setSpacing(0);
    valueColumn->addLayout(valuesColumn_);
    valueColumn->addStretch(1);
    row->addWidget(pickerScroller(valuesBox_), 1);

    // The footer does not exist yet, so this pass leaves the Confirm text alone; buildFooter()
    // redraws again for it.
    redraw();
    // the shown dimension's values are asked for once the sheet is drawn
    if (!params_.offered.empty() || params_.preselected) {
        // With the sheet as context object, Qt drops the call if the sheet is destroyed before the
        // event loop gets to it. selected_ is read when the timer fires.
        QTimer::singleShot(0, this, [this] {
            auto loading = loadDimensionValues(QPointer<SpecificationPickerBottomSheet>(this), selected_);
            (void)loading;
        });
    }
}

SpecificationPickerBottomSheet::~SpecificationPickerBottomSheet() = default;

// The footer can be made only after the sheet, since its button calls back into it. A sheet
// constructed without this method has no Confirm button, and confirmButton() then returns null.
QWidget* SpecificationPickerBottomSheet::build(Params params) {
    auto* sheet = new SpecificationPickerBottomSheet(std::move(params));
    return new core_module::BottomSheetBox(sheet, erp_module::ErpTexts::current().add_specification_title(),
                                           sheet->buildFooter());
}

QCoro::Task<std::optional<SpecificationPickerBottomSheet::Dimensions>> SpecificationPickerBottomSheet::show(
    Params params) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    // The builder holds its own copy of the params, so it does not depend on this coroutine's
    // parameter.
    auto shown = navigator->showModalBottomSheet([params] { return build(params); }, QColor(Qt::transparent),
                                                 std::nullopt, true, true, true);
    const std::optional<QVariant> result = co_await std::move(shown);
    // The type is checked because QVariant::value() would turn a foreign type into an empty list,
    // which reads as a confirmed choice of nothing. An empty list that does have this type is
    // passed on as a real answer.
    if (!result || result->metaType() != QMetaType::fromType<Dimensions>()) co_return std::nullopt;
    co_return result->value<Dimensions>();
}

QWidget* SpecificationPickerBottomSheet::buildFooter() {
    footer_ = new QWidget;
    footer_->setObjectName(QStringLiteral("specificationPickerFooter"));
    footer_->setAttribute(Qt::WA_StyledBackground);
    footer_->setStyleSheet(QStringLiteral("#specificationPickerFooter { background: white; }"));
    auto* row = new QHBoxLayout(footer_);
    row->setContentsMargins(16, 10, 16, 10);
    confirmLabel_ = new QLabel;
    confirmLabel_->setAlignment(Qt::AlignCenter);
    confirmLabel_->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-size: 16px; font-weight: 700; background: transparent; }"));
    // The footer is created without the sheet as its parent, so the handler must not assume that
    // the sheet is still there.
    QPointer<SpecificationPickerBottomSheet> self(this);
    confirm_ = new core_module::TWElevatedButton(confirmLabel_, {.onTap =
                                                                     [self] {
                                                                         if (self) self->confirm();
                                                                     },
                                                                 .height = 46});
    row->addWidget(confirm_);
    // Gives the new label its first text, with the ticks the constructor took from the current
    // dimensions.
    redraw();
    return footer_;
}

// The result is a copy, so a later change in dimensionMap_ does not reach selected_ by itself;
// loadDimensionValues() therefore fetches it again.
GoodsSpecificationDimensionFormData SpecificationPickerBottomSheet::workingCopy(
    const GoodsSpecificationDimensionFormData& dimension) const {
    const auto it = dimensionMap_.find(dimension.id);
    return it == dimensionMap_.end() ? dimension : it->second;
}

SpecificationPickerBottomSheet::Values SpecificationPickerBottomSheet::tickedValues(
    int64_t dimensionId) const {
    const auto it = selectedValuesMap_.find(dimensionId);
    return it == selectedValuesMap_.end() ? Values{} : it->second;
}

// The spinner stands in for an empty list only. A dimension that already has values keeps showing
// them while it is loaded again.
bool SpecificationPickerBottomSheet::showsSpinner() const {
    return isLoading(selected_.id) && selected_.values.empty();
}

// Counts over all dimensions, not just the shown one: two ticks in one and three in another give
// 5, and Confirm shows "(5)".
int SpecificationPickerBottomSheet::tickCount() const {
    int count = 0;
    for (const auto& [id, values] : selectedValuesMap_) count += int(values.size());
    return count;
}

QString SpecificationPickerBottomSheet::confirmText() const {
    return erp_module::ErpTexts::current().confirm_t() + QStringLiteral(" (%1)").arg(tickCount());
}

QWidget* SpecificationPickerBottomSheet::typeCell(int64_t dimensionId) const {
    for (std::size_t i = 0; i < params_.offered.size(); ++i)
        if (params_.offered[i].id == dimensionId) return typeCells_[i];
    return nullptr;
}

// While the spinner shows there are no value cells, so the search finds nothing and returns null.
QWidget* SpecificationPickerBottomSheet::valueCell(int64_t valueId) const {
    for (std::size_t i = 0; i < valueCells_.size() && i < selected_.values.size(); ++i)
        if (selected_.values[i].id == valueId) return valueCells_[i];
    return nullptr;
}

QWidget* SpecificationPickerBottomSheet::selectAllCell() const {
    return selectAll_;
}

QWidget* SpecificationPickerBottomSheet::confirmButton() const {
    return confirm_;
}

std::vector<QString> SpecificationPickerBottomSheet::shownValueNames() const {
    std::vector<QString> names;
    for (const auto* cell : valueCells_) names.push_back(cell->text());
    return names;
}

void SpecificationPickerBottomSheet::chooseDimension(int64_t dimensionId) {
    const auto offered = std::find_if(params_.offered.begin(), params_.offered.end(),
                                      [&](const auto& d) { return d.id == dimensionId; });
    if (offered == params_.offered.end()) return;
    selected_ = workingCopy(*offered);
    // Needed even though loading redraws too: loadDimensionValues() returns at once, without
    // drawing, when this id is already loading or there is no loader.
    redraw();
    auto loading = loadDimensionValues(QPointer<SpecificationPickerBottomSheet>(this), selected_);
    (void)loading;
}

// A newly ticked value goes to the end, which keeps the ticking order. With A, B and C ticked,
// unticking and ticking A again gives B, C, A.
void SpecificationPickerBottomSheet::toggleValue(const GoodsSpecificationValueFormData& value) {
    auto ticked = tickedValues(selected_.id);
    const auto it = std::find(ticked.begin(), ticked.end(), value);
    if (it != ticked.end())
        ticked.erase(it);
    else
        ticked.push_back(value);
    if (ticked.empty())
        selectedValuesMap_.erase(selected_.id);
    else
        selectedValuesMap_[selected_.id] = std::move(ticked);
    redraw();
}

void SpecificationPickerBottomSheet::selectAll() {
    const auto ticked = tickedValues(selected_.id);
    // The check for an empty list is needed because std::all_of is true for an empty range, which
    // would make a dimension without values count as fully ticked.
    const bool allTicked = !selected_.values.empty() &&
                           std::all_of(selected_.values.begin(), selected_.values.end(), [&](const auto& v) {
                               return std::find(ticked.begin(), ticked.end(), v) != ticked.end();
                           });
    // A partly ticked list is filled first and cleared by the next tap: one tick out of three
    // becomes three, then none. Filling also puts the ticks in list order. Without values nothing
    // changes.
    if (allTicked)
        selectedValuesMap_.erase(selected_.id);
    else if (!selected_.values.empty())
        selectedValuesMap_[selected_.id] = selected_.values;
    redraw();
}

void SpecificationPickerBottomSheet::confirm() {
    const bool hadValues = std::any_of(params_.current.begin(), params_.current.end(),
                                       [](const auto& d) { return !d.values.empty(); });
    // Confirming without ticks is refused only when the goods had no values before. If they had
    // some, an empty choice is a valid way to clear them and goes on to pickerResult().
    if (tickCount() == 0 && !hadValues) {
        const auto s = erp_module::ErpTexts::current();
        core_module::showToast(
            core_module::StringExt::format(s.tip_custom_field_required(), s.select_specification_value()));
        return;
    }
    auto result = GoodsCreateEditSpecificationSelectionHelper::pickerResult(
        params_.offered, dimensionMap_, selectedValuesMap_, params_.current);
    // The variant must hold exactly Dimensions, since show() compares the type and treats anything
    // else as no answer.
    core_module::RouteHost::pop(this, QVariant::fromValue(std::move(result)));
}

// Static with a guarded pointer, because the coroutine can outlive the sheet; self must be tested
// again after the await. loadingIds_ keeps one id from being loaded twice at once, while different
// ids may load side by side.
QCoro::Task<> SpecificationPickerBottomSheet::loadDimensionValues(
    QPointer<SpecificationPickerBottomSheet> self, GoodsSpecificationDimensionFormData dimension) {
    if (!self || self->isLoading(dimension.id) || !self->params_.loadValues) co_return;
    const int64_t id = dimension.id;
    self->loadingIds_.insert(id);
    self->redraw();
    const auto loader = self->params_.loadValues;  // the sheet may close while it runs
    auto loading = loader(self->workingCopy(dimension));
    const GoodsSpecificationDimensionFormData loaded = co_await std::move(loading);
    if (!self) co_return;  // closed meanwhile: the answer is dropped
    // values ticked meanwhile stay listed, even when the server no longer has them
    self->dimensionMap_.insert_or_assign(id, goodsWithMissingValues(loaded, self->tickedValues(id)));
    // Another dimension may have been chosen during the wait. Looking up selected_ by its own id
    // refreshes the shown one without switching back to the loaded one.
    self->selected_ = self->workingCopy(self->selected_);
    // Must come before the redraw, or an empty answer would keep the spinner up, and this id could
    // not be loaded again.
    self->loadingIds_.erase(id);
    self->redraw();
}

void SpecificationPickerBottomSheet::redraw() {
    for (std::size_t i = 0; i < params_.offered.size(); ++i) {
        const auto copy = workingCopy(params_.offered[i]);
        // The highlight compares whole dimensions, not ids. Whoever changes an entry of
        // dimensionMap_ must refresh selected_ from it, or the shown dimension loses its
        // highlight.
        typeCells_[i]->render(QString::fromStdString(copy.name), copy == selected_);
    }
    const auto ticked = tickedValues(selected_.id);
    // The same test as in selectAll(), so the box is ticked exactly when a tap on it would clear
    // the ticks.
    const bool allTicked = !selected_.values.empty() &&
                           std::all_of(selected_.values.begin(), selected_.values.end(), [&](const auto& v) {
                               return std::find(ticked.begin(), ticked.end(), v) != ticked.end();
                           });
    selectAll_->render(erp_module::ErpTexts::current().select_all(), allTicked);
    // Afterwards valueCells_ is either empty, under the spinner, or has one cell for each entry of
    // selected_.values in the same order, so the index below fits both.
    rebuildValueCells();
    for (std::size_t i = 0; i < valueCells_.size(); ++i) {
        const auto& value = selected_.values[i];
        valueCells_[i]->render(QString::fromStdString(value.name),
                               std::find(ticked.begin(), ticked.end(), value) != ticked.end());
    }
    // Both pointers are set by buildFooter(), so testing the label covers the button too.
    if (confirmLabel_) {
        confirmLabel_->setText(confirmText());
        confirm_->setAccessibleName(confirmText());
    }
}

void SpecificationPickerBottomSheet::rebuildValueCells() {
    // cells are made again only when the list itself changes: a tick redraws in place
    QString shape = QString::number(selected_.id) + (showsSpinner() ? QStringLiteral("~") : QString());
    // The shape lists the ids in order: dimension 7 with values 3 and 4 gives "7|3|4", and "7~"
    // while its empty list is loading.
    for (const auto& value : selected_.values) shape += QLatin1Char('|') + QString::number(value.id);
    if (shape == valuesShape_) return;
    valuesShape_ = shape;
    // takeAt() hands the layout item over, so it is deleted here; that does not delete its widget,
    // and a spacing item has none.
    while (QLayoutItem* item = valuesColumn_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop, so the old widget is hidden now to keep it
            // from showing among the new ones.
            widget->hide();
            widget->deleteLater();  // a cell may be the one being tapped
        }
        delete item;
    }
    valueCells_.clear();
    spinner_ = nullptr;
    if (showsSpinner()) {
        spinner_ = new core_module::LoadingIndicator(std::nullopt, 2);
        spinner_->setFixedSize(20, 20);
        valuesColumn_->addSpacing(24);
        valuesColumn_->addWidget(spinner_, 0, Qt::AlignHCenter);
        return;
    }
    QPointer<SpecificationPickerBottomSheet> self(this);
    for (std::size_t i = 0; i < selected_.values.size(); ++i) {
        // Dividers go between cells, so three values get two. They are in the layout but not in
        // valueCells_, whose indexes must match the values.
        if (i > 0) valuesColumn_->addWidget(new PanelDivider);
        auto* cell = new SpecificationValueCell;
        // The handler keeps its own copy, because selected_ is replaced when another dimension is
        // chosen or a load ends.
        const auto value = selected_.values[i];
        cell->setOnTap([self, value] {
            if (self) self->toggleValue(value);
        });
        valuesColumn_->addWidget(cell);
        valueCells_.push_back(cell);
    }
}

}  // namespace erp_module
