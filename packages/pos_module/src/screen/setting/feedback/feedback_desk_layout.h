#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace pos_module {

class BackupLoggerManager;

// "System Settings": the device-log upload for the support team and, with a current store, the
// rebuild of the local resource library.
class FeedbackDeskLayout : public QWidget {
    Q_OBJECT
public:
    struct Params {
        BackupLoggerManager* backupLogger = nullptr;  // none: the application's
    };

    explicit FeedbackDeskLayout(QWidget* parent = nullptr);
    explicit FeedbackDeskLayout(Params params, QWidget* parent = nullptr);
    ~FeedbackDeskLayout() override;

    bool isUpdating() const { return *updating_; }
    QWidget* uploadButton() const { return uploadButton_; }
    // Null without a current store.
    QWidget* updateButton() const { return updateButton_; }

    // Asks the server to collect this device's logs; on success the pending backup goes up.
    QCoro::Task<> uploadLogs();
    // One rebuild at a time; a press while one runs does nothing.
    QCoro::Task<> updateResource();

Q_SIGNALS:
    void logsUploadEnded();
    void resourceUpdateEnded();

private:
    QWidget* actionCard(const QString& icon, const QColor& tint, const QString& text, const QString& button,
                        QWidget** buttonOut, std::function<void()> onTap);

    Params params_;
    // shared with a running rebuild, which may outlive the view
    std::shared_ptr<bool> updating_ = std::make_shared<bool>(false);
    QWidget* uploadButton_ = nullptr;
    QWidget* updateButton_ = nullptr;
};

}  // namespace pos_module
