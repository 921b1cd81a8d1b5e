// A text view keeps the shapes of the lines it painted: it paints the pixels a painter's text in
// each line's box paints, before and after its text, style, width or direction changes.
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <functional>
#include <optional>

namespace core_module {
namespace {

// The view's lines drawn one by one as QPainter::drawText draws a text in a box.
class PainterTextLines : public QWidget {
public:
    // Takes the view's size once, so the view must have its final size before this is built, and
    // it must outlive this widget, which keeps a reference to it.
    explicit PainterTextLines(const TextView& view) : view_(view) { resize(view.size()); }
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;

protected:
    void paintEvent(QPaintEvent*) override {
        const TextStyle& style = view_.style();
        // The lines come from the view itself, cut at this width. Wrapping is therefore the same
        // on both sides, and a difference in pixels can come only from how the lines are placed
        // and drawn.
        const QStringList lines = view_.visibleLines(width());
        const qreal lineHeight = QFontMetricsF(style.font()).height();
        const qreal total = lineHeight * lines.size();
        // Top of the whole block of lines; for top alignment it stays 0. A block 16 high centred
        // in 60 starts at 22, and one of 50 centred in 40 starts at -5, so text taller than its
        // box spills over evenly at both ends.
        qreal top = 0;
        if (alignment & Qt::AlignVCenter)
            top = (height() - total) / 2;
        else if (alignment & Qt::AlignBottom)
            top = height() - total;
        // Takes the painter as an argument because plain text goes straight to the widget and
        // gradient text to an image first. The vertical part of the alignment is already in `top`,
        // so each line is simply centred in its own box and only the horizontal part is passed on.
        auto drawLines = [&](QPainter& p) {
            p.setFont(style.font());
            qreal y = top;
            for (const QString& line : lines) {
                p.drawText(QRectF(0, y, width(), lineHeight),
                           static_cast<int>((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), line);
                y += lineHeight;
            }
        };
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (!view_.gradient()) {
            p.setPen(style.color);
            drawLines(p);
            return;
        }
        // A gradient text is made in an image of its own: the letters are drawn on a transparent
        // ground, then coloured. Composing on the widget itself would take in the background
        // already painted there.
        QImage mask(size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            // The braces end this painter before the image is drawn below, so that its work on the
            // image is finished.
            QPainter mp(&mask);
            mp.setRenderHint(QPainter::TextAntialiasing);
            mp.setPen(Qt::black);
            drawLines(mp);
            // SourceIn keeps the gradient in proportion to what is already there, so it shows on
            // the letters with their soft edges and nowhere else. The letters must be drawn first,
            // and their black serves only as full coverage.
            mp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            QLinearGradient g = *view_.gradient();
            // In this mode the gradient's coordinates run from 0 to 1 over the filled rectangle,
            // so the colours span the block of lines and not the height of the widget.
            g.setCoordinateMode(QGradient::ObjectMode);
            mp.fillRect(QRectF(0, top, width(), total), QBrush(g));
        }
        p.drawImage(0, 0, mask);
    }

private:
    const TextView& view_;
};

// A painter takes the application's direction, as the program sets it for a language.
class AppDirection {
public:
    explicit AppDirection(Qt::LayoutDirection direction) { QGuiApplication::setLayoutDirection(direction); }
    // Goes back to left to right whatever was set before, so these objects are not meant to be
    // nested with another direction outside.
    ~AppDirection() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
};

// An opaque ground gives soft letter edges the same colour to blend with on both sides. Only
// DrawChildren is passed, without the flag for the window background, so that no background is
// painted over it.
QImage rendered(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xf2, 0xf4, 0xf7));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void expectPaintedAsPainterText(TextView& view, Qt::Alignment alignment) {
    PainterTextLines expected(view);
    expected.alignment = alignment;
    // Comparing two QImages compares their pixels, so one pixel that differs fails the test. The
    // view is painted once per call, which the count of shapings in a later test relies on.
    EXPECT_EQ(rendered(view), rendered(expected));
}

// One state of a text view. The defaults stand for the plain case, so an entry in the table spells
// out just what is special about it, up to its last changed member.
struct Look {
    const char* name;
    QString text;
    TextStyle style;
    QSize size;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int maxLines = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool gradient = false;
};

std::vector<Look> looks() {
    const TextStyle body = R::style().bodyMedium;
    const QString arabic = QString::fromUtf8("المجموع الكلي للضريبة");
    return {
        {"a caption", QStringLiteral("Total tax amount"), body, {244, 17}},
        {"an amount at the right",
         QStringLiteral("KSh 1,250.00"),
         body.bold(),
         {120, 17},
         Qt::AlignRight | Qt::AlignVCenter},
        {"centred in a tall box",
         QStringLiteral("No more data"),
         R::style().bodySmall,
         {200, 60},
         Qt::AlignHCenter | Qt::AlignVCenter},
        {"at the top", QStringLiteral("Top"), body, {80, 50}, Qt::AlignLeft | Qt::AlignTop},
        {"at the bottom", QStringLiteral("Bottom"), body, {80, 50}, Qt::AlignRight | Qt::AlignBottom},
        {"wrapped and cut at two lines",
         QStringLiteral("A long goods name that takes more than two lines at this width"),
         body,
         {120, 40},
         Qt::AlignLeft | Qt::AlignVCenter,
         2},
        {"a word wider than its box",
         QStringLiteral("Supercalifragilistic"),
         R::style().titleMedium,
         {40, 30}},
        {"a tab and a line break", QStringLiteral("Qty\t2\nUnit\tpc"), body, {160, 40}},
        {"right to left", arabic, body, {240, 20}, Qt::AlignLeft | Qt::AlignVCenter, 0, Qt::RightToLeft},
        {"right to left at the right",
         arabic + QStringLiteral(" 16%"),
         body.bold(),
         {240, 20},
         Qt::AlignRight | Qt::AlignVCenter,
         0,
         Qt::RightToLeft},
        {"mixed directions", QStringLiteral("VAT ") + arabic + QStringLiteral(" 120.00"), body, {300, 20}},
        {"another script", QString::fromUtf8("合计税额 ۱۲۳ अंक"), body, {240, 24}},
        {"with a gradient",
         QStringLiteral("Hot deal"),
         R::style().titleMedium.bold(),
         {140, 30},
         Qt::AlignLeft | Qt::AlignVCenter,
         0,
         Qt::LeftToRight,
         true},
        {"empty", QString(), body, {60, 20}},
    };
}

// Sets every property, those at their default too, because one view is taken through all looks in
// turn. An empty optional takes a gradient away again; skipping the call would leave the one of
// the look before.
void apply(TextView& view, const Look& look) {
    view.setText(look.text);
    view.setStyle(look.style);
    view.setMaxLines(look.maxLines);
    view.setAlignment(look.alignment);
    // Runs from left to right in units of the object, 0 to 1, to match the object mode the
    // reference painter sets.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    view.setGradient(look.gradient ? std::optional(gradient) : std::nullopt);
    view.resize(look.size);
}

TEST(TextViewPaint, EachLookPaintsThePixelsOfAPaintersText) {
    for (const auto& look : looks()) {
        SCOPED_TRACE(look.name);
        // Set before the view is made and, being declared first, undone after the view is gone, so
        // a look is laid out and painted in one direction throughout.
        const AppDirection direction(look.direction);
        TextView view({}, R::style().bodyMedium);
        apply(view, look);
        expectPaintedAsPainterText(view, look.alignment);
    }
}

TEST(TextViewPaint, ARepaintShapesNothingAndAChangeShowsAtOnce) {
    const auto all = looks();
    TextView view({}, R::style().bodyMedium);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // every look after every other: nothing of the one before may show
        const Look& look = all[i];
        SCOPED_TRACE(look.name);
        const AppDirection direction(look.direction);
        apply(view, look);
        expectPaintedAsPainterText(view, look.alignment);
        // Read after the first painting, which may shape lines. The second painting changes
        // nothing in between, so the count has to stand still while the pixels still match.
        const int shaped = view.shapeCount();
        expectPaintedAsPainterText(view, look.alignment);
        EXPECT_EQ(view.shapeCount(), shaped);
    }
}

TEST(TextViewPaint, ANewWidthDirectionOrFontPaintsItsOwnLines) {
    const TextStyle body = R::style().bodyMedium;
    // a text of both directions: its runs change places with the direction
    TextView view(QString::fromUtf8("VAT الضريبة (16%)"), body);
    view.resize(240, 40);
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on each other, each changing one thing in a view that has already painted.
    // The first changes nothing, so that the narrower width meets lines kept from 240. From "bold"
    // on, the view is 240 wide again and left to right.
    const Step steps[] = {
        {"painted first", [] {}},
        {"narrower, on two lines", [&] { view.resize(90, 40); }},
        {"wider again", [&] { view.resize(240, 40); }},
        {"right to left", [] { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }},
        {"left to right again", [] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }},
        {"bold", [&] { view.setStyle(body.bold()); }},
        {"larger", [&] { view.setStyle(R::style().titleMedium); }},
        {"another colour", [&] { view.setStyle(R::style().titleMedium.withColor(Qt::red)); }},
        {"another text", [&] { view.setText(QString::fromUtf8("VAT الضريبة (8%)")); }},
    };
    // The steps set the direction themselves; this puts it back to left to right when the test
    // ends.
    const AppDirection restored(Qt::LeftToRight);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        expectPaintedAsPainterText(view, alignment);
    }
}

