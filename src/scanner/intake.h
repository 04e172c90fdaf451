#pragma once

#include <QStringList>

class QMimeData;
class QWidget;

/// Which files may become pages. Where one may not, none of them does.
namespace quorvan::scanner {

/// Asks for image files, and tells the user of one that cannot be read.
QStringList escolheImagens(QWidget* parent);

/// Copies the images of a drop at once, because the program that offered them may take them back when the drop
/// returns. Throws drop::Recusa.
QStringList recebeImagens(const QMimeData& dados);

} // namespace quorvan::scanner
