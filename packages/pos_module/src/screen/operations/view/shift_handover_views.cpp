/*
 * Builds the widgets and texts that the shift screens share, and wires the inputs to the shift
 * bloc. Typed text travels from a field's change handler into the bloc as an event; the way back
 * is a call to the show functions, which write the bloc's values into the same fields. The entry
 * builders put their widgets into the caller's form and return plain pointers to them, so the
 * first showShiftHandoverCashEntry belongs after addShiftHandoverCashEntry. The remaining makers
 * return widgets without a parent, which the caller has to place. Handlers check that the bloc is
 * not closed before adding to it, since a widget can outlast the bloc's work.
 */
#include "pos_module/src/screen/operations/view/shift_handover_views.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/model/shift_handover_model.h"
#include "pos_module/src/screen/operations/view/shift_handover_duration_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Counted in QString units (UTF-16), so a character outside the basic plane, such as most emoji,
// uses two of the 300.
constexpr int kShiftViewsReasonLimit = 300;

// Caps the label at two line heights plus 4 pixels: with a line spacing of 15 that is 34, and
// wrapped text beyond it is cut off. The cap is measured once here, so a later font change does
// not move it.
QLabel* shiftViewsTwoLines(const QString& text, const QString& style) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
    return label;
}

}  // namespace

// Adds the blank only when the text begins with the symbol: "$12.00" with "$" becomes "$ 12.00".
// "$ 12.00", "-$12.00" and any text with an empty symbol come back as they are, so applying it
// twice changes nothing more.
QString spacedShiftAmount(const QString& formatted, const QString& symbol) {
    if (symbol.isEmpty() || !formatted.startsWith(symbol)) return formatted;
    const auto rest = formatted.mid(symbol.size());
    if (rest.startsWith(QLatin1Char(' '))) return formatted;
    return symbol + QLatin1Char(' ') + rest;
}

QString formatShiftAmount(const std::string& amount) {
    return spacedShiftAmount(core_module::formatCurrency(std::string_view(amount)),
                             config_module::Config::symbol().currencySymbol);
}

// The order must match shiftLedgerAmounts index by index for the first five; the order count comes
// last because it has no amount there.
std::array<QString, kShiftLedgerFigureCount> shiftLedgerTitles() {
    const auto s = pos_module::PosTexts::current();
    return {s.opening_cash(),  s.expected_cash(), s.order_amount(),
            s.refund_amount(), s.net_amount(),    s.orders_qty()};
}

// One entry shorter than the titles, as the order count is no money value. Expected cash and net
// amount are worked out by the record, the other three are its stored fields.
std::array<std::string, kShiftLedgerFigureCount - 1> shiftLedgerAmounts(const ShiftHandoverRecord& shift) {
    return {shift.openingCash, shift.expectedCash(), shift.orderAmount, shift.refundAmount,
            shift.netAmount()};
}

// The texts follow the current language at the time of the call. `time` receives an optional, so
// the caller's function decides how an absent time reads; it is called at once and not kept.
std::vector<ShiftHandoverInfoItem> shiftRecordBasicItems(
    const ShiftHandoverRecord& record, const std::function<QString(const std::optional<QDateTime>&)>& time) {
    const auto s = pos_module::PosTexts::current();
    return {{s.shift_no(), QString::fromStdString(record.shiftNo)},
            {s.cashier(), QString::fromStdString(record.cashierName)},
            {s.opened_time(), time(record.openedTime)},
            {s.handover_time(), time(record.handoverTime)}};
}

// Amounts reach `money` as the record's raw strings, the expected cash and the variance being
// calculated by the record. Formatting belongs in that function alone.
std::vector<ShiftHandoverInfoItem> shiftRecordCashItems(
    const ShiftHandoverRecord& record, const std::function<QString(const std::string&)>& money) {
    const auto s = pos_module::PosTexts::current();
    return {{s.opening_cash(), money(record.openingCash)},
            {s.expected_cash(), money(record.expectedCash())},
            {s.actual_cash(), money(record.actualCash)},
            {s.cash_variance(), money(record.cashVariance())}};
}

