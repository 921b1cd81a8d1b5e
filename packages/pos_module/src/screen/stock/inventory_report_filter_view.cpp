/*
 * Builds the filter widgets of the stock report: the wide bar, the narrow sheet with its
 * slide-down host, and the bar of the movement dialog. In the wide bar, picker and switch changes
 * go to the bloc as events and come back through render, so those widgets show the bloc's state
 * and not the tap itself. The item text stays in its field and reaches the owner through a
 * debounced callback. The sheet and the dialog bar hold their choices locally instead, and report
 * them only on Confirm or Search.
 */
#include "pos_module/src/screen/stock/inventory_report_filter_view.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/stock/inventory_report_bloc.h"
#include "pos_module/src/ui/filter_field_box.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// fromRgba reads the top byte as alpha, so FF makes this opaque. The style sheet below uses
// name(), which drops the alpha and gives #98a2b3.
const QColor kFilterGrey = QColor::fromRgba(0xFF98A2B3u);
constexpr int kInventoryFilterHeight = 40;

// Without a registered user service the answer is false, so the Export button is left out rather
// than shown by default.
bool filterMayExport() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("stock_export"));
}

// The icon and the text share one ink colour: white on a filled button, the normal text colour on
// an outlined one. With an empty text no label is added and the accessible name is empty too, so
// an icon-only caller has to set that name itself.
QWidget* filterActionButton(const QString& icon, const QString& text, std::function<void()> onTap,
                            bool filled) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 4);
    const QColor ink = filled ? QColor(Qt::white) : R::color().text1;
    row->addWidget(new core_module::AssetImage(icon, QSizeF(16, 16), ink));
    if (!text.isEmpty())
        row->addWidget(new core_module::TextView(text, R::style().bodyMedium.withColor(ink)));
    QWidget* button = nullptr;
    if (filled)
        button = new core_module::TWElevatedButton(content, {.onTap = std::move(onTap), .height = 40});
    else
        button = new core_module::TWOutlineButton(content, {.onTap = std::move(onTap), .height = 40});
    button->setAccessibleName(text);
    return button;
}

// The style is bound to the object name, so it applies to the chip alone. renderPicker finds old
// chips by their QLabel type as direct children of the chips widget, so a chip of another type
// would not be removed there.
QLabel* filterChip(const QString& text) {
    auto* chip = new QLabel(text);
    chip->setObjectName(QStringLiteral("filterChip"));
    chip->setFont(R::style().bodySmall.font());
    chip->setStyleSheet(
        QStringLiteral("#filterChip { background: #F2F4F7; border-radius: 4px; padding: 2px 6px; }"));
    return chip;
}

// The 16 pixel icon sits in a 20 pixel tap area. Having no text, the button needs the name for
// accessibility.
zu_devora_zar::SingleGestureDetector* filterIconButton(const QString& icon, const QString& name,
                                                       std::function<void()> onTap) {
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setAccessibleName(name);
    tap->setFixedSize(20, 20);
    tap->setChild(new core_module::AssetImage(icon, QSizeF(16, 16), kFilterGrey));
    tap->setOnTap(std::move(onTap));
    return tap;
}

}  // namespace

// ---- the desk bar

