// The chart dashboard's AI section, field chooser and product ranking, offscreen over the real
// bloc with the sync thread and tools/devserver (its seed streams the AI texts piece by piece).
#include "pos_module/src/screen/chart_dashboard/view/chart_ai_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_product_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"
#include "tests/support/accessibility_audit.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/calendar2/pavu_calendar2_view.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "pos_module/src/screen/onboarding/onboard_ai_like_dialog.h"
#include "pos_module/test/chart_section_fixture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QVariantAnimation>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pos_module {
namespace {

using testing::spinPastQueued;
using testing::spinUntil;

// Checks that the chart widgets show what the bloc's state says and that taps on them come back as
// bloc events and server requests. A test makes the bloc, builds a section on it, hosts the
// section in the fixture's window, then acts through a tap or an added event. Bloc work finishes
// through the event loop, so a test waits with spinUntil for a condition and uses settle() to let
// handlers end and queued states arrive before it compares. Product tests replace the server's
// answer for this path with a fixed one, installed before the bloc exists.
constexpr const char* kSectionsProductPath = "/api/datacenter/pos/listStatByProductWithPage";

// SetUp leaves the bloc unmade, because loading starts without any event from the test. A test can
// therefore install a server answer or choose its own clock first.
class ChartSectionsTest : public testing::ChartSectionFixture {
protected:
    // Taps that the 150 ms guard would drop in a fast test are let through by a clock that jumps.
    static void unguard(zu_devora_zar::SingleGestureDetector* detector) {
        // The counter is shared and captured by value, so it outlives this call and copies of the
        // clock advance the same time. Each reading is 1000 ms after the last, which puts two
        // immediate taps well outside the 150 ms guard.
        auto t = std::make_shared<int64_t>(0);
        detector->setClock([t] { return std::chrono::milliseconds(*t += 1000); });
    }
    // Visibility is asked relative to `in`, so a hidden `in` or window does not count. A row can
    // thus be judged inside a card whose own visibility is checked separately. A null widget
    // counts as not shown.
    static bool shown(QWidget* widget, QWidget* in) { return widget && widget->isVisibleTo(in); }

    // A product answer with `count` products in all, the page's rows only.
    void productAnswer(int total, int rows, bool withUnit = true) {
        // Created as an array on purpose: with rows = 0 nothing is pushed, and a default json
        // value would be sent as null instead of [].
        nlohmann::ordered_json records = nlohmann::ordered_json::array();
        for (int i = 0; i < rows; ++i) {
            // Rows differ only in name and tag. Stock is 2 in all of them, so a pill that shows on
            // the first row alone must come from productTag, not from the stock count.
            records.push_back({{"skuName", "Product " + std::to_string(i + 1)},
                               {"unitName", withUnit ? "kg" : ""},
                               {"retailPrice", "12.5"},
                               {"productActualAmt", "100"},
                               {"productCnt", "4"},
                               {"stockCnt", "2"},
                               {"productTag", i == 0 ? 3 : 0}});
        }
        // total is independent of the rows sent: (25, 10) describes 25 products but carries ten.
        // current stays 1 whatever page is requested, so a paging test has to look at the request,
        // not at this answer.
        nlohmann::ordered_json info = {{"total", total}, {"size", 10}, {"current", 1}, {"data", records}};
        // Clearing first lets a test call this twice and have the second answer take over, as the
        // page bar test does when it goes from 0 to 25 products.
        server.clearFaults();
        server.addFault(
            {.path = kSectionsProductPath,
             .body = nlohmann::ordered_json({{"code", "1"}, {"message", "success"}, {"info", info}}).dump()});
    }
};

// ---- the AI section ----

// Each block of a document: its heading level, list style, rule, margins (a rule's aside: a copied
// rule keeps the margins of the block before) and each run of text with its weight, slant and pitch.
QStringList markdownBlocks(const QTextDocument& doc) {
    // Turns a document into comparable text, one line per block. A "### Week 1" block starts with
    // "h3 list0 rule0", so a lost heading level or list style shows up as a text difference.
    QStringList blocks;
    for (auto block = doc.begin(); block != doc.end(); block = block.next()) {
        const auto format = block.blockFormat();
        // Markdown's horizontal rule has no text of its own; Qt marks it by this property on the
        // block, so its presence is tested rather than its value.
        const bool rule = format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        QString line = QStringLiteral("h%1 list%2 rule%3 m%4/%5 |")
                           .arg(format.headingLevel())
                           .arg(block.textList() ? block.textList()->format().style() : 0)
                           .arg(rule)
                           .arg(rule ? 0 : format.topMargin())
                           .arg(rule ? 0 : format.bottomMargin());
        // A fragment is a stretch of text with one character format, so "Sales of **week 1** rose"
        // yields three runs. Text that is right but has its bold in the wrong place still compares
        // unequal.
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            const auto chars = run.fragment().charFormat();
            line += QStringLiteral("[%1 w%2 i%3 f%4]")
                        .arg(run.fragment().text())
                        .arg(chars.fontWeight())
                        .arg(chars.fontItalic())
                        .arg(chars.fontFixedPitch());
        }
        blocks << line;
    }
    return blocks;
}

