#include "erp_module/src/text/exchange_rate_text.h"

#include "core_base/src/helper/text_direction.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QTextLayout>

namespace {

// Where the character at `index` of `text` lies across a right-to-left line, from the left edge: the
// cursor after it, inside its own run (before it, at a run's edge, could stand on either side).
qreal exchangeRateTextX(const QString& text, int index) {
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(2000);
    layout.endLayout();
    return line.cursorToX(index + 1);
}

// An exchange rate beside an Arabic caption reads left to right: "1 USD" at the left of "= 130.5 KES",
// the figures never trade places with the codes; a left-to-right screen gets the plain text.
TEST(ErpExchangeRateText, ReadsLeftToRightInsideRightToLeftText) {
    EXPECT_EQ(erp_module::exchangeRateText("USD", "130.5", "KES"), "1 USD = 130.5 KES");

    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QString rate = erp_module::exchangeRateText("USD", "130.5", "KES");
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(core_module::withoutDirectionMarks(rate), "1 USD = 130.5 KES");
    const QString shown = QString::fromUtf8("(كما في 01/02/2024)") + rate;
    const int one = int(shown.indexOf(QLatin1Char('1'), shown.indexOf(QLatin1Char(')'))));
    const int usd = int(shown.indexOf(QStringLiteral("USD")));
    const int kes = int(shown.indexOf(QStringLiteral("KES")));
    EXPECT_LT(exchangeRateTextX(shown, one), exchangeRateTextX(shown, usd));
    EXPECT_LT(exchangeRateTextX(shown, usd), exchangeRateTextX(shown, kes));
}

}  // namespace
