// The customer header's action buttons and figure columns.
#include "erp_module/src/customer/widget/icon_label.h"
#include "erp_module/src/customer/widget/statistics_text.h"

#include "core_module/src/design/r.h"

#include <QApplication>
#include <QLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace erp_module::test {
namespace {

using namespace std::chrono_literals;

// Each case builds its own label, so no earlier tap carries over. The first tap lands at 1000 ms
// and the second at 1000 ms plus the gap: one at 1150 is still dropped, one at 1200 runs and
// brings the count to 2.
TEST(ErpCustomerIconLabel, TheTapGuardDropsATapWithin150msAndADisabledOneRunsNothing) {
    struct Case {
        const char* name;
        bool enabled;
        std::chrono::milliseconds apart;
        int runs;
    };
    constexpr Case kCases[] = {
        {"100 ms apart: once", true, 100ms, 1},
        {"150 ms apart: the bound is too early", true, 150ms, 1},
        {"200 ms apart: twice", true, 200ms, 2},
        {"disabled: never", false, 200ms, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        IconLabel label({.icon = QStringLiteral("images/ic_phone.svg"),
                         .label = QStringLiteral("Call"),
                         .onTap = [&runs] { ++runs; },
                         .enabled = c.enabled});
        // The label reads this variable through the clock set below, so moving it stands in for
        // waiting. It must stay in scope for as long as the label is tapped.
        auto now = 1000ms;
        label.setClock([&now] { return now; });
        label.tap();
        now += c.apart;
        label.tap();
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(label.isEnabled(), c.enabled);
        EXPECT_EQ(label.accessibleName(), "Call");
        EXPECT_EQ(label.labelColor(),
                  c.enabled ? core_module::R::color().text1 : core_module::R::color().text2);
    }
}

TEST(ErpCustomerIconLabel, ADisabledBoxIsGreyAndAnEnabledOneWhite) {
    IconLabel on({.icon = QStringLiteral("images/ic_phone.svg"), .label = QStringLiteral("Call")});
    IconLabel off({.icon = QStringLiteral("images/ic_phone_disabled.svg"),
                   .label = QStringLiteral("Call"),
                   .enabled = false});
    on.resize(80, 80);
    off.resize(80, 80);
    // grab() renders the box although it was never shown. The image is in device pixels, so the
    // sample point is taken from the image's own width.
    const QImage enabled = on.iconBox()->grab().toImage();
    const QImage disabled = off.iconBox()->grab().toImage();
    // a corner inside the rounded box, away from the icon
    const QPoint inside(enabled.width() / 2, 3);
    EXPECT_EQ(QColor(enabled.pixel(inside)), QColor(Qt::white));
    EXPECT_EQ(QColor(disabled.pixel(QPoint(disabled.width() / 2, 3))), core_module::R::color().moduleGray);
}

// The three texts differ widely in length, so a layout that sized by content would fail. 362
// pixels over three figures is about 120 each before any gaps, which is why the first must be
// wider than 100.
TEST(ErpCustomerStatisticsText, FiguresShareTheirRowEquallyWhateverTheirTexts) {
    std::vector<StatisticsText*> figures{
        new StatisticsText(QStringLiteral("Receivables\n(KSh)"), QStringLiteral("2,450.50")),
        new StatisticsText(QStringLiteral("Available Credit\n(KSh)"), QStringLiteral("1,234,567,890.00")),
        new StatisticsText(QStringLiteral("Sales Amount\n(KSh)"), QStringLiteral("0.00"))};
    std::unique_ptr<QWidget> row(StatisticsText::row(figures));
    row->resize(362, 60);
    row->show();
    QApplication::processEvents();
    const int width = figures[0]->width();
    EXPECT_GT(width, 100);
    // 362 does not divide evenly by three, so a rounding difference of one pixel is allowed.
    for (auto* figure : figures)
        EXPECT_LE(std::abs(figure->width() - width), 1) << figure->label().toStdString();
    EXPECT_LT(figures[0]->x(), figures[1]->x());
    // The line break in the label becomes a space in the accessible name, which joins label and
    // figure.
    EXPECT_EQ(figures[1]->accessibleName(), "Available Credit (KSh): 1,234,567,890.00");
}

}  // namespace
}  // namespace erp_module::test
