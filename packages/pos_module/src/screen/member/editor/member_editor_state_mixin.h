#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace service_module {
struct OpenCountry;
}

namespace pos_module {

class MemberEditorBloc;

// The member editor's field handlers, shared by the dialog and the narrow-screen page: each copies
// the bloc's current member with one change and adds MemberEditorModifyEvent. Texts pass as typed;
// trimming and checks happen only when saving.
class MemberEditorStateMixin {
public:
    virtual ~MemberEditorStateMixin() = default;

    void nameChange(const QString& text);
    void phoneChange(const QString& text);
    void emailChange(const QString& text);
    void genderChange(int value, const QString& label);
    void clearGender();
    void countryChanged(const service_module::OpenCountry& country);
    void clearCountry();
    // Opens the calendar over `context` on the current birthday; a picked date sets it.
    QCoro::Task<> selectBirthday(QWidget* context);
    // Sets the birthday to the date (as the calendar hands it back).
    void birthdayChosen(const QDate& date);
    void clearBirthday();
    void homeAddressChange(const QString& text);
    void vatNoChange(const QString& text);
    void numberChange(const QString& text);
    void partialPaymentChange(bool on);
    void submit();
    void submitAndOrder();

    // The birthday text "yyyy-MM-dd HH:mm:ss" (or a plain date) as a date; none when empty or no date.
    static std::optional<QDate> birthdayDate(const std::optional<std::string>& birthday);
    // The company's date format; "yyyy-MM-dd" while the company names none.
    static QString companyDatePattern();

protected:
    virtual MemberEditorBloc* editorBloc() const = 0;
};

}  // namespace pos_module
