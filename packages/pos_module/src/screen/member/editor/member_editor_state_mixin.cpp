/*
 * Turns what the user does in the editor's controls into bloc events. Field handlers go through
 * memberEditorModify, which sends a whole changed member, while submit and submitAndOrder send
 * only a flag. The birthday takes a longer path: selectBirthday waits for the calendar, then
 * birthdayChosen writes both the stored text and the displayed one. No handler keeps state of its
 * own; each asks editorBloc() afresh.
 */
#include "pos_module/src/screen/member/editor/member_editor_state_mixin.h"

#include "config_module/src/config.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"
#include "service_module/src/user/open_user.h"
#include "zq_json_kit/src/date_time_text.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

namespace pos_module {

namespace {

// `change` works on a copy, so the bloc's state stays untouched until the event is handled. With a
// null or closed bloc nothing is sent, which lets handlers run late, for instance while the editor
// is closing.
template <class Change>
void memberEditorModify(MemberEditorBloc* bloc, Change change) {
    if (!bloc || bloc->isClosed()) return;
    auto member = bloc->state().member;
    change(member);
    bloc->add(MemberEditorModifyEvent{.member = std::move(member)});
}

}  // namespace

// An emptied field sends an empty string here; only the clear handlers set a value back to none.
void MemberEditorStateMixin::nameChange(const QString& text) {
    memberEditorModify(editorBloc(), [&](auto& m) { m.name = text.toStdString(); });
}

void MemberEditorStateMixin::phoneChange(const QString& text) {
    memberEditorModify(editorBloc(), [&](auto& m) { m.phone = text.toStdString(); });
}

void MemberEditorStateMixin::emailChange(const QString& text) {
    memberEditorModify(editorBloc(), [&](auto& m) { m.email = text.toStdString(); });
}

// Value and label travel in one event, so no state pairs a new gender with the old label.
void MemberEditorStateMixin::genderChange(int value, const QString& label) {
    memberEditorModify(editorBloc(), [&](auto& m) {
        m.gender = value;
        m.genderName = label.toStdString();
    });
}

void MemberEditorStateMixin::clearGender() {
    memberEditorModify(editorBloc(), [](auto& m) {
        m.gender = std::nullopt;
        m.genderName = std::nullopt;
    });
}

void MemberEditorStateMixin::countryChanged(const service_module::OpenCountry& country) {
    memberEditorModify(editorBloc(), [&](auto& m) {
        m.countryId = country.id;
        m.countryCode = country.countryCode.toStdString();
        m.countryName = country.name.toStdString();
    });
}

// Resets the same three fields countryChanged sets; leaving one out would keep part of the old
// country on the member.
void MemberEditorStateMixin::clearCountry() {
    memberEditorModify(editorBloc(), [](auto& m) {
        m.countryId = std::nullopt;
        m.countryCode = std::nullopt;
        m.countryName = std::nullopt;
    });
}

QCoro::Task<> MemberEditorStateMixin::selectBirthday(QWidget* context) {
    if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
    // Becomes null if the widget is destroyed during the wait, so it must be made before the
    // co_await.
    const QPointer<QWidget> guard(context);
    auto* bloc = editorBloc();
    if (!bloc) co_return;
    const auto current = birthdayDate(bloc->state().member.birthday);
    auto picking = core_module::showCalendarView(context, current, std::nullopt);
    const auto picked = co_await std::move(picking);
    // the dialog (and with it the bloc) may have gone while the calendar was open
    if (!guard || !picked) co_return;
    // Only the start of the picked range counts, and an invalid start leaves the birthday as it
    // was.
    if (picked->rangeStartDay.isValid()) birthdayChosen(picked->rangeStartDay.date());
}

// Picking 5 March 1990 stores "1990-03-05 00:00:00" in birthday, and the same day in the company's
// pattern in birthdayStr. The second is derived from the first, so the order of the two
// assignments matters.
void MemberEditorStateMixin::birthdayChosen(const QDate& date) {
    const QDateTime at(date, QTime(0, 0));
    memberEditorModify(editorBloc(), [&](auto& m) {
        m.birthday = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        m.birthdayStr =
            data_module::formatDateEnUsOrEmpty(QString::fromStdString(*m.birthday), companyDatePattern())
                .toStdString();
    });
}

void MemberEditorStateMixin::clearBirthday() {
    memberEditorModify(editorBloc(), [](auto& m) {
        m.birthday = std::nullopt;
        m.birthdayStr = std::nullopt;
    });
}

void MemberEditorStateMixin::homeAddressChange(const QString& text) {
    memberEditorModify(editorBloc(), [&](auto& m) { m.homeAddress = text.toStdString(); });
}

void MemberEditorStateMixin::vatNoChange(const QString& text) {
    memberEditorModify(editorBloc(), [&](auto& m) { m.vatNo = text.toStdString(); });
}

void MemberEditorStateMixin::numberChange(const QString& text) {
    memberEditorModify(editorBloc(), [&](auto& m) { m.number = text.toStdString(); });
}

// The member holds this switch as a number: 1 for on, 0 for off.
void MemberEditorStateMixin::partialPaymentChange(bool on) {
    memberEditorModify(editorBloc(), [&](auto& m) { m.allowPartialPayment = on ? 1 : 0; });
}

void MemberEditorStateMixin::submit() {
    if (auto* bloc = editorBloc(); bloc && !bloc->isClosed())
        bloc->add(MemberEditorSubmitEvent{.toOrder = false});
}

void MemberEditorStateMixin::submitAndOrder() {
    if (auto* bloc = editorBloc(); bloc && !bloc->isClosed())
        bloc->add(MemberEditorSubmitEvent{.toOrder = true});
}

// Drops the time of day: "1990-03-05 00:00:00" gives 5 March 1990. Missing, empty and unparsable
// texts all give none, so selectBirthday then opens the calendar without a current date.
std::optional<QDate> MemberEditorStateMixin::birthdayDate(const std::optional<std::string>& birthday) {
    if (!birthday || birthday->empty()) return std::nullopt;
    const auto parsed = zq_json_kit::parseDateTimeText(*birthday);
    if (!parsed) return std::nullopt;
    return parsed->date();
}

QString MemberEditorStateMixin::companyDatePattern() {
    const QString pattern = config_module::Config::symbol().dateTimeFormat;
    return pattern.isEmpty() ? QStringLiteral("yyyy-MM-dd") : pattern;
}

}  // namespace pos_module
