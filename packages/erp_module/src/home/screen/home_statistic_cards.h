#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class HomeDateButton;
struct HomeState;

// One tile of a count grid: the label above the value in bold; a tap anywhere runs `onTap`.
class HomeItem : public QWidget {
    Q_OBJECT
public:
    HomeItem(const QString& label, const QString& value, std::function<void()> onTap,
             QWidget* parent = nullptr);

    zu_devora_zar::SingleGestureDetector* tapArea() const { return tap_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    zu_devora_zar::SingleGestureDetector* tap_;
};

// A chart label of the sales overview for the chosen period: the server's period text (in the
// company's date format) written "HH:mm" for today, "yyyy-MM" for this year, "MM-dd" otherwise;
// the last 365 days and a text that does not read stay as received.
QString homeChartLabel(const QString& period, int dateChoice, const QString& companyDateFormat);

// The four cards of counts and the sales overview, each redrawn from the home state. A count's tap
// fires its list's refresh with the filters behind the count, then asks the dashboard for that tab.
// The page places `upper` (overview, pending orders) above the ranking and `lower` (order and visit
// activity) below it.
class HomeStatisticCards : public QObject {
    Q_OBJECT
public:
    explicit HomeStatisticCards(std::function<void(int)> onOverviewDateChanged, QWidget* parent = nullptr);

    QWidget* upper() const { return upper_; }
    QWidget* lower() const { return lower_; }
    void render(const HomeState& state);
    // The tiles of a card by its title, in grid order.
    std::vector<HomeItem*> tiles(const QString& cardTitle) const;
    HomeDateButton* overviewDateButton() const { return overviewDate_; }

private:
    QWidget* overview(const HomeState& state);
    QWidget* pending(const HomeState& state);
    QWidget* customerSales(const HomeState& state);
    QWidget* customerVisit(const HomeState& state);

    std::function<void(int)> onOverviewDateChanged_;
    HomeDateButton* overviewDate_ = nullptr;
    QPointer<QWidget> upper_;
    QPointer<QWidget> lower_;
};

}  // namespace erp_module
