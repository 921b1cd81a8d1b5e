#pragma once

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"

#include <QResizeEvent>
#include <QSize>
#include <QStackedLayout>

namespace pos_module {

// A page with a wide and a narrow layout over one bloc, showing the one its own width suits: the
// narrow one below kNarrowWidth, while the page has one. `Base` is the page's own widget class.
// Unlike core's ResponsiveWrapper, which follows the window, it follows the page and can make a
// layout only when a width first wants it; both narrow at the same width.
template <class Desk, class Mobile, class Base = core_module::BasePageState>
class WidthLayoutsPage : public Base {
public:
    static constexpr int kNarrowWidth = core_module::ResponsiveWrapper::kNarrowWidth;

    Desk* deskLayout() const { return desk_; }
    Mobile* mobileLayout() const { return mobile_; }
    // The layout the width chose.
    QWidget* shownLayout() const { return stack_->currentWidget(); }

protected:
    explicit WidthLayoutsPage(QWidget* parent) : Base(parent), stack_(new QStackedLayout(this)) {
        stack_->setContentsMargins(0, 0, 0, 0);
    }

    void setDesk(Desk* desk) {
        desk_ = desk;
        deskWidget_ = desk;
        stack_->addWidget(desk);
    }
    void setMobile(Mobile* mobile) {
        mobile_ = mobile;
        mobileWidget_ = mobile;
        stack_->addWidget(mobile);
    }
    // Whether a page of that size takes its narrow layout.
    virtual bool isNarrow(QSize size) const { return size.width() < kNarrowWidth; }
    // Before a size is fitted: a page that makes a layout only when a width first wants it does it here.
    virtual void prepareLayout(bool narrow) { (void)narrow; }
    // After the page changed the layout it shows.
    virtual void layoutShown(bool narrow) { (void)narrow; }

    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        const bool narrow = isNarrow(event->size());
        prepareLayout(narrow);
        QWidget* fits = narrow && mobileWidget_ ? mobileWidget_ : deskWidget_;
        if (!fits || stack_->currentWidget() == fits) return;
        stack_->setCurrentWidget(fits);
        layoutShown(narrow);
    }

    QStackedLayout* stack_;
    Desk* desk_ = nullptr;
    Mobile* mobile_ = nullptr;

private:
    QWidget* deskWidget_ = nullptr;
    QWidget* mobileWidget_ = nullptr;
};

}  // namespace pos_module
