#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/redemption/redeem_serial_bloc.h"
#include "pos_module/src/screen/redemption/redeem_serial_dialog.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace pos_module {

class RedeemCustomerSelectorView;

// The serial redemption in a narrow window: the dialog's sections stacked (customer, goods and
// total points, the chosen numbers), the numbers chosen on their own page.
class RedeemSerialMobileLayout : public QWidget {
    Q_OBJECT
public:
    explicit RedeemSerialMobileLayout(RedeemSerialBloc& bloc, QWidget* parent = nullptr);
    ~RedeemSerialMobileLayout() override;

    RedeemCustomerSelectorView* customerView() const { return customer_; }
    QLabel* totalLabel() const { return total_; }
    QWidget* selectButton() const { return select_; }
    QWidget* confirmButton() const { return confirm_; }
    const std::vector<RedeemSerialCell*>& confirmedCells() const { return cells_; }

    void render(const RedeemSerialState& state);

private:
    QCoro::Task<> selectSerials();
    void renderConfirmed(const RedeemSerialState& state);

    RedeemSerialBloc& bloc_;
    RedeemCustomerSelectorView* customer_ = nullptr;
    QLabel* goodsName_ = nullptr;
    QLabel* total_ = nullptr;
    QWidget* select_ = nullptr;
    RedeemConfirmedViews confirmed_;
    std::vector<RedeemSerialCell*> cells_;
    QWidget* confirm_ = nullptr;
    std::optional<RedeemSerialState> shown_;
    core_module::StreamSubscription states_;
};

// The page of `RedeemSerialRoute`: its bloc loads the goods' numbers and the member's points.
class RedeemSerialPage : public QWidget {
    Q_OBJECT
public:
    RedeemSerialPage(std::unique_ptr<RedeemSerialBloc> bloc, QWidget* parent = nullptr);
    ~RedeemSerialPage() override;

    RedeemSerialBloc& bloc() const { return *bloc_; }
    RedeemSerialMobileLayout* layout() const { return layout_; }

private:
    std::unique_ptr<RedeemSerialBloc> bloc_;
    RedeemSerialMobileLayout* layout_ = nullptr;
};

}  // namespace pos_module
