/*
 * Checks a page or window against design rules and returns one line per fault. designSystemFaults
 * takes one picture of the page, then looks at the fully shown widgets for cut text, a foreign
 * font family and, on enabled controls outside a shared button, a frame read from that picture's
 * pixels. windowWidthFaults needs no picture: it works from geometry and font metrics. Both go
 * through descendants only, so the widget passed in is not itself checked. ApplicationThemeScope
 * swaps application-wide theme state in and out around a test.
 */
#include "tests/support/design_system_audit.h"

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/dimens.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_search_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>

namespace pavu_test {

namespace {

// Names a widget in a fault line. A line edit gives its placeholder, not what was typed, and a
// widget without text falls back to its accessible name.
QString describe(const QWidget& widget) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
    if (auto* line = qobject_cast<const QLineEdit*>(&widget)) text = line->placeholderText();
    if (auto* view = qobject_cast<const core_module::TextView*>(&widget)) text = view->text();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(widget.metaObject()->className()),
             text.isEmpty() ? widget.accessibleName() : text, widget.objectName());
}

// A widget clipped by a scroll area is left out: its rectangle would reach over pixels that belong
// to something else, and the edge test would read those.
bool shownInFull(const QWidget& widget) {
    return widget.isVisible() && !widget.size().isEmpty() && widget.visibleRegion() == QRegion(widget.rect());
}

// The climb starts at the widget itself, so the shared button counts as well as its parts.
bool insideSharedButton(const QWidget& widget) {
    for (const QObject* o = &widget; o; o = o->parent())
        if (qobject_cast<const core_module::detail::ButtonBox*>(o)) return true;
    return false;
}

// The shared input (field or search bar) the widget sits in, else null.
const QWidget* sharedInputOf(const QWidget& widget) {
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (qobject_cast<const core_module::PavuInputField*>(w) ||
            qobject_cast<const core_module::PavuSearchBar*>(w))
            return w;
    return nullptr;
}

// Whether `outer` lies around `inner` within a few pixels on every side: a box drawn for it.
bool hugs(const QRect& outer, const QRect& inner) {
    // Per side: with an inner left edge at 14, an outer one at 10 still hugs, one at 9 does not.
    constexpr int kSlack = 4;
    return outer.contains(inner) && inner.left() - outer.left() <= kSlack &&
           outer.right() - inner.right() <= kSlack && inner.top() - outer.top() <= kSlack &&
           outer.bottom() - inner.bottom() <= kSlack;
}

// A read-only text field shows text as a label does: nobody types there.
bool isReadOnlyText(const QWidget& widget) {
    if (auto* line = qobject_cast<const QLineEdit*>(&widget)) return line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(&widget)) return text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) return plain->isReadOnly();
    return false;
}

// Enabled or not makes no difference here; designSystemFaults leaves out disabled controls itself.
bool isActionControl(const QWidget& widget) {
    return (qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
            qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
            qobject_cast<const QComboBox*>(&widget)) &&
           !isReadOnlyText(widget);
}

// The box of a control's height a text field sits in with nothing else one acts on (a picture
// beside it, as in a search box), else null: its frame is the field's.
const QWidget* fieldBoxOf(const QWidget& widget) {
    const bool textField = qobject_cast<const QLineEdit*>(&widget) ||
                           qobject_cast<const QTextEdit*>(&widget) ||
                           qobject_cast<const QPlainTextEdit*>(&widget);
    const QWidget* box = widget.parentWidget();
    // The limit keeps a whole form or card from passing as the field's box: a field 60 high, if
    // that is at least kMinTouchTarget, accepts a parent up to 68 high.
    if (!textField || !box || box->height() > std::max(widget.height(), core_module::kMinTouchTarget) + 8)
        return nullptr;
    for (const QWidget* inside : box->findChildren<QWidget*>())
        if (inside != &widget && isActionControl(*inside)) return nullptr;
    return box;
}

// A read-only text view that never scrolls and shows less than its text.
bool textViewCutShort(const QWidget& widget) {
    auto* text = qobject_cast<const QTextEdit*>(&widget);
    // The extra pixel absorbs rounding, as the document's height is fractional: in a viewport 100
    // high, 101 passes and 101.5 is cut.
    return text && text->isReadOnly() && text->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
           !text->document()->isEmpty() && text->document()->size().height() > text->viewport()->height() + 1;
}

