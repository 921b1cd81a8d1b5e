#include "user_module/src/presentation/login/login_guide_view.h"

#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "user_module/generated/l10n/user_texts.h"

#include <QDir>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace user_module {

namespace {

QLabel* loginGuideText(const QString& text, int pixelSize, bool bold) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    core_module::setTextColor(*label, Qt::white);
    return label;
}

// At most two lines, the rest cut with an ellipsis.
void loginGuideElide(QLabel* label, int width) {
    const QFontMetrics metrics(label->font());
    const QString full = label->property("fullText").toString();
    if (metrics.horizontalAdvance(full) <= width * 2) {
        label->setText(full);
        return;
    }
    label->setText(metrics.elidedText(full, Qt::ElideRight, width * 2 - metrics.averageCharWidth() * 2));
}

QWidget* loginGuideDash() {
    auto* dash = new QFrame;
    dash->setFixedSize(14, 3);
    dash->setStyleSheet(QStringLiteral("background: white; border-radius: 1px;"));
    return dash;
}

QHBoxLayout* loginGuideLine(QLabel* text) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(loginGuideDash(), 0, Qt::AlignTop | Qt::AlignLeft);
    row->addWidget(text, 1);
    return row;
}

}  // namespace

QColor loginGuideColor(const core_module::BaseThemeColor& colors) {
    if (dynamic_cast<const core_module::RedThemeColor*>(&colors) ||
        dynamic_cast<const core_module::OrangeThemeColor*>(&colors))
        return colors.theme;
    return colors.theme2;
}

LoginGuideView::LoginGuideView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoginGuideView"));
    const auto& s = user_module::UserTexts::current();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(64, 48, 64, 48);
    outer->addStretch(2);

    auto* symbol = new QFrame;
    symbol->setFixedSize(72, 72);
    symbol->setStyleSheet(QStringLiteral("background: white; border-radius: 36px;"));
    auto* symbolRow = new QHBoxLayout(symbol);
    symbolRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/icon_symbol.svg"), QSizeF(40, 40)), 0,
        Qt::AlignCenter);
    outer->addWidget(symbol);
    outer->addSpacing(32);

    auto* body = new QHBoxLayout;
    body->setSpacing(20);
    auto* rule = new QFrame;
    rule->setFixedWidth(1);
    rule->setStyleSheet(QStringLiteral("background: white;"));
    body->addWidget(rule);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(20);
    auto* sales = loginGuideText(s.increase_sales(), 22, true);
    sales->setWordWrap(false);
    lines->addLayout(loginGuideLine(sales));
    for (const QString& text : {s.ensure_system_security(), s.improve_user_experience()}) {
        auto* label = loginGuideText(text, 22, true);
        label->setProperty("fullText", text);
        label->setMaximumHeight(QFontMetrics(label->font()).lineSpacing() * 2 + 2);
        loginGuideElide(label, 320);
        lines->addLayout(loginGuideLine(label));
    }
    lines->addLayout(loginGuideLine(loginGuideText(s.login_desc(), 14, false)));
    body->addLayout(lines, 1);
    outer->addLayout(body);
    outer->addStretch(3);
    picture_.load(
        QDir(core_module::ImageUtils::assetFolder()).filePath(QStringLiteral("images/login_bg.png")));
}

QColor LoginGuideView::background() const {
    return loginGuideColor(*core_module::colorsOf(*this));
}

void LoginGuideView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background());
    // the picture over the colour, when the assets carry it
    if (!picture_.isNull()) painter.drawPixmap(rect(), picture_);
}

}  // namespace user_module