// "12" becomes "#12" and "#12" stays as it is; an empty number gives a lone "#".
QString shiftNumberWithHash(const std::string& shiftNo) {
    const auto number = QString::fromStdString(shiftNo);
    return number.startsWith(QLatin1Char('#')) ? number : QLatin1Char('#') + number;
}

// Compares by subtraction rather than by text, so "50" matches an expected "50.00".
bool shiftCashBalanced(const std::string& actualCashInput, const std::string& expectedCash) {
    const auto actual = QString::fromStdString(actualCashInput).trimmed().toStdString();
    // A blank field must not count as zero, or an untouched form would read as balanced whenever
    // the expected cash is zero.
    if (actual.empty()) return false;
    return core_module::isZero(
        core_module::parseDecimalOrZero(core_module::CalculatorCore(actual).subtract(expectedCash).raw()));
}

// The decimal digits are read from the configuration on each call, so parameters built earlier
// keep the digits they were made with. `name` serves as the hint inside the field.
core_module::PavuInputField::Params shiftHandoverAmountParams(const std::string& value, bool allowMinus,
                                                              std::function<void(const QString&)> onChanged,
                                                              const QString& name) {
    core_module::PavuInputField::Params params;
    params.value = QString::fromStdString(value);
    params.onChanged = std::move(onChanged);
    params.height = 40;
    params.hintText = name;
    params.inputFormatters = {
        core_module::AmountTextInputFormatter{.decimalDigits = config_module::Config::symbol().decimalDigits,
                                              .integerDigits = 9,
                                              .allowMinus = allowMinus}};
    return params;
}

// The handler holds a shared pointer, so the bloc object lives at least as long as these
// parameters do. Being alive does not mean being open, hence the isClosed check before adding.
core_module::PavuInputField::Params shiftOpeningCashParams(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                           const std::string& value) {
    return shiftHandoverAmountParams(
        value, false,
        [bloc = std::move(bloc)](const QString& text) {
            if (!bloc->isClosed()) bloc->add(ShiftOpeningCashChanged{text.toStdString()});
        },
        pos_module::PosTexts::current().starting_balance());
}

// Differs from the opening cash in permitting a minus and in the event it sends; the bloc is held
// and checked in the same way.
core_module::PavuInputField::Params shiftActualCashParams(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                          const std::string& value) {
    return shiftHandoverAmountParams(
        value, true,
        [bloc = std::move(bloc)](const QString& text) {
            if (!bloc->isClosed()) bloc->add(ShiftActualCashChanged{text.toStdString()});
        },
        pos_module::PosTexts::current().actual_cash_in_drawer());
}

QTextEdit* makeShiftHandoverReasonArea(std::shared_ptr<ShiftHandoverBloc> bloc, int lines,
                                       const QString& hint) {
    auto* area = new QTextEdit;
    // Pasted text loses its formatting, as only the plain text is sent to the bloc.
    area->setAcceptRichText(false);
    area->setPlaceholderText(hint);
    const QString name = pos_module::PosTexts::current().variance_reason();
    area->setAccessibleName(name);
    area->viewport()->setAccessibleName(name);  // a reader may land on the surface the text is on
    // framed like the amount fields above it
    const auto border = core_module::buildAppTheme(std::nullopt).inputDecoration.enabledBorder;
    // the focused box wears the keyboard's blue, reached by Tab or by a tap
    area->setStyleSheet(
        QStringLiteral("QTextEdit { background: white; border: %1px solid %2; border-radius: %3px; "
                       "padding: 4px 8px; } QTextEdit:focus { border: 2px solid #1A73E8; }")
            .arg(border.width)
            .arg(border.color.name())
            .arg(border.radius));
    // Fixed at `lines` text lines plus 20 pixels for the frame and padding: 3 lines at a spacing
    // of 16 make 68. Longer text scrolls inside.
    area->setFixedHeight(area->fontMetrics().lineSpacing() * lines + 20);
    // The area is both sender and context, so the connection ends with it and the captured pointer
    // cannot outlive it.
    QObject::connect(area, &QTextEdit::textChanged, area, [area, bloc = std::move(bloc)] {
        auto text = area->toPlainText();
        if (text.size() > kShiftViewsReasonLimit) {
            text.truncate(kShiftViewsReasonLimit);
            area->setPlainText(text);
            // setPlainText has already run this handler again with the shortened text, and that
            // inner run adds the event. Going on here would handle the same edit a second time:
            // pasting 320 characters sends one event with 300.
            return;
        }
        // Text the bloc already holds is not sent again.
        if (!bloc->isClosed() && bloc->state().handoverReasonInput != text.toStdString())
            bloc->add(ShiftHandoverReasonChanged{text.toStdString()});
    });
    return area;
}

