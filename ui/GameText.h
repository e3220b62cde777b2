#pragma once
// The logic speaks Windows-1251; the windows show Unicode.
#include <QString>
#include <string>

#include "Cp1251.h"

namespace kv::ui {

inline QString FromGameText(const std::string& cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

}  // namespace kv::ui
