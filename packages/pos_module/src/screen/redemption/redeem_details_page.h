#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/base/base_page_state.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"
#include "pos_module/src/ui/window_layouts_page.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace pos_module {

struct RedeemDetailsStartedEvent {};
using RedeemDetailsEvent = std::variant<RedeemDetailsStartedEvent>;

struct RedeemDetailsState {
    PAVU_STATE(RedeemDetailsState);
    PAVU_FIELD(std::shared_ptr<const data_module::OrderDetailEntity>, order);  // compared by identity
    PAVU_FIELD(bool, isLoading) = true;
    PAVU_FIELD(std::optional<QString>, err);

    QString toString() const;
};

// One redemption order read once from the server.
class RedeemDetailsBloc : public core_module::BaseBloc<RedeemDetailsEvent, RedeemDetailsState> {
public:
    explicit RedeemDetailsBloc(int64_t orderId);
    ~RedeemDetailsBloc() override;
    int64_t orderId() const { return orderId_; }

private:
    QCoro::Task<> onStart(const RedeemDetailsStartedEvent& event);
    int64_t orderId_;
};

// The form's points, else the sum of the lines' points.
int64_t redeemDetailsTotalPoints(const data_module::OrderDetailEntity& order);

// One line of the order: picture, name, specification, price per unit, quantity, points and the
// serial numbers.
class RedeemDetailsProductCard : public QWidget {
    Q_OBJECT
public:
    explicit RedeemDetailsProductCard(const data_module::OrderDetailInfoList& line,
                                      QWidget* parent = nullptr);
    QLabel* nameLabel() const { return name_; }
    QLabel* pointsLabel() const { return points_; }
    // Null without serial numbers.
    QLabel* serialLabel() const { return serial_; }

private:
    QLabel* name_ = nullptr;
    QLabel* points_ = nullptr;
    QLabel* serial_ = nullptr;
};

// What the wide and the narrow details share: loading, the failure or "Nothing to see here.", and
// the details' column, over the bloc's states.
class RedeemDetailsLayout : public QWidget {
    Q_OBJECT
public:
    ~RedeemDetailsLayout() override;

    virtual void render(const RedeemDetailsState& state) = 0;
    QWidget* loadingView() const { return loading_; }
    QLabel* messageLabel() const { return message_; }
    const std::vector<RedeemDetailsProductCard*>& cards() const { return cards_; }

protected:
    RedeemDetailsLayout(RedeemDetailsBloc& bloc, QWidget* parent);
    // Renders the bloc's state now and each later one; the last step of a layout's constructor.
    void followStates();
    // Shows what the state holds; true when that is the details.
    bool showsDetails(const RedeemDetailsState& state) const;

    RedeemDetailsBloc& bloc_;
    QWidget* loading_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* details_ = nullptr;
    QVBoxLayout* detailsColumn_ = nullptr;
    std::vector<RedeemDetailsProductCard*> cards_;

private:
    core_module::StreamSubscription states_;
};

// The details in a wide window: the lines two to a row with the summary under them.
class RedeemDetailsDeskLayout : public RedeemDetailsLayout {
    Q_OBJECT
public:
    static constexpr int kWidth = 639;

    explicit RedeemDetailsDeskLayout(RedeemDetailsBloc& bloc, QWidget* parent = nullptr);

    void render(const RedeemDetailsState& state) override;
    QWidget* detailsView() const { return details_; }
    // The card's row and column in the lines' grid.
    std::pair<int, int> cardPlace(size_t index) const;
    // The summary's value texts, in row order.
    std::vector<QString> summaryValues() const;

private:
    std::vector<std::pair<int, int>> places_;
    std::vector<QLabel*> summary_;
};

// The order's customer in a narrow window: name, number, phone, the total points and the time.
class RedeemDetailsCustomerCard : public QWidget {
    Q_OBJECT
public:
    explicit RedeemDetailsCustomerCard(const data_module::OrderDetailEntity& order,
                                       QWidget* parent = nullptr);
    // The value texts, in row order.
    std::vector<QString> values() const;

private:
    std::vector<QLabel*> values_;
};

// The details in a narrow window: the product cards in one column, then the customer card.
class RedeemDetailsMobileLayout : public RedeemDetailsLayout {
    Q_OBJECT
public:
    explicit RedeemDetailsMobileLayout(RedeemDetailsBloc& bloc, QWidget* parent = nullptr);

    void render(const RedeemDetailsState& state) override;
    RedeemDetailsCustomerCard* customerCard() const { return customer_; }

private:
    RedeemDetailsCustomerCard* customer_ = nullptr;
};

class RedeemDetailsPage
    : public WindowLayoutsPage<RedeemDetailsBloc, RedeemDetailsMobileLayout, RedeemDetailsDeskLayout> {
    Q_OBJECT
public:
    explicit RedeemDetailsPage(int64_t orderId, QWidget* parent = nullptr);
    ~RedeemDetailsPage() override;
};

// The details page as a dialog with the "Redeem Details" header.
class RedeemDetailDialog : public PosDialogFrame {
    Q_OBJECT
public:
    explicit RedeemDetailDialog(int64_t orderId, QWidget* parent = nullptr);
    RedeemDetailsPage* page() const { return page_; }
    static QCoro::Task<> show(int64_t orderId);

private:
    RedeemDetailsPage* page_ = nullptr;
};

}  // namespace pos_module
