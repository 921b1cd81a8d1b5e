#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <optional>

namespace erp_module {

// The bordered multi-line box of the visit screens: `lines` lines high, a grey hint, no frame of
// its own. With `typedLimit`, keys that would type past it are dropped; text put in otherwise is
// never cut (the screen's check refuses it).
class VisitNoteBox : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString text;
        QString hint;
        QString accessibleName;
        int lines = 4;
        bool enabled = true;
        std::optional<int> typedLimit;
    };
    explicit VisitNoteBox(Params params, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return field_; }
    QString text() const { return field_->toPlainText(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* field_ = nullptr;
    std::optional<int> typedLimit_;
};

}  // namespace erp_module
