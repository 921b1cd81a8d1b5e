#pragma once

#include "data_module/src/entity/member_entity.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;

namespace pos_module {

// The full-width "Add Customer" area with its dashed outline; painted again only when its colour
// changes.
class RedeemDashedBox : public QWidget {
    Q_OBJECT
public:
    explicit RedeemDashedBox(QColor color, QWidget* parent = nullptr);
    void setColor(QColor color);
    QColor color() const { return color_; }
    int paintCount() const { return paints_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    int paints_ = 0;
};

// The customer of a redemption dialog: "Add Customer" without one, else the customer's name and
// available points with an "Edit" chip. Both run the tap action (choose or change the customer).
class RedeemCustomerSelectorView : public QWidget {
    Q_OBJECT
public:
    RedeemCustomerSelectorView(std::function<void()> onTap, QWidget* parent = nullptr);

    void setCustomer(const std::optional<data_module::MemberEntity>& customer, int64_t availablePoints);
    QWidget* addButton() const { return add_; }
    QWidget* editButton() const { return edit_; }
    QWidget* customerCard() const { return card_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* pointsLabel() const { return points_; }
    RedeemDashedBox* dashedBox() const { return dashed_; }

private:
    QWidget* add_ = nullptr;
    RedeemDashedBox* dashed_ = nullptr;
    QWidget* edit_ = nullptr;
    QWidget* card_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* points_ = nullptr;
};

}  // namespace pos_module
