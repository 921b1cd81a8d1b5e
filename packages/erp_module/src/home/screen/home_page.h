#pragma once

#include <QWidget>

namespace erp_module {

// The notice shown instead of the home cards when the user may use no ERP module.
class HomeNoPermission : public QWidget {
    Q_OBJECT
public:
    explicit HomeNoPermission(QWidget* parent = nullptr);
};

// The ERP dashboard's first tab: its frame and title; with `noPermission` only the notice.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(bool noPermission = false, QWidget* parent = nullptr);

    bool noPermission() const { return noPermission_; }
    // The scrolling body the cards go into.
    QWidget* body() const { return body_; }

private:
    bool noPermission_;
    QWidget* body_ = nullptr;
};

}  // namespace erp_module