// The streamed analysis laid out piece by piece is at every piece the whole text rendered at once,
// and the last piece is in the document when its call returns.
TEST(ChartMarkdownViewTest, AGrowingTextShowsAtEveryPieceWhatTheWholeTextShows) {
    // The texts hold marks whose meaning changes as more arrives. A lone "-" starts a list item,
    // "--" is plain text and "---" is a rule; a blank line between items makes a list loose; an
    // open fence swallows blank lines. A view that keeps earlier blocks must revise them in such
    // cases.
    const struct {
        const char* what;
        QString text;
    } streams[] = {
        {"headings, lists and emphasis",
         QStringLiteral("### Week 1\n\nSales of **week 1** rose by *7%*; refunds stayed low.\n\n"
                        "- Product 1 sold **4** units\n- Product 2 sold 3\n\n### Week 2\n\n"
                        "1. first\n2. second\n\nA closing line with `code` and ***both***.\n")},
        {"a loose list and a numbered list across blank lines",
         QStringLiteral("Intro paragraph.\n\n- one\n\n- two\n\n  still two\n\n1. a\n\n2. b\n\nEnd.")},
        {"a fence holding blank lines, a quote and indented code",
         QStringLiteral("Before.\n\n```\nx = 1\n\ny = 2\n```\n\n> quoted\n\n> again\n\n    indented\n\n"
                        "After **bold\n\nnot closed**.\n\n---\n\nTail")},
        {"CJK and digits",
         QStringLiteral("## 销售分析\n\n本周销售额 **12,345** 元。\n\n- 可口可乐 330ml\n\n结论。")},
    };
    for (const auto& stream : streams) {
        SCOPED_TRACE(stream.what);
        // One view lives through the whole stream, so every piece is applied on top of what the
        // earlier ones left behind.
        ChartMarkdownView view;
        view.resize(600, 100);
        // Grows by one QChar at a time, so every possible cut is tried, also those inside "**" or
        // a fence mark. The CJK characters here take one QChar each, so no cut splits a character.
        for (qsizetype end = 1; end <= stream.text.size(); ++end) {
            const auto piece = stream.text.left(end);
            view.setMarkdownText(piece);
            // The reference is parsed from nothing for every piece and so carries no trace of
            // earlier ones.
            QTextDocument whole;
            whole.setMarkdown(piece);
            // No event loop runs between setting the text and this comparison, so the view has to
            // update its document synchronously. The assert stops at the shortest piece that
            // differs and prints it.
            ASSERT_EQ(markdownBlocks(*view.document()).join(u'\n').toStdString(),
                      markdownBlocks(whole).join(u'\n').toStdString())
                << piece.toStdString();
        }
        EXPECT_EQ(view.markdownText(), stream.text);
    }
    // a text that does not continue the shown one replaces it
    ChartMarkdownView view;
    // The two texts share no beginning, so nothing laid out for the first may survive the second.
    view.setMarkdownText(streams[0].text);
    view.setMarkdownText(QStringLiteral("New **text**\n\nagain"));
    QTextDocument whole;
    whole.setMarkdown(QStringLiteral("New **text**\n\nagain"));
    EXPECT_EQ(markdownBlocks(*view.document()).join(u'\n').toStdString(),
              markdownBlocks(whole).join(u'\n').toStdString());
}

