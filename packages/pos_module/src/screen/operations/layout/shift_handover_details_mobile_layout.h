#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QStackedWidget;

namespace pos_module {

class ShiftHandoverBloc;
struct ShiftHandoverRecord;
struct ShiftHandoverState;

// One shift's details on a narrow screen: its information, cash figures and payment totals per
// order type, from the detail answer or else from the loaded records.
class ShiftHandoverDetailsMobileLayout : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    ShiftHandoverDetailsMobileLayout(std::shared_ptr<ShiftHandoverBloc> bloc, std::string handoverId,
                                     QWidget* parent = nullptr);
    ~ShiftHandoverDetailsMobileLayout() override;

    enum class Shows { loading, record, nothing };
    Shows shows() const;
    // The texts of the payment block, label and value in turn.
    QStringList paymentTexts() const;

    // The record shown for the state: the detail answer's when it is this shift's, else the list's.
    static std::optional<ShiftHandoverRecord> recordOf(const ShiftHandoverState& state,
                                                       const std::string& handoverId);

private:
    void render(const ShiftHandoverState& state);
    QWidget* buildRecord(const ShiftHandoverRecord& record);

    std::shared_ptr<ShiftHandoverBloc> bloc_;
    std::string handoverId_;
    QStackedWidget* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* nothing_ = nullptr;
    QWidget* record_ = nullptr;
    QWidget* payments_ = nullptr;
};

}  // namespace pos_module
