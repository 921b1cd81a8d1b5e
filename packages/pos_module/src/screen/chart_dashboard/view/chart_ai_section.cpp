/*
 * Shows the dashboard's heading row, with summary, analysis button, date picker and refresh, above
 * a card with the analysis texts and the like and dislike pictures. The constructor builds every
 * widget once, and render then only updates texts, visibility and pictures from the bloc's state.
 * User actions do not touch the widgets directly: they add events to the bloc, and the section
 * changes when a new state is rendered. Feedback takes a detour through a dialog, whose callback
 * adds the events that switch the two pictures.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_ai_section.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/calendar2/pavu_calendar2_view.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"
#include "pos_module/src/screen/chart_dashboard/chart_date_presets.h"
#include "pos_module/src/screen/chart_dashboard/chart_date_range.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_palette.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"
#include "pos_module/src/screen/onboarding/onboard_ai_like_dialog.h"
#include "pos_module/src/ui/flowing_border_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;

namespace {

const QColor kAiSectionPaleBlue = QColor::fromRgba(0xFFEBF9FFu);

// A picture turned about its centre; only the turn changes with the state.
class ChartAiTurnedPicture : public QWidget {
public:
    // The fixed size is also the picture's drawing size, as paintEvent fills the whole widget.
    ChartAiTurnedPicture(QString path, QSize size) : path_(std::move(path)) { setFixedSize(size); }
    void setTurn(int degrees) {
        // render passes the turn with every state, so an unchanged one returns here without a
        // repaint.
        if (degrees == turn_) return;
        turn_ = degrees;
        update();
    }
    int turn() const { return turn_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moving the origin to the centre before rotating makes the picture turn in place; with
        // the default origin it would swing around the top left corner. The target rectangle is
        // centred on the new origin for the same reason.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(turn_);
        core_module::AssetImage::paint(painter, path_,
                                       QRectF(-width() / 2.0, -height() / 2.0, width(), height()));
    }

private:
    QString path_;
    int turn_ = 0;
};

// The returned widget has no parent yet, so the caller has to put it into a layout or another
// widget that takes it over.
QWidget* chartAiIconText(const QString& icon, QWidget* text) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 8);
    row->addWidget(new core_module::AssetImage(icon, QSizeF(18, 18), kChartGrey));
    row->addWidget(text);
    return content;
}

}  // namespace

// The build order is the order on screen, heading, row, card. followStates comes last because
// render dereferences the widget pointers that buildRow and buildAnalysisCard set.
ChartAiSection::ChartAiSection(ChartDashboardBloc* bloc, Options options, QWidget* parent)
    : ChartSection(bloc, parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("chartAiSection"));
    const auto s = pos_module::PosTexts::current();
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 8);
    column->addWidget(new core_module::TextView(s.dashboard(), R::style().headlineSmall.bold()));
    column->addWidget(buildRow());
    column->addWidget(buildAnalysisCard());
    putInCard(body);
    followStates();
}

QWidget* ChartAiSection::buildRow() {
    const auto s = pos_module::PosTexts::current();
    auto* rowWidget = new QWidget;
    auto* row = core_module::rowLayout(rowWidget, {}, 8);

    auto* loading = new core_module::LoadingIndicator;
    loading->setFixedSize(25, 25);
    // The spinner sits in a wrapper so that hiding the wrapper also removes the 16 pixels of left
    // margin.
    summaryLoading_ = new QWidget;
    auto* loadingRow = new QHBoxLayout(summaryLoading_);
    loadingRow->setContentsMargins(16, 0, 0, 0);
    loadingRow->addWidget(loading);
    row->addWidget(summaryLoading_);

    summaryView_ = new ChartMarkdownView;
    summaryView_->setObjectName(QStringLiteral("chartAiSummary"));
    summaryView_->setAccessibleName(s.summary_t());
    // the text's room above and below is the view's own: the whole card is its target
    summaryView_->setTextMargins(QMargins(0, 8, 0, 8));
    summaryCard_ =
        new core_module::PavuCard(summaryView_, {.padding = QMargins(16, 0, 16, 0), .color = kChartPaleGrey});
    summaryCard_->setFixedHeight(core_module::kMinTouchTarget);
    // The stretch factor of 1 gives the summary card the spare width of the row while it is
    // visible.
    row->addWidget(summaryCard_, 1);

    auto* buttonContent = new QWidget;
    auto* buttonRow = core_module::rowLayout(buttonContent, {8, 0, 8, 0}, 4);
    buttonRow->addWidget(new core_module::AssetImage(QStringLiteral("images/people.png"), QSizeF(24, 24)));
    buttonRow->addWidget(new core_module::TextView(QStringLiteral("Nembi Analysis"), R::style().bodySmall));
    // Kept as a plain QWidget pointer because the picture class is local to this source file;
    // render and arrowTurn cast it back, so nothing else may be assigned to it.
    arrow_ = new ChartAiTurnedPicture(QStringLiteral("images/icon_color_up.png"), QSize(20, 20));
    buttonRow->addWidget(arrow_);
    buttonContent->setFixedHeight(40);
    auto* tapArea = new zu_devora_zar::SingleGestureDetector;
    tapArea->setObjectName(QStringLiteral("chartAiAnalysisButton"));
    tapArea->setAccessibleName(QStringLiteral("Nembi Analysis"));
    tapArea->setChild(buttonContent);
    tapArea->setOnTap([this] { onExpand(); });
    analysisButton_ = new FlowingBorderView(tapArea);
    row->addWidget(analysisButton_);
    // With a factor of 0 this spacer yields to the summary card. When the card is hidden it takes
    // the spare width and keeps the date and refresh buttons at the right end.
    row->addStretch(0);

    // The label starts empty; render fills it from the state's date range.
    auto* dateText = new core_module::TextView(QString(), R::style().bodyMedium);
    dateLabel_ = dateText;
    auto* dateContent = new QWidget;
    auto* dateRow = core_module::rowLayout(dateContent, {}, 8);
    dateRow->addWidget(chartAiIconText(QStringLiteral("images/calendar_blank.svg"), dateText));
    dateRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(18, 18), kChartGrey));
    // The content builder creates a calendar on each call, so it starts from the range and presets
    // valid at that moment. The inner lambda adapts `close`, whose result is dropped, to the plain
    // void function that buildCalendar takes.
    datePopup_ = new core_module::CustomPopup(
        chartOutlinedBox(dateContent),
        {.contentBuilder = [this](core_module::CustomPopup::Close close) -> QWidget* {
             return buildCalendar([close] {
                 auto closing = close();
                 (void)closing;
             });
         },
         .showArrow = false,
         .contentWidth = 640,
         .contentPadding = QMargins(12, 0, 12, 0),
         .contentRadius = 8,
         .alignCenter = false});
    datePopup_->setObjectName(QStringLiteral("chartAiDateButton"));
    // This name holds only until the first render, which replaces it with the date text shown.
    datePopup_->setAccessibleName(s.date_range());
    row->addWidget(datePopup_);

    refresh_ = new zu_devora_zar::SingleGestureDetector;
    refresh_->setObjectName(QStringLiteral("chartAiRefresh"));
    refresh_->setAccessibleName(s.refresh_t());
    refresh_->setChild(
        chartOutlinedBox(chartAiIconText(QStringLiteral("images/refresh.svg"),
                                         new core_module::TextView(s.refresh_t(), R::style().bodyMedium))));
    refresh_->setOnTap([this] { onRefresh(); });
    row->addWidget(refresh_);
    return rowWidget;
}

QWidget* ChartAiSection::buildAnalysisCard() {
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 8);
    const auto s = pos_module::PosTexts::current();
    // Creates a text view and appends it to the column, so the order of the three calls below is
    // the order on screen.
    const auto addView = [&](const char* name, const QString& title) {
        auto* view = new ChartMarkdownView;
        view->setObjectName(QString::fromLatin1(name));
        view->setAccessibleName(title);
        column->addWidget(view);
        return view;
    };
    kpiAnalysisView_ = addView("chartAiKpiAnalysis", QStringLiteral("Nembi Analysis"));
    salesTrendView_ = addView("chartAiSalesTrend", s.sales_trends());
    productSalesView_ = addView("chartAiProductSales", s.sales_by_product());

    feedbackRow_ = new QWidget;
    auto* row = core_module::rowLayout(feedbackRow_, {}, 8);
    // `picture` is a reference to the member pointer, so the new image is stored where render
    // later finds and replaces it. `liked` is captured by value in the tap handler because the
    // handler outlives this call.
    const auto addPicture = [&](bool liked, QWidget*& picture) {
        auto* tapArea = new zu_devora_zar::SingleGestureDetector;
        tapArea->setObjectName(liked ? QStringLiteral("chartAiLike") : QStringLiteral("chartAiDislike"));
        tapArea->setAccessibleName(liked ? QStringLiteral("Like") : QStringLiteral("Dislike"));
        tapArea->setOnTap([this, liked] { onFeedback(liked); });
        picture = new core_module::AssetImage(
            liked ? QStringLiteral("images/thumbs_up.svg") : QStringLiteral("images/thumbs_down.svg"),
            QSizeF(24, 24));
        tapArea->setChild(picture);
        row->addWidget(tapArea);
        return tapArea;
    };
    like_ = addPicture(true, likePicture_);
    dislike_ = addPicture(false, dislikePicture_);
    row->addStretch(1);
    column->addWidget(feedbackRow_);

    analysisCard_ =
        new core_module::PavuCard(body, {.padding = QMargins(16, 8, 16, 8), .color = kAiSectionPaleBlue});
    analysisCard_->setObjectName(QStringLiteral("chartAiAnalysisCard"));
    return analysisCard_;
}

// `close` is called once a range is chosen, and the choice reaches the section only as an event,
// not through a return value.
QWidget* ChartAiSection::buildCalendar(std::function<void()> close) {
    const auto& state = bloc_->state();
    // relative to the moment the popup opens
    auto presets = chartDatePresets(now());
    auto* view = new core_module::PavuCalendar2View(
        {.focusedDay = state.startDateTime.date(),
         .rangeStartDay = state.startDateTime.date(),
         .rangeEndDay = state.endDateTime.date(),
         .onResult =
             [this, close](const core_module::PavuCalendarResult& result) {
                 close();
                 // A result without a tag is a range picked by hand and is stored as "custom", the
                 // name that DateRangeTag::custom also has.
                 bloc_->add(chart_event::UpdateDateTimeRange{result.rangeStartDay, result.rangeEndDay,
                                                             result.tag.value_or(QStringLiteral("custom"))});
             },
         .rangers = std::move(presets),
         .tag = state.dateRangeTag});
    view->setObjectName(QStringLiteral("chartAiCalendar"));
    return view;
}

// Must cope with any state in any order, so each widget's visibility is set outright on every call
// and not toggled.
void ChartAiSection::render(const ChartDashboardState& state) {
    summaryLoading_->setVisible(state.isLoadingKpiSummary);
    // Spinner and card are never shown together, and a summary that finished empty shows neither.
    summaryCard_->setVisible(!state.isLoadingKpiSummary && !state.kpiSummary.isEmpty());
    summaryView_->setMarkdownText(state.kpiSummary);
    analysisButton_->setVisible(state.kpiSummaryCompleted);
    // The picture points up while the analysis is open and is turned by 180 degrees while it is
    // closed.
    static_cast<ChartAiTurnedPicture*>(arrow_)->setTurn(state.expandAnalysis ? 0 : 180);
    static_cast<core_module::TextView*>(dateLabel_)
        ->setText(dateRangeLabel(state.startDateTime, state.endDateTime));
    // Runs after the label's text is set, since dateText reads the label; the other way round the
    // name would lag one state behind.
    datePopup_->setAccessibleName(dateText());

    analysisCard_->setVisible(state.expandAnalysis);
    // An analysis without text is hidden, so it leaves no empty gap in the column.
    const auto showText = [](ChartMarkdownView* view, const QString& text) {
        view->setMarkdownText(text);
        view->setVisible(!text.isEmpty());
    };
    showText(kpiAnalysisView_, state.kpiAnalysis);
    showText(salesTrendView_, state.salesTrendAnalysis);
    showText(productSalesView_, state.productSalesAnalysis);
    // Feedback covers all three texts, so the row waits until the last of them is complete.
    feedbackRow_->setVisible(state.kpiAnalysisCompleted && state.salesTrendCompleted &&
                             state.productSalesCompleted);
    auto* like = static_cast<core_module::AssetImage*>(likePicture_);
    auto* dislike = static_cast<core_module::AssetImage*>(dislikePicture_);
    // A cleared flag means this opinion has been given: the filled picture is shown and onFeedback
    // ignores further taps on it.
    const QString likePath = state.enableThumbsUpFlag ? QStringLiteral("images/thumbs_up.svg")
                                                      : QStringLiteral("images/thumbs_up_fill.svg");
    const QString dislikePath = state.enableThumbsDownFlag ? QStringLiteral("images/thumbs_down.svg")
                                                           : QStringLiteral("images/thumbs_down_fill.svg");
    // The picture widget is replaced only when its path changes, as render runs for every state.
    // The member gets the new widget before setChild drops the old one, and the local `like` must
    // not be used after that.
    if (like->path() != likePath) {
        likePicture_ = new core_module::AssetImage(likePath, QSizeF(24, 24));
        like_->setChild(likePicture_);  // drops the old picture
    }
    if (dislike->path() != dislikePath) {
        dislikePicture_ = new core_module::AssetImage(dislikePath, QSizeF(24, 24));
        dislike_->setChild(dislikePicture_);
    }
}

// This and the next three getters read what the widgets show at the moment, not the bloc's state.
int ChartAiSection::arrowTurn() const {
    return static_cast<ChartAiTurnedPicture*>(arrow_)->turn();
}

QString ChartAiSection::likePicture() const {
    return static_cast<core_module::AssetImage*>(likePicture_)->path();
}

QString ChartAiSection::dislikePicture() const {
    return static_cast<core_module::AssetImage*>(dislikePicture_)->path();
}

QString ChartAiSection::dateText() const {
    return static_cast<core_module::TextView*>(dateLabel_)->text();
}

// Gives null while the popup has no panel, so callers have to check the result. findChild searches
// the panel at any depth.
core_module::PavuCalendar2View* ChartAiSection::calendar() const {
    auto* panel = datePopup_->state()->panel();
    return panel ? panel->findChild<core_module::PavuCalendar2View*>() : nullptr;
}

void ChartAiSection::onExpand() {
    // Adds the opposite of the current state; the card and the arrow follow in render.
    bloc_->add(chart_event::UpdateExpandAnalysis{!bloc_->state().expandAnalysis});
}

void ChartAiSection::onRefresh() {
    bloc_->add(chart_event::Refresh{});
}

void ChartAiSection::onFeedback(bool liked) {
    const auto& state = bloc_->state();
    // Each opinion has its own flag, so a tap on one already given opens no dialog, while the
    // other remains available.
    if (!(liked ? state.enableThumbsUpFlag : state.enableThumbsDownFlag)) return;
    // The callback may run after this section is gone. QPointer turns null when the widget is
    // destroyed, which a captured `this` would not do.
    QPointer<ChartAiSection> self(this);
    Feedback feedback{.startDateTime = state.startDateTime,
                      .endDateTime = state.endDateTime,
                      .liked = liked,
                      .kpiSummary = state.kpiSummary,
                      .kpiAnalysis = state.kpiAnalysis,
                      .salesTrendAnalysis = state.salesTrendAnalysis,
                      .productSalesAnalysis = state.productSalesAnalysis,
                      .callback = [self, liked] {
                          // after a like only dislike stays open, and the other way round
                          if (!self || self->bloc_->isClosed()) return;
                          // After a like, thumbs up is set to false and thumbs down to true; after
                          // a dislike the values are reversed. A user can therefore change their
                          // mind, but not repeat the same opinion.
                          self->bloc_->add(chart_event::UpdateThumbsUpStatus{!liked});
                          self->bloc_->add(chart_event::UpdateThumbsDownStatus{liked});
                      }};
    // A handler from the options replaces the dialog. The early return matters because `feedback`
    // has been moved from and must not be used again.
    if (options_.showFeedback) {
        options_.showFeedback(std::move(feedback));
        return;
    }
    auto shown = OnboardAiLikeDialog::show(std::move(feedback));
    (void)shown;
}

// The options can supply the clock, which fixes the date presets to a known moment; without one
// the system time is used.
QDateTime ChartAiSection::now() const {
    return options_.now ? options_.now() : QDateTime::currentDateTime();
}

}  // namespace pos_module
