#pragma once

// The served screen's window and services, with the sheets closed first at the end, a count of the
// toasts shown and the request helpers: what the served sheets' tests share.

#include "erp_module/test/erp_served_screen_fixture.h"

#include <QLabel>

#include <nlohmann/json.hpp>

namespace erp_module::test {

// Counts each toast as it appears.
class ErpToastCounter : public QObject {
public:
    ErpToastCounter() { qApp->installEventFilter(this); }
    ~ErpToastCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;
    QString lastText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == core_module::detail::currentToast()) {
            ++shown;
            if (auto* label = qobject_cast<QLabel*>(watched)) lastText = label->text();
        }
        return false;
    }
};

class ErpServedSheetTest : public ErpServedScreenTest {
protected:
    void TearDown() override {
        // sheets still open go before the search bars' clock does
        while (root->stack().size() > 1) root->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ErpServedScreenTest::TearDown();
    }

    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == path) found.push_back(request);
        return found;
    }
    // The server refuses the path's requests with this message.
    void refuse(const std::string& path, const std::string& message, int times = -1) {
        server.addFault({.path = path,
                         .body = R"({"code":"500300","message":")" + message + R"(","info":null})",
                         .times = times});
    }
    // The server answers the path's requests with this payload.
    void answer(const std::string& path, const std::string& info, int times = -1) {
        server.addFault(
            {.path = path, .body = R"({"code":"1","message":"","info":)" + info + "}", .times = times});
    }

    // The shown control of that accessible name.
    QWidget* buttonNamed(const QString& name) const {
        for (QWidget* widget : window.findChildren<QWidget*>())
            if (widget->accessibleName() == name && widget->isVisibleTo(&window)) return widget;
        return nullptr;
    }

    // Taps until the condition holds: a tap within the guard's 150 ms of the last is ignored.
    static bool tapUntil(QWidget* control, const std::function<bool()>& condition) {
        return pavu_test::spinUntil([&] {
            if (!condition() && control) erpClick(control);
            return condition();
        });
    }

    ManualDebounce debounce;
    ErpToastCounter toasts;
};

}  // namespace erp_module::test
