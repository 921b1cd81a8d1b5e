/*
 * Collects the search fields of the order and refund tabs into one SearchOrderFilterData and hands
 * it to onSearch. Typed text stays in the input fields, while dates, member and drop-down choices
 * live in members that render() writes to the screen. Typing, clearing a text and changing the
 * member go through a debounced search; other choices search at once. In the other direction
 * setFilterData() takes the owner's filter, and applyFilter() spreads it over the fields and
 * members. Both tabs share this code, so some fields exist on one of them only.
 */
#include "pos_module/src/screen/order/view/search_order_head_page.h"

#include "config_module/src/config.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/dialogs/select_member_dialog.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/no_input_text_field.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <map>

namespace pos_module {

namespace {

using core_module::PavuSelector;
using core_module::R;

// Also used as the width of the refresh button, which makes it square.
constexpr int kSearchOrderFieldHeight = 40;
constexpr int kSearchOrderGap = 8;
const QString kSearchOrderDayFormat = QStringLiteral("yyyy-MM-dd");

// Together with searchOrderRangeEnd() this covers whole days, first second to last, so a range
// that starts and ends on one day still spans that day.
QString searchOrderRangeStart(const QDate& day) {
    return day.toString(kSearchOrderDayFormat) + QStringLiteral(" 00:00:00");
}

QString searchOrderRangeEnd(const QDate& day) {
    return day.toString(kSearchOrderDayFormat) + QStringLiteral(" 23:59:59");
}

// The day of a range bound ("yyyy-MM-dd ..."); none when absent or unreadable.
std::optional<QDate> searchOrderBoundDay(const std::optional<QString>& bound) {
    if (!bound) return std::nullopt;
    // Ten characters are the length of yyyy-MM-dd, so the time of day is cut off before parsing.
    const QDate day = QDate::fromString(bound->left(10), kSearchOrderDayFormat);
    if (!day.isValid()) return std::nullopt;
    return day;
}

// Lets an empty value from an "All" item count as no choice.
std::optional<QString> searchOrderNonEmpty(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// An item value read as a status code; none for "All" and for anything unreadable.
std::optional<int> searchOrderStatusCode(const QVariant& value) {
    // A null QVariant turns into an empty string, which does not parse, and that is how "All" ends
    // up without a code.
    bool ok = false;
    const int code = value.toString().toInt(&ok);
    if (!ok) return std::nullopt;
    return code;
}

// The way back from a code to its label: 2 among the payment statuses gives the "paid" text.
// Without a code the result is empty rather than the label of "All".
QString searchOrderLabelOf(const QList<PavuSelector>& items, const std::optional<int>& code) {
    if (!code) return {};
    for (const auto& item : items)
        if (searchOrderStatusCode(item.value) == code) return item.label;
    return {};
}

// The values are numbers written as text; chooseNoKind() parses them, and buildNumberField()
// writes noKind_ the same way to preselect one.
QList<PavuSelector> searchOrderNoKinds() {
    const auto s = pos_module::PosTexts::current();
    return {{s.retail_order_no(), QStringLiteral("0")}, {s.receipt_no(), QStringLiteral("1")}};
}

// "All" carries an empty string here, which goes into the filter as the refund status unchanged.
QList<PavuSelector> searchOrderRefundStatuses() {
    const auto s = pos_module::PosTexts::current();
    return {{s.all(), QString()},
            {s.refunded_t(), QStringLiteral("2")},
            {s.not_refunded_t(), QStringLiteral("0")}};
}

QList<PavuSelector> searchOrderRefundTypes() {
    const auto s = pos_module::PosTexts::current();
    return {{s.all(), QString()},
            {s.return_and_refund(), QStringLiteral("1")},
            {s.refund_only(), QStringLiteral("2")}};
}

// Unlike the other lists, "All" is "0" here, and choosePromotionType() has to turn it into no
// value.
QList<PavuSelector> searchOrderPromotionTypes() {
    const auto s = pos_module::PosTexts::current();
    return {{s.all(), QStringLiteral("0")},        {s.bundle(), QStringLiteral("1")},
            {s.add_on(), QStringLiteral("2")},     {s.gift(), QStringLiteral("3")},
            {s.price_drop(), QStringLiteral("4")}, {s.pre_sale(), QStringLiteral("5")}};
}

// "All" holds a null QVariant, since payment and order status are kept as optional codes and not
// as strings.
QList<PavuSelector> searchOrderPaymentStatuses() {
    const auto s = pos_module::PosTexts::current();
    return {
        {s.all(), QVariant()}, {s.partially_paid(), QStringLiteral("1")}, {s.paid(), QStringLiteral("2")}};
}

QList<PavuSelector> searchOrderOrderStatuses() {
    const auto s = pos_module::PosTexts::current();
    return {{s.all(), QVariant()},
            {s.uncompleted(), QStringLiteral("1")},
            {s.completed(), QStringLiteral("2")},
            {s.canceled(), QStringLiteral("3")}};
}

// The text may be empty for a button with only an icon, so the accessible name is passed
// separately.
QWidget* searchOrderActionButton(const QString& icon, const QString& text, const QString& name,
                                 std::function<void()> onTap) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 4);
    row->addWidget(new core_module::AssetImage(icon, QSizeF(16, 16), R::color().text1));
    if (!text.isEmpty()) row->addWidget(new core_module::TextView(text, R::style().bodyMedium));
    auto* button = new core_module::TWOutlineButton(
        content, {.onTap = std::move(onTap), .height = kSearchOrderFieldHeight});
    button->setAccessibleName(name);
    return button;
}

// Controls side by side, equally wide unless a weight says otherwise.
QWidget* searchOrderRow(const std::vector<std::pair<QWidget*, int>>& controls) {
    auto* row = new QWidget;
    auto* line = core_module::rowLayout(row, {}, kSearchOrderGap);
    for (const auto& [control, weight] : controls) line->addWidget(control, weight);
    return row;
}

// The range of whole days from `start` to `end`, as its field shows it and a search sends it.
SearchOrderDateRange searchOrderDayRange(const QDate& start, const QDate& end) {
    return {.text = start.toString(kSearchOrderDayFormat) + QStringLiteral(" - ") +
                    end.toString(kSearchOrderDayFormat),
            .start = searchOrderRangeStart(start),
            .end = searchOrderRangeEnd(end)};
}

}  // namespace

