#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class CellIcon;

// The refund type choice: 1 "Return and Refund" or 2 "Refund Only". A tap selects its type and
// reports it, also when it was selected already; taps closer than 150 ms count once.
class RefundTypeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int64_t kReturnAndRefund = 1;
    static constexpr int64_t kRefundOnly = 2;

    struct Params {
        std::function<void(int64_t)> onChanged;
        std::optional<QColor> color;  // default: light grey
        QMargins margin;
        std::optional<int64_t> refundType;                    // none: 1
        std::function<std::chrono::milliseconds()> tapClock;  // tests; default: steady clock
    };

    explicit RefundTypeView(Params params, QWidget* parent = nullptr);

    int64_t selectedType() const { return selected_; }
    // The parent's value: a different one selects it again (none: 1).
    void setRefundType(std::optional<int64_t> refundType);
    zu_devora_zar::SingleGestureDetector* option(int64_t type) const;

private:
    void tap(int64_t type);
    void render();

    Params params_;
    int64_t selected_ = kReturnAndRefund;
    std::optional<int64_t> given_;
    zu_devora_zar::SingleGestureDetector* options_[2] = {nullptr, nullptr};
    CellIcon* icons_[2] = {nullptr, nullptr};
};

}  // namespace pos_module
