#pragma once

#include "pos_module/src/screen/operations/model/shift_handover_model.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace core_module {
class PavuInputField;
struct PavuCalendarResult;
}  // namespace core_module

namespace pos_module {

// The records' "Filter" sheet: the opened and handover day ranges and the order amount range. Apply
// hands over a copy of the given filter with these six values replaced and closes the sheet; its
// close button closes it without a change.
class ShiftHandoverRecordsFilterSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKeyboardLiftMs = 180;
    enum class Range { opened, handover };

    ShiftHandoverRecordsFilterSheet(ShiftHandoverFilter filter,
                                    std::function<void(ShiftHandoverFilter)> onApply,
                                    QWidget* parent = nullptr);

    // The filter as the sheet holds it now.
    const ShiftHandoverFilter& filter() const { return filter_; }
    core_module::PavuInputField* minimumField() const { return minimum_; }
    core_module::PavuInputField* maximumField() const { return maximum_; }
    QPushButton* rangeField(Range range) const { return range == Range::opened ? opened_ : handover_; }
    QPushButton* applyButton() const { return apply_; }
    // A pick sets the day bounds of the range; none changes nothing.
    void chooseRange(Range range, const std::optional<core_module::PavuCalendarResult>& pick);
    void clearRange(Range range);
    // Lifts the sheet above an on-screen keyboard of that height.
    void setKeyboardInset(int height);
    int keyboardInset() const { return inset_; }

    // A copy of `filter` with the six values of the sheet (amounts trimmed, empty ones absent).
    static ShiftHandoverFilter applied(ShiftHandoverFilter filter, const QString& amountMin,
                                       const QString& amountMax, const ShiftHandoverFilter& dates);

private:
    QWidget* buildRangeField(Range range);
    void pickRange(Range range);
    void renderRanges();
    void apply();

    ShiftHandoverFilter filter_;
    std::function<void(ShiftHandoverFilter)> onApply_;
    core_module::PavuInputField* minimum_ = nullptr;
    core_module::PavuInputField* maximum_ = nullptr;
    QPushButton* opened_ = nullptr;
    QPushButton* handover_ = nullptr;
    QPushButton* apply_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    int inset_ = 0;
};

// Opens the sheet over the current page; completes when it is closed.
QCoro::Task<> showShiftHandoverRecordsFilterSheet(ShiftHandoverFilter filter,
                                                  std::function<void(ShiftHandoverFilter)> onApply);

}  // namespace pos_module
