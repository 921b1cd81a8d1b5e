#pragma once

#include "erp_module/src/entity/customer_stat_entity.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace core_module {
class TextView;
}

namespace erp_module {

class HomeDateButton;
struct HomeState;

// The bar colours of the ranking, by row position modulo 5.
QColor homeRankColor(int position);
// A row's filled share: its amount over the first row's as an exact quotient (18 places),
// at most 1; 0 for every row when the first amount is 0 or absent. Not rounded to the currency's
// digits, which would leave only empty and full bars.
double homeRankRatio(const CustomerSaleRankEntity& row, const CustomerSaleRankEntity& first);
// The amount with its own decimals, grouped with the company's separators; an absent amount
// reads as 0.
QString homeRankAmountText(const CustomerSaleRankEntity& row);
// Where the bubble of a press at x in a row `width` wide starts (it reckons with 120 wide):
// 60 left of the press, at least 8 in, and no nearer than 8 to the right end (that rule wins).
qreal homeRankBubbleLeft(qreal x, qreal width);

// One ranked customer: the name, below it the bar; a press shows the amount in a bubble near the
// point pressed until it is let go.
class HomeCustomerRankItem : public QWidget {
    Q_OBJECT
public:
    HomeCustomerRankItem(const QString& name, const QColor& color, const QString& amountText, double ratio,
                         QWidget* parent = nullptr);
    ~HomeCustomerRankItem() override;

    double ratio() const { return ratio_; }
    QColor color() const { return color_; }
    QString amountText() const { return amountText_; }
    // The bubble, while it shows (its position relative to this row).
    QWidget* bubble() const;
    QPointF bubblePosition() const { return bubbleAt_; }

    void pressAt(QPointF point);
    void release();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRectF barRect() const;

    QColor color_;
    QString amountText_;
    double ratio_;
    QPointer<QWidget> bubble_;
    QPointF bubbleAt_;
};

// "Customer Sales Ranking": a row per ranked customer of the state (or "empty data..."), its
// period in the date button.
class HomeCustomerRank : public QWidget {
    Q_OBJECT
public:
    explicit HomeCustomerRank(std::function<void(int)> onDateChanged, QWidget* parent = nullptr);

    void render(const HomeState& state);
    std::vector<HomeCustomerRankItem*> items() const;
    HomeDateButton* dateButton() const { return dateButton_; }

private:
    std::function<void(int)> onDateChanged_;
    QWidget* rows_;
    HomeDateButton* dateButton_ = nullptr;
    QWidget* card_ = nullptr;
};

}  // namespace erp_module