void showShiftHandoverReason(QTextEdit* area, const std::string& reason) {
    const auto text = QString::fromStdString(reason);
    // Rewriting equal text would reset the cursor and the undo history, which would disturb
    // someone typing while the bloc's state comes back.
    if (area->toPlainText() == text) return;
    // Silences textChanged for the rest of the function; without it the bloc's own text would
    // return to it as a new change event.
    const QSignalBlocker quiet(area);
    area->setPlainText(text);
}

// The field starts with the opening cash the bloc holds now; nothing here refreshes it later. The
// button's event carries no amount, so the typed balance reaches the bloc only through the field's
// change events. The field shares ownership of the bloc, while the button keeps a weak pointer.
ShiftHandoverOpenEntry addShiftHandoverOpenEntry(QVBoxLayout* form, std::shared_ptr<ShiftHandoverBloc> bloc,
                                                 int gapAboveBalance) {
    const auto s = pos_module::PosTexts::current();
    ShiftHandoverOpenEntry entry;
    entry.protocol = new QLabel(s.shift_protocol_cash());
    entry.protocol->setWordWrap(true);
    entry.protocol->setStyleSheet(QStringLiteral("color: #667085;"));
    form->addWidget(entry.protocol);
    if (gapAboveBalance > 0) form->addSpacing(gapAboveBalance);
    form->addWidget(new QLabel(s.starting_balance()));
    entry.openingCash =
        new core_module::PavuInputField(shiftOpeningCashParams(bloc, bloc->state().openingCashInput));
    entry.openingCash->textBox()->setAccessibleName(s.starting_balance());
    form->addWidget(entry.openingCash);
    entry.openButton = makeShiftHandoverActionButton(s.confirm_open_shift(), bloc, ShiftOpenRequested{});
    form->addWidget(entry.openButton);
    return entry;
}

// The widgets start as placeholders: the cash field is empty and the balanced note is not hidden
// yet. showShiftHandoverCashEntry must follow to fill in the values and settle the note.
ShiftHandoverCashEntry addShiftHandoverCashEntry(QVBoxLayout* form, std::shared_ptr<ShiftHandoverBloc> bloc,
                                                 int reasonLines, const QString& reasonHint) {
    const auto s = pos_module::PosTexts::current();
    ShiftHandoverCashEntry entry;
    form->addWidget(new QLabel(s.actual_cash_in_drawer()));
    entry.actualCash = new core_module::PavuInputField(shiftActualCashParams(bloc, ""));
    entry.actualCash->textBox()->setAccessibleName(s.actual_cash_in_drawer());
    form->addWidget(entry.actualCash);
    entry.balanced = new QLabel(s.balanced_actual_matches_expected());
    entry.balanced->setStyleSheet(QStringLiteral("color: #12B76A;"));
    form->addWidget(entry.balanced);
    form->addWidget(new QLabel(s.variance_reason()));
    // The last use of `bloc`, so it can be moved; the cash field above needs its copy first.
    entry.reason = makeShiftHandoverReasonArea(std::move(bloc), reasonLines, reasonHint);
    form->addWidget(entry.reason);
    return entry;
}

