#pragma once

#include <QPointer>
#include <QWidget>

namespace core_module {

// Holds a page's two layouts and shows the one its window's width suits: the mobile one in a
// window narrower than kNarrowWidth (where the dashboard takes its narrow layout too, so the
// pages a narrow home opens stay narrow), else the desktop one. Without a mobile layout it always
// shows the desktop one. Dialogs are layers of the main window, so they follow its width.
class ResponsiveWrapper : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = 600;

    ResponsiveWrapper(QWidget* mobile, QWidget* desktop, QWidget* parent = nullptr);

    QWidget* mobile() const { return mobile_; }
    QWidget* desktop() const { return desktop_; }
    QWidget* shown() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void follow(int windowWidth);

    QWidget* mobile_;
    QWidget* desktop_;
    QPointer<QWidget> watched_;
    bool narrow_ = false;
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
