/*
 * Brings scans, image files and photo bytes into the image folder as BMP files, each returned as a
 * path with a thumbnail. New pages pass through gravaPagina() under a provisional name, while
 * gira() writes over the page's own file. An unreadable image or a failed write ends in an
 * exception.
 */
#include "scanner/pagefiles.h"

#include "shared/pageimage.h"
#include "shared/temptree.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace quorvan::scanner {

namespace {

[[noreturn]] void falha(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

QImage le(const QString& arquivo)
{
    QImage imagem = readPageImage(arquivo);
    if (imagem.isNull())
        falha("O arquivo " + QFileInfo(arquivo).fileName() + " não é uma imagem JPG ou BMP legível.");
    return imagem;
}

// The box is 200 by 220 and the proportions are kept, so a page of 1000 by 2000 becomes 110 by
// 220.
Pagina paginaDe(const QString& arquivo, const QImage& imagem)
{
    // Twice the size, to stay sharp on a dense screen.
    return {arquivo, imagem.scaled(2 * tamanhoMiniatura, Qt::KeepAspectRatio, Qt::SmoothTransformation)};
}

Pagina grava(const QString& arquivo, const QImage& imagem)
{
    // QSaveFile replaces the target only on commit(), so a failure in any of these steps leaves an
    // existing page intact.
    QSaveFile file(arquivo);
    if (!file.open(QIODevice::WriteOnly) || !imagem.save(&file, "BMP") || !file.commit())
        falha("Não foi possível gravar a imagem: " + file.errorString());
    return paginaDe(arquivo, imagem);
}

// A random name cannot clash with the numbered pages.
QString nomeProvisorio()
{
    return tempFolder(TempFolder::ImagensScanner) + '/' + QUuid::createUuid().toString(QUuid::Id128) + ".bmp";
}

} // namespace

void limpaPastaTemporaria()
{
    DeleteDirectory(tempFolder(TempFolder::ImagensScanner));
    tempFolder(TempFolder::ImagensScanner);
}

Pagina gravaPagina(const QImage& imagem)
{
    return grava(nomeProvisorio(), imagem);
}

Pagina importaArquivo(const QString& arquivo)
{
    return gravaPagina(le(arquivo));
}

Pagina importaFoto(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage imagem = readPageImage(buffer);
    if (imagem.isNull())
        falha("A foto não é uma imagem JPG ou BMP legível.");
    return gravaPagina(imagem);
}

Pagina recarrega(const QString& arquivo)
{
    return paginaDe(arquivo, le(arquivo));
}

// The path stays the same, and by it PageModel::replace() finds the row.
Pagina gira(const QString& arquivo, int graus)
{
    return grava(arquivo, le(arquivo).transformed(QTransform().rotate(graus)));
}

} // namespace quorvan::scanner