TEST_F(ChartSectionsTest, TheSummaryGrowsInPlaceAndTheAnalysisButtonWaitsForItsEnd) {
    makeBloc();
    // host() makes the section a child of the window, and TearDown deletes it before closing the
    // bloc whose raw pointer it holds.
    auto* section = new ChartAiSection(bloc.get());
    host(section, 1400);
    auto* view = section->summaryView();
    struct Seen {
        bool loading;
        bool card;
        QString text;
        bool button;
        bool completed;
    };
    // States are recorded in the listener and judged after the stream has ended, so a failed check
    // cannot disturb the run.
    std::vector<Seen> seen;
    // The section is built before this listener is added. The widgets are compared with the state
    // being delivered, so the checks rely on the section having applied that state by the time
    // this runs.
    auto listening = bloc->stream().listen([&](const ChartDashboardState& s) {
        seen.push_back({shown(section->summaryLoading(), section), shown(section->summaryCard(), section),
                        view->markdownText(), shown(section->analysisButton(), section),
                        s.kpiSummaryCompleted});
    });
    ASSERT_TRUE(spinUntil([&] { return bloc->state().kpiSummaryCompleted; }));
    // Completion is visible in the bloc's state before all queued deliveries are done; settling
    // lets the last ones reach `seen` before the listener is cancelled.
    settle();
    listening.cancel();

    bool sawLoading = false;
    QStringList texts;
    for (const auto& s : seen) {
        SCOPED_TRACE(s.text.toStdString());
        if (s.loading) sawLoading = true;
        // Only one direction is required here: loading or an empty text means no card. That the
        // card does appear is checked once, at the end.
        if (s.loading || s.text.isEmpty()) {
            EXPECT_FALSE(s.card);
        }
        EXPECT_EQ(s.button, s.completed);  // text alone does not show it
        // States that change something else repeat the same summary, so equal neighbours are
        // folded into one entry.
        if (!s.text.isEmpty() && (texts.isEmpty() || texts.back() != s.text)) texts << s.text;
    }
    EXPECT_TRUE(sawLoading);
    // An assert, since the lines below index up to 2.
    ASSERT_EQ(texts.size(), 3);  // one text per piece, each the one before and more
    EXPECT_TRUE(texts[1].startsWith(texts[0]));
    EXPECT_TRUE(texts[2].startsWith(texts[1]));
    // The pointer taken before any text came must still be the section's view: the text grew in
    // one widget instead of a new one per piece.
    EXPECT_EQ(section->summaryView(), view);
    EXPECT_TRUE(shown(section->summaryCard(), section));
    // markdown, not its marks
    EXPECT_EQ(view->toPlainText(),
              QStringLiteral("Sales rose 7.1% against the previous period, with 301 orders."));
    EXPECT_FALSE(shown(section->analysisCard(), section));
    // 180 is the closed position; the arrow is at 0 while the analysis is expanded.
    EXPECT_EQ(section->arrowTurn(), 180);
}

TEST_F(ChartSectionsTest, OpeningTheAnalysisShowsEachTextAsItArrivesAndFeedbackOnlyWhenAllEnded) {
    makeBloc();
    auto* section = new ChartAiSection(bloc.get());
    host(section, 1400);
    // The analysis button is shown only once the summary has completed, so the tap below has to
    // wait for it.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().kpiSummaryCompleted; }));
    settle();
    std::vector<QString> problems;
    auto listening = bloc->stream().listen([&](const ChartDashboardState& s) {
        const auto check = [&](ChartMarkdownView* view, const QString& text, const char* name) {
            // A view must be visible exactly when its text is non-empty. Visibility is taken
            // relative to the analysis card, so the card's own state does not blur the result.
            if (shown(view, section->analysisCard()) != !text.isEmpty() || view->markdownText() != text)
                problems.push_back(QString::fromLatin1(name) + QStringLiteral(" at ") + text);
        };
        check(section->kpiAnalysisView(), s.kpiAnalysis, "kpi");
        check(section->salesTrendView(), s.salesTrendAnalysis, "trend");
        check(section->productSalesView(), s.productSalesAnalysis, "products");
        // The three streams end independently, so the row must stay hidden while even one is still
        // running.
        const bool all = s.kpiAnalysisCompleted && s.salesTrendCompleted && s.productSalesCompleted;
        if (shown(section->feedbackRow(), section->analysisCard()) != all)
            problems.push_back(QStringLiteral("row"));
        if (section->arrowTurn() != (s.expandAnalysis ? 0 : 180)) problems.push_back(QStringLiteral("arrow"));
    });
    ASSERT_TRUE(
        section->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("chartAiAnalysisButton"))
            ->tap());
    ASSERT_TRUE(spinUntil([&] {
        const auto& s = bloc->state();
        return s.kpiAnalysisCompleted && s.salesTrendCompleted && s.productSalesCompleted;
    }));
    settle();
    listening.cancel();
    // gtest evaluates the streamed message only when the expectation fails, so front() is not
    // called on an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front().toStdString();
    EXPECT_TRUE(shown(section->analysisCard(), section));
    EXPECT_TRUE(shown(section->feedbackRow(), section));
    EXPECT_EQ(section->arrowTurn(), 0);
    EXPECT_TRUE(section->productSalesView()->toPlainText().contains(QStringLiteral("Basmati Rice leads")));
}

