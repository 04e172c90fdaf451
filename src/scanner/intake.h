#pragma once

#include <QStringList>

class QMimeData;

/// Which files may become pages. Where one may not, the user is told and none of them does.
namespace quorvan::scanner {

/// Asks for image files.
QStringList escolheImagens(QWidget* parent);

/// What a drop holds. It is taken at once, because the program that offered it may take it back when the drop returns.
struct Soltura {
    QStringList copias; ///< Of the images, in the temporary tree.
    QString recusa;     ///< Why there are none.
    QString topico = "Arquivo";
};

Soltura recebe(const QMimeData& dados);

QString erroAoSoltar(const QString& motivo);

} // namespace quorvan::scanner
