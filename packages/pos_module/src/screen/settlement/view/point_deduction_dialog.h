#pragma once

#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/settlement/settlement_pay_event.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>
#include <QMetaType>

#include <cstdint>
#include <optional>
#include <string>

class QLineEdit;
class QStackedLayout;

namespace core_module {
class TextView;
}

namespace pos_module {

// The figures of the dialog; a points rate of 0 makes every division 0.
struct PointDeductionFigures {
    // The amount to pay before any points: actualAmount + deductionPoints / pointsRate.
    static std::string amountBeforeDeduction(const std::string& actualAmount, int64_t pointsRate,
                                             int64_t deductionPoints);
    // The whole points that would pay `amount`; 0 when unreadable.
    static int64_t maxPointsByAmount(const std::string& amount, int64_t pointsRate);
    static int64_t maxPoints(int64_t availablePoints, int64_t maxPointsByAmount);
    // What `points` save, in the currency.
    static QString savingText(int64_t points, int64_t pointsRate);
};

// "Points Deduct Order Amount": how many of the member's points pay part of the settlement. The
// entry is capped by the amount and the available points; Confirm closes with the points (the
// settlement computes their money value itself).
class PointDeductionDialog : public PosDialogFrame {
    Q_OBJECT
public:
    struct Params {
        data_module::MemberEntity member;
        std::string actualAmount;
        int64_t pointsRate = 0;
        int64_t deductionPoints = 0;
    };

    explicit PointDeductionDialog(Params params, QWidget* parent = nullptr);

    // Over the root navigator: the points to apply, or none.
    static QCoro::Task<std::optional<PointDeductionResult>> open(Params params);

    // Loads the member's point accounts again (the refresh icon's tap).
    QCoro::Task<void> load();
    void confirm();

    QLineEdit* pointsField() const { return field_; }
    int64_t pointsToUse() const { return pointsToUse_; }
    int64_t availablePoints() const { return availablePoints_; }
    int64_t maxPoints() const { return maxPoints_; }
    int64_t maxPointsByAmount() const { return maxPointsByAmount_; }
    QString savingText() const;
    // 0: loading, 1: the refresh icon, 2: the content.
    int shownPart() const;
    QWidget* refreshButton() const { return refresh_; }

private:
    void onPointsChanged();
    void showLoaded();

    Params params_;
    std::string amountBeforeDeduction_ = "0";
    int64_t pointsToUse_ = 0;
    int64_t availablePoints_ = 0;
    int64_t maxPoints_ = 0;
    int64_t maxPointsByAmount_ = 0;
    QStackedLayout* parts_ = nullptr;
    QWidget* refresh_ = nullptr;
    QLineEdit* field_ = nullptr;
    core_module::TextView* available_ = nullptr;
    core_module::TextView* maximum_ = nullptr;
    core_module::TextView* saving_ = nullptr;
    core_module::TextView* using_ = nullptr;
    int loadGeneration_ = 0;
};

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::PointDeductionResult)
