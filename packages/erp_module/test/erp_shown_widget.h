#pragma once

// A shown, active window holding one control at a time: what the tests of the sale editor's
// cards and sections put their control in.

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace erp_module::test {

class ErpShownWidget {
public:
    explicit ErpShownWidget(QSize size) {
        window.resize(size);
        new QVBoxLayout(&window);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~ErpShownWidget() { delete shown; }

    // In place of the control shown before.
    template <class W>
    W* show(W* widget) {
        delete shown;
        shown = widget;
        window.layout()->addWidget(widget);
        QCoreApplication::processEvents();
        return widget;
    }

    QWidget window;
    QPointer<QWidget> shown;
};

}  // namespace erp_module::test
