#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/redemption/redeem_serial_select_bloc.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace core_module {
class PavuCheckbox;
}

namespace pos_module {

// The narrow window's choice of serial numbers: the goods' numbers with check boxes; Confirm pops
// the chosen numbers (a QStringList), the back button pops nothing.
class RedeemSerialSelectPage : public QWidget {
    Q_OBJECT
public:
    RedeemSerialSelectPage(int64_t goodsId, std::vector<std::string> serials, QWidget* parent = nullptr);
    ~RedeemSerialSelectPage() override;

    RedeemSerialSelectBloc& bloc() const { return *bloc_; }
    const std::vector<core_module::PavuCheckbox*>& rowBoxes() const { return boxes_; }
    QLabel* messageLabel() const { return message_; }
    QWidget* confirmButton() const { return confirm_; }

    void render(const RedeemSerialSelectState& state);

private:
    void renderRows(const RedeemSerialSelectState& state);
    void confirm();

    std::unique_ptr<RedeemSerialSelectBloc> bloc_;
    QLabel* message_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    std::vector<QWidget*> rowWidgets_;
    std::vector<core_module::PavuCheckbox*> boxes_;
    QWidget* confirm_ = nullptr;
    std::optional<RedeemSerialSelectState> shown_;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
