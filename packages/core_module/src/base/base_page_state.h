#pragma once

#include "core_base/src/base/dispose_bag.h"

#include <QWidget>

#include <functional>

namespace core_module {

// Base of every page. A page calls initState() at the end of its constructor; its bag is released
// and the disposal line written when it is destroyed (or dispose() is called earlier).
class BasePageState : public QWidget {
    Q_OBJECT
public:
    explicit BasePageState(QWidget* parent = nullptr);
    ~BasePageState() override;

    DisposeBag& disposeBag() { return disposeBag_; }

    // The body over the theme's page background (a PageBgView holding it).
    static QWidget* pageBackground(QWidget* body);

    // Set by the design module: refreshes the active colour tokens from the current theme.
    static void setThemeRefresher(std::function<void(const QWidget&)> refresher);

protected:
    void initState();
    void dispose();
    // Runs when the palette or style of the page changes.
    virtual void didChangeDependencies();
    void changeEvent(QEvent* event) override;

private:
    DisposeBag disposeBag_;
    QString typeName_;
    bool disposed_ = false;
};

// For widgets that subscribe to things but are no page: the bag is released when the widget goes,
// before its children are deleted.
class AutoDisposeMixin {
public:
    DisposeBag& disposeBag() { return autoDisposeBag_; }

protected:
    AutoDisposeMixin() = default;
    ~AutoDisposeMixin() { autoDisposeBag_.dispose(); }

private:
    DisposeBag autoDisposeBag_;
};

}  // namespace core_module