// Meant to be called again for each new state. The field gets fresh parameters with a new handler,
// the note is shown or hidden from the same typed amount, and the reason is written without
// raising a change.
void showShiftHandoverCashEntry(const ShiftHandoverCashEntry& entry, std::shared_ptr<ShiftHandoverBloc> bloc,
                                const std::string& actualCashInput, const std::string& reasonInput,
                                const std::string& expectedCash) {
    entry.actualCash->rebuild(shiftActualCashParams(std::move(bloc), actualCashInput));
    entry.balanced->setVisible(shiftCashBalanced(actualCashInput, expectedCash));
    showShiftHandoverReason(entry.reason, reasonInput);
}

// A null result means the current clock stays, not that there is none. A new clock has no parent,
// so the caller must place it. The previous one is deleted here, so pointers kept from an earlier
// call are no longer valid once a new clock is returned.
ShiftHandoverDurationText* ShiftDurationClock::follow(const ShiftHandoverRecord& shift) {
    // The opened time is part of the key so that a shift opened again under the same id gets a new
    // clock. ISODate stops at whole seconds, so smaller differences do not count.
    const auto identity = shift.id + "@" + shift.openedTime.toString(Qt::ISODate).toStdString();
    if (text_ && shownShift_ == identity) return nullptr;
    delete text_;
    text_ = new ShiftHandoverDurationText(shift.openedTime);
    shownShift_ = identity;
    return text_;
}

// Resetting both fields keeps text() from returning a deleted widget and lets the next follow
// build a clock even for the same shift.
void ShiftDurationClock::clear() {
    delete text_;
    text_ = nullptr;
    shownShift_.clear();
}

// The caller takes the scroll area, which owns the content and its column; the column pointer is
// valid only as long as the area lives.
std::pair<QScrollArea*, QVBoxLayout*> makeShiftHandoverScrollColumn(int margin, int spacing) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    // The layout goes on before setWidget, since a scroll area does not show content that gets its
    // layout afterwards.
    auto* column = core_module::columnLayout(content, {margin, margin, margin, margin}, spacing);
    scroll->setWidget(content);
    return {scroll, column};
}

// The name goes straight into the "#name" selector, so it must be a plain identifier without
// blanks. A child with the same object name would take on the card's look too.
QWidget* makeShiftHandoverCard(const QString& objectName) {
    auto* card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 8px; }").arg(objectName));
    return card;
}

// The event is fixed when the button is made and sent again on each tap. The weak pointer keeps
// the button from holding the bloc alive; a tap after the bloc is gone or closed does nothing.
core_module::PrimaryButton* makeShiftHandoverActionButton(const QString& text,
                                                          std::weak_ptr<ShiftHandoverBloc> bloc,
                                                          ShiftHandoverEvent request) {
    auto onTap = [bloc = std::move(bloc), request = std::move(request)] {
        const auto open = bloc.lock();
        if (open && !open->isClosed()) open->add(request);
    };
    auto* button = core_module::PrimaryButton::full(text, {.onTap = std::move(onTap), .height = 40});
    button->setAccessibleName(text);
    return button;
}

QWidget* makeShiftHandoverMetricCard(const QString& title, const QString& value, bool accent) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("ShiftMetricCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(accent
                            ? QStringLiteral("#ShiftMetricCard { background: #ECFDF3; border-radius: 8px; }")
                            : QStringLiteral("#ShiftMetricCard { background: white; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->addWidget(new QLabel(title));
    auto* figure = new QLabel(value);
    // The figure carries the title as its accessible name, tying the bare number to what it
    // measures.
    figure->setAccessibleName(title);
    figure->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    column->addWidget(figure);
    return card;
}

// Placing `content` in the card's layout makes the card its parent, so it is deleted together with
// the card.
QWidget* makeShiftHandoverSectionCard(const QString& title, QWidget* content) {
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("ShiftSectionCard"), 8);
    auto* column = core_module::columnLayout(card, {16, 16, 16, 16}, 12);
    auto* heading = new QLabel(title);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(heading);
    column->addWidget(content);
    return card;
}

