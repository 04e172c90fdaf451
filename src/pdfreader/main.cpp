// The PDF reader program: it opens one document from outside and answers the viewer's requests for its pages, on its
// standard input and output, until the viewer lets go of it. A document that keeps the PDF library busy for good
// holds this process alone, which the viewer ends once its time limit has passed; one that would take memory without
// bound ends it as soon as it holds more than leitor::maiorMemoria.

#include "inbox/pdfprotocol.h"
#include "pdfreader/document.h"
#include "platform/helperprocessmain.h"

#include <QCoreApplication>

#include <unistd.h>

#include <cerrno>

using namespace quorvan;
using namespace quorvan::inbox;

namespace {

bool leTudo(int fd, char* destino, qsizetype tamanho)
{
    while (tamanho > 0) {
        const ssize_t lidos = ::read(fd, destino, size_t(tamanho));
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos <= 0)
            return false;
        destino += lidos;
        tamanho -= lidos;
    }
    return true;
}

bool escreveTudo(int fd, const QByteArray& bytes)
{
    const char* origem = bytes.constData();
    qsizetype tamanho = bytes.size();
    while (tamanho > 0) {
        const ssize_t escritos = ::write(fd, origem, size_t(tamanho));
        if (escritos < 0 && errno == EINTR)
            continue;
        if (escritos <= 0)
            return false;
        origem += escritos;
        tamanho -= escritos;
    }
    return true;
}

/// The answer to one request, as a frame.
QByteArray responde(std::unique_ptr<PaginasPdf>& documento, QDataStream& pedido)
{
    qint32 tipo = 0;
    pedido >> tipo;
    const auto semDocumento = [] { return leitor::quadro([](QDataStream&) {}); };
    switch (leitor::Pedido(tipo)) {
    case leitor::Pedido::Abre: {
        QString arquivo;
        pedido >> arquivo;
        QString motivo;
        documento = pdfreader::abre(arquivo, motivo);
        QList<QSizeF> tamanhos;
        for (int page = 0; documento && page < documento->pageCount(); ++page)
            tamanhos << documento->pageSize(page);
        return leitor::quadro([&](QDataStream& s) { s << bool(documento) << motivo << tamanhos; });
    }
    case leitor::Pedido::Desenha: {
        qint32 page = 0;
        QSize tamanho;
        QRectF parte;
        pedido >> page >> tamanho >> parte;
        const QImage imagem = documento && leitor::cabe(tamanho) ? documento->render(page, tamanho, parte) : QImage();
        return leitor::quadro([&](QDataStream& s) { leitor::escreveImagem(s, imagem); });
    }
    case leitor::Pedido::Texto: {
        qint32 page = 0;
        pedido >> page;
        const TrechoPdf trecho = documento ? documento->pageText(page) : TrechoPdf();
        return leitor::quadro([&](QDataStream& s) { s << trecho; });
    }
    case leitor::Pedido::TextoEntre: {
        qint32 page = 0;
        QPointF de;
        QPointF ate;
        pedido >> page >> de >> ate;
        const TrechoPdf trecho = documento ? documento->textBetween(page, de, ate) : TrechoPdf();
        return leitor::quadro([&](QDataStream& s) { s << trecho; });
    }
    case leitor::Pedido::Procura: {
        qint32 page = 0;
        QString texto;
        pedido >> page >> texto;
        const QList<TrechoPdf> achados = documento ? documento->find(page, texto) : QList<TrechoPdf>();
        return leitor::quadro([&](QDataStream& s) { s << achados; });
    }
    }
    return semDocumento();
}

} // namespace

int main(int argc, char** argv)
{
    platform::endWithCaller(leitor::maiorMemoria);
    const QCoreApplication app(argc, argv);
    std::unique_ptr<PaginasPdf> documento;
    for (;;) {
        QByteArray cabecalho(sizeof(quint32), '\0');
        if (!leTudo(STDIN_FILENO, cabecalho.data(), cabecalho.size()))
            return 0;
        const quint32 tamanho = leitor::tamanhoDoCorpo(cabecalho);
        if (tamanho > leitor::maiorQuadro)
            return 1;
        QByteArray corpo(qsizetype(tamanho), '\0');
        if (!leTudo(STDIN_FILENO, corpo.data(), corpo.size()))
            return 0;
        QDataStream pedido(corpo);
        pedido.setVersion(leitor::versao);
        if (!escreveTudo(STDOUT_FILENO, responde(documento, pedido)))
            return 0;
    }
}
