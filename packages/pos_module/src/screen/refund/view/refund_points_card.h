#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

namespace pos_module {

// The points a refund moves: the earned points taken back and the redeemed points given back with
// their money value, each row only when its figure is above 0. Shown by both refund payment layouts.
class RefundPointsCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int64_t earnedPointsRefunded = 0;
        int64_t redeemedPointsRefunded = 0;
        std::string redeemedPointsAmount = "0";
        bool mobile = false;  // the point counts bold in the theme colour
    };

    explicit RefundPointsCard(Params params, QWidget* parent = nullptr);

    // Whether the card has anything to show.
    static bool isShown(const Params& params);
    // "150 Pts", "(40 Pts) KSh4.00"; empty for a row that is not shown.
    QString earnedText() const { return earned_; }
    QString redeemedText() const { return redeemed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString earned_;
    QString redeemed_;
};

}  // namespace pos_module
