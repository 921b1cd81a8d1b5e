#pragma once

#include "core_module/src/ui/input/pavu_input_field.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_event.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QDateTime;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QVBoxLayout;

namespace core_module {
class PrimaryButton;
}

namespace pos_module {

class ShiftHandoverBloc;
class ShiftHandoverDurationText;
struct ShiftHandoverRecord;

// The small views the shift screens share.

struct ShiftHandoverInfoItem {
    QString label;
    QString value;
};

// An amount in the currency format with one blank between the symbol and the digits.
QString formatShiftAmount(const std::string& amount);
// A text as formatShiftAmount spaces it, for a given symbol.
QString spacedShiftAmount(const QString& formatted, const QString& symbol);
// The shift number with one "#" in front.
QString shiftNumberWithHash(const std::string& shiftNo);

// The running shift's figures, in the order both layouts show them: five amounts, then the order
// count.
inline constexpr int kShiftLedgerFigureCount = 6;
std::array<QString, kShiftLedgerFigureCount> shiftLedgerTitles();
std::array<std::string, kShiftLedgerFigureCount - 1> shiftLedgerAmounts(const ShiftHandoverRecord& shift);
// A handed-over shift as both record views list it, each writing times and amounts its own way:
// its basic information (the number, the cashier, the opened and the handover time) and its cash
// figures (opening, expected and actual cash, the variance).
std::vector<ShiftHandoverInfoItem> shiftRecordBasicItems(
    const ShiftHandoverRecord& record, const std::function<QString(const std::optional<QDateTime>&)>& time);
std::vector<ShiftHandoverInfoItem> shiftRecordCashItems(
    const ShiftHandoverRecord& record, const std::function<QString(const std::string&)>& money);
// A typed actual cash that is not blank and equals the expected cash at the currency's digits.
bool shiftCashBalanced(const std::string& actualCashInput, const std::string& expectedCash);
// The one-line amount input: up to 9 integer digits and the currency's decimals, a minus only
// when allowed.
core_module::PavuInputField::Params shiftHandoverAmountParams(const std::string& value, bool allowMinus,
                                                              std::function<void(const QString&)> onChanged,
                                                              const QString& name);

// The amount fields of the shift forms, each change added to the bloc.
core_module::PavuInputField::Params shiftOpeningCashParams(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                           const std::string& value);
core_module::PavuInputField::Params shiftActualCashParams(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                          const std::string& value);
// The variance reason: `lines` high, at most 300 characters, each change added to the bloc.
QTextEdit* makeShiftHandoverReasonArea(std::shared_ptr<ShiftHandoverBloc> bloc, int lines,
                                       const QString& hint);
// The bloc's reason shown without sending it back.
void showShiftHandoverReason(QTextEdit* area, const std::string& reason);
// The opening entry both current-shift layouts show: the cash protocol note, "Starting balance" and
// its field `gapAboveBalance` under the note, and the open button; each layout adds its own title.
struct ShiftHandoverOpenEntry {
    QLabel* protocol = nullptr;
    core_module::PavuInputField* openingCash = nullptr;
    core_module::PrimaryButton* openButton = nullptr;
};
ShiftHandoverOpenEntry addShiftHandoverOpenEntry(QVBoxLayout* form, std::shared_ptr<ShiftHandoverBloc> bloc,
                                                 int gapAboveBalance);
// The closing entry both current-shift layouts show: "Actual Cash in Drawer" and its field, the
// balanced note, "Variance Reason" and its area; each layout adds its own title and button.
struct ShiftHandoverCashEntry {
    core_module::PavuInputField* actualCash = nullptr;
    QLabel* balanced = nullptr;
    QTextEdit* reason = nullptr;
};
ShiftHandoverCashEntry addShiftHandoverCashEntry(QVBoxLayout* form, std::shared_ptr<ShiftHandoverBloc> bloc,
                                                 int reasonLines, const QString& reasonHint);
// The typed cash and reason, and the note while the cash matches the shift's expected cash.
void showShiftHandoverCashEntry(const ShiftHandoverCashEntry& entry, std::shared_ptr<ShiftHandoverBloc> bloc,
                                const std::string& actualCashInput, const std::string& reasonInput,
                                const std::string& expectedCash);

// The running shift's clock, made anew for each shift shown (or the same shift opened again).
class ShiftDurationClock {
public:
    ShiftHandoverDurationText* text() const { return text_; }
    // The new clock when the shift differs from the one shown (to style and place), else null.
    ShiftHandoverDurationText* follow(const ShiftHandoverRecord& shift);
    // The clock goes with its shift.
    void clear();

private:
    ShiftHandoverDurationText* text_ = nullptr;
    std::string shownShift_;
};

// A frameless scroll area whose content is the returned column.
std::pair<QScrollArea*, QVBoxLayout*> makeShiftHandoverScrollColumn(int margin, int spacing);

// A title above a large bold value, highlighted in green with `accent`.
// The white card of the shift pages; its ground stays its own, the controls inside keep their look.
QWidget* makeShiftHandoverCard(const QString& objectName);

// The filled action button of the shift forms (open the shift, hand over), 40 high; a tap adds
// `request` to the bloc while it is open.
core_module::PrimaryButton* makeShiftHandoverActionButton(const QString& text,
                                                          std::weak_ptr<ShiftHandoverBloc> bloc,
                                                          ShiftHandoverEvent request);

QWidget* makeShiftHandoverMetricCard(const QString& title, const QString& value, bool accent);
// A white card: the bold title, a gap, the content.
QWidget* makeShiftHandoverSectionCard(const QString& title, QWidget* content);
// A light grey tile: the small grey label above the value, two lines each at most.
QWidget* makeShiftHandoverInfoTile(const ShiftHandoverInfoItem& item);
// Tiles in `columns` columns.
QWidget* makeShiftHandoverInfoGrid(const std::vector<ShiftHandoverInfoItem>& items, int columns = 2);
// A light grey block of "label ... amount" rows.
QWidget* makeShiftHandoverPaymentSummaryCard(const std::vector<ShiftHandoverInfoItem>& items);

// A light grey button with an 18 by 18 icon, followed by the label when there is one.
QPushButton* makeShiftHandoverIconActionButton(const QString& icon, std::function<void()> onTap,
                                               const QString& label, const QString& accessibleName = {});

// A tappable white card of "label: value" rows.
class ShiftHandoverRecordCard : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
public:
    ShiftHandoverRecordCard(const std::vector<ShiftHandoverInfoItem>& items, std::function<void()> onTap,
                            QWidget* parent = nullptr);
    Q_INVOKABLE void press();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

}  // namespace pos_module
