#pragma once

#include "core_base/src/base/stream.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QScrollArea;

namespace erp_module {

class HomeBloc;
class HomeCustomerRank;
class HomeProfileHeader;
class HomeStatisticCards;
class DocumentChangeFollower;
struct HomeState;

// The notice shown instead of the home cards when the user may use no ERP module.
class HomeNoPermission : public QWidget {
    Q_OBJECT
public:
    explicit HomeNoPermission(QWidget* parent = nullptr);
};

// The ERP dashboard's first tab: the profile header over the statistic cards, which a pull past
// their top (or F5) refreshes; with `noPermission` only the notice under the header.
class HomePage : public QWidget {
    Q_OBJECT
public:
    // How far past the top a pull has to go to refresh.
    static constexpr int kPullDistance = 60;

    explicit HomePage(bool noPermission = false, QWidget* parent = nullptr);
    ~HomePage() override;

    bool noPermission() const { return noPermission_; }
    HomeBloc* bloc() const { return bloc_.get(); }
    // The scrolling body the cards go into.
    QWidget* body() const { return body_; }
    QScrollArea* scroll() const { return scroll_; }
    HomeProfileHeader* header() const { return header_; }
    HomeCustomerRank* customerRank() const { return rank_; }
    HomeStatisticCards* statisticCards() const { return cards_; }
    // Whether the refresh indicator shows (it closes as soon as the pull is let go).
    bool isRefreshing() const { return refreshing_; }
    void refresh();
    // "debug", which opens the debug page; null in prod.
    QPushButton* debugButton() const { return debug_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render(const HomeState& state);
    void showCompanyDialog();

    bool noPermission_;
    std::unique_ptr<HomeBloc> bloc_;
    QWidget* body_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    HomeProfileHeader* header_ = nullptr;
    HomeCustomerRank* rank_ = nullptr;
    HomeStatisticCards* cards_ = nullptr;
    QPushButton* debug_ = nullptr;
    core_module::StreamSubscription states_;
    DocumentChangeFollower* documents_ = nullptr;
    std::optional<QPointF> pullFrom_;
    bool refreshing_ = false;
};

}  // namespace erp_module
