#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/redemption/redeem_normal_bloc.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace pos_module {

class QuantitySelector;
class RedeemCustomerSelectorView;

// The redemption of goods without serial numbers: the customer, the goods card with its price
// and points, the specification chips, the quantity and the total points.
class RedeemNormalDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 639;

    explicit RedeemNormalDialog(std::unique_ptr<RedeemNormalBloc> bloc, QWidget* parent = nullptr);
    ~RedeemNormalDialog() override;

    // Opens the dialog over the navigator and starts its bloc with the goods; completes when it closes.
    static QCoro::Task<> show(std::optional<data_module::MemberEntity> customer,
                              data_module::GoodsEntity goods, std::optional<int64_t> skuId = std::nullopt);

    RedeemNormalBloc& bloc() const { return *bloc_; }
    RedeemCustomerSelectorView* customerView() const { return customer_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* priceLabel() const { return price_; }
    QLabel* unitPointsLabel() const { return unitPoints_; }
    QLabel* totalLabel() const { return total_; }
    QuantitySelector* quantitySelector() const { return quantity_; }
    QWidget* specificationSection() const { return specification_; }
    // The chips of the groups shown, in their order.
    const std::vector<std::vector<QWidget*>>& chips() const { return chips_; }
    QWidget* redeemButton() const { return redeem_; }
    QWidget* cancelButton() const { return cancel_; }

    void render(const RedeemNormalState& state);
    // "Redeem": the keyboard focus goes, then `redeem` 100 ms later.
    QCoro::Task<> onRedeem();

private:
    void rebuildChips(const RedeemNormalState& state);
    QCoro::Task<> selectMember();

    std::unique_ptr<RedeemNormalBloc> bloc_;
    RedeemCustomerSelectorView* customer_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* price_ = nullptr;
    QLabel* unitPoints_ = nullptr;
    QLabel* total_ = nullptr;
    QuantitySelector* quantity_ = nullptr;
    QWidget* specification_ = nullptr;
    QVBoxLayout* groupsColumn_ = nullptr;
    std::vector<std::vector<QWidget*>> chips_;
    QWidget* redeem_ = nullptr;
    QWidget* cancel_ = nullptr;
    std::optional<RedeemNormalState> shown_;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
