#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section.h"
#include "pos_module/src/screen/onboarding/ai_analysis_feedback.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace core_module {
class CustomPopup;
class PavuCalendar2View;
}  // namespace core_module
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class ChartDashboardBloc;
struct ChartDashboardState;
class ChartMarkdownView;

// The dashboard's first card: the title, the streamed AI summary, the "Nembi Analysis" button,
// the period chooser, Refresh, and the analysis card with its like and dislike pictures.
class ChartAiSection : public ChartSection {
    Q_OBJECT
public:
    using Feedback = AiAnalysisFeedback;
    struct Options {
        // The clock of the period presets; the local time when unset.
        std::function<QDateTime()> now;
        // Opens the feedback dialog; OnboardAiLikeDialog::show when unset.
        std::function<void(Feedback)> showFeedback;
    };

    explicit ChartAiSection(ChartDashboardBloc* bloc, Options options = {}, QWidget* parent = nullptr);

    void render(const ChartDashboardState& state) override;

    QWidget* summaryLoading() const { return summaryLoading_; }
    QWidget* summaryCard() const { return summaryCard_; }
    ChartMarkdownView* summaryView() const { return summaryView_; }
    QWidget* analysisButton() const { return analysisButton_; }
    // Degrees the button's arrow is turned by: 180 while the card is closed.
    int arrowTurn() const;
    QWidget* analysisCard() const { return analysisCard_; }
    ChartMarkdownView* kpiAnalysisView() const { return kpiAnalysisView_; }
    ChartMarkdownView* salesTrendView() const { return salesTrendView_; }
    ChartMarkdownView* productSalesView() const { return productSalesView_; }
    QWidget* feedbackRow() const { return feedbackRow_; }
    zu_devora_zar::SingleGestureDetector* likeButton() const { return like_; }
    zu_devora_zar::SingleGestureDetector* dislikeButton() const { return dislike_; }
    // The picture each shows now.
    QString likePicture() const;
    QString dislikePicture() const;
    core_module::CustomPopup* datePopup() const { return datePopup_; }
    QString dateText() const;
    // The calendar inside the open date popup, else null.
    core_module::PavuCalendar2View* calendar() const;
    zu_devora_zar::SingleGestureDetector* refreshButton() const { return refresh_; }

private:
    QWidget* buildRow();
    QWidget* buildAnalysisCard();
    QWidget* buildCalendar(std::function<void()> close);
    void onExpand();
    void onRefresh();
    void onFeedback(bool liked);
    QDateTime now() const;

    Options options_;
    QWidget* summaryLoading_ = nullptr;
    QWidget* summaryCard_ = nullptr;
    ChartMarkdownView* summaryView_ = nullptr;
    QWidget* analysisButton_ = nullptr;
    QWidget* arrow_ = nullptr;
    QWidget* analysisCard_ = nullptr;
    ChartMarkdownView* kpiAnalysisView_ = nullptr;
    ChartMarkdownView* salesTrendView_ = nullptr;
    ChartMarkdownView* productSalesView_ = nullptr;
    QWidget* feedbackRow_ = nullptr;
    zu_devora_zar::SingleGestureDetector* like_ = nullptr;
    zu_devora_zar::SingleGestureDetector* dislike_ = nullptr;
    QWidget* likePicture_ = nullptr;
    QWidget* dislikePicture_ = nullptr;
    core_module::CustomPopup* datePopup_ = nullptr;
    QWidget* dateLabel_ = nullptr;
    zu_devora_zar::SingleGestureDetector* refresh_ = nullptr;
};

}  // namespace pos_module