InventoryReportFilterView::InventoryReportFilterView(InventoryReportBloc& bloc,
                                                     InventoryReportSearchCallback onSearch,
                                                     InventoryReportSearchCallback onExport,
                                                     zq_extensions_kit::DebounceOptions debounce,
                                                     QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      onSearch_(std::move(onSearch)),
      onExport_(std::move(onExport)),
      searchSubject_(std::make_shared<PopCategoryBrandSearchSubject>()) {
    const auto s = pos_module::PosTexts::current();
    // Typing and the refresh button both call this wrapper, so they share one debounce. The text
    // is read when onSearch finally runs, not when the key was pressed.
    onSearchDebounce_ = zq_extensions_kit::debounce([this] { this->onSearch(); }, std::move(debounce));
    core_module::styleWhiteCard(*this, QStringLiteral("inventoryFilterBar"), 8);
    auto* column = core_module::columnLayout(this, {12, 12, 12, 12}, 12);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    itemField_ =
        new core_module::PavuInputField({.onChanged = [this](const QString&) { onSearchDebounce_(); },
                                         .hintText = s.inventory_list_hint(),
                                         .maxLength = kItemMaxLength,
                                         .height = 40});
    itemField_->setAccessibleName(s.inventory_list_hint());
    itemField_->setMinimumWidth(200);
    first->addWidget(itemField_, 2);
    // Both pickers must be built before render is called below, because renderPicker uses their
    // chips, placeholder, arrow and clear icon without null checks.
    first->addWidget(buildPicker(category_, PopCategoryBrandBloc::category), 1);
    first->addWidget(buildPicker(brand_, PopCategoryBrandBloc::brand), 1);
    filter_ = filterActionButton(
        QStringLiteral("images/ic_filter2.svg"), s.filter(),
        [this] {
            // secondRow_ is created further down, which works because the pointer is read at tap
            // time. The flag starts false and the row starts hidden, so the first tap shows the
            // row and the second hides it.
            showMore_ = !showMore_;
            secondRow_->setVisible(showMore_);
        },
        true);
    first->addWidget(filter_);
    // export_ stays null without the permission. The check runs once, here, so a later change of
    // permission does not alter a bar that already exists.
    if (filterMayExport()) {
        export_ = filterActionButton(
            QStringLiteral("images/icon_export.svg"), s.export_t(),
            [this] {
                // Export skips the debounce and uses the text as it stands at the tap. This bar
                // has no date fields, so both times are passed as unset.
                if (onExport_) onExport_(itemText(), std::nullopt, std::nullopt);
            },
            false);
        first->addWidget(export_);
    }
    refresh_ = filterActionButton(
        QStringLiteral("images/repeat.svg"), QString(), [this] { onSearchDebounce_(); }, false);
    // Replaces the empty accessible name that filterActionButton set for a button without text.
    refresh_->setAccessibleName(s.refresh_t());
    refresh_->setFixedWidth(40);
    first->addWidget(refresh_);
    column->addLayout(first);

    secondRow_ = new QWidget;
    auto* second = new QHBoxLayout(secondRow_);
    second->setContentsMargins(0, 0, 0, 0);
    auto* card = new zu_devora_zar::SingleGestureDetector;
    card->setObjectName(QStringLiteral("inventoryShowZero"));
    card->setAccessibleName(s.show_0_inventory_items());
    auto* cardContent = new QWidget;
    auto* cardRow = new QHBoxLayout(cardContent);
    cardRow->setContentsMargins(8, 4, 8, 4);
    showZeroIcon_ = new core_module::AssetImage(QStringLiteral("images/checkbox_normal.svg"), QSizeF(20, 20));
    cardRow->addWidget(showZeroIcon_);
    showZeroRow_ = cardRow;
    cardRow->addWidget(new core_module::TextView(s.show_0_inventory_items(), R::style().bodyMedium));
    card->setChild(cardContent);
    // Sends the value the state holds now, not its opposite. The check box is not touched here; it
    // changes when a state with a different value reaches render.
    card->setOnTap([this] { bloc_.add(InventoryReportShowZeroEvent{bloc_.state().showZeroInventoryItem}); });
    showZeroCard_ = card;
    second->addWidget(card);
    second->addStretch(1);
    secondRow_->hide();
    column->addWidget(secondRow_);

    // Draws the current state before listening, so the bar is right even if no further state
    // arrives. The listener uses this, which is why the destructor cancels it.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const InventoryReportState& state) { render(state); });
}

InventoryReportFilterView::~InventoryReportFilterView() {
    states_.cancel();
    // The picker popups share this subject through the shared pointer, so it may outlive the bar;
    // closing it here ends it for them too.
    searchSubject_->close();
}

// Builds one picker field and stores its parts in the given Picker for renderPicker to update. A
// type other than category is treated as brand. Nothing chosen is stored here: choosing and
// clearing only send events to the bloc.
QWidget* InventoryReportFilterView::buildPicker(Picker& picker, int type) {
    const auto s = pos_module::PosTexts::current();
    const bool categories = type == PopCategoryBrandBloc::category;
    auto* box = filterFieldBox(
        categories ? QStringLiteral("inventoryCategoryField") : QStringLiteral("inventoryBrandField"),
        kInventoryFilterHeight);
    auto* row = core_module::rowLayout(box, {8, 0, 8, 0}, 4);
    // The anchor holds the chips, placeholder and arrow and is what opens the popup. The clear
    // icon is added to the outer row beside it, so a tap on the icon is not a tap on the anchor.
    auto* anchor = new QWidget;
    auto* anchorRow = core_module::rowLayout(anchor, {}, 4);
    picker.chips = new QWidget;
    core_module::rowLayout(picker.chips, {}, 4);
    anchorRow->addWidget(picker.chips);
    picker.placeholder = new QLabel(categories ? s.category() : s.brand());
    picker.placeholder->setFont(R::style().bodyMedium.font());
    picker.placeholder->setStyleSheet(QStringLiteral("color: %1;").arg(kFilterGrey.name()));
    anchorRow->addWidget(picker.placeholder);
    anchorRow->addStretch(1);
    picker.arrow =
        new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(16, 16), kFilterGrey);
    anchorRow->addWidget(picker.arrow);
    picker.popup = new core_module::CustomPopup(
        anchor, {.contentBuilder = [this, type](core_module::CustomPopup::Close close) -> QWidget* {
                     // Read each time the content is built, so the popup starts from the bloc's
                     // present choice. The copy lets the view change its list without touching the
                     // state.
                     const auto& state = bloc_.state();
                     auto chosen =
                         type == PopCategoryBrandBloc::category ? state.categoryData : state.brandData;
                     return new PopCategoryBrandView(
                         [this, type, close](const CategoryBrandList& list) {
                             (void)close();
                             if (type == PopCategoryBrandBloc::category)
                                 bloc_.add(PCInventoryReportCategoryModifyEvent{list});
                             else
                                 bloc_.add(PCInventoryReportBrandModifyEvent{list});
                         },
                         std::move(chosen), type, searchSubject_);
                 },
                 .barrierColor = QColor(Qt::transparent),
                 .contentWidth = PopCategoryBrandView::kWidth});
    picker.popup->setAccessibleName(categories ? s.category() : s.brand());
    row->addWidget(picker.popup, 1);
    // Sends the modify event without a list. The chips vanish only when the resulting state comes
    // back through render.
    picker.clear = filterIconButton(QStringLiteral("images/xthin_bold.svg"), s.clear_t(), [this, type] {
        if (type == PopCategoryBrandBloc::category)
            bloc_.add(PCInventoryReportCategoryModifyEvent{});
        else
            bloc_.add(PCInventoryReportBrandModifyEvent{});
    });
    row->addWidget(picker.clear);
    return box;
}

