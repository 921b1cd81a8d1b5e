#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "core_module/src/base/base_page_state.h"
#include "data_module/src/entity/order_detail_form_entity.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace core_module {
class CommonDialogHeader;
}

namespace pos_module {

class OrderRepository;

// The loaded pre-sale order: number, customer, when the deposit was paid and the deposit to refund,
// with Cancel and Confirm.
class CancelPresaleOrderLayout : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onConfirm;
        std::function<void()> onClose;
        bool isMobile = false;
        data_module::OrderDetailEntity orderDetail;
    };

    explicit CancelPresaleOrderLayout(Params params, QWidget* parent = nullptr);

    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }
    core_module::CommonDialogHeader* header() const { return header_; }

    // The texts of the information rows, label and value.
    static QString orderNoText(const data_module::OrderDetailEntity& detail);
    static std::optional<QString> customerText(const data_module::OrderDetailEntity& detail);
    static QString depositPaymentTimeText(const data_module::OrderDetailEntity& detail);

private:
    core_module::CommonDialogHeader* header_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
};

// Confirms cancelling a paid pre-sale order: loads the order's detail by its id and answers it on
// Confirm; it sends nothing itself. A failed or empty load shows the retry view.
class CancelPresaleOrderPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kWidth = 549;
    static constexpr int kStatusHeight = 320;
    // What the page closes with: the detail on Confirm, nothing otherwise.
    using OnClose = std::function<void(std::optional<data_module::OrderDetailEntity>)>;

    CancelPresaleOrderPage(int64_t orderId, OnClose onClose, QWidget* parent = nullptr);
    ~CancelPresaleOrderPage() override;

    // Over the root navigator, closed by a tap outside; the detail confirmed, or nothing.
    static QCoro::Task<std::optional<data_module::OrderDetailEntity>> show(int64_t orderId);

    // Another order id loads again.
    void setOrderId(int64_t orderId);
    // The load, also behind Retry. Completes when its answer was applied or dropped.
    QCoro::Task<> loadOrderDetail();

    core_module::DataLoadingStatus status() const { return status_; }
    const std::optional<data_module::OrderDetailEntity>& orderDetail() const { return orderDetail_; }
    int loadCounter() const { return loadCounter_; }
    // The content shown now: the loading or retry shell, or the layout.
    CancelPresaleOrderLayout* layout() const { return layout_; }
    QWidget* retryButton() const { return retry_; }
    QWidget* closeButton() const;

private:
    void render();
    QWidget* buildStatusShell();

    int64_t orderId_;
    OnClose onClose_;
    std::shared_ptr<OrderRepository> repository_;
    core_module::DataLoadingStatus status_ = core_module::DataLoadingStatus::loading;
    std::optional<data_module::OrderDetailEntity> orderDetail_;
    int loadCounter_ = 0;
    QWidget* box_ = nullptr;
    QVBoxLayout* boxLayout_ = nullptr;
    QWidget* content_ = nullptr;
    CancelPresaleOrderLayout* layout_ = nullptr;
    core_module::CommonDialogHeader* shellHeader_ = nullptr;
    QWidget* retry_ = nullptr;
};

}  // namespace pos_module
