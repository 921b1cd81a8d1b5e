#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/order_detail/pos_order_detail_bloc.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QStackedLayout;
class QTabBar;
class QVBoxLayout;

namespace pos_module {

// The body of the order detail dialog: title bar, header, the products, payment and eTIMS tabs,
// the amounts and the Close and "Push to eTIMS" actions of one sale or refund order.
class OrderDetailDeskLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStateAreaHeight = 500;
    static constexpr int kPaymentListHeight = 224;
    static constexpr int kPaymentRowHeight = 56;

    explicit OrderDetailDeskLayout(PosOrderDetailBloc& bloc, QWidget* parent = nullptr);
    ~OrderDetailDeskLayout() override;

    bool isRefundSource() const;
    void onPushEtims();

    QWidget* box() const { return box_; }
    // Absent until the first successful load.
    QTabBar* tabBar() const { return tabBar_; }
    int tabIndex() const { return tabIndex_; }
    void selectTab(int index);
    // The content of the selected tab.
    QWidget* tabContent() const { return tabContent_; }
    QWidget* header() const { return header_; }
    QWidget* loadingView() const { return loading_; }
    QWidget* retryButton() const { return retry_; }
    QWidget* pushButton() const { return push_; }
    QWidget* closeButton() const { return close_; }
    // The summary rows in order, label to value.
    const QList<QPair<QString, QString>>& summaryRows() const { return summary_; }
    QString summaryValue(const QString& label) const;

private:
    void render(const PosOrderDetailState& state);
    void showContent(const PosOrderDetailState& state);
    void showTab();
    QWidget* buildTab(int index) const;
    QWidget* buildPaymentTab() const;
    QWidget* buildPaymentTable() const;
    QWidget* buildSummary();
    QWidget* buildActions(bool showEtims);
    void addSummaryRow(QVBoxLayout* column, const QString& label, const QString& value);

    PosOrderDetailBloc& bloc_;
    core_module::StreamSubscription states_;
    std::optional<data_module::OrderDetailEntity> shown_;
    QWidget* box_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* current_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* retry_ = nullptr;
    QWidget* header_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    int tabCount_ = 0;
    int tabIndex_ = 0;
    QVBoxLayout* tabSlot_ = nullptr;
    QWidget* tabContent_ = nullptr;
    QWidget* push_ = nullptr;
    QWidget* close_ = nullptr;
    QList<QPair<QString, QString>> summary_;
};

}  // namespace pos_module
