#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class TextView;
}

namespace erp_module {

class GoodsQuantitySelector;

class TransferStockShipBloc;
struct TransferStockShipState;

// How the ship and receive page reads: title, confirm label, and whether it ships.
struct TransferShipMode {
    QString title;
    QString confirmText;
    bool isShipping = true;
    bool operator==(const TransferShipMode&) const = default;
};
TransferShipMode transferShipMode(std::optional<int64_t> examine, bool markAsCompleted);

namespace detail {
class TransferShipProductCard;
}

// Ships an approved transfer, receives one in transit, or both at once ("Mark as Completed"). It
// works on its own copy of the order; its bloc sends and closes the page when that succeeds.
class TransferStockShipPage : public QWidget {
    Q_OBJECT
public:
    TransferStockShipPage(const TransferStockOrderDetailEntity& data, bool markAsCompleted,
                          QWidget* parent = nullptr);
    ~TransferStockShipPage() override;

    TransferStockShipBloc* bloc() const { return bloc_.get(); }
    const TransferShipMode& mode() const { return mode_; }
    // The confirm bar's button (built again when loading starts or ends).
    QWidget* confirmButton() const { return confirm_; }
    QWidget* carrierPanel() const { return carrier_; }
    QWidget* productsPanel() const { return products_; }
    const std::vector<detail::TransferShipProductCard*>& productCards() const { return cards_; }
    // The page was last drawn from this state.
    bool showsState(const TransferStockShipState& state) const;

    // What the controls do.
    void confirm();
    QCoro::Task<> chooseCarrier();
    void deleteCarrier();
    QCoro::Task<> chooseBatch(int index);
    QCoro::Task<> editSerials(int index);
    void openQuantityDetail(int index);
    void openExpenses();

private:
    void render(const TransferStockShipState& state);
    void renderCarrier(const TransferStockShipState& state);
    void renderConfirm(bool loading);
    QWidget* buildProductsPanel(const TransferStockShipState& state);

    TransferStockOrderDetailEntity data_;  // the page's own copy
    bool markAsCompleted_;
    TransferShipMode mode_;
    std::unique_ptr<TransferStockShipBloc> bloc_;
    core_module::StreamSubscription states_;
    QVBoxLayout* column_ = nullptr;
    QWidget* carrier_ = nullptr;
    QWidget* products_ = nullptr;
    std::vector<detail::TransferShipProductCard*> cards_;
    QVBoxLayout* confirmRow_ = nullptr;
    QWidget* confirm_ = nullptr;
    std::optional<bool> shownLoading_;
    std::unique_ptr<TransferStockShipState> shownState_;
    bool carrierShown_ = false;
    std::optional<int64_t> shownCarrier_;
};

namespace detail {

// One line of the ship page: what is asked, the quantity chosen, and its batch and serial buttons.
class TransferShipProductCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(core_module::QuantityElement)> onQtyChanged;
        std::function<void()> onBatchTap;
        std::function<void()> onSerialTap;
        std::function<void()> onQtyTap;
    };
    TransferShipProductCard(const OrderGoodsInfoEntity& line, bool isShipping, bool showPrice,
                            Actions actions, QWidget* parent = nullptr);

    // The state's entries of this line.
    void update(const TransferStockShipState& state);

    GoodsQuantitySelector* quantitySelector() const { return selector_; }
    QWidget* batchButton() const { return batchButton_; }
    QWidget* serialButton() const { return serialButton_; }
    QWidget* shippedTap() const { return shippedTap_; }
    QString batchLabel() const;
    QString serialLabel() const;
    QString sourceStockText() const;
    QString destinationStockText() const;

private:
    OrderGoodsInfoEntity line_;
    Actions actions_;
    core_module::TextView* source_ = nullptr;
    core_module::TextView* destination_ = nullptr;
    GoodsQuantitySelector* selector_ = nullptr;
    QWidget* batchButton_ = nullptr;
    core_module::TextView* batchText_ = nullptr;
    QWidget* serialButton_ = nullptr;
    core_module::TextView* serialText_ = nullptr;
    QWidget* shippedTap_ = nullptr;
};

}  // namespace detail

}  // namespace erp_module
