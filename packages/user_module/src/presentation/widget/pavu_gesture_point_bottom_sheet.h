#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {
class AppNavigator;
class PatternLock;
}  // namespace core_module

namespace user_module {

// The sheet on which a quick-login pattern is set (drawn twice) or verified. A pattern needs at
// least five points; its text is the touched point numbers (0 to 8) in the order drawn.
class PavuGesturePointBottomSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumPoints = 5;

    struct Options {
        bool isSetting = true;
        // Verify mode: the stored value (the pattern's digest, or the pattern of an earlier entry).
        std::optional<QString> expectedPattern;
        // Closes the sheet with the text; default: pops the root navigator of DI with it.
        std::function<void(QString)> close;
    };

    explicit PavuGesturePointBottomSheet(Options options, QWidget* parent = nullptr);

    // Shows a new sheet as a modal sheet that only its own controls close; the confirmed text, or
    // none when its close control closed it.
    static QCoro::Task<std::optional<QString>> show(core_module::AppNavigator& navigator, bool isSetting,
                                                    std::optional<QString> expectedPattern = std::nullopt);

    // A finished drawing: the touched point numbers in order.
    void onInputComplete(const QList<int>& points);

    QString title() const { return title_; }
    const std::optional<QString>& firstPattern() const { return firstPattern_; }
    core_module::PatternLock* patternLock() const { return patternLock_; }

private:
    void finish(const QString& text);
    void setTitle(QString title);

    Options options_;
    QString title_;
    std::optional<QString> firstPattern_;
    core_module::PatternLock* patternLock_ = nullptr;
    QWidget* frame_ = nullptr;
};

}  // namespace user_module
