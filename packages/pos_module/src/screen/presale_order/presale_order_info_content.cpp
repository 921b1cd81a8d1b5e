/*
 * Builds the pieces a pre-sale order layout is put together from: status views, the note field,
 * tap areas, the trash icon and the date row, along with the default choosers, the user's rights
 * and the date picking. The functions keep no state of their own. They read a
 * PresaleOrderInfoState passed in or the bloc's current one, and send changes back only as events
 * added to the bloc. Widgets are returned without a parent, so the caller has to place them in a
 * layout or delete them. Callbacks that need the bloc hold it by shared pointer, which keeps it
 * alive as long as the widget carrying them.
 */
#include "pos_module/src/screen/presale_order/presale_order_info_content.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/screen/member/dialogs/select_member_dialog.h"
#include "pos_module/src/screen/member/list/member_list_page.h"
#include "pos_module/src/screen/sales_person_select/sales_person_dialog.h"
#include "pos_module/src/screen/sales_person_select/select_sales_person_page.h"
#include "pos_module/src/ui/dialog/note_text_field.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTime>

namespace pos_module {

namespace {

// The picker answers with a list even for a single choice, so the first entry is the chosen one. A
// cancelled pick and an empty list both come back as no member.
QCoro::Task<std::optional<data_module::MemberEntity>> presaleContentPickMember() {
    auto picking = selectMembers({.multiple = false, .selectedIds = std::nullopt, .supportOrder = false});
    const auto chosen = co_await std::move(picking);
    if (!chosen || chosen->empty()) co_return std::nullopt;
    co_return chosen->front();
}

}  // namespace

// Fills only the choosers left empty, so a caller can replace one, such as a fixed `today`, and
// keep the rest. Run it before any chooser is called: calling an empty std::function throws
// std::bad_function_call.
PresaleOrderInfoChoosers PresaleOrderInfoChoosers::withDefaults(PresaleOrderInfoChoosers choosers) {
    if (!choosers.calendar)
        choosers.calendar = [](QWidget* context, QDate day, core_module::ShowCalendarViewOptions options) {
            // An invalid date is turned into no date at all, so the calendar opens without a
            // chosen day instead of receiving a null QDate.
            const std::optional<QDate> chosen = day.isValid() ? std::optional<QDate>(day) : std::nullopt;
            return core_module::showCalendarView(context, chosen, chosen, options);
        };
    if (!choosers.salesPersonDialog) choosers.salesPersonDialog = [] { return SalesPersonDialog::open(); };
    if (!choosers.memberDialog)
        choosers.memberDialog = [](std::function<void(const data_module::MemberEntity&, bool)> onSelected) {
            return SelectMemberDialog::show(true, std::move(onSelected));
        };
    if (!choosers.salesPersonPage) choosers.salesPersonPage = [] { return selectSalesPerson(); };
    if (!choosers.memberPicker) choosers.memberPicker = &presaleContentPickMember;
    if (!choosers.today) choosers.today = [] { return QDate::currentDate(); };
    return choosers;
}

PresaleOrderInfoRights PresaleOrderInfoRights::current() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    // Without a user service both rights stay false, which hides the date row and the salesperson
    // card.
    if (!users) return {};
    const auto permission = users->permission();
    return {.orderDate = permission.posCashierOrderdate, .salesPerson = permission.posCashierSalePerson};
}

QDate presaleOrderInfoLastDay(QDate today) {
    // Depends on the year alone: both 1 January 2024 and 31 December 2024 give 1 January 2025, so
    // the reach shrinks from a year to a single day as the year passes.
    return QDate(today.year() + 1, 1, 1);
}

// A null result tells the caller to show the order itself. The switch has no default, so a status
// added without a case here would also return null and pass for success.
QWidget* presaleOrderInfoStatusView(const PresaleOrderInfoState& state,
                                    std::shared_ptr<PresaleOrderInfoBloc> bloc) {
    switch (state.pageStatus) {
        case core_module::DataLoadingStatus::initial:
        case core_module::DataLoadingStatus::loading:
            return new core_module::LoadingIndicator;
        case core_module::DataLoadingStatus::failure:
            return new core_module::ErrorRetryWidget([bloc] { bloc->add(PresaleOrderInfoRetry{}); });
        case core_module::DataLoadingStatus::noData:
            return new core_module::ListEmptyView(
                {.text = pos_module::PosTexts::current().no_promotion_yet()});
        case core_module::DataLoadingStatus::success:
            break;
    }
    return nullptr;
}