TEST_F(ChartSectionsTest, AfterALikeOnlyDislikeOpensTheDialogWithTheTextsAtTheTap) {
    makeBloc();
    std::vector<ChartAiSection::Feedback> opened;
    // The callback takes the place of the real dialog and keeps what the section hands over,
    // including the callback a dialog would call on submit.
    auto* section = new ChartAiSection(
        bloc.get(), {.showFeedback = [&](ChartAiSection::Feedback f) { opened.push_back(std::move(f)); }});
    host(section, 1400);
    ASSERT_TRUE(spinUntil([&] { return bloc->state().kpiSummaryCompleted; }));
    // Expands through the event instead of the button; the analysis texts are then streamed just
    // as after a tap.
    bloc->add(chart_event::UpdateExpandAnalysis{true});
    ASSERT_TRUE(spinUntil([&] {
        return bloc->state().productSalesCompleted && bloc->state().salesTrendCompleted &&
               bloc->state().kpiAnalysisCompleted;
    }));
    settle();
    // Both buttons are tapped again right after other taps. Without the jumping clock, a tap that
    // has no effect could be the guard's doing rather than the disabled state's.
    unguard(section->likeButton());
    unguard(section->dislikeButton());
    EXPECT_EQ(section->likePicture(), QStringLiteral("images/thumbs_up.svg"));

    ASSERT_TRUE(section->likeButton()->tap());
    ASSERT_EQ(opened.size(), 1u);
    const auto& s = bloc->state();
    EXPECT_TRUE(opened[0].liked);
    EXPECT_EQ(opened[0].startDateTime, s.startDateTime);
    EXPECT_EQ(opened[0].endDateTime, s.endDateTime);
    EXPECT_EQ(opened[0].kpiSummary, s.kpiSummary);
    EXPECT_EQ(opened[0].kpiAnalysis, s.kpiAnalysis);
    EXPECT_EQ(opened[0].salesTrendAnalysis, s.salesTrendAnalysis);
    EXPECT_EQ(opened[0].productSalesAnalysis, s.productSalesAnalysis);
    // the dialog reports a submitted like
    opened[0].callback();
    // Submitting the like, not tapping the picture, is what clears the flag. The event is handled
    // later, hence the wait.
    ASSERT_TRUE(spinUntil([&] { return !bloc->state().enableThumbsUpFlag; }));
    settle();
    EXPECT_TRUE(bloc->state().enableThumbsDownFlag);
    EXPECT_EQ(section->likePicture(), QStringLiteral("images/thumbs_up_fill.svg"));
    EXPECT_EQ(section->dislikePicture(), QStringLiteral("images/thumbs_down.svg"));

    // The result of the tap is left open; what counts is that no second dialog is asked for, so
    // `opened` stays at 1.
    section->likeButton()->tap();  // inert now
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_TRUE(section->dislikeButton()->tap());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(opened[1].liked);
    opened[1].callback();
    ASSERT_TRUE(spinUntil([&] { return !bloc->state().enableThumbsDownFlag; }));
    settle();
    // The two flags exclude each other: submitting the dislike disables it and enables the like
    // again.
    EXPECT_TRUE(bloc->state().enableThumbsUpFlag);
    EXPECT_EQ(section->dislikePicture(), QStringLiteral("images/thumbs_down_fill.svg"));
}

