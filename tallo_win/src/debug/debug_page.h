#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace core_module {
class Download;
}

namespace tallo_win {

// Identity of the application, the device and the signed-in user, the log folder, the debug HTTP
// proxy and the machine's live figures; a floating button clears the downloader's task records.
class DebugPage : public QWidget {
    Q_OBJECT
public:
    // `download`: whose task records the floating button clears (the program's when null).
    explicit DebugPage(QWidget* parent = nullptr, core_module::Download* download = nullptr);

    QCheckBox* proxySwitch() const { return proxySwitch_; }
    QLineEdit* proxyInput() const { return proxyInput_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* userIdRow() const { return userId_; }
    QPushButton* clearDownloadsButton() const { return clearDownloads_; }
    // The six figure texts, in their order on the page.
    const std::vector<QLabel*>& figureTexts() const { return figures_; }

    // Stores the proxy from the input and the switch and applies it to both HTTP clients.
    void updateProxy();

Q_SIGNALS:
    void proxyLoaded();
    void proxyUpdated();
    // One figure text has its value.
    void figureShown(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addSystemFigures(QWidget* body, QVBoxLayout* list);

    QCheckBox* proxySwitch_;
    QLineEdit* proxyInput_;
    QPushButton* update_;
    QPushButton* userId_;
    QPushButton* clearDownloads_;
    std::vector<QLabel*> figures_;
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
