#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace kit::qt {

// Makes Qt's application object, which takes Qt's own options out of the arguments. Where Qt can
// start no platform, as where there is no display to connect to, it would print a page and abort
// the process: the program says so in one sentence instead, under its name, and ends with
// status 1.
std::unique_ptr<QApplication> StartQt(const std::string& program, int& argumentCount,
                                      char** arguments);

}  // namespace kit::qt
