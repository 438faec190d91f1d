#pragma once

#include <QWidget>
#include <functional>

namespace kit::qt {

// Qt 6.4 tells screen readers of a new name or description with the object in place of the new
// text, which they then fail to read out. These events go out here as the accessibility bus
// defines them, and Qt's own are held back.

// Makes a change of the widget's name (a caption, a text) and tells screen readers the new one.
void ChangeName(QWidget& widget, const std::function<void()>& change);
// Gives the widget a new description and tells screen readers of it.
void ChangeDescription(QWidget& widget, const QString& description);
// Tells screen readers the new description of a list's item.
void TellItemDescriptionChanged(QWidget& list, int row);
// Makes a change without any accessibility event that Qt would raise for it.
void ChangeSilently(const std::function<void()>& change);
// Tell screen readers of the widget's name or value as it is now (when it has one).
void TellName(QWidget& widget);
void TellValue(QWidget& widget);

}  // namespace kit::qt
