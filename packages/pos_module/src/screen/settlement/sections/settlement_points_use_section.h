#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// "Points to Use" of the desktop settlement: the points the customer spends and their amount,
// with a pen that asks to change them. Empty while not visible.
class SettlementPointsUseSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int64_t points = 0;
        std::string amount = "0";
        std::function<void()> onTap;
        bool visible = true;
    };

    explicit SettlementPointsUseSection(Params params, QWidget* parent = nullptr);

    // The texts shown, in order.
    QStringList texts() const;
    // Null while not visible.
    zu_devora_zar::SingleGestureDetector* penButton() const { return pen_; }

private:
    QWidget* pointsRow();

    Params params_;
    QWidget* card_ = nullptr;
    zu_devora_zar::SingleGestureDetector* pen_ = nullptr;
};

}  // namespace pos_module