// The parameters last given to each text field. rebuild() is passed a whole set, so setFieldText()
// changes the value in the stored one and keeps callbacks, hint and limits as they were built.
struct SearchOrderHeadPage::TextFieldParams {
    std::map<core_module::PavuInputField*, core_module::PavuInputField::Params> byField;
};

SearchOrderHeadPage::SearchOrderHeadPage(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), textParams_(std::make_unique<TextFieldParams>()) {
    const auto s = pos_module::PosTexts::current();
    noKindLabel_ = s.retail_order_no();
    syncedOrderLabel_ = s.synced_orders();
    // Set up before the fields, whose handlers call it.
    onSearchDebounce_ = zq_extensions_kit::debounce([this] { search(); }, std::move(params_.debounce));
    setObjectName(QStringLiteral("searchOrderHead"));
    // A plain QWidget subclass paints a style sheet background only with this attribute. The
    // selector by object name keeps the white from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#searchOrderHead { background: white; }"));
    buildRows();
    // Comes after buildRows(), because it ends in render(), which writes to the fields.
    applyFilter(params_.filterData);
}

// The pending debounced run points into this panel: it goes with the wrapper.
SearchOrderHeadPage::~SearchOrderHeadPage() = default;

bool SearchOrderHeadPage::isRefundTab() const {
    return data_module::code(params_.tab) == data_module::code(data_module::POSDeskTab::refund);
}

