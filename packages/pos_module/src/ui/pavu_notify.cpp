/*
 * Builds notice cards and keeps them stacked down one edge of the host window. A static list of
 * weak pointers is the shared state: show() appends a card and places the stack, and a card's
 * destruction prunes the list and places the rest again. A card goes when its timer runs out or
 * when removeAll() closes it, and closing deletes it. As these are widgets, all of it belongs on
 * the GUI thread.
 */
#include "pos_module/src/ui/pavu_notify.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

constexpr int kNotifyMargin = 16;

// The pointers are weak because the cards belong to the host or to their own delete-on-close, so
// an entry can turn null at any time and readers have to skip it.
QList<QPointer<QWidget>>& notifySlots() {
    static QList<QPointer<QWidget>> notices;
    return notices;
}

// Newest on top, each under the one before, from the top right corner of the host.
void notifyPlace() {
    // The walk follows the order of appending: with two cards 100 high, the first sits at y 16 and
    // the second at 16 + 100 + 8 = 124.
    int y = kNotifyMargin;
    for (const auto& notice : notifySlots()) {
        if (!notice) continue;
        const QWidget* host = notice->parentWidget();
        // The height depends on how the text wraps, and a card not shown yet has not been laid
        // out, so it is sized before its width and height are read.
        notice->adjustSize();
        // In a host 1000 wide a card lands at x 1000 - 320 - 16 = 664. Without a host the assumed
        // width is 352, which gives x 16.
        const int width = host ? host->width() : PavuNotify::kWidth + 2 * kNotifyMargin;
        notice->move(width - notice->width() - kNotifyMargin, y);
        y += notice->height() + 8;
    }
}

}  // namespace

QWidget* PavuNotify::show(const QString& message, std::function<void()> onTap, const QString& title) {
    using core_module::R;
    QWidget* host = core_module::DialogRoute::hostWindow();
    auto* card = new QWidget(host);
    // With no host the card is a window of its own, and these flags keep a title bar and frame off
    // it.
    if (!host) card->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    card->setObjectName(QStringLiteral("pavuNotify"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->setFixedWidth(kWidth);
    // The selector names the card's object name so that the border and background do not spread to
    // the widgets inside it.
    card->setStyleSheet(
        QStringLiteral("#pavuNotify { background: white; border: 1px solid %1; border-radius: 8px; }")
            .arg(R::color().dividerGray.name()));
    auto* row = core_module::rowLayout(card, {12, 12, 4, 12}, 8);
    row->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_checkbox_checked.svg"), QSizeF(20, 20)), 0,
        Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* heading = new core_module::TextView(title, R::style().bodyMedium.bold());
    heading->setObjectName(QStringLiteral("pavuNotifyTitle"));
    column->addWidget(heading);
    auto* text = new core_module::TextView(message, R::style().bodySmall.withColor(R::color().text2));
    text->setObjectName(QStringLiteral("pavuNotifyMessage"));
    text->setMaxLines(6);
    column->addWidget(text);
    auto* linkText = new QLabel(pos_module::PosTexts::current().to_view_the_export_history());
    QFont font = R::style().bodySmall.font();
    font.setUnderline(true);
    linkText->setFont(font);
    auto* link = new zu_devora_zar::SingleGestureDetector;
    link->setObjectName(QStringLiteral("pavuNotifyLink"));
    link->setAccessibleName(linkText->text());
    link->setCursor(Qt::PointingHandCursor);
    link->setChild(linkText);
    link->setOnTap(std::move(onTap));
    column->addWidget(link, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    auto* close = new zu_devora_zar::SingleGestureDetector;
    close->setObjectName(QStringLiteral("pavuNotifyClose"));
    close->setAccessibleName(pos_module::PosTexts::current().close_t());
    close->setFixedSize(40, 40);
    close->setChild(new core_module::AssetImage(QStringLiteral("images/xthin_bold.svg"), QSizeF(16, 16)));
    close->setOnTap([] { removeAll(); });
    row->addWidget(close, 0, Qt::AlignTop);

    notifySlots().append(card);
    // Placed before it is shown, so the card does not flash at the host's corner first.
    notifyPlace();
    card->show();
    card->raise();
    QPointer<QWidget> guard(card);
    QTimer::singleShot(kShowMs, card, [guard] {
        if (guard) guard->close();
    });
    // Qt clears every QPointer to an object before it emits destroyed, so the dying card is
    // already a null entry here and removeAll(nullptr) takes it out before the others move up.
    QObject::connect(card, &QObject::destroyed, [] {
        notifySlots().removeAll(nullptr);
        notifyPlace();
    });
    return card;
}

QList<QWidget*> PavuNotify::shown() {
    QList<QWidget*> notices;
    for (const auto& notice : notifySlots())
        if (notice) notices.append(notice);
    return notices;
}

void PavuNotify::removeAll() {
    // shown() returns a separate list, so closing cards cannot disturb this loop. Delete-on-close
    // defers the deletion to the event loop, so the close button that started this outlives its
    // own tap handler.
    for (auto* notice : shown()) notice->close();
    if (auto* toast = core_module::detail::currentToast()) toast->close();
}

}  // namespace pos_module
