#pragma once

#include <QStringList>

class QApplication;

namespace tavrin {

// The font families the program asks for: the first of the preferred that is installed,
// or else all of them.
QStringList standardFontFamilies(const QStringList& preferred, const QStringList& installed);

// A standard GUI font that can show Chinese, as the designed windows expect:
// Noto Sans CJK SC where installed, other common CJK faces after it.
void applyStandardFont(QApplication& application);

} // namespace tavrin