QWidget* makeShiftHandoverInfoTile(const ShiftHandoverInfoItem& item) {
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("ShiftInfoTile"));
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setStyleSheet(QStringLiteral("#ShiftInfoTile { background: #F2F4F7; border-radius: 6px; }"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(10, 8, 10, 8);
    column->addWidget(shiftViewsTwoLines(item.label, QStringLiteral("color: #667085; font-size: 12px;")));
    auto* value = shiftViewsTwoLines(item.value, QString());
    value->setAccessibleName(item.label);
    column->addWidget(value);
    return tile;
}

// Fills row by row: with 2 columns the fourth item (index 3) lands in row 1, column 1. `columns`
// must be at least 1, as it is the divisor.
QWidget* makeShiftHandoverInfoGrid(const std::vector<ShiftHandoverInfoItem>& items, int columns) {
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        layout->addWidget(makeShiftHandoverInfoTile(items[i]), i / columns, i % columns);
    return grid;
}

QWidget* makeShiftHandoverPaymentSummaryCard(const std::vector<ShiftHandoverInfoItem>& items) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("ShiftPaymentSummary"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#ShiftPaymentSummary { background: #F2F4F7; border-radius: 6px; }"));
    auto* column = core_module::columnLayout(card, {12, 10, 12, 10}, 8);
    for (const auto& item : items) {
        auto* row = new QHBoxLayout;
        // Label and value have the same stretch, so they share the width evenly and long texts
        // wrap in their own half.
        row->addWidget(shiftViewsTwoLines(item.label, QString()), 1);
        auto* value = shiftViewsTwoLines(item.value, QString());
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setAccessibleName(item.label);
        row->addWidget(value, 1);
        column->addLayout(row);
    }
    return card;
}

QPushButton* makeShiftHandoverIconActionButton(const QString& icon, std::function<void()> onTap,
                                               const QString& label, const QString& accessibleName) {
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("ShiftIconAction"));
    button->setStyleSheet(
        QStringLiteral("#ShiftIconAction { background: #F2F4F7; border: none; border-radius: 6px; }"));
    // An icon without a label has no text to fall back on, so such a button needs `accessibleName`
    // to be named at all.
    button->setAccessibleName(accessibleName.isEmpty() ? label : accessibleName);
    button->setFixedHeight(40);
    auto* row = core_module::rowLayout(button, {10, 0, 10, 0}, 6);
    auto* image = new core_module::AssetImage(icon, QSizeF(18, 18));
    // Icon and label let the mouse through, so a press on them lands on the button beneath.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(image);
    if (!label.isEmpty()) {
        auto* text = new QLabel(label);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text);
        // A push button's own size hint knows only its built-in text and icon, not the layout
        // placed inside it, so the width has to come from the row.
        button->setMinimumWidth(row->sizeHint().width());
    } else {
        // Icon only: 10 + 18 + 10 = 38 fits the 40 pixels, which with the fixed height makes a
        // square.
        button->setFixedWidth(40);
    }
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a button made without an action just ignores
        // the click.
        if (onTap) onTap();
    });
    return button;
}

// The items are copied into labels here and not kept, so changed values need a new card.
ShiftHandoverRecordCard::ShiftHandoverRecordCard(const std::vector<ShiftHandoverInfoItem>& items,
                                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    core_module::styleWhiteCard(*this, QStringLiteral("ShiftRecordCard"), 8);
    setCursor(Qt::PointingHandCursor);
    auto* column = core_module::columnLayout(this, {16, 12, 16, 12}, 8);
    for (const auto& item : items) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(item.label + QLatin1Char(':'));
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        row->addWidget(label);
        auto* value = new QLabel(item.value);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(value, 1);
        column->addLayout(row);
    }
}

// The one way to the action, used by the mouse handler and, being invokable, by callers through
// Qt's meta-object system. Does nothing without an action.
void ShiftHandoverRecordCard::press() {
    if (onTap_) onTap_();
}

// Acts on release, and only inside the card, so dragging off the card before letting go cancels
// the tap. Other mouse buttons are ignored.
void ShiftHandoverRecordCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

}  // namespace pos_module
