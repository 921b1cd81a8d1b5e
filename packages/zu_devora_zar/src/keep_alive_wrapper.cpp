/*
 * Wraps one child widget without margins and, on the first show, records whether it is to be kept
 * alive.
 */
#include "zu_devora_zar/src/keep_alive_wrapper.h"

#include <QVBoxLayout>

namespace zu_devora_zar {

KeepAliveWrapper::KeepAliveWrapper(QWidget* child, bool keepAlive, QWidget* parent)
    : QWidget(parent), child_(child), keepAlive_(keepAlive) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null child is allowed and leaves the layout empty.
    if (child_) layout->addWidget(child_);
}

void KeepAliveWrapper::showEvent(QShowEvent* event) {
    // Later shows skip this, so held_ keeps the value keepAlive_ had at the first one.
    if (!handleTaken_) {
        handleTaken_ = true;
        held_ = keepAlive_;
    }
    QWidget::showEvent(event);
}

}  // namespace zu_devora_zar