// Makes the fields common to both tabs first, then those of one tab. Refund status and type exist
// on the refund tab only, note and promotion type on the other only, hence the null checks in
// render(), setFieldText() and search(). A new field that only one tab has needs the same care.
void SearchOrderHeadPage::buildRows() {
    const auto s = pos_module::PosTexts::current();
    auto* line = core_module::rowLayout(this, {12, 12, 12, 12}, 12);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(kSearchOrderGap);
    line->addLayout(rows, 1);
    // Aligned to the top so that the buttons stay beside the first row when the others unfold.
    line->addWidget(buildActions(), 0, Qt::AlignTop);

    auto* number = buildNumberField();
    auto* member = buildMemberField();
    // A date field comes in two parts: the tap area goes into the row, the field inside it is kept
    // for its text.
    QWidget* orderDateTap = nullptr;
    orderDateField_ = buildDateField(s.date(), true, &orderDateTap);
    QWidget* createDateTap = nullptr;
    createDateField_ = buildDateField(s.create_date(), false, &createDateTap);
    productField_ = buildTextField(s.item_t());
    serialField_ = buildTextField(s.serial_no());
    peopleField_ = buildTextField(isRefundTab() ? s.refund_by() : s.created_by());
    auto* amounts = buildAmountRange();
    auto* paymentStatus = buildDropDown(paymentStatus_, s.payment_status(), searchOrderPaymentStatuses(),
                                        [this](const PavuSelector& item) { choosePaymentStatus(item); });
    auto* orderStatus = buildDropDown(orderStatus_, s.order_status(), searchOrderOrderStatuses(),
                                      [this](const PavuSelector& item) { chooseOrderStatus(item); });
    if (isRefundTab()) {
        auto* refundStatus = buildDropDown(refundStatus_, s.refund_status(), searchOrderRefundStatuses(),
                                           [this](const PavuSelector& item) { chooseRefundStatus(item); });
        auto* refundType = buildDropDown(refundType_, s.all(), searchOrderRefundTypes(),
                                         [this](const PavuSelector& item) { chooseRefundType(item); });
        rows->addWidget(searchOrderRow({{refundStatus, 1}, {number, 1}, {member, 1}, {orderDateTap, 1}}));
        secondRow_ =
            searchOrderRow({{createDateTap, 1}, {refundType, 1}, {serialField_, 1}, {productField_, 1}});
        thirdRow_ = searchOrderRow({{amounts, 1}, {peopleField_, 1}, {paymentStatus, 1}, {orderStatus, 1}});
    } else {
        noteField_ = buildTextField(s.general_note());
        auto* promotionType = buildDropDown(promotionType_, s.promotion_type(), searchOrderPromotionTypes(),
                                            [this](const PavuSelector& item) { choosePromotionType(item); });
        rows->addWidget(searchOrderRow({{number, 1}, {member, 1}, {orderDateTap, 1}, {productField_, 1}}));
        secondRow_ =
            searchOrderRow({{createDateTap, 1}, {serialField_, 1}, {noteField_, 1}, {peopleField_, 1}});
        // The amount range holds two inputs and therefore weighs double: two of five shares of the
        // row's width, against one for each drop-down.
        thirdRow_ = searchOrderRow({{amounts, 2}, {promotionType, 1}, {paymentStatus, 1}, {orderStatus, 1}});
    }
    // The first row is always visible; these two are kept as members so that render() can fold
    // them away.
    rows->addWidget(secondRow_);
    rows->addWidget(thirdRow_);
}

core_module::PavuInputField* SearchOrderHeadPage::buildTextField(const QString& hint) {
    // The field is built from a copy and the set is then moved into textParams_. A field left out
    // of that map would make setFieldText() throw.
    core_module::PavuInputField::Params fieldParams{
        .onChanged = [this](const QString&) { onSearchDebounce_(); },
        .hintText = hint,
        .maxLength = kTextMaxLength,
        .showClear = true,
        .onClear = [this] { onSearchDebounce_(); },
        .height = kSearchOrderFieldHeight};
    auto* field = new core_module::PavuInputField(fieldParams);
    field->setAccessibleName(hint);
    textParams_->byField.emplace(field, std::move(fieldParams));
    return field;
}

// The number field carries a small menu as its suffix that says which kind of number is typed. The
// kind's label serves as the field's hint, so choosing another kind changes the hint and not the
// text.
QWidget* SearchOrderHeadPage::buildNumberField() {
    auto* arrow = new CellIcon(QStringLiteral("images/arrow_down.svg"), {14, 14}, R::color().text2);
    noKindMenu_ = new core_module::PavuInputDropMenu(
        {.items = searchOrderNoKinds(),
         .value = QVariant(QString::number(noKind_)),
         .onChanged = [this](const PavuSelector& item) { chooseNoKind(item); },
         .child = arrow,
         .menuWidth = 188});
    // The arrow is only 14 pixels wide, so the menu around it is widened to the smallest size that
    // can be touched well.
    noKindMenu_->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    noKindMenu_->popup()->setAccessibleName(pos_module::PosTexts::current().receipt_no() +
                                            QStringLiteral(" / ") +
                                            pos_module::PosTexts::current().retail_order_no());
    core_module::PavuInputField::Params fieldParams{.onChanged =
                                                        [this](const QString&) {
                                                            // While applyFilter() fills the fields, the members
                                                            // still hold the old filter; drawing now would show
                                                            // those, and applyFilter() draws once at its end
                                                            // anyway.
                                                            if (!applying_) render();
                                                            onSearchDebounce_();
                                                        },
                                                    .hintText = noKindLabel_,
                                                    .maxLength = kTextMaxLength,
                                                    .showClear = true,
                                                    .onClear =
                                                        [this] {
                                                            render();
                                                            onSearchDebounce_();
                                                        },
                                                    .suffix = noKindMenu_,
                                                    .height = kSearchOrderFieldHeight};
    numberField_ = new core_module::PavuInputField(fieldParams);
    textParams_->byField.emplace(numberField_, std::move(fieldParams));
    return numberField_;
}

