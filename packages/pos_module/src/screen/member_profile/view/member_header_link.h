#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace pos_module {

// A theme-coloured icon and text beside a member panel's header, pressed like a button and named
// by its text.
QWidget* memberHeaderLink(const QString& icon, const QString& text, std::function<void()> onTap);

}  // namespace pos_module
