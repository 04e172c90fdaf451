/*
 * Turns the hidden columns of report rows into the records behind them, and compares pasted values
 * with a column's texts. The functions keep no state and work only on what they are given.
 * registrosDe reads each row through origemDaLinha, and valoresColados yields the kind of cleaned
 * list that existem takes.
 */
#include "reports/rules.h"

#include <QRegularExpression>

namespace quorvan::reports {

namespace {

int inteiro(const db::Row& row, QAnyStringView column)
{
    return row.optional(column).toInt();
}

QString texto(const db::Row& row, QAnyStringView column)
{
    return row.optional(column).toString();
}

} // namespace

OrigemDaLinha origemDaLinha(const db::Row& row)
{
    OrigemDaLinha linha;
    linha.origem = {.tabela = texto(row, "Tabela_origem_hide").trimmed(),
                    .codigo = inteiro(row, "Codigo_origem_hide"),
                    .nomeTipo = texto(row, "tipo_origem_hide"),
                    .modulo = modulo};
    // A set bit is not enough: without a key above 0 and a table name the row counts as having no
    // files.
    linha.temArquivos =
        linha.origem.codigo > 0 && !linha.origem.tabela.isEmpty() && row.optional("Bit_Arquivo_hide").toBool();
    linha.codigoDigi = texto(row, "codigo_digi_hide");
    linha.codPasta = inteiro(row, "Codigo_Pasta_hide");
    return linha;
}

QList<std::pair<QString, db::Value>> chavesDaLinha(const db::Row& row)
{
    QList<std::pair<QString, db::Value>> chaves;
    for (int column = 0; column < row.size(); ++column) {
        // A null stays a null value and does not become empty text.
        if (const QString& name = row.columns()[column].name; name.contains("PK_C", Qt::CaseInsensitive))
            chaves.append({name, row[column].isNull() ? db::Value() : db::Value(row[column].toString())});
    }
    return chaves;
}

// Rows with no key are skipped before the tables are compared, so they cannot cause a refusal.
// When no row has a key the result is an empty Registros, not nullopt, and a caller has to tell
// the two apart.
std::optional<Registros> registrosDe(const QList<db::Row>& rows)
{
    Registros registros;
    for (const db::Row& row : rows) {
        const files::Origem origem = origemDaLinha(row).origem;
        if (origem.codigo <= 0)
            continue;
        if (!registros.codigos.isEmpty() && origem.tabela.compare(registros.tabela, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        registros.tabela = origem.tabela;
        registros.codigos.append(origem.codigo);
    }
    return registros;
}

QString nomeDaPlanilha(const QString& relatorio)
{
    // The cut comes first, so a name of 40 characters with one "-" among its first 31 gives 30
    // characters.
    return relatorio.left(31).remove('/').remove('-');
}

QStringList valoresColados(const QString& texto, bool ignoraPrimeira)
{
    QStringList linhas = texto.split(QRegularExpression("\r\n|\r|\n"));
    // The first line goes before blank ones are dropped, so a blank first line counts as the one
    // to ignore.
    if (ignoraPrimeira && !linhas.isEmpty())
        linhas.removeFirst();
    QStringList valores;
    for (const QString& linha : linhas) {
        if (const QString valor = linha.simplified(); !valor.isEmpty())
            valores.append(valor);
    }
    return valores;
}

QList<bool> existem(const QStringList& valores, const QStringList& coluna)
{
    QList<bool> marcas;
    marcas.reserve(valores.size());
    for (const QString& valor : valores) {
        // The pasted value is the prefix: "12" is marked by "1234", but "1234" is not marked by
        // "12".
        marcas.append(std::ranges::any_of(
            coluna, [&](const QString& texto) { return texto.startsWith(valor, Qt::CaseInsensitive); }));
    }
    return marcas;
}

} // namespace quorvan::reports
