#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <vector>

namespace tallo_win {

// The application's orderly end. Every step runs in order, each after the one before; a failing
// step is logged and reported and the next one still runs, and the closing step always runs last,
// so a failure never leaves a window that cannot be closed. A request while a run is going on is
// ignored.
class ExitSequence {
public:
    struct Step {
        QString name;
        std::function<QCoro::Task<>()> run;
    };

    ExitSequence(std::vector<Step> steps, Step close) : steps_(std::move(steps)), close_(std::move(close)) {}

    // False when a run was already going on (this request is ignored).
    QCoro::Task<bool> run();
    bool running() const { return running_; }

private:
    static QCoro::Task<> runStep(Step step);

    std::vector<Step> steps_;
    Step close_;
    bool running_ = false;
};

}  // namespace tallo_win
