/*
 * Makes the window's fonts at a fixed height of 11 pixels and reports the families the host lacks.
 */
#include "editor/window/window_fonts.h"

#include <QFontDatabase>

namespace {

QFont font_of(const char* family, QFont::StyleHint hint, int pixel_size) {
    QFont font(QString::fromLatin1(family));
    // When the family is missing, the hint steers Qt to a substitute of the same kind, sans-serif
    // or typewriter.
    font.setStyleHint(hint);
    font.setPixelSize(pixel_size);
    return font;
}

}  // namespace

QFont design_font() {
    return font_of(design_font_family, QFont::SansSerif, 11);
}

QFont fixed_pitch_font() {
    return font_of(fixed_pitch_font_family, QFont::TypeWriter, 11);
}

QStringList missing_window_fonts() {
    QStringList missing;
    for (const char* family : {design_font_family, fixed_pitch_font_family, strip_font_family}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            missing.append(QString::fromLatin1(family));
        }
    }
    return missing;
}