// Turns the chosen list into at most two chips, the first name and the number of the others. Three
// entries starting with "Tea" give "Tea" and "+2", one entry gives just "Tea", and an unset or
// empty list gives none, which brings the placeholder back.
void InventoryReportFilterView::renderPicker(Picker& picker, const std::optional<CategoryBrandList>& chosen) {
    QStringList shown;
    if (chosen && !chosen->empty()) {
        // An entry without a name still yields a chip with empty text, so the field counts as
        // filled and can be cleared.
        shown << QString::fromStdString(chosen->front().name.value_or(std::string()));
        if (chosen->size() > 1) shown << QStringLiteral("+%1").arg(chosen->size() - 1);
    }
    // Compares the texts, not the entries. Going from Tea and Milk to Tea and Rice keeps "Tea" and
    // "+1", so no widget is rebuilt.
    if (shown != picker.shown) {
        // Deleted at once and not with deleteLater, so the old chips are out of the layout before
        // the new ones are added.
        for (auto* chip : picker.chips->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete chip;
        for (const auto& text : shown) picker.chips->layout()->addWidget(filterChip(text));
        picker.shown = shown;
    }
    // The clear icon and the arrow swap places: a filled field can be cleared, an empty one shows
    // that it opens.
    const bool any = !shown.isEmpty();
    picker.chips->setVisible(any);
    picker.placeholder->setVisible(!any);
    picker.arrow->setVisible(!any);
    picker.clear->setVisible(any);
}

void InventoryReportFilterView::render(const InventoryReportState& state) {
    renderPicker(category_, state.categoryData);
    renderPicker(brand_, state.brandData);
    // The remembered value starts false, the same as an unchecked state, so showZeroDrawn_ forces
    // the first drawing. After that the icon is replaced only when the value changes, not on every
    // state.
    if (state.showZeroInventoryItem != showZeroChecked_ || !showZeroDrawn_) {
        showZeroChecked_ = state.showZeroInventoryItem;
        showZeroDrawn_ = true;
        auto* icon = new core_module::AssetImage(
            showZeroChecked_ ? QStringLiteral("images/checkbox_select.svg")
                             : QStringLiteral("images/checkbox_normal.svg"),
            QSizeF(20, 20),
            showZeroChecked_ ? std::optional(R::colorThemeExtension().colors->theme) : std::nullopt);
        showZeroRow_->replaceWidget(showZeroIcon_, icon);
        delete showZeroIcon_;
        showZeroIcon_ = icon;
    }
}

QStringList InventoryReportFilterView::categoryChips() const {
    return category_.shown;
}

QStringList InventoryReportFilterView::brandChips() const {
    return brand_.shown;
}

bool InventoryReportFilterView::showZeroChecked() const {
    return showZeroChecked_;
}

QString InventoryReportFilterView::itemText() const {
    return itemField_->text();
}

// The target of the debounced call. The callback may be empty, and both times are passed as unset,
// as for Export.
void InventoryReportFilterView::onSearch() {
    if (onSearch_) onSearch_(itemText(), std::nullopt, std::nullopt);
}

// ---- the narrow sheet

InventoryReportFilterTopView::InventoryReportFilterTopView(std::function<void(bool)> onConfirm, bool showZero,
                                                           QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)), showZero_(showZero) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("inventoryTopSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#inventoryTopSheet { background: white; border-bottom-left-radius: 12px;"
                       " border-bottom-right-radius: 12px; }"));
    auto* column = core_module::columnLayout(this, {16, 16, 16, 16}, 16);
    card_ = new zu_devora_zar::SingleGestureDetector;
    card_->setAccessibleName(s.show_0_inventory_items());
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(8, 8, 8, 8);
    icon_ = new core_module::AssetImage(showZero_ ? QStringLiteral("images/checkbox_select.svg")
                                                  : QStringLiteral("images/checkbox_normal.svg"),
                                        QSizeF(20, 20));
    row->addWidget(icon_);
    row->addWidget(new core_module::TextView(s.show_0_inventory_items(), R::style().bodyMedium), 1);
    card_->setChild(content);
    card_->setOnTap([this] { toggle(); });
    column->addWidget(card_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Captures nothing, so it can run without the sheet. If no navigator is registered, it does
    // nothing.
    const auto pop = [] {
        if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
            navigator->pop(std::nullopt, true);
    };
    auto* cancel = new core_module::TWOutlineButton(
        new core_module::TextView(s.cancel_t(), R::style().bodyMedium), {.onTap = pop, .height = 40});
    cancel->setAccessibleName(s.cancel_t());
    cancel_ = cancel;
    // Reports the switch value after closing the sheet. Opened with false and tapped once, it
    // reports true; Cancel pops without calling onConfirm_, so the toggled value is dropped.
    auto* confirm = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap =
             [this, pop] {
                 const bool chosen = showZero_;
                 const auto confirmed = onConfirm_;
                 pop();  // the sheet may go with the pop: only copies are used after it
                 if (confirmed) confirmed(chosen);
             },
         .height = 40});
    confirm->setAccessibleName(s.confirm_t());
    confirm_ = confirm;
    buttons->addWidget(cancel, 1);
    buttons->addWidget(confirm, 1);
    column->addLayout(buttons);
}

