#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_bloc.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace core_module {
class CommonDialogHeader;
class TextView;
}  // namespace core_module

namespace pos_module {

class SmileyEyesPicture;

// The online payment dialog: a white box 600 wide headed by the channel's name, without a close
// button; the payment's state decides the picture, the two lines and the buttons. It closes only
// with an OnlinePaymentResult.
class OnLinePaymentPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kPictureSize = 100;

    OnLinePaymentPage(data_module::PayOnlineVo payOnlineVo, OnlinePaymentBloc::Params params = {},
                      QWidget* parent = nullptr);

    OnlinePaymentBloc& bloc() const { return *bloc_; }
    QWidget* box() const { return box_; }
    core_module::CommonDialogHeader* header() const { return header_; }
    QWidget* spinner() const { return spinner_; }
    QWidget* smiley() const;
    core_module::TextView* firstLine() const { return firstLine_; }
    core_module::TextView* secondLine() const { return secondLine_; }
    QWidget* unpaidButton() const { return unpaid_; }
    QWidget* paidButton() const { return paid_; }
    QWidget* okayButton() const { return okay_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render(const OnlinePaymentState& state);
    QCoro::Task<> onManualPaid();
    void onManualUnPaid();
    void onPaymentFailed();
    void finish(OnlinePaymentResult result);

    std::shared_ptr<OnlinePaymentBloc> bloc_;
    QWidget* box_ = nullptr;
    core_module::CommonDialogHeader* header_ = nullptr;
    QWidget* spinner_ = nullptr;
    SmileyEyesPicture* smiley_ = nullptr;
    core_module::TextView* firstLine_ = nullptr;
    core_module::TextView* secondLine_ = nullptr;
    QWidget* buttons_ = nullptr;
    QWidget* unpaid_ = nullptr;
    QWidget* paid_ = nullptr;
    QWidget* okay_ = nullptr;
    bool askingTradeNo_ = false;
    bool finished_ = false;
    QObject* escapeGuarded_ = nullptr;
};

// Shows the dialog over the root navigator (a tap beside it changes nothing) and completes with
// its result. `params.resume` picks up a payment of an interrupted sale; `params.onPaymentId`
// keeps each payment id before anything else happens.
QCoro::Task<std::optional<OnlinePaymentResult>> showOnlinePaymentDialog(
    data_module::PayOnlineVo payOnlineVo, OnlinePaymentBloc::Params params = {});

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::OnlinePaymentResult)
