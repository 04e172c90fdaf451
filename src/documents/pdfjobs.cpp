#include "documents/pdfjobs.h"

#include "db/placeholders.h"
#include "shared/session.h"
#include "shared/temptree.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUuid>

namespace quorvan::documents {

namespace {

using files::Failure;

constexpr int resolucao = 96;
constexpr QMarginsF margens(15, 15, 15, 18); ///< In millimetres; the page number stands in the bottom one.

int pixels(qreal milimetros)
{
    return qRound(milimetros / 25.4 * resolucao);
}

QList<PaginaRelatorio> lePaginas(db::Connection& db, const Modelo& modelo, const Pedido& pedido)
{
    QStringList codigos;
    for (const int codigo : pedido.codigos)
        codigos << QString::number(codigo);
    const db::Statement consulta = db::Placeholders()
                                       .set("COD_ORIGEM", codigos.join('|'))
                                       .set("COD_USER", QString::number(codUsuario()))
                                       .bind("select * from " + modelo.fnDados);
    db::Rows linhas;
    try {
        linhas = db.query(consulta);
    } catch (const db::Error& error) {
        throw Failure{"Erro ao executar a consulta de relatorio.\n" + QString(error.what())};
    }
    QList<PaginaRelatorio> paginas;
    for (const db::Row linha : linhas) {
        if (!linha[0].isNull())
            paginas.append({linha[0].toString(),
                            linha.size() > 1 && linha[1].toString().compare("poLandscape", Qt::CaseInsensitive) == 0});
    }
    return paginas;
}

} // namespace

int RepositorioApenasPDF(Pedido pedido, files::Finished finished)
{
    const auto produz = [codRepositorio = pedido.codRepositorio](files::TtaskAcoes& task, db::Connection& db) {
        task.step("Pesquisando detalhes...");
        const QString nome = leModelo(db, codRepositorio).nomeArquivo();
        return Documento{.destino = Documento::Destino::Copia,
                         .copiaDe = {repositorio, nome},
                         .nomeOriginal = QDir(tempFolder(TempFolder::Repositorio)).filePath(nome)};
    };
    return startDocumentJob({.pedido = std::move(pedido), .produz = produz}, std::move(finished));
}

int GerarRelatorio(Pedido pedido, files::Finished finished)
{
    const auto produz = [pedido](files::TtaskAcoes& task, db::Connection& db) {
        task.step("Pesquisando detalhes...");
        const Modelo modelo = leModelo(db, pedido.codRepositorio);
        if (modelo.fnDados.trimmed().isEmpty())
            throw Failure{"Não foi encontrado nenhuma função para este repositório!"};
        const QList<PaginaRelatorio> paginas = lePaginas(db, modelo, pedido);
        if (paginas.isEmpty())
            throw Failure{"O relatório não tem nenhuma página."};
        task.step("Relatório", QString("Gerando relatório de %1 página(s)").arg(paginas.size()));
        const QString destino =
            QDir(tempFolder(TempFolder::Relatorio)).filePath(QUuid::createUuid().toString(QUuid::Id128) + ".pdf");
        task.attempt({"Não foi possivel gerar o relatório."}, [&] { renderizaRelatorio(paginas, destino); });
        return Documento{.destino = Documento::Destino::Abre, .arquivo = destino};
    };
    return startDocumentJob({.pedido = std::move(pedido), .produz = produz}, std::move(finished));
}

void renderizaRelatorio(const QList<PaginaRelatorio>& paginas, const QString& destino)
{
    struct Parte {
        std::unique_ptr<QTextDocument> texto;
        QPageLayout layout;
        QRect area; ///< Of the text, on the page.
        int paginas = 0;
    };
    std::vector<Parte> partes;
    int total = 0;
    for (const PaginaRelatorio& pagina : paginas) {
        Parte parte{std::make_unique<QTextDocument>(),
                    QPageLayout(QPageSize(QPageSize::A4),
                                pagina.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, {})};
        const QRect folha = parte.layout.fullRectPixels(resolucao);
        parte.area = folha.adjusted(pixels(margens.left()), pixels(margens.top()), -pixels(margens.right()),
                                    -pixels(margens.bottom()));
        parte.texto->setDocumentMargin(0);
        parte.texto->setHtml(pagina.html);
        parte.texto->setPageSize(parte.area.size());
        parte.paginas = std::max(1, parte.texto->pageCount());
        total += parte.paginas;
        partes.push_back(std::move(parte));
    }

    QPdfWriter pdf(destino);
    pdf.setResolution(resolucao);
    pdf.setCreator("Quorvan");
    QPainter painter;
    int numero = 0;
    for (const Parte& parte : partes) {
        pdf.setPageLayout(parte.layout);
        if (numero == 0) {
            if (!painter.begin(&pdf))
                throw std::runtime_error("Não foi possivel gravar " + destino.toStdString());
        } else {
            pdf.newPage();
        }
        const qreal altura = parte.area.height();
        for (int pagina = 0; pagina < parte.paginas; ++pagina) {
            if (pagina > 0)
                pdf.newPage();
            ++numero;
            painter.save();
            painter.translate(parte.area.left(), parte.area.top() - pagina * altura);
            QAbstractTextDocumentLayout::PaintContext contexto;
            contexto.clip = QRectF(0, pagina * altura, parte.area.width(), altura);
            painter.setClipRect(contexto.clip);
            parte.texto->documentLayout()->draw(&painter, contexto);
            painter.restore();

            painter.setFont(QFont("Segoe UI", 9));
            painter.setPen(Qt::black);
            const QRect rodape(0, parte.area.bottom(), parte.layout.fullRectPixels(resolucao).width(),
                               pixels(margens.bottom()));
            painter.drawText(rodape, Qt::AlignCenter, QString("%1/%2").arg(numero).arg(total));
        }
    }
    if (!painter.end())
        throw std::runtime_error("Não foi possivel gravar " + destino.toStdString());
}

} // namespace quorvan::documents