TEST_F(ChartSectionsTest, TheFeedbackPictureOpensTheFeedbackDialog) {
    // The section below gets no showFeedback, so a tap takes its default way through the
    // registered navigator. With the window as the router's host, the dialog can be found among
    // the window's children.
    auto root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    root->setHost(&window);
    auto navigator = std::make_shared<core_module::AppNavigator>(root);
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
    core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    makeBloc();
    auto* section = new ChartAiSection(bloc.get());
    host(section, 1400);
    ASSERT_TRUE(spinUntil([&] { return bloc->state().kpiSummaryCompleted; }));
    settle();
    bloc->add(chart_event::UpdateExpandAnalysis{true});
    ASSERT_TRUE(spinUntil([&] {
        return bloc->state().productSalesCompleted && bloc->state().salesTrendCompleted &&
               bloc->state().kpiAnalysisCompleted;
    }));
    settle();
    ASSERT_TRUE(section->dislikeButton()->tap());
    OnboardAiLikeDialog* dialog = nullptr;
    // An expectation rather than an assert, so a timeout still reaches the unregister below and
    // the navigator does not stay registered for later tests.
    EXPECT_TRUE(spinUntil([&] { return (dialog = window.findChild<OnboardAiLikeDialog*>()) != nullptr; }));
    core_module::DI::unregister<core_module::AppNavigator>();
}

TEST_F(ChartSectionsTest, TheDateButtonShowsThePeriodAndItsPopupSendsTheChosenPreset) {
    // opened on a Sunday: this week ends at its last second, which is not later than tonight
    static const QDateTime sunday(QDate(2024, 3, 10), QTime(9, 0));
    // Bloc and section get the same clock. If they disagreed, the period the calendar offers and
    // the one the bloc limits would be measured from different days.
    bloc = std::make_unique<ChartDashboardBloc>(ChartDashboardBlocOptions{.now = [] { return sunday; }});
    auto* section = new ChartAiSection(bloc.get(), {.now = [] { return sunday; }});
    host(section, 1400);
    settle();
    // A period within one day shows a single date; one over several days shows both ends, as
    // checked at the end of this test.
    EXPECT_EQ(section->dateText(), QStringLiteral("10/03/2024"));
    section->datePopup()->press();
    core_module::PavuCalendar2View* calendar = nullptr;
    // The calendar does not exist until the popup has opened, so it is fetched by polling.
    ASSERT_TRUE(spinUntil([&] { return (calendar = section->calendar()) != nullptr; }));
    EXPECT_EQ(section->datePopup()->state()->panel()->width(), 640);
    EXPECT_EQ(calendar->tag(), std::optional<QString>(QStringLiteral("today")));
    calendar->applyPreset(2);  // "This Week"
    ASSERT_TRUE(spinUntil([&] { return bloc->state().dateRangeTag == QStringLiteral("thisWeek"); }));
    settle();
    EXPECT_EQ(bloc->state().startDateTime, QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
    // The preset's week runs from Monday 4 March to the end of Sunday 10 March, but the stored end
    // is 09:00, the fixed now.
    EXPECT_EQ(bloc->state().endDateTime, sunday);  // a period ending today ends now
    EXPECT_TRUE(spinUntil([&] { return !section->datePopup()->state()->isShowing(); }));
    EXPECT_EQ(section->dateText(), QStringLiteral("04/03/2024 - 10/03/2024"));
}

TEST_F(ChartSectionsTest, TwoTappedDaysSendTheRangeWithTheCustomKey) {
    // Both days picked below lie before this now, so the range stays clear of the rule that ends a
    // period at the current time.
    static const QDateTime wednesday(QDate(2024, 3, 13), QTime(15, 0));
    bloc = std::make_unique<ChartDashboardBloc>(ChartDashboardBlocOptions{.now = [] { return wednesday; }});
    auto* section = new ChartAiSection(bloc.get(), {.now = [] { return wednesday; }});
    host(section, 1400);
    settle();
    section->datePopup()->press();
    core_module::PavuCalendar2View* calendar = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (calendar = section->calendar()) != nullptr; }));
    // picked the later day first: the range comes sorted
    calendar->onDaySelected(QDate(2024, 3, 8));
    calendar->onDaySelected(QDate(2024, 3, 2));
    ASSERT_TRUE(spinUntil([&] { return bloc->state().dateRangeTag == QStringLiteral("custom"); }));
    // Only the days are compared; the times of day at both ends are left open here.
    EXPECT_EQ(bloc->state().startDateTime.date(), QDate(2024, 3, 2));
    EXPECT_EQ(bloc->state().endDateTime.date(), QDate(2024, 3, 8));
    EXPECT_TRUE(spinUntil([&] { return !section->datePopup()->state()->isShowing(); }));
    EXPECT_EQ(section->dateText(), QStringLiteral("02/03/2024 - 08/03/2024"));
}