// Adds up the differences of the three channels and ignores alpha. Grey 250 against 242 gives 24
// and counts as the same; one more step in one channel gives 25 and differs.
bool differs(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24;
}

// At the middle of each edge: the pixels from two outside to two inside against the pixel four outside,
// so that the line of a box drawn just around the control counts as its frame.
bool drawsFrameOrGround(const QImage& shot, const QRect& r) {
    const QPoint middle = r.center();
    struct Side {
        QPoint inside;
        QPoint step;  // towards the inside
    };
    const Side sides[] = {{{middle.x(), r.top()}, {0, 1}},
                          {{middle.x(), r.bottom()}, {0, -1}},
                          {{r.left(), middle.y()}, {1, 0}},
                          {{r.right(), middle.y()}, {-1, 0}}};
    // One differing edge is enough, so a field with only an underline passes. For a top edge at y
    // 100 the ground is read at 96 and compared with 98 to 102.
    for (const auto& side : sides) {
        const QPoint outside = side.inside - side.step * 4;
        // An edge closer than four pixels to the picture's border has no ground to compare with
        // and is skipped; if that holds for all four, the answer is false.
        if (!shot.rect().contains(outside)) continue;
        const QRgb ground = shot.pixel(outside);
        for (int depth = -2; depth <= 2; ++depth)
            if (differs(shot.pixel(side.inside + side.step * depth), ground)) return true;
    }
    return false;
}

// The page must be the widget or one of its ancestors, as mapTo requires. The result serves as
// coordinates in the page's picture.
QRect rectIn(const QWidget& page, const QWidget& widget) {
    return {widget.mapTo(&page, QPoint(0, 0)), widget.size()};
}

// The control draws a frame or ground, or a box just around it does, or the shared input it sits in.
bool framed(const QWidget& page, const QImage& shot, const QWidget& control) {
    const QWidget* input = sharedInputOf(control);
    if (!input) input = fieldBoxOf(control);
    const QRect own = rectIn(page, control);
    // Climbs from the control towards the page, which is never tested itself. Without an input box
    // the first parent that does not hug the control ends the climb, so a card's border does not
    // pass for a button's frame. With one, looser layers in between are passed over until the
    // input is reached.
    for (const QWidget* w = &control; w && w != &page; w = w->parentWidget()) {
        const QRect r = rectIn(page, *w);
        if (w != &control && w != input && !hugs(r, own)) {
            if (!input) break;
            continue;
        }
        if (drawsFrameOrGround(shot, r)) return true;
        // Nothing beyond the input may lend it a frame.
        if (w == input) break;
    }
    return false;
}

// With PAVU_SHOT_DIR set, each page looked over is kept there to be seen.
void keepShot(const QWidget& page, const QImage& shot) {
    const QString folder = qEnvironmentVariable("PAVU_SHOT_DIR");
    if (folder.isEmpty()) return;
    // Counts through the whole process, so two pages of one class get separate files: a class
    // app::LoginPage taken first becomes design_01_LoginPage.png.
    static int taken = 0;
    shot.save(QDir(folder).filePath(
        QStringLiteral("design_%1_%2.png")
            .arg(++taken, 2, 10, QLatin1Char('0'))
            .arg(QString::fromLatin1(page.metaObject()->className()).section(QStringLiteral("::"), -1))));
}

}  // namespace

QStringList designSystemFaults(QWidget& page) {
    QStringList faults;
    // Taken once before the loop; every frame check reads this same picture.
    const QImage shot = page.grab().toImage();
    keepShot(page, shot);
    const auto family = QString::fromLatin1(core_module::TextStyle::kFontFamily);
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (!shownInFull(*widget)) continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* view = qobject_cast<const core_module::TextView*>(widget);
        // Inputs and buttons count even when empty, since their font would draw whatever text they
        // get.
        const bool drawsText = (label && !label->text().isEmpty()) || (view && !view->text().isEmpty()) ||
                               isReadOnlyText(*widget) || isActionControl(*widget);
        if (label && label->wordWrap() && !label->text().isEmpty() &&
            label->height() < label->heightForWidth(label->width()))
            faults << describe(*widget) + QStringLiteral(" cut short");
        if (textViewCutShort(*widget)) faults << describe(*widget) + QStringLiteral(" cut short");
        // QFontInfo tells the family really used, where font() tells the one asked for, so a
        // missing font that Qt replaced is found too.
        if (drawsText && QFontInfo(widget->font()).family() != family)
            faults << QStringLiteral("%1 drawn in %2")
                          .arg(describe(*widget), QFontInfo(widget->font()).family());
        // Only the frame check is waived here; the text checks above hold for disabled controls
        // and shared buttons as well.
        if (!isActionControl(*widget) || !widget->isEnabled() || insideSharedButton(*widget)) continue;
        if (!framed(page, shot, *widget))
            faults << describe(*widget) + QStringLiteral(" without a control's frame");
    }
    return faults;
}