// Where a line shaped as the view paints it, in its direction, puts `part`: the mean of the
// cursor places inside it (a place at a run's edge belongs to either run).
qreal visualXOf(const QString& line, const QString& part, const QFont& font, Qt::LayoutDirection direction) {
    QTextLayout layout(line, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laidOut = layout.createLine();
    // Far wider than any of these lines, so the text stays on one line. The resulting x values
    // mean something only when compared with others from the same line and direction.
    laidOut.setLineWidth(0x01000000);
    layout.endLayout();
    const auto at = line.indexOf(part);
    EXPECT_GE(at, 0) << part.toStdString() << " not in " << line.toStdString();
    qreal sum = 0;
    // Starts at 1 and stops before the end to leave out both edges: "200" is measured at the
    // places after its first and second digit and divided by 2. A part therefore needs at least
    // two characters, or the division would be by zero.
    for (qsizetype k = 1; k < part.size(); ++k) sum += laidOut.cursorToX(int(at + k));
    return sum / qreal(part.size() - 1);
}

// A text cut into lines keeps on each line the order of its runs: a Latin name's figures after
// the cut, or an isolated price range, read left to right in a right-to-left view.
TEST(TextViewDirection, AWrappedLineKeepsTheDirectionItWasCutIn) {
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const TextStyle body = R::style().bodyMedium;
    const QFontMetricsF fm(body.font());
    const QString arabic = QString::fromUtf8("السعر");
    struct Case {
        const char* name;
        QString text;
        QString cutAfter;  // the line's last word
        QString first;     // on the next line, left of `then`
        QString then;
    };
    const Case cases[] = {
        {"a Latin name", QStringLiteral("Instant coffee 200 g #96"), QStringLiteral("Instant coffee"),
         QStringLiteral("200"), QStringLiteral("#96")},
        {"an isolated range", arabic + QLatin1Char(' ') + leftToRightRun(QStringLiteral("KSh505 - 6,060")),
         arabic + QStringLiteral(" KSh505"), QStringLiteral("- 6"), QStringLiteral("060")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextView view(c.text, body);
        // Rounded up with 4 pixels to spare, the width holds the words up to the cut but not the
        // next one, which must start the second line.
        const int width = int(std::ceil(fm.horizontalAdvance(withoutDirectionMarks(c.cutAfter)))) + 4;
        const QStringList lines = view.visibleLines(width);
        ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
        // Compares places on the screen, not in the string. Laid out right to left on its own,
        // "200 g #96" would put the leading 200 to the right of "g #96", since bare figures at the
        // start do not join the Latin run after them.
        EXPECT_LT(visualXOf(lines[1], c.first, body.font(), Qt::RightToLeft),
                  visualXOf(lines[1], c.then, body.font(), Qt::RightToLeft));
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    TextView latin(QStringLiteral("Instant coffee 200 g #96"), body);
    const int width = int(std::ceil(fm.horizontalAdvance(QStringLiteral("Instant coffee")))) + 4;
    // laid out with the figure held to its unit
    EXPECT_EQ(latin.visibleLines(width),
              (QStringList{QStringLiteral("Instant coffee"), QStringLiteral("200\u00a0g #96")}));
}

}  // namespace
}  // namespace core_module
