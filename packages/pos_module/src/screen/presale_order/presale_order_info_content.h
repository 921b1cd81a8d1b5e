#pragma once

#include "pos_module/src/screen/presale_order/presale_order_info_bloc.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QColor;
class QWidget;

namespace core_module {
struct PavuCalendarResult;
struct ShowCalendarViewOptions;
}  // namespace core_module

namespace pos_module {

class NoteTextField;

// The dialogs and pages the pre-sale order's choosers open, and the clock the date picker's last
// day comes from; each left empty takes the application's own.
struct PresaleOrderInfoChoosers {
    std::function<QCoro::Task<std::optional<core_module::PavuCalendarResult>>(
        QWidget* context, QDate day, core_module::ShowCalendarViewOptions options)>
        calendar;
    // Desk: the salesperson dialog, and the member dialog offering "Confirm & order" (calls back
    // with the member and whether it was just created to be ordered for).
    std::function<QCoro::Task<std::optional<data_module::EmployeeEntity>>()> salesPersonDialog;
    std::function<QCoro::Task<>(std::function<void(const data_module::MemberEntity&, bool)>)> memberDialog;
    // Mobile: the salesperson page and the single member picker without "Confirm & order".
    std::function<QCoro::Task<std::optional<data_module::EmployeeEntity>>()> salesPersonPage;
    std::function<QCoro::Task<std::optional<data_module::MemberEntity>>()> memberPicker;
    std::function<QDate()> today;

    static PresaleOrderInfoChoosers withDefaults(PresaleOrderInfoChoosers choosers);
};

// What the pre-sale page shows of the user's rights: the date row and the salesperson card.
struct PresaleOrderInfoRights {
    bool orderDate = false;    // "posCashier_orderdate"
    bool salesPerson = false;  // "posCashier_salePerson"

    static PresaleOrderInfoRights current();
};

// The last day the order date may take: 1 January of the year after `today`'s.
QDate presaleOrderInfoLastDay(QDate today);

// The content of a state that is not success: the loading indicator, the retry view (its Retry adds
// retry) or "No promotion yet"; null for success.
QWidget* presaleOrderInfoStatusView(const PresaleOrderInfoState& state,
                                    std::shared_ptr<PresaleOrderInfoBloc> bloc);

// The note field of both layouts: empty at first (the cart's note stays the order's until the field
// changes), at most 250 characters; every change sends its whole text as noteChanged.
NoteTextField* presaleOrderInfoNoteField(std::shared_ptr<PresaleOrderInfoBloc> bloc);

// The trash icon of a chosen customer or salesperson, named "Delete <what>" for assistive tools.
QWidget* presaleOrderInfoDeleteIcon(const QString& what, const QColor& color, std::function<void()> onTap);
// A tap area over `child` running onTap, 150 ms apart at the least.
QWidget* presaleOrderInfoTapArea(QWidget* child, std::function<void()> onTap);

// Whether the two states show the same status, lines, customer, salesperson and date: only the note
// or the amounts differ.
bool presaleOrderInfoSameTop(const PresaleOrderInfoState& a, const PresaleOrderInfoState& b);
// The order date row: the calendar icon, "Date:" and at the right end the date in the company's
// format with a drop arrow, a tap area set into `control` that runs onTap.
QWidget* presaleOrderInfoDateRow(const PresaleOrderInfoState& state, std::function<void()> onTap,
                                 QWidget** control);

// Opens the date picker on the order's date (chosen, and the range's end) up to the last day; the
// chosen day goes to `bloc` when `stillShown` says so.
QCoro::Task<> presaleOrderInfoPickDate(QWidget* context, std::shared_ptr<PresaleOrderInfoBloc> bloc,
                                       PresaleOrderInfoChoosers choosers, std::function<bool()> stillShown);

}  // namespace pos_module