TEST_F(ChartSectionsTest, RefreshEnablesBothFeedbackPicturesAgain) {
    makeBloc();
    auto* section = new ChartAiSection(bloc.get());
    host(section, 1400);
    settle();
    // Disables the like through the event, with no dialog involved, so that the refresh has
    // something to undo. Waiting for the filled picture proves the starting point.
    bloc->add(chart_event::UpdateThumbsUpStatus{false});
    ASSERT_TRUE(
        spinUntil([&] { return section->likePicture() == QStringLiteral("images/thumbs_up_fill.svg"); }));
    ASSERT_TRUE(section->refreshButton()->tap());
    ASSERT_TRUE(spinUntil([&] { return section->likePicture() == QStringLiteral("images/thumbs_up.svg"); }));
}

// ---- the field chooser ----

TEST_F(ChartSectionsTest, TheFilterDialogWorksOnItsOwnCopyAndReportsEveryTap) {
    // tapOption and isChecked take a position in the options, while `chosen` holds ids: position 2
    // is id 3, position 1 is id 2. From {3, 1}, removing id 3 leaves {1}, and adding id 2 gives
    // {1, 2}.
    const std::vector<int> callers{3, 1};
    std::vector<std::vector<int>> reports;
    ChartFilterDialog dialog(
        {.title = QStringLiteral("Pick"),
         .chosen = callers,
         .options = {{1, QStringLiteral("one")}, {2, QStringLiteral("two")}, {3, QStringLiteral("three")}},
         .onChanged = [&](std::vector<int> chosen) { reports.push_back(std::move(chosen)); }});
    EXPECT_TRUE(dialog.isChecked(0));
    EXPECT_FALSE(dialog.isChecked(1));
    ASSERT_TRUE(dialog.tapOption(2));  // chosen: removed
    ASSERT_TRUE(dialog.tapOption(1));  // not chosen: appended
    EXPECT_EQ(reports, (std::vector<std::vector<int>>{{1}, {1, 2}}));
    // The dialog changed its own list twice, and the caller learns of it only through the reports.
    EXPECT_EQ(callers, (std::vector<int>{3, 1}));
    EXPECT_FALSE(dialog.isChecked(2));
    EXPECT_EQ(dialog.findChildren<QWidget*>(QStringLiteral("chartFilterChecked")).size(), 2);
}

TEST_F(ChartSectionsTest, TheChooserClosesItsPopupBeforeTheSectionSendsItsEvent) {
    makeBloc();
    core_module::NumberPaginatorController controller;
    auto* section = new ChartSalesProductSection(bloc.get(), &controller);
    host(section, 1400);
    settle();
    struct Case {
        int option;  // 0 refund amount ... 3 net sales quantity
        std::vector<SalesProductField> fields;
    };
    using F = SalesProductField;
    // These six columns are always present; the chooser only adds to them or takes away what it
    // added.
    const std::vector<F> fixed{F::number,      F::product,       F::category,
                               F::salesAmount, F::salesQuantity, F::stock};
    auto with = [&](std::initializer_list<F> more) {
        auto fields = fixed;
        fields.insert(fields.end(), more);
        return fields;
    };
    // The cases run in order on one section, each starting from the fields the last one left: net
    // sales amount is added, refund amount is added, then net sales amount is tapped again and
    // goes.
    const Case cases[] = {
        {2, with({F::netSalesAmount})},
        {0,
         with({F::refundAmount, F::netSalesAmount})},  // sent appended; the bloc keeps them in column order
        {2, with({F::refundAmount})},                  // switched off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        section->chooser()->popup()->press();
        ChartFilterDialog* dialog = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (dialog = section->chooser()->dialog()) != nullptr; }));
        ASSERT_TRUE(dialog->tapOption(c.option));
        // already fading out when the event goes
        EXPECT_EQ(section->chooser()->popup()->state()->animation()->direction(),
                  QAbstractAnimation::Backward);
        ASSERT_TRUE(spinUntil([&] { return bloc->state().fields == c.fields; }));
        settle();
        // The popup must be fully gone before the next round presses it, or the press would meet
        // one still fading out.
        ASSERT_TRUE(spinUntil([&] { return !section->chooser()->popup()->state()->isShowing(); }));
        // The chooser's list includes the fixed columns, so the sizes are 7, 8 and 7.
        EXPECT_EQ(section->chooser()->chosen().size(), c.fields.size());
    }
}