// Changes only the sheet's own copy of the switch; the owner hears of it through Confirm.
void InventoryReportFilterTopView::toggle() {
    showZero_ = !showZero_;
    // The deletion waits for the event loop, so icon_ is still valid below, where its parent leads
    // to the row layout.
    icon_->deleteLater();
    auto* fresh = new core_module::AssetImage(
        showZero_ ? QStringLiteral("images/checkbox_select.svg")
                  : QStringLiteral("images/checkbox_normal.svg"),
        QSizeF(20, 20), showZero_ ? std::optional(R::colorThemeExtension().colors->theme) : std::nullopt);
    // The cast relies on the constructor giving this parent a QHBoxLayout. Index 0 keeps the icon
    // in front of the text.
    static_cast<QHBoxLayout*>(icon_->parentWidget()->layout())->insertWidget(0, fresh);
    icon_ = fresh;
}

namespace {

// Holds the sheet at the top of the dialog layer and slides it down into place when shown.
class TopSheetHost : public QWidget {
public:
    // Reparenting makes the host own the sheet, so the sheet is destroyed with it.
    explicit TopSheetHost(QWidget* sheet) : sheet_(sheet) {
        sheet_->setParent(this);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(false); }
    void showEvent(QShowEvent*) override { place(true); }

private:
    // Fits the sheet to the host's full width and its own height, then either slides it in or puts
    // it at the top. A sheet 120 pixels high starts at y -120, fully above the edge, and ends at
    // 0.
    void place(bool animate) {
        // Wrapped content can need more height at a narrow width, so heightForWidth is preferred
        // where the sheet supports it.
        const int height =
            sheet_->hasHeightForWidth() ? sheet_->heightForWidth(width()) : sheet_->sizeHint().height();
        sheet_->resize(width(), height);
        // The slide runs once per host; a later show just places the sheet. While it runs, a
        // resize changes the size but leaves the position to the animation, since moving to 0 here
        // would make the sheet jump.
        if (!animate || animated_) {
            if (!animation_ || animation_->state() != QAbstractAnimation::Running) sheet_->move(0, 0);
            return;
        }
        animated_ = true;
        animation_ = new QPropertyAnimation(sheet_, "pos", this);
        animation_->setDuration(250);
        animation_->setEasingCurve(QEasingCurve::OutCubic);
        animation_->setStartValue(QPoint(0, -height));
        animation_->setEndValue(QPoint(0, 0));
        animation_->start(QAbstractAnimation::DeleteWhenStopped);
    }

