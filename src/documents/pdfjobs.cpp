#include "documents/pdfjobs.h"

#include "db/placeholders.h"
#include "shared/session.h"
#include "shared/temptree.h"

#include "ui/html/printing.h"

#include <QPdfWriter>
#include <QUuid>

namespace quorvan::documents {

namespace {

using files::Failure;

QList<ui::HtmlSection> lePaginas(db::Connection& db, const Modelo& modelo, const Pedido& pedido)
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
    QList<ui::HtmlSection> paginas;
    for (const db::Row linha : linhas) {
        const bool paisagem = linha.size() > 1 && linha[1].toString().compare("poLandscape", Qt::CaseInsensitive) == 0;
        if (!linha[0].isNull())
            paginas.append({linha[0].toString(), paisagem ? QPageLayout::Landscape : QPageLayout::Portrait});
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
        const QList<ui::HtmlSection> paginas = lePaginas(db, modelo, pedido);
        if (paginas.isEmpty())
            throw Failure{"O relatório não tem nenhuma página."};
        task.step("Relatório", QString("Gerando relatório de %1 página(s)").arg(paginas.size()));
        const QString destino =
            QDir(tempFolder(TempFolder::Relatorio)).filePath(QUuid::createUuid().toString(QUuid::Id128) + ".pdf");
        {
            QPdfWriter pdf(destino);
            pdf.setCreator("Quorvan");
            pdf.setPageSize(QPageSize(QPageSize::A4));
            if (!ui::printHtmlSections(pdf, paginas))
                throw Failure{"Não foi possivel gerar o relatório."};
        }
        noteWrittenInThisRun(destino);
        return Documento{.destino = Documento::Destino::Abre, .arquivo = destino};
    };
    return startDocumentJob({.pedido = std::move(pedido), .produz = produz}, std::move(finished));
}

} // namespace quorvan::documents
