#pragma once

#include "pos_module/src/screen/operations/view/shift_handover_forms.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTextEdit;

namespace core_module {
class PavuInputField;
class PrimaryButton;
}  // namespace core_module

namespace pos_module {

class ShiftHandoverBloc;
class ShiftHandoverDurationText;
struct ShiftHandoverState;

// The cashier's current shift: the open form while no shift runs, else the live ledger with the
// handover form. Keeps nothing of its own: it shows the bloc's state and adds its events.
class ShiftHandoverCurrentShiftTab : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<ShiftHandoverBloc> bloc;
        // Called with the current shift's key (its id, else its number).
        std::function<void(const std::string&)> onShowOrderDetails;
        std::function<void(const std::string&)> onShowRefundDetails;
    };

    explicit ShiftHandoverCurrentShiftTab(Params params, QWidget* parent = nullptr);

    void render(const ShiftHandoverState& state);

    core_module::PavuInputField* openingCashField() const { return open_.entry.openingCash; }
    core_module::PrimaryButton* openButton() const { return open_.entry.openButton; }
    core_module::PavuInputField* actualCashField() const { return close_.cash.actualCash; }
    QTextEdit* reasonArea() const { return close_.cash.reason; }
    core_module::PrimaryButton* handoverButton() const { return close_.handoverButton; }
    QLabel* balancedLine() const { return close_.cash.balanced; }
    // The refusal of a handover that needs a reason, under the reason's field.
    QLabel* reasonMessage() const { return reasonMessage_; }
    ShiftHandoverDurationText* durationText() const { return clock_.text(); }
    bool showsLedger() const;
    QScrollArea* ledgerScroll() const { return ledger_; }

private:
    void buildOpenForm();
    QScrollArea* buildLedger();
    void renderLedger(const ShiftHandoverState& state);
    void showForm(QWidget* form);

    Params params_;
    QStackedWidget* forms_ = nullptr;
    ShiftHandoverOpenForm open_;
    QScrollArea* ledger_ = nullptr;
    QLabel* shiftNo_ = nullptr;
    QLabel* opened_ = nullptr;
    QWidget* durationHolder_ = nullptr;
    ShiftDurationClock clock_;
    QLabel* figures_[kShiftLedgerFigureCount] = {};
    QString figureTitles_[kShiftLedgerFigureCount];
    ShiftHandoverCloseForm close_;
    QLabel* reasonMessage_ = nullptr;
    std::string shiftKey_;
};

}  // namespace pos_module
