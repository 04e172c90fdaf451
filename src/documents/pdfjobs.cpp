/*
 * Starts two jobs that end in a PDF or a stored file without filling any placeholder in a model.
 * One names the model's stored file as the source of a copy; the other runs the query that the
 * model names and prints the HTML of its rows as the sections of a PDF. Each hands
 * startDocumentJob() a function that receives the task and a connection and returns a Documento
 * saying what becomes of the result.
 */
#include "documents/pdfjobs.h"

#include "db/placeholders.h"
#include "shared/session.h"
#include "shared/temptree.h"

#include "ui/html/printing.h"

#include <QDir>
#include <QPdfWriter>
#include <QUuid>

namespace quorvan::documents {

namespace {

using files::Failure;

/// The pages of the report, and for each the number of its row among all the rows of the answer.
struct Paginas {
    // secoes and linhas run in parallel: secoes[i] came from row linhas[i], counted from 1. If the
    // second of three rows is null, linhas is {1, 3} and total is 3, so progress reads "1 de 3",
    // then "3 de 3".
    QList<ui::HtmlSection> secoes;
    QList<int> linhas;
    int total = 0;
};

Paginas lePaginas(db::Connection& db, const Modelo& modelo, const Pedido& pedido)
{
    // Each key after a bar, "|12|15", as the repository window collects them.
    QString codigos;
    for (const int codigo : pedido.codigos)
        codigos += '|' + QString::number(codigo);
    const db::Statement consulta = db::Placeholders()
                                       .set("COD_ORIGEM", codigos)
                                       .set("COD_USER", QString::number(codUsuario()))
                                       .bind("select * from " + modelo.fnDados);
    db::Rows linhas;
    try {
        linhas = db.query(consulta);
    } catch (const db::Error& error) {
        throw Failure{"Erro ao executar a consulta de relatorio.\n" + QString(error.what())};
    }
    Paginas paginas{.total = int(linhas.size())};
    int numero = 0;
    for (const db::Row linha : linhas) {
        ++numero;
        // The second column is optional. Only "poLandscape", in whatever case, turns the page;
        // other values, or no such column, give portrait.
        const bool paisagem = linha.size() > 1 && linha[1].toString().compare("poLandscape", Qt::CaseInsensitive) == 0;
        if (linha[0].isNull())
            continue;
        paginas.secoes.append({linha[0].toString(), paisagem ? QPageLayout::Landscape : QPageLayout::Portrait});
        paginas.linhas.append(numero);
    }
    return paginas;
}

} // namespace

int RepositorioApenasPDF(Pedido pedido, files::Finished finished)
{
    // Captures just the code, by value, because pedido is moved away in the call below.
    const auto produz = [codRepositorio = pedido.codRepositorio](files::TtaskAcoes& task, db::Connection& db) {
        task.step("Pesquisando detalhes...");
        const QString nome = leModelo(db, codRepositorio).nomeArquivo();
        return Documento{.destino = Documento::Destino::Copia,
                         .copiaDe = {repositorio, nome},
                         .nomeOriginal = QDir(tempFolder(TempFolder::Repositorio)).filePath(nome)};
    };
    return startDocumentJob({.pedido = std::move(pedido), .produz = produz, .erroAoInserir = erroAoInserirArquivo},
                            std::move(finished));
}

int GerarRelatorio(Pedido pedido, files::Finished finished)
{
    const auto produz = [pedido](files::TtaskAcoes& task, db::Connection& db) {
        task.step("Pesquisando detalhes...");
        const std::optional<Modelo> modelo = procuraModelo(db, pedido.codRepositorio);
        if (!modelo || modelo->fnDados.trimmed().isEmpty())
            throw Failure{"Não foi encontrado nenhuma função para este repositório!"};
        const Paginas paginas = lePaginas(db, *modelo, pedido);
        // Also reached when the query has rows but the first column is null in all of them.
        if (paginas.secoes.isEmpty())
            throw Failure{"O relatório não tem nenhuma página."};
        const QString destino =
            QDir(tempFolder(TempFolder::Relatorio)).filePath(QUuid::createUuid().toString(QUuid::Id128) + ".pdf");
        {
            // The inner block ends the writer's life, so the PDF is finished and closed before its
            // path is noted and handed on.
            QPdfWriter pdf(destino);
            pdf.setCreator("Quorvan");
            pdf.setPageSize(QPageSize(QPageSize::A4));
            const auto gerando = [&](int secao) {
                task.step("Relatório",
                          QString("Gerando relatório %1 de %2").arg(paginas.linhas[secao]).arg(paginas.total));
            };
            if (!ui::printHtmlSections(pdf, paginas.secoes, gerando))
                throw Failure{"Não foi possivel gerar o relatório."};
        }
        noteWrittenInThisRun(destino);
        return Documento{.destino = Documento::Destino::Abre, .arquivo = destino};
    };
    return startDocumentJob({.pedido = std::move(pedido), .produz = produz}, std::move(finished));
}

} // namespace quorvan::documents
