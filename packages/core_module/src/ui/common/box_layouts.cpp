/*
 * Builds box layouts with margins and spacing set in one call, and holders that keep a widget at
 * one end. The public functions only choose the direction for two shared templates.
 */
#include "core_module/src/ui/common/box_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace core_module {

namespace {

template <typename Layout>
Layout* spacedLayout(QWidget* owner, QMargins margins, int spacing) {
    // Given an owner, the constructor also installs the layout on it, so the owner must not have
    // one yet.
    auto* layout = new Layout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

template <typename Layout>
QWidget* alignedHolder(QWidget* content, QMargins margins) {
    // Has no parent yet: the caller must place it. Adding `content` to its layout makes the holder
    // its parent.
    auto* holder = new QWidget;
    auto* layout = new Layout(holder);
    layout->setContentsMargins(margins);
    layout->addWidget(content);
    // The stretch takes the spare space, as the content has a stretch factor of 0.
    layout->addStretch(1);
    return holder;
}

}  // namespace

QVBoxLayout* columnLayout(QWidget* owner, QMargins margins, int spacing) {
    return spacedLayout<QVBoxLayout>(owner, margins, spacing);
}

QHBoxLayout* rowLayout(QWidget* owner, QMargins margins, int spacing) {
    return spacedLayout<QHBoxLayout>(owner, margins, spacing);
}

QWidget* topAligned(QWidget* content, QMargins margins) {
    return alignedHolder<QVBoxLayout>(content, margins);
}

QWidget* startAligned(QWidget* content, QMargins margins) {
    return alignedHolder<QHBoxLayout>(content, margins);
}

}  // namespace core_module