// The member cannot be typed: a tap opens the picker, and the clear mark drops the choice.
QWidget* SearchOrderHeadPage::buildMemberField() {
    const auto s = pos_module::PosTexts::current();
    memberField_ = new NoInputTextField(
        {.hint = s.member_name(), .showClear = true, .onClear = [this] { clearMember(); }});
    memberField_->setFixedHeight(kSearchOrderFieldHeight);
    return core_module::namedTapArea(memberField_, s.member_name(), [this] { openMemberPicker(); });
}

// Serves both dates; the flag is copied into the handlers and picks the range they clear or open.
// The tap area goes back through the out parameter because the caller needs both widgets.
NoInputTextField* SearchOrderHeadPage::buildDateField(const QString& hint, bool orderDate,
                                                      QWidget** tapArea) {
    auto* field = new NoInputTextField({.hint = hint, .showClear = true, .onClear = [this, orderDate] {
                                            if (orderDate)
                                                clearOrderDate();
                                            else
                                                clearCreateDate();
                                        }});
    field->setFixedHeight(kSearchOrderFieldHeight);
    *tapArea = core_module::namedTapArea(field, hint, [this, orderDate] { openDatePicker(orderDate); });
    return field;
}

QWidget* SearchOrderHeadPage::buildAmountRange() {
    const auto s = pos_module::PosTexts::current();
    // a currency without decimals takes whole amounts only
    const auto amountFormatter = config_module::Config::symbol().decimalDigits == 0
                                     ? core_module::digitsOnlyInputFormatter()
                                     : core_module::decimalInputFormatter();
    const auto amountField = [&](const QString& hint) {
        // The handlers stored in the field capture only this. The enclosing lambda captures by
        // reference, and those references end with this function.
        core_module::PavuInputField::Params fieldParams{
            .onChanged = [this](const QString&) { onSearchDebounce_(); },
            .hintText = hint,
            .showClear = true,
            .onClear = [this] { onSearchDebounce_(); },
            .inputFormatters = {amountFormatter},
            .height = kSearchOrderFieldHeight};
        auto* field = new core_module::PavuInputField(fieldParams);
        field->setAccessibleName(hint);
        // Asks an on-screen keyboard for its number layout; what may be entered is the formatter's
        // part.
        field->textBox()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        textParams_->byField.emplace(field, std::move(fieldParams));
        return field;
    };
    minPriceField_ = amountField(s.min_amount());
    maxPriceField_ = amountField(s.max_amount());
    auto* range = new QWidget;
    auto* line = core_module::rowLayout(range, {}, 4);
    line->addWidget(minPriceField_, 1);
    line->addWidget(new core_module::TextView(QStringLiteral("-"), R::style().bodyMedium));
    line->addWidget(maxPriceField_, 1);
    return range;
}

// Fills the given DropDown and returns the menu, which has the field as its child, so the caller
// lays out the menu alone. No item is selected here: the shown text comes from render().
QWidget* SearchOrderHeadPage::buildDropDown(DropDown& dropDown, const QString& hint,
                                            QList<PavuSelector> items,
                                            std::function<void(const PavuSelector&)> onChosen) {
    dropDown.hint = hint;
    dropDown.field = new NoInputTextField(
        {.hint = hint,
         .trailing = new CellIcon(QStringLiteral("images/arrow_down.svg"), {14, 14}, R::color().text2)});
    dropDown.field->setFixedHeight(kSearchOrderFieldHeight);
    dropDown.menu = new core_module::PavuInputDropMenu(
        {.items = std::move(items), .onChanged = std::move(onChosen), .child = dropDown.field});
    dropDown.menu->popup()->setAccessibleName(hint);
    return dropDown.menu;
}

