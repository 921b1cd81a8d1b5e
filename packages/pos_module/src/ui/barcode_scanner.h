#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace pos_module {

// A key listener around a view that takes the focus at once and reports the characters typed up
// to Enter as one code. No timing: a code ends only with Enter, and an Enter with nothing
// collected reports nothing. The serial selector's dialog listens with it.
class BarcodeScanner : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void(const QString& code)> onScanned;
    };
    BarcodeScanner(QWidget* child, Params params, QWidget* parent = nullptr);

    // One key-down or key-repeat event; true when it was taken.
    bool handleKey(const QKeyEvent& event);
    const QString& code() const { return code_; }
    QWidget* child() const { return child_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* child_;
    Params params_;
    QString code_;
};

}  // namespace pos_module
