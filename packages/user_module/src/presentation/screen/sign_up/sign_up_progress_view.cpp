/*
 * Paints a two-marker step header by hand: a rounded card, a numbered circle with its label at
 * each end and a dashed line between them. The step is fixed at construction, and paintEvent
 * derives from it which marker is filled and which colour the line has. The left marker is drawn
 * first because the end of its label decides where the line starts, while the right one is
 * measured ahead so that it can end near the card's right edge.
 */
#include "user_module/src/presentation/screen/sign_up/sign_up_progress_view.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "user_module/generated/l10n/user_texts.h"

#include <QPainter>
#include <QPainterPath>

namespace user_module {

namespace {

const QColor kProgressCard = QColor::fromRgba(0xFFF6F6F6);
const QColor kProgressDark = QColor::fromRgba(0xFF101828);
const QColor kProgressGrey = QColor::fromRgba(0xFFC5C5C5);
constexpr int kProgressMarker = 32;

// Draws one marker and its label from x; answers where the label ends.
int paintProgressMarker(QPainter& p, int x, int centreY, int number, bool current, const QString& label) {
    const QRectF circle(x, centreY - kProgressMarker / 2.0, kProgressMarker, kProgressMarker);
    p.setPen(current ? Qt::NoPen : QPen(kProgressGrey, 1));
    p.setBrush(current ? kProgressDark : QColor(Qt::white));
    // Pulled in by half a pixel on each side, so that the 1 pixel outline stays inside the 32
    // pixel box.
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    QFont numberFont = p.font();
    numberFont.setBold(true);
    numberFont.setPixelSize(20);
    p.setFont(numberFont);
    p.setPen(current ? QColor(Qt::white) : kProgressGrey);
    p.drawText(circle, Qt::AlignCenter, QString::number(number));
    QFont labelFont = numberFont;
    labelFont.setBold(false);
    labelFont.setPixelSize(14);
    p.setFont(labelFont);
    p.setPen(kProgressDark);
    const int labelX = x + kProgressMarker + 8;
    const int width = QFontMetrics(labelFont).horizontalAdvance(label);
    p.drawText(QRect(labelX, centreY - 12, width + 2, 24), Qt::AlignVCenter | Qt::AlignLeft, label);
    return labelX + width;
}

}  // namespace

SignUpProgressView::SignUpProgressView(SignUpStep step, QWidget* parent) : QWidget(parent), step_(step) {
    setFixedHeight(kHeight);
    // These margins do not shrink rect(), so paintEvent takes the same 8 off each side itself.
    setContentsMargins(8, 0, 8, 0);
}

int SignUpProgressView::currentMarker() const {
    switch (step_) {
        case SignUpStep::personalProfile:
            return 1;
        case SignUpStep::companyInfo:
            return 2;
        case SignUpStep::createAccount:
            // 0 equals neither marker number, so at this step both circles are drawn as outlines.
            return 0;
    }
    return 0;
}

QColor SignUpProgressView::lineColor() const {
    return step_ == SignUpStep::createAccount ? kProgressGrey
                                              : core_module::R::colorThemeExtension().colors->theme;
}

QSize SignUpProgressView::sizeHint() const {
    return {360, kHeight};
}

void SignUpProgressView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect card = rect().adjusted(8, 0, -8, 0);
    QPainterPath path;
    path.addRoundedRect(card, 8, 8);
    p.fillPath(path, kProgressCard);
    const auto s = user_module::UserTexts::current();
    const int centreY = card.center().y();
    const int firstEnd =
        paintProgressMarker(p, card.left() + 12, centreY, 1, currentMarker() == 1, s.personal_profile());
    const QString second = s.company_info();
    QFont labelFont = p.font();
    // Size and weight have to match the label font in paintProgressMarker, or the second label
    // would miss its place at the right.
    labelFont.setPixelSize(14);
    labelFont.setBold(false);
    const int secondWidth = kProgressMarker + 8 + QFontMetrics(labelFont).horizontalAdvance(second);
    // At a width of 360 the card's right edge is 351; with a second label 100 wide, secondWidth is
    // 140 and the marker starts at 199, so the line stops at 195.
    const int secondX = card.right() - 12 - secondWidth;
    QPen dash(lineColor(), 1);
    // Dash lengths count in pen widths, so a pen of 1 gives 4 pixels drawn and 2 left out.
    dash.setDashPattern({4, 2});
    p.setPen(dash);
    p.drawLine(firstEnd + 4, centreY, secondX - 4, centreY);
    paintProgressMarker(p, secondX, centreY, 2, currentMarker() == 2, second);
}

}  // namespace user_module
