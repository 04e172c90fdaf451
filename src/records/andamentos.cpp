/*
 * Reads a case's numbers and progress entries from two table functions, maps their columns to
 * structs by position and turns the structs into cards. The queries share the closing arguments
 * that comFiltro adds, the user and the four filter flags, and both kinds of row get their badge
 * from sigla.
 */
#include "records/andamentos.h"

#include "shared/formats.h"
#include "shared/session.h"
#include "shared/text.h"
#include "ui/theme.h"

namespace quorvan::records {

namespace {

// The functions take their arguments by position: the caller's own come first, then the user, then
// the flags in exactly this order.
QList<db::Value> comFiltro(QList<db::Value> arguments, FiltroAndamento filtro)
{
    return arguments << codUsuario() << filtro.interno << filtro.processual << filtro.acordo << filtro.cliente;
}

QString textOr(const db::Value& value, const char* fallback)
{
    return value.isNull() ? QString(fallback) : value.toString();
}

NumeroComAndamentos numeroDe(const db::Row& row)
{
    return {row[1].toInt(), sigla(row[2], row[3], row[4]), row[5].toString(), row[6].toString()};
}

// Columns are read by number, so a change in the function's column order would put values in the
// wrong members without a compile error. Columns 1, 3 and 9 are not read.
Andamento andamentoDe(const db::Row& row)
{
    Andamento andamento{.codigo = row[0].toInt(),
                        .data = row[2].toDate(),
                        .grupo = row[4].toString(),
                        .sigla = sigla(row[5], row[6], row[7]),
                        .tipo = row[8].toString(),
                        .dica = textOr(row[11], "Nenhuma informação encontrada."),
                        .permiteProtocolo = row[14].toBool(),
                        .descricao = row[15].toString(),
                        .classe = row[16].toString(),
                        .codTipo = row[17].toInt(),
                        .codDigi = row[18].toString()};
    andamento.sigla.toolTip = row[10].toString();
    // Without a key in column 12 principal stays empty, and cardDoAndamento then adds no paper
    // clip.
    if (!row[12].isNull())
        andamento.principal = {row[12].toInt(), row[13].toString(), "Arquivo_Principal"};
    return andamento;
}

} // namespace

QList<NumeroComAndamentos> listaNumerosComAndamentos(db::Connection& db, int codPasta, FiltroAndamento filtro)
{
    return db.query(db::selectFrom("FN_PROC_GridAndamento_Processo", comFiltro({codPasta}, filtro))).map(numeroDe);
}

QList<Andamento> listaAndamentos(db::Connection& db, int codPasta, int codNumero, FiltroAndamento filtro)
{
    // The case's own number has the code 0 and is passed as null.
    const QList<db::Value> arguments = comFiltro({codPasta, db::zeroAsNull(codNumero)}, filtro);
    return db.query(db::selectFrom("FN_PROC_GridAndamento_Andamento", arguments)).map(andamentoDe);
}

std::optional<Andamento> leAndamento(db::Connection& db, int codPasta, int codNumero, int codAndamento)
{
    // The default filter has every flag on, so the entry is looked up regardless of what the user
    // has filtered out of the list.
    db::Statement statement =
        db::selectFrom("FN_PROC_GridAndamento_Andamento", comFiltro({codPasta, db::zeroAsNull(codNumero)}, {}),
                       "where Cod_Andamento = ?");
    // The placeholder of the where clause follows those of the function's arguments, so its value
    // must be appended last.
    statement.values.append(codAndamento);
    const db::Rows rows = db.query(statement);
    return rows.isEmpty() ? std::nullopt : std::optional(andamentoDe(rows.first()));
}

ui::Card cardDoNumero(const NumeroComAndamentos& numero)
{
    return {.key = numero.codigo,
            .badge = numero.sigla,
            .lines = {{.value = ui::CardText::strong(limpaTexto(numero.titulo))},
                      {.value = ui::CardText::plain(limpaTexto(numero.subtitulo))}}};
}

ui::Card cardDoAndamento(const Andamento& andamento)
{
    ui::CardText tipo = ui::CardText::strong(limpaTexto(andamento.tipo));
    tipo.toolTip = andamento.dica;
    ui::Card card{.key = andamento.codigo,
                  .badge = andamento.sigla,
                  .lines = {{.value = tipo, .trailing = ui::CardText::note(formatDate(andamento.data))},
                            {.value = ui::CardText::plain(previaDoAndamento(andamento.descricao)), .maxLines = 1}}};
    if (andamento.principal)
        card.actions = {{"ImgANEXO", ui::icon("attach", ui::color::muted), "Abrir o arquivo principal"}};
    return card;
}

QString previaDoAndamento(const QString& descricao)
{
    // The card gets up to 50 characters, but 80 are examined, because joining lines may shorten
    // the text. A plain text of 60 gives its first 50 and the dots; one of exactly 50 comes back
    // whole.
    constexpr int tamanho = 50;
    constexpr int examinado = 80;
    const QString inicio = emUmaLinha(descricao.left(tamanho));
    if (inicio.isEmpty())
        return {};
    return emUmaLinha(descricao.left(examinado)).size() > tamanho ? inicio + "..." : emUmaLinha(descricao);
}

ui::CardBadge sigla(const db::Value& fundo, const db::Value& cor, const db::Value& texto)
{
    // The parameters follow the order of the columns, background first, while the badge takes its
    // text first.
    return {textOr(texto, "NA"), HtmlToColor(textOr(fundo, "#AAAAAA")), HtmlToColor(textOr(cor, "#000000"))};
}

} // namespace quorvan::records