QWidget* SearchOrderHeadPage::buildActions() {
    const auto s = pos_module::PosTexts::current();
    auto* box = new QWidget;
    auto* line = core_module::rowLayout(box, {}, kSearchOrderGap);
    filterButton_ = searchOrderActionButton(QStringLiteral("images/ic_filter2.svg"), s.filter(), s.filter(),
                                            [this] { toggleExpanded(); });
    refreshButton_ = searchOrderActionButton(QStringLiteral("images/repeat.svg"), QString(), s.refresh_t(),
                                             [this] { refresh(); });
    refreshButton_->setFixedWidth(kSearchOrderFieldHeight);
    line->addWidget(filterButton_);
    line->addWidget(refreshButton_);
    return box;
}

QString SearchOrderHeadPage::shownText(const core_module::PavuInputDropMenu* menu) const {
    // The first test matters on a null argument: without it a drop-down that this tab does not
    // have would match, and its missing field would be read.
    for (const auto* dropDown :
         {&refundStatus_, &refundType_, &promotionType_, &paymentStatus_, &orderStatus_})
        if (dropDown->menu && dropDown->menu == menu) return dropDown->field->shownText();
    return {};
}

QString SearchOrderHeadPage::numberHint() const {
    return numberField_->textBox()->placeholderText();
}

// Choosing another kind searches at once, with the number already typed now sent under the new
// kind.
void SearchOrderHeadPage::chooseNoKind(const PavuSelector& item) {
    noKind_ = item.value.toString().toInt();  // 0 when it does not parse
    noKindLabel_ = item.label;
    render();
    search();
}

// Value and label are stored side by side, as the filter carries both. "All" stores an empty value
// with its own label.
void SearchOrderHeadPage::chooseRefundStatus(const PavuSelector& item) {
    refundStatusValue_ = item.value.toString();
    refundStatusLabel_ = item.label;
    render();
    search();
}

void SearchOrderHeadPage::chooseRefundType(const PavuSelector& item) {
    // Kept as an optional; search() turns a missing value back into an empty string.
    refundTypeValue_ = searchOrderNonEmpty(item.value.toString());
    refundTypeLabel_ = item.label;
    render();
    search();
}

void SearchOrderHeadPage::choosePromotionType(const PavuSelector& item) {
    const QString value = item.value.toString();
    // "3" is kept as it is, while "0" and an empty value both become no value and reach the filter
    // as an empty string. The label is stored either way, so the field still reads "All".
    promotionTypeValue_ = value == QStringLiteral("0") ? std::nullopt : searchOrderNonEmpty(value);
    promotionTypeLabel_ = item.label;
    render();
    search();
}

// Only the code is stored, and render() looks up its label. Drawing comes second here, so it shows
// the members as they stand once onSearch has returned.
void SearchOrderHeadPage::choosePaymentStatus(const PavuSelector& item) {
    paymentStatusValue_ = searchOrderStatusCode(item.value);
    search();
    render();
}

void SearchOrderHeadPage::chooseOrderStatus(const PavuSelector& item) {
    orderStatusValue_ = searchOrderStatusCode(item.value);
    search();
    render();
}

// The id and name are copied out beside the member itself. A member without an id sends an empty
// id together with the name.
void SearchOrderHeadPage::pickMember(const data_module::MemberEntity& member) {
    pickedMember_ = member;
    memberId_ = member.id ? QString::number(*member.id) : QString();
    memberName_ = QString::fromStdString(member.name);
    render();
    onSearchDebounce_();
}

// All three have to go: search() falls back to memberId_ and memberName_ when no member is picked,
// so a leftover would keep filtering.
void SearchOrderHeadPage::clearMember() {
    pickedMember_.reset();
    memberId_.clear();
    memberName_.clear();
    render();
    onSearchDebounce_();
}

// The range is stored with its display text and both bounds, ready for the filter; no conversion
// is left for search().
void SearchOrderHeadPage::pickOrderDate(const QDate& start, const QDate& end) {
    orderDate_ = searchOrderDayRange(start, end);
    render();
    search();
}

