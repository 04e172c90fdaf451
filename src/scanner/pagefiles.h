#pragma once

#include <QImage>

/// The pages' files in the image folder. These functions are slow, so they run on workers; they throw
/// std::runtime_error, with a text for the user.
namespace quorvan::scanner {

struct Pagina {
    QString arquivo;
    QImage miniatura;
};

inline constexpr QSize tamanhoMiniatura(100, 110);

/// Leaves the image folder empty.
void limpaPastaTemporaria();

/// These write a new file, under a name that it keeps until PageModel::append() numbers it.
Pagina gravaPagina(const QImage& imagem);
Pagina importaArquivo(const QString& arquivo);
Pagina importaFoto(QByteArray bytes);

/// Reads a page's file again.
Pagina recarrega(const QString& arquivo);

/// Clockwise. A failure leaves the file as it was.
Pagina gira(const QString& arquivo, int graus);

} // namespace quorvan::scanner
