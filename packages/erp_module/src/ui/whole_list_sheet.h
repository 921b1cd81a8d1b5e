#pragma once

#include "core_base/src/base/event_hub.h"
#include "core_base/src/base/stream.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace erp_module {

// A sheet over a list loaded whole: the loading indicator, the empty view or the rows, rebuilt
// each time the list or the loading changes. Each sheet builds its own rows.
class WholeListSheet : public QWidget {
    Q_OBJECT
public:
    bool isLoading() const { return loading_; }
    // Loads whose answer has arrived, shown or dropped.
    int answeredLoads() const { return answeredLoads_; }
    // The row widgets now shown, in list order.
    std::vector<QWidget*> rows() const;
    // Whether the route it sits in was popped; a popped sheet shows nothing more, though its
    // deletion is still to come.
    bool isPopped() const;

    // As tall as the sheet may be: its frame limits it to five sixths of the window.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), QWIDGETSIZE_MAX / 4}; }

protected:
    WholeListSheet(const QString& objectName, QWidget* parent);
    ~WholeListSheet() override;

    // Loads the list, showing its answer through showLoaded.
    virtual QCoro::Task<> load() = 0;
    // The body as it stands, then the first load.
    void startLoading();
    // Loads again on each `Event` of the hub (an editor's save) while the sheet lives.
    template <class Event>
    void reloadOn() {
        QPointer<WholeListSheet> self(this);
        reloads_ = core_module::EventHub::on<Event>().listen([self](const Event&) {
            if (!self) return;
            auto reloading = self->load();
            (void)reloading;
        });
    }

    // Where a sheet puts what stands above the body.
    QVBoxLayout* column() const;
    // The body again: the rows of buildRows once loaded.
    void showBody();
    virtual std::vector<QWidget*> buildRows() = 0;
    // A load's number; only the newest load's answer is shown, an older one would bring back the
    // list from before a save.
    uint64_t numberLoad() { return ++newestLoad_; }
    // Counts the answer in; whether it is the newest load's.
    bool answerIsNewest(uint64_t number) {
        ++answeredLoads_;
        return number == newestLoad_;
    }
    // A load's answer: its list into `list`, or the server's message over the list as it was.
    template <class Answer, class T>
    void showLoaded(const Answer& answer, std::vector<T>& list) {
        if (isPopped()) return;
        if (answer.isLeft())
            showLoadFailure(answer.left().message);
        else
            list = answer.right().value_or(std::vector<T>{});
        loading_ = false;
        showBody();
    }
    static void showLoadFailure(const std::string& message);
    // A row: the content on a grey card, pressed as a whole.
    static QWidget* cardRow(QWidget* content, const QString& objectName, const QString& accessibleName,
                            std::function<void()> onTap);

    bool loading_ = true;

private:
    core_module::StreamSubscription reloads_;
    QWidget* body_ = nullptr;
    uint64_t newestLoad_ = 0;
    int answeredLoads_ = 0;
    std::vector<QPointer<QWidget>> rows_;
};

}  // namespace erp_module
