#pragma once

#include "zq_extensions_kit/src/function_ext.h"

#include <QStringList>
#include <QWidget>

#include <chrono>
#include <memory>
#include <vector>

namespace core_module {
class TextView;
}

namespace erp_module {

// The goods pictures in a square box, each cover-cropped and rounded, with "n/N" laid over the
// bottom centre. With two or more it slides on by itself and wraps around after the last.
class GoodsImageCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{3000};
    static constexpr std::chrono::milliseconds kTransition{300};
    static constexpr std::chrono::milliseconds kFrame{20};

    struct Params {
        int side = 80;
        zq_extensions_kit::DebounceTimerFactory timers;  // default: Qt timers; tests pass a clock
    };

    GoodsImageCarousel(QStringList images, Params params, QWidget* parent = nullptr);
    ~GoodsImageCarousel() override;

    // 0-based index of the picture shown (the one sliding out while a slide runs).
    int currentIndex() const { return current_; }
    bool isSliding() const { return sliding_; }
    QString counterText() const;
    QStringList images() const { return images_; }
    // The picture box of each image, in order.
    const std::vector<QWidget*>& pages() const { return pages_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void waitForSlide();
    void slideStep();
    void place();
    void schedule(std::chrono::milliseconds after, void (GoodsImageCarousel::*step)());

    QStringList images_;
    zq_extensions_kit::DebounceTimerFactory timers_;
    std::vector<QWidget*> pages_;
    core_module::TextView* counter_ = nullptr;
    int current_ = 0;
    bool sliding_ = false;
    std::chrono::milliseconds slid_{0};
    std::unique_ptr<zq_extensions_kit::DebounceTimer> timer_;
};

}  // namespace erp_module
