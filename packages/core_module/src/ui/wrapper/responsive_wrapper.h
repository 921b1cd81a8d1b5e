#pragma once

#include <QWidget>

namespace core_module {

// Holds a page's two layouts. On this desktop build it always shows the desktop one, whatever
// the window's width; the mobile layout is kept but never shown.
class ResponsiveWrapper : public QWidget {
    Q_OBJECT
public:
    ResponsiveWrapper(QWidget* mobile, QWidget* desktop, QWidget* parent = nullptr);

    QWidget* mobile() const { return mobile_; }
    QWidget* desktop() const { return desktop_; }
    QWidget* shown() const { return desktop_; }

private:
    QWidget* mobile_;
    QWidget* desktop_;
};

// A header of exactly `height` that stays pinned at the top of a scroll view while the content
// below scrolls. A replacement delegate never asks for a rebuild.
class PinnedSliverHeaderDelegate {
public:
    PinnedSliverHeaderDelegate(qreal height, QWidget* child) : height_(height), child_(child) {}

    qreal minExtent() const { return height_; }
    qreal maxExtent() const { return height_; }
    QWidget* build() const;
    bool shouldRebuild(const PinnedSliverHeaderDelegate&) const { return false; }

private:
    qreal height_;
    QWidget* child_;
};

}  // namespace core_module
