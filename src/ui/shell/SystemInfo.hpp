#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace xf::ui {

// What the system-information window lists: the operating system, its kernel, the processor,
// the memory and the window toolkit, each as a caption and a value.
std::vector<std::pair<QString, QString>> systemInformation();

}  // namespace xf::ui