NoteTextField* presaleOrderInfoNoteField(std::shared_ptr<PresaleOrderInfoBloc> bloc) {
    const auto s = pos_module::PosTexts::current();
    // The field starts empty and is connected only afterwards, so building it sends no event and
    // the note already in the state stays until the user types.
    auto* note = new NoteTextField(QString(), s.please_enter_the_note(), s.note_t());
    QPlainTextEdit* field = note->field();
    // after the field's own length cut: the text sent is the kept one
    QObject::connect(field, &QPlainTextEdit::textChanged, note, [field, bloc] {
        bloc->add(PresaleOrderInfoNoteChanged{field->toPlainText().toStdString()});
    });
    return note;
}

// The icon is drawn at 16 by 16 while the whole square around it takes the tap.
QWidget* presaleOrderInfoDeleteIcon(const QString& what, const QColor& color, std::function<void()> onTap) {
    auto* area = presaleOrderInfoTapArea(
        new core_module::AssetImage(QStringLiteral("images/trash.svg"), QSizeF(16, 16), color),
        std::move(onTap));
    area->setAccessibleName(pos_module::PosTexts::current().delete_() + QStringLiteral(" ") + what);
    // a small bin in a finger's square
    area->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    return area;
}

QWidget* presaleOrderInfoTapArea(QWidget* child, std::function<void()> onTap) {
    auto* area = new zu_devora_zar::SingleGestureDetector;
    area->setChild(child);
    area->setInterval(zu_devora_zar::SingleGestureDetector::kDefaultInterval);
    area->setOnTap(std::move(onTap));
    return area;
}

// Differences in the note, the amounts or the error message do not count, so a change to those
// alone still gives true.
bool presaleOrderInfoSameTop(const PresaleOrderInfoState& a, const PresaleOrderInfoState& b) {
    // a salesperson compares by id alone: its name is compared here too
    const auto salesName = [](const PresaleOrderInfoState& state) {
        // Kept optional so that no salesperson differs from one with an empty name. Example: the
        // same id renamed from "Ann" to "Anna" passes the salesPerson comparison, but the names
        // differ and the result is false.
        return state.salesPerson ? std::optional<std::string>(state.salesPerson->name) : std::nullopt;
    };
    return a.pageStatus == b.pageStatus && a.skuItems == b.skuItems && a.member == b.member &&
           salesName(a) == salesName(b) && a.salesPerson == b.salesPerson && a.orderTime == b.orderTime;
}

// `control` is written without a check and must not be null. The widget it receives belongs to the
// returned row and goes away with it. Only the date and its arrow react to a tap; the icon and
// label on the left do not.
QWidget* presaleOrderInfoDateRow(const PresaleOrderInfoState& state, std::function<void()> onTap,
                                 QWidget** control) {
    using core_module::R;
    const auto s = pos_module::PosTexts::current();
    auto* row = new QWidget;
    auto* line = core_module::rowLayout(row, {}, 8);
    line->addWidget(new core_module::AssetImage(QStringLiteral("images/calendar_blank.svg"), QSizeF(20, 20)));
    line->addWidget(new core_module::TextView(s.date() + QStringLiteral(":"),
                                              R::style().bodyMedium.withColor(R::color().text1)));
    line->addStretch(1);
    auto* box = new QWidget;
    auto* boxRow = core_module::rowLayout(box, {}, 4);
    const QString dateText =
        formatDateWith(toQDateTime(state.orderTime), config_module::Config::symbol().dateTimeFormat);
    boxRow->addWidget(new core_module::TextView(dateText, R::style().bodyMedium.withColor(R::color().text1)));
    boxRow->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(16, 16)));
    *control = presaleOrderInfoTapArea(box, std::move(onTap));
    (*control)->setAccessibleName(s.date() + QStringLiteral(" ") + dateText);
    (*control)->setMinimumHeight(core_module::kMinTouchTarget);
    line->addWidget(*control);
    return row;
}

// The choosers and the bloc are taken by value, so they stay alive in the coroutine while the
// calendar is open. `context` is used only to open the calendar, never after the wait.
QCoro::Task<> presaleOrderInfoPickDate(QWidget* context, std::shared_ptr<PresaleOrderInfoBloc> bloc,
                                       PresaleOrderInfoChoosers choosers, std::function<bool()> stillShown) {
    const QDate day = toQDateTime(bloc->state().orderTime).date();
    core_module::ShowCalendarViewOptions options;
    options.lastDay = presaleOrderInfoLastDay(choosers.today());
    options.rangeEndDay = day;
    auto picking = choosers.calendar(context, day, options);
    const auto picked = co_await std::move(picking);
    // No result means the picker was cancelled and the order keeps its date. An empty `stillShown`
    // counts as still shown; a given one is asked only now, after the wait, when the page may have
    // gone.
    if (!picked || (stillShown && !stillShown())) co_return;
    // Only the start of the returned range is used; its end has no effect on the order.
    bloc->add(PresaleOrderInfoDateChanged{fromQDateTime(picked->rangeStartDay)});
}

}  // namespace pos_module
