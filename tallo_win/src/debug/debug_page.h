#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tallo_win {

// Identity of the application and the device, the log folder and the debug HTTP proxy.
class DebugPage : public QWidget {
    Q_OBJECT
public:
    explicit DebugPage(QWidget* parent = nullptr);

    QCheckBox* proxySwitch() const { return proxySwitch_; }
    QLineEdit* proxyInput() const { return proxyInput_; }
    QPushButton* updateButton() const { return update_; }

    // Stores the proxy from the input and the switch and applies it to both HTTP clients.
    void updateProxy();

Q_SIGNALS:
    void proxyLoaded();
    void proxyUpdated();

private:
    QCheckBox* proxySwitch_;
    QLineEdit* proxyInput_;
    QPushButton* update_;
};

// The lines the local logger keeps in memory.
class LoggerPage : public QWidget {
    Q_OBJECT
public:
    explicit LoggerPage(QWidget* parent = nullptr);
    static QString sectionText(const QString& title, const QStringList& lines);
};

// The theme's fifteen text styles with their metrics.
class DesignPage : public QWidget {
    Q_OBJECT
public:
    explicit DesignPage(QWidget* parent = nullptr);
    int rowCount() const;

private:
    QTableWidget* table_;
};

}  // namespace tallo_win
