#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

namespace core_module {
class TextView;
}

namespace pos_module {

class TurningArrow;

// The collapsible tax box under the cashier's cart: the taxes per tax while expanded and their
// total. Hidden when the cart has no tax rows; the expanded flag survives new carts.
class TaxAmountView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 495;
    static constexpr int kRowHeight = 28;
    static constexpr int kTurnMs = 300;

    explicit TaxAmountView(const std::vector<data_module::SkuItem>& lines, QWidget* parent = nullptr);

    // The cart changed: rows and total are computed again.
    void update(const std::vector<data_module::SkuItem>& lines);
    void toggle();

    bool isExpanded() const { return expanded_; }
    // The exact sum of the rows' tax amounts, rounded only when shown.
    const std::string& totalTax() const { return totalTax_; }
    const QStringList& rowLabels() const { return labels_; }
    const QStringList& rowAmounts() const { return amounts_; }
    QWidget* rowsBox() const { return rowsBox_; }
    QWidget* toggleArrow() const { return arrow_; }
    QString totalText() const;
    // The arrow's turn the animation heads for: 0.5 while collapsed, 0 while expanded.
    qreal arrowTurnTarget() const { return expanded_ ? 0 : 0.5; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QWidget* box;
        core_module::TextView* label;
        core_module::TextView* amount;
    };
    void renderRows();
    Row makeRow();

    bool expanded_ = false;
    std::string totalTax_ = "0";
    QStringList labels_;
    QStringList amounts_;
    std::vector<Row> rows_;
    QWidget* arrow_;
    QWidget* rowsBox_;
    core_module::TextView* totalAmount_;
    TurningArrow* turningArrow_ = nullptr;
};

// The tax box's room in a column, kept while the box is hidden: a cart that gains or loses its
// taxes shows or hides the box without laying out the column, the cart's lines or the window again.
class TaxAmountPlace : public QWidget {
    Q_OBJECT
public:
    explicit TaxAmountPlace(TaxAmountView* view, QWidget* parent = nullptr);

    TaxAmountView* view() const { return view_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int roomAt(int width) const;
    void follow();

    TaxAmountView* view_;
    int room_ = 0;
};

}  // namespace pos_module
