#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace core_module {
class ResponsiveWrapper;
}

namespace pos_module {

// The frame of a dialog page that chooses sale lines over one bloc: its narrow and wide layouts
// through a responsive wrapper, and one close, with the confirmed lines or none.
class LinesChooserPage : public QWidget {
    Q_OBJECT
public:
    using Lines = std::vector<data_module::SkuItem>;
    // The confirmed lines, or none when closed. Empty: the navigator's pop with the page's result.
    using OnDone = std::function<void(std::optional<Lines>)>;

    core_module::ResponsiveWrapper* wrapper() const { return wrapper_; }

protected:
    LinesChooserPage(const QString& objectName, OnDone onDone, QWidget* parent);

    void placeLayouts(QWidget* mobile, QWidget* desktop);
    // The layouts go before the bloc they listen to: a page's destructor drops them first.
    void dropLayouts();
    // Closes once: `onDone` hears the lines, else the dialog pops with them as `Result`.
    template <class Result>
    void finish(std::optional<Lines> lines) {
        if (!takeFinish()) return;
        if (onDone_) return onDone_(std::move(lines));
        std::optional<QVariant> result;
        if (lines) result = QVariant::fromValue(Result{std::move(*lines)});
        pop(std::move(result));
    }

private:
    bool takeFinish();
    void pop(std::optional<QVariant> result);

    OnDone onDone_;
    core_module::ResponsiveWrapper* wrapper_ = nullptr;
    bool done_ = false;
};

// Shows the page `build` makes as a dialog through the application's navigator; completes with
// the lines of its `Result`, or none when it was closed.
QCoro::Task<std::optional<QVariant>> showLinesChooserDialog(std::function<QWidget*()> build);

template <class Result>
QCoro::Task<std::optional<LinesChooserPage::Lines>> showLinesChooser(std::function<QWidget*()> build) {
    auto shown = showLinesChooserDialog(std::move(build));
    const auto result = co_await std::move(shown);
    if (!result || !result->template canConvert<Result>()) co_return std::nullopt;
    co_return result->template value<Result>().lines;
}

}  // namespace pos_module