    QWidget* sheet_;
    // The animation deletes itself when it stops. QPointer then turns null, so place can test it
    // without reading a deleted object.
    QPointer<QPropertyAnimation> animation_;
    bool animated_ = false;
};

}  // namespace

QCoro::Task<> showTopSheet(std::function<QWidget*()> builder) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The builder is moved into the dialog's own builder, so the sheet is created when the
    // navigator asks for the dialog, and the host takes it as its child.
    auto shown = navigator->showDialog([builder = std::move(builder)] { return new TopSheetHost(builder()); },
                                       QColor(Qt::transparent), true);
    co_await std::move(shown);
}

// ---- the movement dialog's bar

InventoryReportDetailFilterView::InventoryReportDetailFilterView(
    QMargins padding, InventoryReportDetailSearch onSearch,
    std::optional<std::vector<data_module::DocumentTypeEntity>> documentTypes,
    std::optional<std::vector<std::pair<std::string, std::string>>> operationTypes, QWidget* parent)
    : QWidget(parent),
      onSearch_(std::move(onSearch)),
      documentTypes_(documentTypes.value_or(std::vector<data_module::DocumentTypeEntity>{})),
      operationTypes_(operationTypes.value_or(std::vector<std::pair<std::string, std::string>>{})) {
    const auto s = pos_module::PosTexts::current();
    auto* row = core_module::rowLayout(this, padding, 8);
    documentNo_ = new core_module::PavuInputField({.hintText = s.document_no(), .height = 40});
    documentNo_->setAccessibleName(s.document_no());
    row->addWidget(documentNo_, 1);

    // Makes a box with a label and a clear icon and hands both back through the reference
    // parameters, which are the member pointers. The label starts empty; refreshLabels fills it at
    // the end of the constructor.
    const auto field = [&](const QString& name, core_module::TextView*& label, QWidget*& clear,
                           std::function<void()> onClear) {
        auto* box = filterFieldBox(name, kInventoryFilterHeight);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(8, 0, 8, 0);
        label = new core_module::TextView(QString(), R::style().bodyMedium);
        label->setMaxLines(2);
        line->addWidget(label, 1);
        auto* clearing =
            filterIconButton(QStringLiteral("images/close_fill.svg"), s.clear_t(), std::move(onClear));
        clear = clearing;
        line->addWidget(clearing);
        return box;
    };
    auto* dateBox = field(QStringLiteral("detailDateField"), date_, dateClear_, [this] { clearRange(); });
    auto* dateTap = new zu_devora_zar::SingleGestureDetector;
    dateTap->setAccessibleName(s.date());
    dateTap->setChild(dateBox);
    dateTap->setOnTap([this] {
        // Takes the date part of a stored time, so "2024-03-01 00:00:00" becomes 1 March 2024. An
        // unset or unreadable time gives no day, and the calendar opens without that bound.
        const auto day = [](const std::optional<QString>& text) -> std::optional<QDate> {
            if (!text) return std::nullopt;
            const QDate date = QDate::fromString(text->left(10), QStringLiteral("yyyy-MM-dd"));
            return date.isValid() ? std::optional(date) : std::nullopt;
        };
        QPointer<InventoryReportDetailFilterView> self(this);
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies its parameters into its frame while the lambda object itself is gone once the tap
        // handler returns.
        auto picking = [](QPointer<InventoryReportDetailFilterView> view, std::optional<QDate> start,
                          std::optional<QDate> end) -> QCoro::Task<> {
            auto chosen = co_await core_module::showCalendarView(
                view, start, start, {.mode = core_module::PavuCalendarMode::range, .rangeEndDay = end});
            // The bar may have been destroyed while the calendar was open, so the pointer is
            // tested after the wait. Closing without a choice leaves the old range in place.
            if (view && chosen) view->pickRange(chosen->rangeStartDay.date(), chosen->rangeEndDay.date());
        };
        (void)picking(self, day(startTime_), day(endTime_));
    });
    row->addWidget(dateTap, 1);

    // Wraps a field in a popup with a drop-down list. The choice is passed on as an index, so
    // items must keep the order of the vector it was built from.
    const auto menu = [&](const QString& name, core_module::TextView*& label, QWidget*& clear,
                          std::function<void()> onClear, QList<core_module::PavuSelector> items,
                          std::function<void(int)> onChoose) {
        auto* box = field(name, label, clear, std::move(onClear));
        auto* popup = new core_module::CustomPopup(
            box, {.contentBuilder = [items, onChoose](core_module::CustomPopup::Close close) -> QWidget* {
                      return new core_module::DropMenuView(
                          {.items = items,
                           .onSelect = [items, onChoose, close](const core_module::PavuSelector& c) {
                               (void)close();
                               // indexOf finds the first equal entry, so entries that compare
                               // equal resolve to the earliest one. If none matches it gives -1,
                               // which both choose methods ignore.
                               onChoose(static_cast<int>(items.indexOf(c)));
                           }});
                  },
                  .barrierColor = QColor(Qt::transparent)});
        popup->setAccessibleName(label->text());
        return popup;
    };
    // Same order as documentTypes_, since chooseType uses the index on that vector. An unset list
    // became an empty one in the constructor, so the menu then has no entries.
    QList<core_module::PavuSelector> types;
    for (const auto& type : documentTypes_)
        types.append({QString::fromStdString(type.name.value_or(std::string())),
                      QString::fromStdString(type.type.value_or(std::string()))});
    row->addWidget(menu(
                       QStringLiteral("detailTypeField"), type_, typeClear_, [this] { clearType(); }, types,
                       [this](int index) { chooseType(index); }),
                   1);
    // Both parts of the selector are the text, because the search passes the operation type on as
    // text and not as its code.
    QList<core_module::PavuSelector> operations;
    for (const auto& [code, text] : operationTypes_)
        operations.append({QString::fromStdString(text), QString::fromStdString(text)});
    row->addWidget(
        menu(
            QStringLiteral("detailOperationField"), operation_, operationClear_,
            [this] { clearOperationType(); }, operations, [this](int index) { chooseOperationType(index); }),
        1);
    auto* searching = new core_module::TWElevatedButton(
        new core_module::TextView(s.search_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { search(); }, .height = 40});
    searching->setAccessibleName(s.search_t());
    search_ = searching;
    row->addWidget(searching);
    // Has to come after all three fields exist, as it writes to each label and clear icon. With
    // nothing chosen it shows the placeholders and hides the icons.
    refreshLabels();
}

