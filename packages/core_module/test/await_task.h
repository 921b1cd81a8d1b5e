#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QObject>

#include <optional>

namespace core_module::testing {

// Runs the event loop until the task is done (QCoro::waitFor needs a default-constructible T).
template <class T>
T await(QCoro::Task<T>&& task) {
    std::optional<T> result;
    QEventLoop loop;
    QObject context;
    QCoro::connect(std::move(task), &context, [&](T value) {
        result.emplace(std::move(value));
        loop.quit();
    });
    if (!result) loop.exec();
    return std::move(*result);
}

}  // namespace core_module::testing