// ---- the product ranking ----

TEST_F(ChartSectionsTest, ColumnWidthsFollowTheNumberOfColumnsAndTheWidth) {
    productAnswer(3, 3);
    makeBloc();
    core_module::NumberPaginatorController controller;
    auto* section = new ChartSalesProductSection(bloc.get(), &controller);
    using F = SalesProductField;
    const std::vector<F> six{F::number, F::product, F::category, F::salesAmount, F::salesQuantity, F::stock};
    auto with = [&](std::initializer_list<F> more) {
        auto fields = six;
        fields.insert(fields.end(), more);
        return fields;
    };
    struct Case {
        const char* name;
        std::vector<F> fields;
        int tableArea;
        double productWidth;
        double tableWidth;
        bool scrolls;
    };
    // Up to seven columns, the area less 74 is split by the number of columns and the product
    // takes two shares: 2 * 1126 / 6 = 375.33. Eight columns need at least 1444 with a product
    // column of 380; at 1600 the spare 156 goes to that column, giving 536, and at 1200 the table
    // keeps 1444 and scrolls. Ten columns need 1774, more than 1600.
    const Case cases[] = {
        {"six fixed columns", six, 1200, 2 * (1200 - 24 - 50) / 6.0, 1200, false},
        {"one optional column", with({F::refundAmount}), 1200, 2 * (1200 - 24 - 50) / 7.0, 1200, false},
        {"eight columns, wide", with({F::refundAmount, F::netSalesAmount}), 1600, 536, 1600, false},
        {"eight columns, narrow", with({F::refundAmount, F::netSalesAmount}), 1200, 380, 1444, true},
        {"all ten", with({F::refundAmount, F::refundQuantity, F::netSalesAmount, F::netSalesQuantity}), 1600,
         380, 1774, true},
    };
    host(section, 1400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bloc->add(chart_event::UpdateProductFields{c.fields});
        // Asks for the first page again, so rows are loaded for the new set of fields.
        bloc->add(chart_event::JumpToIndexProductPage{1});
        ASSERT_TRUE(spinUntil(
            [&] { return bloc->state().fields == c.fields && !bloc->state().productData.empty(); }));
        settle();
        section->setFixedWidth(c.tableArea + 32);  // the card's padding
        // The new layout comes through the event loop. The column count is checked as well as the
        // width, since the first two cases share a table width of 1200 and the old layout would
        // otherwise pass.
        ASSERT_TRUE(spinUntil([&] {
            return section->scrollArea() && section->columns().widths.size() == c.fields.size() &&
                   section->columns().tableWidth == c.tableWidth;
        }));
        spinPastQueued();
        const auto& columns = section->columns();
        EXPECT_DOUBLE_EQ(columns.widths.at(1), c.productWidth);
        EXPECT_EQ(columns.scrolls, c.scrolls);
        ASSERT_EQ(section->headerCells().size(), c.fields.size());
        // Widgets have whole pixel widths, so the computed 375.33 becomes 375.
        EXPECT_EQ(section->headerCells()[1]->width(), static_cast<int>(c.productWidth));
        auto* bar = section->scrollArea()->horizontalScrollBar();
        EXPECT_EQ(bar->maximum() > 0, c.scrolls);
    }
}

