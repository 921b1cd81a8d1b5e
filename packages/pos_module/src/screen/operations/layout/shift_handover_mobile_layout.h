#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/operations/view/shift_handover_forms.h"

#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QVBoxLayout;

namespace core_module {
class PrimaryButton;
class PavuInputField;
}  // namespace core_module

namespace pos_module {

class ShiftHandoverBloc;
class ShiftHandoverDurationText;
struct ShiftHandoverState;

// "My Shift" on a narrow screen: the open form while no shift runs, else the shift's summary, its
// six figures and the handover form; "Record" pushes the records page with the same bloc.
class ShiftHandoverMobileLayout : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    explicit ShiftHandoverMobileLayout(std::shared_ptr<ShiftHandoverBloc> bloc, QWidget* parent = nullptr);
    ~ShiftHandoverMobileLayout() override;

    bool showsRunningShift() const;
    QPushButton* recordButton() const { return record_; }
    core_module::PavuInputField* openingCashField() const { return open_.entry.openingCash; }
    core_module::PrimaryButton* openButton() const { return open_.entry.openButton; }
    core_module::PavuInputField* actualCashField() const { return close_.cash.actualCash; }
    core_module::PrimaryButton* handoverButton() const { return close_.handoverButton; }
    QLabel* balanceNote() const { return close_.cash.balanced; }
    QTextEdit* reasonArea() const { return close_.cash.reason; }
    QLabel* shiftNumber() const { return shiftNo_; }
    // The six figures, in their order.
    QStringList figureTexts() const;
    ShiftHandoverDurationText* durationText() const { return clock_.text(); }

private:
    QWidget* buildRunningShift();
    void render(const ShiftHandoverState& state);
    void renderRunning(const ShiftHandoverState& state);
    void openRecords();

    std::shared_ptr<ShiftHandoverBloc> bloc_;
    QPushButton* record_ = nullptr;
    QStackedWidget* forms_ = nullptr;
    ShiftHandoverOpenForm open_;
    QWidget* running_ = nullptr;
    QLabel* shiftNo_ = nullptr;
    QLabel* opened_ = nullptr;
    QVBoxLayout* durationHolder_ = nullptr;
    ShiftDurationClock clock_;
    QWidget* figures_ = nullptr;
    ShiftHandoverCloseForm close_;
};

}  // namespace pos_module