void SearchOrderHeadPage::pickCreateDate(const QDate& start, const QDate& end) {
    createDate_ = searchOrderDayRange(start, end);
    render();
    search();
}

void SearchOrderHeadPage::clearOrderDate() {
    // An empty range drops text, start and end together, so the field and the filter cannot
    // disagree.
    orderDate_ = {};
    render();
    search();
}

void SearchOrderHeadPage::clearCreateDate() {
    createDate_ = {};
    render();
    search();
}

// Folding changes only what is visible. search() reads the hidden fields too, so what was entered
// there stays in force.
void SearchOrderHeadPage::toggleExpanded() {
    expanded_ = !expanded_;
    render();
}

void SearchOrderHeadPage::refresh() {
    // The flag travels in the filter as clearData; on the order tab OrderLeftView then empties the
    // list before it loads.
    search(true);
}

QCoro::Task<> SearchOrderHeadPage::openMemberPicker() {
    // The dialog can outlast this panel, so its handler goes through a guarded pointer, and
    // nothing after the wait touches the panel.
    QPointer<SearchOrderHeadPage> self(this);
    auto shown = SelectMemberDialog::show(false, [self](const data_module::MemberEntity& member, bool) {
        if (self) self->pickMember(member);
    });
    co_await std::move(shown);
}

QCoro::Task<> SearchOrderHeadPage::openDatePicker(bool orderDate) {
    QPointer<SearchOrderHeadPage> self(this);
    // A reference into the panel, which is fine because it is read only before the wait. After it
    // the panel may be gone, and only self is used.
    const SearchOrderDateRange& range = orderDate ? orderDate_ : createDate_;
    // The calendar opens on the range already chosen; with no readable start it gets no day for
    // either argument.
    const auto first = searchOrderBoundDay(range.start);
    const core_module::ShowCalendarViewOptions options{.mode = core_module::PavuCalendarMode::range,
                                                       .rangeEndDay = searchOrderBoundDay(range.end)};
    auto picked = core_module::showCalendarView(this, first, first, options);
    const auto result = co_await std::move(picked);
    // Ends here if the panel is gone or nothing was picked; in the latter case the old range stays
    // and no search runs.
    if (!self || !result) co_return;
    const QDate start = result->rangeStartDay.date();
    const QDate end = result->rangeEndDay.date();
    if (orderDate)
        self->pickOrderDate(start, end);
    else
        self->pickCreateDate(start, end);
}

// Builds the whole filter anew from the fields and members, so the debounced run and the direct
// calls send the same thing for the same screen. It does not touch params_.filterData, which holds
// the filter last given by the owner.
void SearchOrderHeadPage::search(bool clearData) {
    const auto text = [](const core_module::PavuInputField* field) {
        // A field this tab does not have counts as empty, such as the note on the refund tab.
        return field ? field->text() : QString();
    };
    // A member picked since the last applied filter wins over the id and name that came with that
    // filter.
    const QString memberId =
        pickedMember_ ? (pickedMember_->id ? QString::number(*pickedMember_->id) : QString()) : memberId_;
    const QString memberName = pickedMember_ ? QString::fromStdString(pickedMember_->name) : memberName_;
    SearchOrderFilterData filter(SearchOrderFilterInput{
        .number = text(numberField_),
        .noKind = noKind_,
        .memberId = memberId,
        .memberName = memberName,
        .createDate = createDate_,
        .refundStatus = {refundStatusValue_, refundStatusLabel_.value_or(QString())},
        .syncedOrderStatus = syncedOrderLabel_,
        .orderDate = orderDate_,
        .refundType = {refundTypeValue_.value_or(QString()), refundTypeLabel_},
        .promotionType = {promotionTypeValue_.value_or(QString()), promotionTypeLabel_},
        .serialNo = text(serialField_),
        .note = text(noteField_),
        .clearData = clearData,
        .productName = text(productField_),
        .minPrice = text(minPriceField_),
        .maxPrice = text(maxPriceField_),
        .peopleName = text(peopleField_),
        .paymentStatus = paymentStatusValue_,
        .retailOrderStatus = orderStatusValue_,
    });
    if (params_.onSearch) params_.onSearch(filter);
}