TEST_F(ChartSectionsTest, HeadersSortExceptTheNumberAndRowsShowTheirBlocks) {
    productAnswer(3, 3, false);
    makeBloc();
    core_module::NumberPaginatorController controller;
    auto* section = new ChartSalesProductSection(bloc.get(), &controller);
    bloc->setPaginatorController(&controller);
    host(section, 1400);
    ASSERT_TRUE(spinUntil([&] { return section->rows().size() == 3; }));
    settle();
    // no unit: the price stands alone; the first product is low in stock and inactive
    EXPECT_TRUE(section->rows()[0]->findChildren<QWidget*>(QStringLiteral("chartProductUnit")).isEmpty());
    EXPECT_EQ(section->rows()[0]->findChildren<QWidget*>(QStringLiteral("chartLowStockPill")).size(), 1);
    EXPECT_EQ(section->rows()[0]->findChildren<QWidget*>(QStringLiteral("chartInactivePill")).size(), 1);
    EXPECT_TRUE(section->rows()[1]->findChildren<QWidget*>(QStringLiteral("chartLowStockPill")).isEmpty());
    EXPECT_EQ(section->findChildren<QWidget*>(QStringLiteral("chartStockInfo")).size(), 1);

    // Taken before the taps, so the later comparison shows that sorting fetched from the server
    // rather than reordering the rows at hand.
    const auto requests = requestsTo(kSectionsProductPath);
    EXPECT_FALSE(section->tapHeader(SalesProductField::number));
    ASSERT_TRUE(section->tapHeader(SalesProductField::salesAmount));
    ASSERT_TRUE(spinUntil([&] { return bloc->state().productSortBy.has_value(); }));
    settle();
    EXPECT_EQ(sortField(*bloc->state().productSortBy), SalesProductField::salesAmount);
    EXPECT_GT(requestsTo(kSectionsProductPath), requests);
    // Cell 3 is the sales amount in the fixed column order. The expected mark follows the
    // direction in the state, so this test does not settle which direction comes first.
    const auto* mark = section->headerCells()[3]->findChild<QWidget*>(
        isAscending(*bloc->state().productSortBy) ? QStringLiteral("chartSortAscending")
                                                  : QStringLiteral("chartSortDescending"));
    EXPECT_NE(mark, nullptr);
    // Category can be sorted but is not the current key, so it carries the neutral mark.
    EXPECT_NE(section->headerCells()[2]->findChild<QWidget*>(QStringLiteral("chartSortNone")), nullptr);
    // a sorting header is a control a person presses: as tall as any other
    EXPECT_EQ(pavu_test::smallTouchTargetsOf(*section, 40), QStringList());
}

TEST_F(ChartSectionsTest, ThePageBarHidesAtZeroKeepsItsPlaceAndAsksForPages) {
    productAnswer(0, 0);
    makeBloc();
    core_module::NumberPaginatorController controller;
    auto* section = new ChartSalesProductSection(bloc.get(), &controller);
    host(section, 1400);
    bloc->setPaginatorController(&controller);
    settle();
    auto* bar = section->pageBar();
    EXPECT_TRUE(bar->isHidden());
    // The hidden bar still takes up its space in the layout, so the section does not jump when
    // products appear.
    EXPECT_TRUE(bar->sizePolicy().retainSizeWhenHidden());
    EXPECT_TRUE(section->emptyView() != nullptr);
    EXPECT_EQ(section->emptyView()->height(), ChartSalesProductSection::kEmptyHeight);

    productAnswer(25, 10);
    bloc->add(chart_event::Refresh{});  // the bloc sets the bar to page 1; the bar asks for it
    ASSERT_TRUE(
        spinUntil([&] { return bloc->state().productTotalCount == 25 && section->rows().size() == 10; }));
    settle();
    EXPECT_FALSE(bar->isHidden());
    // 25 products at ten a page make three pages, the last with five.
    EXPECT_EQ(bar->pageCount(), 3);
    // The controller counts pages from 0 and the bloc from 1, so index 2 below becomes page 3 in
    // the bloc and in the request.
    EXPECT_EQ(controller.currentPage(), 0);

    // Marks the end of the earlier traffic, so a request for page 1 made by the refresh cannot be
    // taken for the new one.
    const auto before = server.requests().size();
    controller.navigateToPage(2);  // page 3 chosen in the bar
    ASSERT_TRUE(spinUntil([&] { return bloc->productPage() == 3; }));
    settle();
    // Starts at 0, which is no valid page here, so the check fails if no product request follows.
    // With several requests the last one decides.
    int64_t lastPage = 0;
    const auto all = server.requests();
    for (size_t i = before; i < all.size(); ++i)
        if (all[i].path == kSectionsProductPath)
            lastPage = nlohmann::json::parse(all[i].body).value("page", int64_t{0});
    EXPECT_EQ(lastPage, 3);
}

}  // namespace
}  // namespace pos_module
