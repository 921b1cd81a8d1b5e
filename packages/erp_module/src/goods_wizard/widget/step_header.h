#pragma once

// The top of the wizard: numbered dots on a dashed track with short names (creating a goods), or
// a scrolling bar of tabs with long names (editing one).

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QScrollArea;

namespace erp_module {

enum class StepVisualStatus { current, passed, unreached };

// current at the current step's position, passed before it, unreached after it; every step is
// unreached when the current step is not among the visible ones.
std::vector<StepVisualStatus> stepVisualStatuses(const std::vector<GoodsCreateEditStep>& steps,
                                                 GoodsCreateEditStep current);
QString stepShortName(GoodsCreateEditStep step);
QString stepLongName(GoodsCreateEditStep step);

// The dashed line between neighbouring dots, clear of them; nothing for a single step.
class StepTrackPainter {
public:
    StepTrackPainter(int stepCount, QColor color) : stepCount(stepCount), color(color) {}
    // Each of the stepCount dots sits in the middle of an equal cell, dotSize wide.
    void paint(QPainter& painter, const QSizeF& size, qreal dotSize) const;
    bool shouldRepaint(const StepTrackPainter& old) const {
        return old.stepCount != stepCount || old.color != color;
    }
    int stepCount;
    QColor color;
};

class StepDot : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 24;
    explicit StepDot(QWidget* parent = nullptr);
    void render(int number, StepVisualStatus status, QColor activeColor);
    int number() const { return number_; }
    StepVisualStatus status() const { return status_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int number_ = 1;
    StepVisualStatus status_ = StepVisualStatus::unreached;
    QColor activeColor_;
};

class StepHeader : public QWidget {
    Q_OBJECT
public:
    using OnStepTap = std::function<void(GoodsCreateEditStep)>;
    static constexpr int kScrollMs = 180;

    struct Params {
        std::vector<GoodsCreateEditStep> steps;
        GoodsCreateEditStep current = GoodsCreateEditStep::basic;
        bool isTabMode = false;
        OnStepTap onStepTap;
    };

    explicit StepHeader(QWidget* parent = nullptr);
    void render(Params params);

    bool isTabMode() const { return params_.isTabMode; }
    QColor activeColor() const;
    // The tab of the step in tab mode, else null.
    QWidget* tabOf(GoodsCreateEditStep step) const;
    // The dot and name of the step in progress mode, else null.
    StepDot* dotOf(GoodsCreateEditStep step) const;
    QLabel* nameOf(GoodsCreateEditStep step) const;
    QScrollArea* tabScroller() const { return scroller_; }
    // A tap on the step's tab, dot or name.
    void tapStep(GoodsCreateEditStep step);
    bool isScrolling() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void renderProgress();
    void renderTabs();
    void scrollIntoView(GoodsCreateEditStep step, bool alignEnd);
    QWidget* progressCellAt(int index) const;

    Params params_;
    bool built_ = false;
    std::vector<GoodsCreateEditStep> builtSteps_;
    bool builtTabMode_ = false;
    QWidget* progress_ = nullptr;
    std::vector<StepDot*> dots_;
    std::vector<QLabel*> names_;
    QScrollArea* scroller_ = nullptr;
    std::vector<QWidget*> tabs_;
    QPropertyAnimation* scroll_ = nullptr;
};

}  // namespace erp_module