// Compares with the filter last given, not with what the fields hold. The list column calls this
// for every state it shows, and without the check a repeat of the old filter would overwrite text
// the user is still typing.
void SearchOrderHeadPage::setFilterData(const SearchOrderFilterData& filter) {
    if (filter == params_.filterData) return;
    params_.filterData = filter;
    applyFilter(filter);
}

void SearchOrderHeadPage::setFieldText(core_module::PavuInputField* field, const QString& text) {
    // A field that already shows the text is left alone, as is one missing on this tab.
    if (!field || field->text() == text) return;
    auto& fieldParams = textParams_->byField.at(field);
    // a field only takes a value that differs from the one it was last given
    if (fieldParams.value == text) {
        fieldParams.value = std::nullopt;
        field->rebuild(fieldParams);
    }
    // The stored set is changed through a reference, so it also remembers this value for the next
    // call.
    fieldParams.value = text;
    field->rebuild(fieldParams);
}

// Texts go first, under the applying_ flag, then the members, and a single render() at the end
// shows them all.
void SearchOrderHeadPage::applyFilter(const SearchOrderFilterData& filter) {
    applying_ = true;
    // The filter keeps the number in one of two places, and its kind says which one to read.
    setFieldText(numberField_, filter.noKind() != SearchOrderFilterData::kRetailOrderNo ? filter.receiptNo()
                                                                                        : filter.orderNo());
    setFieldText(productField_, filter.productName());
    setFieldText(serialField_, filter.serialNo());
    setFieldText(noteField_, filter.note());
    setFieldText(minPriceField_, filter.minPrice());
    setFieldText(maxPriceField_, filter.maxPrice());
    setFieldText(peopleField_, filter.peopleName());
    applying_ = false;

    createDate_ = filter.createDate();
    orderDate_ = filter.orderDate();
    refundStatusValue_ = filter.refundStatus().value;
    refundStatusLabel_ = searchOrderNonEmpty(filter.refundStatus().text);
    refundTypeValue_ = searchOrderNonEmpty(filter.refundType().value);
    refundTypeLabel_ = filter.refundType().text;
    promotionTypeValue_ = searchOrderNonEmpty(filter.promotionType().value);
    promotionTypeLabel_ = filter.promotionType().text;
    paymentStatusValue_ = filter.paymentStatus();
    orderStatusValue_ = filter.retailOrderStatus();
    noKind_ = filter.noKind();
    memberId_ = filter.memberId();
    memberName_ = filter.memberName();
    // Dropped so that the filter's own member counts; an earlier pick would otherwise still win in
    // search() and render().
    pickedMember_.reset();

    const auto s = pos_module::PosTexts::current();
    // The filter carries only the kind, so its label is worked out again in the current language.
    noKindLabel_ = noKind_ != SearchOrderFilterData::kRetailOrderNo ? s.receipt_no() : s.retail_order_no();
    syncedOrderLabel_ = filter.syncedOrderStatus().isEmpty() ? s.synced_orders() : filter.syncedOrderStatus();
    render();
}

// Writes the members to the screen and starts no search itself, so it can be called after any
// change. It needs the fields that buildRows() makes.
void SearchOrderHeadPage::render() {
    numberField_->textBox()->setPlaceholderText(noKindLabel_);
    // The accessible name follows the number kind on both the field and its inner text box, so
    // either one is announced with the current label.
    numberField_->textBox()->setAccessibleName(noKindLabel_);
    numberField_->setAccessibleName(noKindLabel_);
    memberField_->setText(pickedMember_ ? QString::fromStdString(pickedMember_->name) : memberName_);
    orderDateField_->setText(orderDate_.text);
    createDateField_->setText(createDate_.text);
    // These three exist on one tab only; the fields written without a check are built on both.
    if (refundStatus_.field) refundStatus_.field->setText(refundStatusLabel_.value_or(QString()));
    if (refundType_.field) refundType_.field->setText(refundTypeLabel_);
    if (promotionType_.field) promotionType_.field->setText(promotionTypeLabel_);
    // Payment and order status are kept as codes alone, so their labels are looked up at each
    // drawing; the three above show stored labels.
    paymentStatus_.field->setText(searchOrderLabelOf(searchOrderPaymentStatuses(), paymentStatusValue_));
    orderStatus_.field->setText(searchOrderLabelOf(searchOrderOrderStatuses(), orderStatusValue_));
    secondRow_->setVisible(expanded_);
    thirdRow_->setVisible(expanded_);
}

}  // namespace pos_module
