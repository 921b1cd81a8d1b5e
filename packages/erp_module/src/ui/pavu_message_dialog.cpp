/*
 * Builds a fixed notice card from a headline, a description and a list of points, and opens it
 * through the navigator. The constructor lays out three rows from top to bottom: header, body with
 * icon and texts, and a footer with the confirming button. The static show is the entry that finds
 * the navigator and hands it a factory for the card; the button later pops the card through
 * RouteHost. Nothing is reported back to the caller.
 */
#include "erp_module/src/ui/pavu_message_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

const QColor kMessageDialogWarning = QColor::fromRgba(0xFFF59A23u);
const QColor kMessageDialogDark = QColor::fromRgba(0xFF101828u);

// A square of 8 with a corner radius of 4 comes out as a circle, so size and radius must change
// together. The style rule selects by object name, which keeps it from spreading to other widgets.
QWidget* messageDialogDot() {
    auto* dot = new QWidget;
    dot->setObjectName(QStringLiteral("messageDialogDot"));
    dot->setAttribute(Qt::WA_StyledBackground);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(QStringLiteral("#messageDialogDot { background: %1; border-radius: 4px; }")
                           .arg(kMessageDialogDark.name()));
    return dot;
}

core_module::TextView* messageDialogText(const QString& text) {
    auto* view = new core_module::TextView(text, core_module::R::style().bodyMedium);
    return view;
}

}  // namespace

PavuMessageDialog::PavuMessageDialog(QString headline, QString description, QStringList points,
                                     QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    core_module::styleWhiteCard(*this, QStringLiteral("PavuMessageDialog"), 8);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    // The stretch of 1 gives the title all the spare width and pushes the close mark to the right
    // edge.
    header->addWidget(new core_module::TextView(s.tip(), core_module::R::style().bodyLarge.bold()), 1);
    auto* closeMark = new QWidget;
    closeMark->setObjectName(QStringLiteral("messageDialogClose"));
    closeMark->setAttribute(Qt::WA_StyledBackground);
    closeMark->setFixedSize(38, 38);
    closeMark->setStyleSheet(QStringLiteral("#messageDialogClose { background: %1; border-radius: 8px; }")
                                 .arg(core_module::R::color().backgroundGray.name()));
    auto* markRow = new QHBoxLayout(closeMark);
    markRow->setContentsMargins(0, 0, 0, 0);
    markRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/xthin.svg"), {18, 18}, kMessageDialogDark), 0,
        Qt::AlignCenter);
    header->addWidget(closeMark);
    column->addLayout(header);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(
        new core_module::AssetImage(QStringLiteral("images/warning.svg"), {48, 48}, kMessageDialogWarning), 0,
        Qt::AlignTop);
    auto* entries = new QVBoxLayout;
    entries->setSpacing(8);
    // texts_ is filled alongside the layout, headline and description first and then the points,
    // so its order matches what is on screen. Keep both in step when adding an entry.
    texts_ << headline << description;
    entries->addWidget(messageDialogText(headline));
    entries->addWidget(messageDialogText(description));
    for (const QString& point : points) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* dotColumn = new QVBoxLayout;
        // The top margin of 6 lowers the dot towards the middle of the first text line, and the
        // stretch below holds it there when the point wraps over several lines.
        dotColumn->setContentsMargins(0, 6, 0, 0);
        dotColumn->addWidget(messageDialogDot());
        dotColumn->addStretch(1);
        row->addLayout(dotColumn);
        row->addWidget(messageDialogText(point), 1);
        entries->addLayout(row);
        texts_ << point;
    }
    body->addLayout(entries, 1);
    column->addLayout(body);

    auto* gotItText =
        new core_module::TextView(s.got_it(), core_module::R::style().bodyMedium.withColor(Qt::white));
    gotItText->setAlignment(Qt::AlignCenter);
    // Capturing this is sound because the layout makes the button a child of the card, so it
    // cannot outlive it.
    gotIt_ =
        new core_module::TWElevatedButton(gotItText, {.onTap = [this] { core_module::RouteHost::pop(this); },
                                                      .padding = QMargins(16, 0, 16, 0),
                                                      .height = 38});
    // The visible caption sits in a child view, so the button itself is given the name that
    // assistive tools read.
    gotIt_->setAccessibleName(s.got_it());
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(gotIt_);
    column->addLayout(footer);
}

void PavuMessageDialog::show(QString headline, QString description, QStringList points) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // The factory holds its own copies of the texts and therefore does not depend on how long the
    // arguments of show live. The card is created without a parent inside the factory, not before
    // the navigator asks for it.
    auto shown = navigator->showDialog(
        [headline, description, points] { return new PavuMessageDialog(headline, description, points); });
    (void)shown;
}

}  // namespace erp_module
