#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// The text form of the POS route argument classes, for the route log; each class sits beside its page.
namespace pos_module {

// "ClassName{key: null, id: 7}": the fields in declaration order.
QString posRouteArgsText(const char* className,
                         std::initializer_list<std::pair<const char*, QString>> fields);
QString posRouteArgsValue(const std::optional<QString>& text);
QString posRouteArgsValue(bool value);
QString posRouteArgsValue(int64_t value);
QString posRouteArgsValue(const std::optional<QStringList>& list);
QString posRouteArgsValue(const std::optional<std::vector<int64_t>>& list);

}  // namespace pos_module