QString InventoryReportDetailFilterView::dateLabel() const {
    return date_->text();
}

QString InventoryReportDetailFilterView::typeLabel() const {
    return type_->text();
}

QString InventoryReportDetailFilterView::operationTypeLabel() const {
    return operation_->text();
}

// Widens the two days to whole days, both included: 1 to 5 March 2024 becomes "2024-03-01
// 00:00:00" to "2024-03-05 23:59:59". Nothing is searched until search runs.
void InventoryReportDetailFilterView::pickRange(const QDate& start, const QDate& end) {
    const QString from = start.toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = end.toString(QStringLiteral("yyyy-MM-dd"));
    startTime_ = from + QStringLiteral(" 00:00:00");
    endTime_ = to + QStringLiteral(" 23:59:59");
    refreshLabels();
}

// Both ends are cleared together, since the label shows a range only when both are set.
void InventoryReportDetailFilterView::clearRange() {
    startTime_.reset();
    endTime_.reset();
    refreshLabels();
}

// An index outside the list, including -1, leaves the present choice as it is. The code goes to
// the search and the name to the label, so the two are always set together.
void InventoryReportDetailFilterView::chooseType(int index) {
    if (index < 0 || static_cast<size_t>(index) >= documentTypes_.size()) return;
    const auto& type = documentTypes_[static_cast<size_t>(index)];
    typeCode_ = QString::fromStdString(type.type.value_or(std::string()));
    // A missing name becomes an empty text, which still counts as chosen: the label is blank, but
    // the clear icon shows.
    typeLabel_ = QString::fromStdString(type.name.value_or(std::string()));
    refreshLabels();
}

