#include "zu_devora_zar/src/async_button.h"

#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using zu_devora_zar::AsyncButton;

namespace {

// An operation that ends when the test says so.
class Gate : public QObject {
    Q_OBJECT
public:
    void open(bool fail) { Q_EMIT opened(fail); }
Q_SIGNALS:
    void opened(bool fail);
};

QCoro::Task<> waitAtGate(Gate* gate, int* runs) {
    ++*runs;
    const bool fail = co_await qCoro(gate, &Gate::opened);
    if (fail) throw std::runtime_error("declined by the terminal");
}

// Lets the awaiting coroutines run on after a signal: what was queued so far has run.
void settle() {
    pavu_test::drainPostedEvents();
}

QImage render(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

TEST(AsyncButton, StaysBusyUntilTheOperationEndsAndRecoversFromAFailure) {
    Gate gate;
    int runs = 0;
    std::vector<std::string> uncaught;
    AsyncButton::setUncaughtErrorSink([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            uncaught.emplace_back(ex.what());
        }
    });
    AsyncButton button([&] { return waitAtGate(&gate, &runs); }, "Pay");
    button.resize(200, 50);
    button.show();
    EXPECT_EQ(button.height(), 50);

    click(&button);
    EXPECT_TRUE(button.isLoading());
    click(&button);  // busy: no second run
    EXPECT_EQ(runs, 1);

    gate.open(true);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !button.isLoading(); }));
    settle();
    ASSERT_EQ(uncaught.size(), 1u);
    EXPECT_EQ(uncaught[0], "declined by the terminal");

    click(&button);  // usable again after the failure
    EXPECT_EQ(runs, 2);
    gate.open(false);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !button.isLoading(); }));
    settle();
    EXPECT_EQ(uncaught.size(), 1u);
    AsyncButton::setUncaughtErrorSink({});
}

TEST(AsyncButton, ARemovedButtonIgnoresTheLateEnd) {
    Gate gate;
    int runs = 0;
    auto* button = new AsyncButton([&] { return waitAtGate(&gate, &runs); }, "Pay");
    button->resize(200, 50);
    button->show();
    click(button);
    delete button;
    gate.open(false);  // must not touch the deleted button
    settle();
    EXPECT_EQ(runs, 1);
}

TEST(AsyncButton, IsHalfTransparentWhileBusy) {
    Gate gate;
    int runs = 0;
    AsyncButton button([&] { return waitAtGate(&gate, &runs); }, "Pay");
    QPalette palette = button.palette();
    palette.setColor(QPalette::Highlight, QColor(0xFF008F1A));
    button.setPalette(palette);
    button.resize(200, 50);
    button.show();
    const QColor idle = render(button).pixelColor(10, 25);
    click(&button);
    const QColor busy = render(button).pixelColor(10, 25);
    EXPECT_EQ(idle.rgba(), 0xFF008F1Au);
    EXPECT_NEAR(busy.alpha(), 128, 1);
    gate.open(false);
}

}  // namespace

#include "async_button_test.moc"
