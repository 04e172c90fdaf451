#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

class QWidget;

namespace quorvan::ui {

/// The colours of resources/theme.qss, for code that paints.
namespace color {
inline constexpr QColor blue{0x2A, 0x57, 0x9A};
inline constexpr QColor accent{0xFF, 0x80, 0x40};
inline constexpr QColor text{0x1F, 0x29, 0x37};
inline constexpr QColor muted{0x66, 0x70, 0x85};
inline constexpr QColor disabled{0xA3, 0xAA, 0xB5};
inline constexpr QColor line{0xDD, 0xE2, 0xE9};
inline constexpr QColor surface{0xF7, 0xF8, 0xFA};
inline constexpr QColor hover{0xEE, 0xF3, 0xFA};
inline constexpr QColor selection{0xBB, 0xE2, 0xFF};
inline constexpr QColor danger{0xC4, 0x2B, 0x1C};
inline constexpr QColor warning{0xD9, 0x82, 0x0B};
inline constexpr QColor success{0x1E, 0x8E, 0x3E};
} // namespace color

/// Around a window's content, and between its controls.
inline constexpr int margin = 16;
inline constexpr int spacing = 8;

/// Gives the application its look, its language and its message boxes.
void applyTheme();

/// resources/icons/<name>.svg in one colour, sharp at any size, and faded when disabled.
QIcon icon(const QString& name, QColor tint = color::text);

/// An SVG file of the resources in its own colours, sharp at any size. Draw pictures through these, not through
/// QIcon's or QImage's own reading of a file: that loads Qt's image plugins, every one of them for a file that is not
/// there, and the start of the program would wait for them.
QIcon picture(const QString& path);

/// The same at the size that the file gives.
QImage pictureImage(const QString& path);

/// Chooses one of the looks that the style sheet defines.
void setRole(QWidget* widget, const char* role);

/// Marks an input whose content was refused.
void setInvalid(QWidget* widget, bool invalid);

} // namespace quorvan::ui
