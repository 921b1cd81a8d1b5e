/*
 * Stacks a head row, an icon beside a bold red title, over the message, and paints the tinted box
 * behind them itself. Qt paints a parent before its children, so the texts and the icon come out
 * on top of the fill.
 */
#include "pos_module/src/ui/change_notice_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pos_module {

ChangeNoticeView::ChangeNoticeView(const QString& message, QWidget* parent) : QWidget(parent) {
    using core_module::R;
    setObjectName(QStringLiteral("changeNotice"));
    auto* column = core_module::columnLayout(this, {12, 10, 12, 10}, 6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    auto* icon = new CellIcon(QStringLiteral("images/warning_tip.svg"), QSizeF(16, 16));
    icon->setObjectName(QStringLiteral("changeNoticeIcon"));
    head->addWidget(icon);
    auto* notes = new core_module::TextView(pos_module::PosTexts::current().note_t(),
                                            R::style().bodyMedium.withColor(R::color().red).bold());
    notes->setObjectName(QStringLiteral("changeNoticeTitle"));
    // The title takes the spare width, which keeps the icon at the left end of the row.
    head->addWidget(notes, 1);
    column->addLayout(head);
    message_ = new core_module::TextView(message, R::style().bodyMedium.withColor(R::color().text1));
    message_->setObjectName(QStringLiteral("changeNoticeMessage"));
    column->addWidget(message_);
}

QColor ChangeNoticeView::tint() {
    // The alpha is changed on a local copy, so the theme's red stays as it is. 26 of 255 is about
    // a tenth opaque.
    QColor red = core_module::R::color().red;
    red.setAlpha(26);
    return red;
}

void ChangeNoticeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(path, tint());
}

}  // namespace pos_module
