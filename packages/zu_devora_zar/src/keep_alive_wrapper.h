#pragma once

#include <QWidget>

namespace zu_devora_zar {

// Keeps a tab page alive while it is switched out of view. The decision is taken when the
// wrapper is first shown: changing keepAlive afterwards does not take or release it.
class KeepAliveWrapper : public QWidget {
    Q_OBJECT
public:
    explicit KeepAliveWrapper(QWidget* child, bool keepAlive = true, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    void setKeepAlive(bool keepAlive) { keepAlive_ = keepAlive; }
    // What a lazily built page host asks before it drops a page that went out of view.
    bool wantKeepAlive() const { return handleTaken_ ? held_ : keepAlive_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* child_;
    bool keepAlive_;
    bool handleTaken_ = false;
    bool held_ = false;
};

}  // namespace zu_devora_zar
