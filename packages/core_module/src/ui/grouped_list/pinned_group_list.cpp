#include "core_module/src/ui/grouped_list/pinned_group_list.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace core_module {

namespace {
// The height a layout would give the widget: its size hint within its minimum and maximum.
int groupPartHeight(const QWidget* widget) {
    return std::clamp(widget->sizeHint().height(), widget->minimumHeight(), widget->maximumHeight());
}
}  // namespace

PinnedGroupList::PinnedGroupList(QWidget* parent) : QScrollArea(parent), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setWidget(content_);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeHeaders(); });
}

int PinnedGroupList::addGroup(QWidget* header, QWidget* body) {
    header->setParent(content_);
    body->setParent(content_);
    body->installEventFilter(this);
    header->installEventFilter(this);
    groups_.push_back({header, body});
    header->show();
    body->show();
    relayout();
    return groupCount() - 1;
}

void PinnedGroupList::clear() {
    for (auto& group : groups_) {
        delete group.header;
        delete group.body;
    }
    groups_.clear();
    relayout();
}

void PinnedGroupList::relayout() {
    const int width = viewport()->width();
    int y = 0;
    for (auto& group : groups_) {
        group.top = y;
        const int headerHeight = groupPartHeight(group.header);
        const int bodyHeight = std::max(0, groupPartHeight(group.body));
        group.body->setGeometry(0, y + headerHeight, width, bodyHeight);
        y += headerHeight + bodyHeight;
        group.bottom = y;
    }
    content_->resize(width, y);
    placeHeaders();
}

// Each header sits at its group's top, or at the visible top while its group passes under it,
// but never below its group's end: there the next header pushes it up.
void PinnedGroupList::placeHeaders() {
    const int offset = verticalScrollBar()->value();
    const int width = viewport()->width();
    for (auto& group : groups_) {
        const int height = groupPartHeight(group.header);
        const int y = std::min(std::max(group.top, offset), group.bottom - height);
        group.header->setGeometry(0, y, width, height);
        group.header->raise();
    }
}

void PinnedGroupList::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

bool PinnedGroupList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && watched != content_) relayout();
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace core_module
