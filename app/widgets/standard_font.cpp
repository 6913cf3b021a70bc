#include "app/widgets/standard_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tavrin {

namespace {

QStringList preferredFamilies(const QFont& platformFont) {
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun"), platformFont.family()};
}

} // namespace

QStringList standardFontFamilies(const QStringList& preferred, const QStringList& installed) {
    for (const QString& family : preferred) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return {family};
    }
    return preferred;
}

void applyStandardFont(QApplication& application) {
    QFont font = QApplication::font();
    // One family where one of ours is installed: given several, Qt sorts the whole font
    // configuration for fallbacks at the first text drawn, a millisecond of start-up;
    // given one, only once a glyph is missing from it. Otherwise the whole list, and
    // missing faces are skipped.
    font.setFamilies(standardFontFamilies(preferredFamilies(font), QFontDatabase::families()));
    // The designed controls are sized for a 9-point face on a 96-dpi screen.
    font.setPixelSize(12);
    application.setFont(font);
}

} // namespace tavrin
