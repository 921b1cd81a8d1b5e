#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/order_detail/detail_page_parts.h"
#include "pos_module/src/screen/order_detail/pos_order_detail_bloc.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QVBoxLayout;
class QHBoxLayout;

namespace pos_module {

// One POS sale on a narrow screen: its amount, customer, products, eTIMS box, payments, points and
// bill details, with the actions its kind and the user's permissions allow.
class PosOrderDetailPage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        PosOrderDetailActions actions;
        // The cancellation dialog of a partly paid credit sale; the refund type on confirm.
        std::function<QCoro::Task<std::optional<int64_t>>(data_module::OrderDetailEntity)> cancelRetailOrder;
        // The pre-sale cancellation page of the form id; the order as it is now on confirm.
        std::function<QCoro::Task<std::optional<data_module::OrderDetailEntity>>(int64_t formId)>
            cancelPresaleOrder;
        std::shared_ptr<OrderRepository> repository;  // from DI when not given
    };

    explicit PosOrderDetailPage(QString id, Params params = {}, QWidget* parent = nullptr);
    ~PosOrderDetailPage() override;

    PosOrderDetailBloc& bloc() const { return *bloc_; }
    const QString& id() const { return id_; }

    bool isLoadingShown() const { return content_.isLoadingShown(); }
    // The headings and cards of the list in the order shown ("Sold Products", "eTIMS" ...).
    const QStringList& blocks() const { return content_.blocks(); }
    // The value beside a label of the bill details or the points card; empty when not shown.
    QString valueOf(const QString& label) const;
    // The texts of the action bar's buttons, left to right (the share icon reads "Share").
    QStringList actionTexts() const;
    QWidget* actionButton(const QString& text) const;
    QWidget* lineCard(int index) const;

    // The eTIMS box's push: always the sale push with the id the page was opened with.
    QCoro::Task<> onPushEtims();
    QCoro::Task<> cancelRetailOrder();
    QCoro::Task<> cancelPresaleOrder();

private:
    void render(const PosOrderDetailState& state);
    QWidget* buildHeaderCard(const data_module::OrderDetailEntity& detail);
    QWidget* buildLineCard(const data_module::OrderDetailEntity& detail, int index);
    QWidget* buildEtimsBox(const data_module::OrderDetailForm& form);
    QWidget* buildPointsCard(const data_module::OrderDetailForm& form);
    QWidget* buildBillDetails(const data_module::OrderDetailEntity& detail);
    QWidget* buildActionBar(const data_module::OrderDetailEntity& detail);
    QWidget* addAction(QHBoxLayout* row, const QString& text, std::function<void()> onTap, int flex,
                       bool filled = false, const QColor* textColor = nullptr);
    void onLineTapped(int index);

    QString id_;
    Params params_;
    std::unique_ptr<PosOrderDetailBloc> bloc_;
    core_module::StreamSubscription states_;
    DetailPageContent content_;
    std::vector<std::pair<QString, QWidget*>> actions_;
    std::vector<QWidget*> lines_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The row of "PosOrderDetailRoute".
core_module::RouteDeclaration posOrderDetailRouteDeclaration();

}  // namespace pos_module