void InventoryReportDetailFilterView::clearType() {
    typeCode_.reset();
    typeLabel_.reset();
    refreshLabels();
}

void InventoryReportDetailFilterView::chooseOperationType(int index) {
    if (index < 0 || static_cast<size_t>(index) >= operationTypes_.size()) return;
    // Keeps the second part of the pair, the text. It serves as both the label and the search
    // value, so one field is enough here.
    operationValue_ = QString::fromStdString(operationTypes_[static_cast<size_t>(index)].second);
    refreshLabels();
}

void InventoryReportDetailFilterView::clearOperationType() {
    operationValue_.reset();
    refreshLabels();
}

// Passes on the choices as they stand at the tap. Unchosen filters go out as unset optionals,
// while the document number is passed as typed, even when empty.
void InventoryReportDetailFilterView::search() {
    if (onSearch_) onSearch_(documentNo_->text(), startTime_, endTime_, typeCode_, operationValue_);
}

// Brings the three labels in line with the stored choices, and is called after every change to
// them. A chosen value is drawn in the text colour with its clear icon; otherwise the grey
// placeholder shows and the icon is hidden.
void InventoryReportDetailFilterView::refreshLabels() {
    const auto s = pos_module::PosTexts::current();
    const auto show = [](core_module::TextView* view, QWidget* clear, const std::optional<QString>& chosen,
                         const QString& placeholder) {
        view->setText(chosen ? *chosen : placeholder);
        view->setStyle(R::style().bodyMedium.withColor(chosen ? R::color().text1 : kFilterGrey));
        clear->setVisible(chosen.has_value());
    };
    std::optional<QString> range;
    // The first ten characters are the date, so a range of whole days reads "2024-03-01 -
    // 2024-03-05" without the times that the search receives.
    if (startTime_ && endTime_)
        range =
            core_module::leftToRightRun(startTime_->left(10) + QStringLiteral(" - ") + endTime_->left(10));
    show(date_, dateClear_, range, s.date());
    show(type_, typeClear_, typeLabel_, s.type_t());
    show(operation_, operationClear_, operationValue_, s.operation_type());
}

}  // namespace pos_module