std::string designSystemReport(QWidget& page) {
    return designSystemFaults(page).join(QLatin1Char('\n')).toStdString();
}

// The initialisers save the old state before the body applies the theme. Nested scopes must end in
// reverse order, as each puts back what it found.
ApplicationThemeScope::ApplicationThemeScope()
    : font_(QApplication::font()),
      palette_(QApplication::palette()),
      styleSheet_(qApp->styleSheet()),
      colors_(core_module::R::colorThemeExtension()) {
    core_module::applyAppTheme(core_module::buildAppTheme(std::nullopt));
}

ApplicationThemeScope::~ApplicationThemeScope() {
    qApp->setStyleSheet(styleSheet_);
    QApplication::setPalette(palette_);
    QApplication::setFont(font_);
    // pages built later keep the scheme a test sets instead of the theme's
    core_module::BasePageState::setThemeRefresher({});
    core_module::R::setColorThemeExtension(colors_);
}

namespace {

// Splits at white space only, so a hyphenated word is measured whole. Empty text gives 0.
int longestWordWidth(const QString& text, const QFontMetrics& metrics) {
    int widest = 0;
    for (const auto& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

QString shownText(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        // Markup is turned into plain text first, or tags would be measured as words: "<b>Hi</b>
        // you" becomes "Hi you".
        if (!label->pixmap().isNull() || !Qt::mightBeRichText(label->text())) return label->text();
        QTextDocument rich;
        rich.setHtml(label->text());
        return rich.toPlainText();
    }
    if (auto* view = qobject_cast<const core_module::TextView*>(&widget)) return view->text();
    return {};
}

// Wider than isActionControl: whatever can take the focus counts, read-only fields included.
bool isControl(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           widget.focusPolicy() != Qt::NoFocus;
}

// Whether a scroll area around the widget can bring it into the window.
bool scrollsIntoReach(const QWidget& widget, const QWidget& window) {
    // Starts at the parent, so a scroll area lying outside the window is not excused by its own
    // viewport. When an inner area's viewport sticks out, the climb goes on, as an outer one may
    // lie wholly inside.
    for (const QWidget* w = widget.parentWidget(); w && w != &window; w = w->parentWidget())
        if (auto* area = qobject_cast<const QScrollArea*>(w)) {
            const QRect viewport(area->viewport()->mapTo(&window, QPoint(0, 0)), area->viewport()->size());
            if (window.rect().contains(viewport)) return true;
        }
    return false;
}

}  // namespace

QStringList windowWidthFaults(QWidget& window) {
    QStringList faults;
    for (auto* widget : window.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show once the window does, so the window need
        // not be on screen.
        if (!widget->isVisibleTo(&window) || widget->size().isEmpty()) continue;
        const QString text = shownText(*widget);
        // A tooltip excuses a narrow text, since the whole of it can be read there.
        if (!text.isEmpty() && widget->toolTip().isEmpty()) {
            const int needed = longestWordWidth(text, widget->fontMetrics());
            const QMargins margins = widget->contentsMargins();
            // One pixel of tolerance: 100 wide with margins of 8 and 8 leaves 84, so a word of 85
            // passes and one of 86 is a fault.
            if (widget->width() - margins.left() - margins.right() + 1 < needed)
                faults << QStringLiteral("%1 is %2 wide, its longest word %3")
                              .arg(describe(*widget))
                              .arg(widget->width())
                              .arg(needed);
        }
        if (!isControl(*widget)) continue;
        const QRect box(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        if (!window.rect().contains(box) && !scrollsIntoReach(*widget, window))
            faults << QStringLiteral("%1 lies at %2,%3 %4x%5, outside the %6 px wide window")
                          .arg(describe(*widget))
                          .arg(box.x())
                          .arg(box.y())
                          .arg(box.width())
                          .arg(box.height())
                          .arg(window.width());
    }
    return faults;
}

}  // namespace pavu_test
