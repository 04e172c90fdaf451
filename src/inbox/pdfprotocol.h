#pragma once

// What the PDF reader program and the viewer say to each other over the reader's standard input and output: frames of
// a length and a body written with QDataStream, one answer for each request, in order.

#include "inbox/readermodule.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>

#include <cstddef>

namespace quorvan::inbox {

inline QDataStream& operator<<(QDataStream& stream, const TrechoPdf& trecho)
{
    return stream << trecho.texto << trecho.areas;
}

inline QDataStream& operator>>(QDataStream& stream, TrechoPdf& trecho)
{
    return stream >> trecho.texto >> trecho.areas;
}

} // namespace quorvan::inbox

namespace quorvan::inbox::leitor {

/// The reader program's file, beside the program's own code.
inline constexpr const char* programa = "quorvan-pdfreader";

enum class Pedido : qint32 {
    Abre = 1,   ///< a file's name; answers whether it opened, the reason when not, and the size of each page
    Desenha,    ///< a page, a size and a part; answers the image, or a null one
    Texto,      ///< a page; answers its text
    TextoEntre, ///< a page and two points; answers the text between them
    Procura,    ///< a page and a text; answers each place where it stands
};

/// The largest image that a page is drawn into, in pixels: an A3 page at 300 dpi is 17 million. A page that would
/// take more is not drawn at all, so a page of absurd size never allocates without bound.
inline constexpr qint64 maiorImagem = 40'000'000;

/// The most memory that the reader program may hold: a page at the largest image, twice over as the library and the
/// answer hold it, with room to spare. A file that would take more, such as a content stream that inflates to
/// hundreds of megabytes of drawing, ends the program as soon as it does.
inline constexpr std::size_t maiorMemoria = std::size_t(1) << 30;

/// The largest frame either side accepts: the largest image with room to spare.
inline constexpr quint32 maiorQuadro = quint32(maiorImagem * 4 + (1 << 20));

inline bool cabe(QSize tamanho)
{
    return tamanho.width() > 0 && tamanho.height() > 0 && qint64(tamanho.width()) * tamanho.height() <= maiorImagem;
}

inline constexpr QDataStream::Version versao = QDataStream::Qt_6_4;

/// A body written by the function, as a frame.
template <typename Escreve>
QByteArray quadro(Escreve escreve)
{
    QByteArray bytes(sizeof(quint32), '\0');
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        stream.setVersion(versao);
        escreve(stream);
    }
    const quint32 tamanho = quint32(bytes.size() - qsizetype(sizeof(quint32)));
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((tamanho >> (8 * i)) & 0xff);
    return bytes;
}

/// The body's length from a frame's first four bytes.
inline quint32 tamanhoDoCorpo(const QByteArray& cabecalho)
{
    quint32 tamanho = 0;
    for (int i = 0; i < 4; ++i)
        tamanho |= quint32(quint8(cabecalho.at(i))) << (8 * i);
    return tamanho;
}

/// An image as its pixels, without the compression that QImage's own form would spend time on.
inline void escreveImagem(QDataStream& stream, const QImage& imagem)
{
    stream << qint32(imagem.width()) << qint32(imagem.height()) << qint32(imagem.format())
           << qint64(imagem.bytesPerLine());
    if (!imagem.isNull())
        stream.writeRawData(reinterpret_cast<const char*>(imagem.constBits()), int(imagem.sizeInBytes()));
}

/// A null image when what the stream holds is no image that fits.
inline QImage leImagem(QDataStream& stream)
{
    qint32 largura = 0;
    qint32 altura = 0;
    qint32 formato = 0;
    qint64 porLinha = 0;
    stream >> largura >> altura >> formato >> porLinha;
    if (stream.status() != QDataStream::Ok || !cabe(QSize(largura, altura)) || formato <= QImage::Format_Invalid
        || formato >= QImage::NImageFormats)
        return {};
    QImage imagem(largura, altura, QImage::Format(formato));
    if (imagem.isNull() || imagem.bytesPerLine() != porLinha)
        return {};
    if (stream.readRawData(reinterpret_cast<char*>(imagem.bits()), int(imagem.sizeInBytes()))
        != int(imagem.sizeInBytes()))
        return {};
    return imagem;
}

} // namespace quorvan::inbox::leitor
