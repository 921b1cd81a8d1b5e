#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPushButton;
class QStackedWidget;

namespace pos_module {

class ShiftHandoverBloc;
class ShiftHandoverCurrentShiftTab;
class ShiftHandoverHistoryTab;
struct ShiftHandoverState;

// The desktop shift page: "Current Shift" and "Shift History" over the page's bloc. Every detail
// request carries a key of its own, added to the bloc before anything shows it.
class ShiftHandoverDeskLayout : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    using Clock = std::function<int64_t()>;  // microseconds since the epoch

    explicit ShiftHandoverDeskLayout(std::shared_ptr<ShiftHandoverBloc> bloc, QWidget* parent = nullptr);
    ~ShiftHandoverDeskLayout() override;

    void setClock(Clock clock) { clock_ = std::move(clock); }
    std::string nextRequestKey();

    void showOrderDetails(const std::string& handoverId, std::optional<std::string> paymentMethod = {});
    void showRefundDetails(const std::string& handoverId, std::optional<std::string> paymentMethod = {});
    void showRecordDetail(const std::string& handoverId);
    void showHistoryTab();
    void showCurrentTab();

    bool showsHistory() const { return showHistory_; }
    QPushButton* currentTabButton() const { return currentButton_; }
    QPushButton* historyTabButton() const { return historyButton_; }
    ShiftHandoverCurrentShiftTab* currentShiftTab() const { return current_; }
    ShiftHandoverHistoryTab* historyTab() const { return history_; }

private:
    void render(const ShiftHandoverState& state);
    void renderTabs();
    // Asks for a shift's retail order or refund details and opens their dialog.
    void showDetails(bool retailOrders, const std::string& handoverId,
                     std::optional<std::string> paymentMethod);

    std::shared_ptr<ShiftHandoverBloc> bloc_;
    Clock clock_;
    int64_t requestCounter_ = 0;
    bool showHistory_ = false;
    QPushButton* currentButton_ = nullptr;
    QPushButton* historyButton_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    ShiftHandoverCurrentShiftTab* current_ = nullptr;
    ShiftHandoverHistoryTab* history_ = nullptr;
};

}  // namespace pos_module
