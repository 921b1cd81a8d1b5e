#include "core_module/src/ui/common/box_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace core_module {

namespace {

template <typename Layout>
Layout* spacedLayout(QWidget* owner, QMargins margins, int spacing) {
    auto* layout = new Layout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

QVBoxLayout* columnLayout(QWidget* owner, QMargins margins, int spacing) {
    return spacedLayout<QVBoxLayout>(owner, margins, spacing);
}

QHBoxLayout* rowLayout(QWidget* owner, QMargins margins, int spacing) {
    return spacedLayout<QHBoxLayout>(owner, margins, spacing);
}

}  // namespace core_module
