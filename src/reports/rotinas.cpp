/*
 * Turns the rows by which the database describes a batch routine into a parameter form, and the
 * filled form into the SQL that runs the routine for one grid row. A routine from listaRotinas
 * gives its field query to camposDaRotina, whose rows leParametros makes into field definitions.
 * After the user has filled the panel, valoresDaRotina reads it once and procedimentoDaLinha binds
 * those values together with the columns of one row. respostaDe reads what the procedure answered,
 * and the last functions build the file record and the log. No state is kept here between calls;
 * the mode passed in selects names, placeholders and formats.
 */
#include "reports/rotinas.h"

#include "db/placeholders.h"
#include "fieldform/engine/fieldpanel.h"
#include "fieldform/engine/layouts.h"
#include "platform/paths.h"
#include "reports/rules.h"
#include "shared/questions.h"
#include "shared/session.h"
#include "shared/styletext.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

namespace quorvan::reports {

using fieldform::FieldDefinition;
using enum fieldform::FieldType;

namespace {

/// The first "@COD_USER" is bound under this name, so that the others stay as they stand.
constexpr char primeiroUsuario[] = "COD_USER_DA_ROTINA";

/// The words that the parameter form knows; any other makes a caption alone.
fieldform::FieldType tipoDoParametro(const QString& palavra)
{
    // The word is trimmed before the lookup, and a type outside the cases below falls to the
    // default, so it still shows its caption instead of failing the form.
    const fieldform::FieldType type = fieldform::fieldType(palavra.trimmed());
    switch (type) {
    case Date:
    case DateTime:
    case Memo:
    case String:
    case Integer:
    case CheckBox:
    case FormBusca:
    case ComboSql:
    case ComboBox:
    case Comment:
        return type;
    case Float:
        return Money; // A routine's FLOAT is an amount of money.
    default:
        return Label;
    }
}

QString semArroba(const QString& nome)
{
    // Spaces around the name go first, so that " @COD_X " gives "COD_X". One "@" is removed at
    // most, and an empty name stays empty, which later keeps the field out of valoresDaRotina.
    const QString limpo = nome.simplified();
    return limpo.startsWith('@') ? limpo.mid(1) : limpo;
}

QString comentario(const QString& texto)
{
    // Escaping comes before the breaks, or the "<br>" tags would be escaped too. CR LF is replaced
    // before the lone LF, which would otherwise leave a stray CR in front of each tag.
    return texto.toHtmlEscaped().replace("\r\n", "<br>").replace('\n', "<br>");
}

// Columns are read by position: 0 caption, 2 parameter name, 3 type word, 4 length, 5 validation,
// 6 line of a box, 7 starting text, 8 key, 11 query. Columns 9 and 10 concern the whole form and
// are read by leParametros, which also checks that 12 columns exist before calling this.
FieldDefinition parametro(const db::Row& row, int posicao)
{
    const fieldform::FieldType type = tipoDoParametro(row[3].toString());
    FieldDefinition field{.type = type,
                          .caption = row[0].toString(),
                          .column = semArroba(row[2].toString()),
                          .length = type == Memo || type == String || type == Integer ? row[4].toInt() : 0,
                          .line = type == CheckBox && !row[6].isNull() ? std::optional(row[6].toInt()) : std::nullopt,
                          .validation = row[5].toString()};
    // The database's own text, sent as it stands: its literals and quoted names keep their case.
    if (fieldform::isLookup(type) || type == ComboBox)
        field.query = row[11].toString();
    const db::Value inicial = row[7];
    // A lookup without a starting text starts without a key too.
    const db::Value chave = fieldform::isLookup(type) && inicial.isNull() ? db::Value() : row[8];
    fieldform::setCurrent(field, inicial, chave, fieldform::Truth::Word);
    if (type == CheckBox && field.value.isNull())
        field.value = false; // A box is ticked or not: the procedure and the validations never see it null.
    // The caption doubles as the text. The length is 19 for each line of it: a caption with two
    // line breaks has three lines and gives 57.
    if (type == Comment) {
        field.text = comentario(row[0].toString());
        field.length = 19 * std::max<qsizetype>(1, row[0].toString().count('\n') + 1);
    }
    // This runs first, so that the four types below can replace the name it gave. The position
    // makes the names distinct: a Money field in third place becomes "edtFloatArray3".
    fieldform::nameControls(field, posicao);
    if (type == Money)
        field.name = "edtFloatArray" + QString::number(posicao);
    else if (type == String)
        field.name = "EdtTBL" + QString::number(posicao);
    else if (type == Memo)
        field.name = "MEMOTBL" + QString::number(posicao);
    else if (type == Comment)
        field.name = "COMMENTTBL" + QString::number(posicao);
    return field;
}

/// The log is named after the module and the day; Kolm's name keeps a dash after the month.
QString moduloDoLog(ModoRotina modo)
{
    return modo == ModoRotina::Zunt ? "Zunt" : "Kolm";
}

QString formatoDoLog(ModoRotina modo)
{
    return modo == ModoRotina::Zunt ? "dd-MM" : "dd-MM-";
}

bool isNullWord(const db::Value& value)
{
    return value.type() == db::Type::Text && value.toString().trimmed().compare("NULL", Qt::CaseInsensitive) == 0;
}

/// The names that the validations read through "@COLUMN_".
QStringList lidosPelasValidacoes(const fieldform::FieldPanel& campos)
{
    // A plain NOT NULL rule, in any case or spacing, names no column and is skipped. A column may
    // appear more than once in the result, which does no harm to a membership test.
    QStringList lidos;
    for (const fieldform::Field* field : campos.fields()) {
        const QString& validation = field->definition().validation;
        if (validation.simplified().compare("NOT NULL", Qt::CaseInsensitive) != 0)
            lidos += db::Placeholders::columnsIn(validation);
    }
    return lidos;
}

// `lidos` holds the columns read by the validations of the whole form, so the words a box gives
// can depend on another field's rule.
db::Value valorDoCampo(const fieldform::Field& field, const QStringList& lidos)
{
    const FieldDefinition& definition = field.definition();
    switch (field.type()) {
    case CheckBox: {
        const bool marcado = field.value().toBool();
        if (lidos.contains(definition.column, Qt::CaseInsensitive))
            return QString(marcado ? "TRUE" : "FALSE");
        return QString(marcado ? "1" : "0");
    }
    case FormBusca:
    case ComboSql:
        // The visible text decides: once it is blank the answer is null, whatever key the field
        // still holds.
        if (field.text().simplified().isEmpty())
            return {};
        if (definition.caption == "CEP")
            return field.text();
        return field.value();
    case ComboBox:
        return field.value().isNull() ? db::Value(QString()) : field.value();
    case String:
    case Memo:
        return field.text();
    default:
        return field.value();
    }
}

} // namespace

QString palavraDoModo(ModoRotina modo)
{
    return modo == ModoRotina::Zunt ? "ZUNT" : "KOLM";
}

QString topicoDoModo(ModoRotina modo)
{
    return "Modo " + palavraDoModo(modo);
}

QList<Rotina> listaRotinas(db::Connection& db, ModoRotina modo, const QString& busca, int codigo)
{
    // Both functions take the same three arguments in this order, and their answers are read by
    // position, so the two must keep one column layout.
    const QString funcao = modo == ModoRotina::Zunt ? "Fn_ZUnt_PesquisaRotinaOpcoes" : "Fn_KOLM_PesquisaRotinaOpcoes";
    return db.query(db::selectFrom(funcao, {busca, codUsuario(), codigo})).map([](const db::Row& row) {
        return Rotina{.codigo = row[0].toInt(),
                      .cor = HtmlToColor(row[1].toString().trimmed()),
                      .nome = row[2].toString(),
                      .descricao = row[3].toString().simplified(),
                      .fnCampos = row[4].toString(),
                      .procedimento = row[5].toString()};
    });
}

db::Statement camposDaRotina(ModoRotina modo, const Rotina& rotina, const std::optional<db::Row>& focada)
{
    db::Placeholders placeholders;
    placeholders.set("Cod_User", codUsuario());
    if (modo == ModoRotina::Zunt)
        return placeholders.set("COD_ROTINA", rotina.codigo).bind(rotina.fnCampos);

    placeholders.set("Cod_ContaFinGrid", focada ? focada->optional("Cod_ContaFinGrid").toString() : db::Value());
    // The lambda keeps its own copy of the row, so it does not depend on the caller's reference.
    return placeholders
        .setColumns([focada](const QString& coluna) { return focada ? focada->optional(coluna) : db::Value(); })
        .bind(rotina.fnCampos);
}

Parametros leParametros(db::Connection& db, const db::Rows& rows)
{
    // Column 11 is the highest index read, hence 12. A query without rows passes, and gives a form
    // with no fields and no files.
    if (!rows.isEmpty() && rows.columnCount() < 12)
        throw db::Error(db::Error::Kind::Contract, "Os campos da rotina não têm as colunas esperadas.");
    Parametros parametros;
    int posicao = 0;
    for (const db::Row row : rows)
        parametros.campos.append(parametro(row, ++posicao));
    // The file settings come from the first row alone; the same columns in later rows are ignored.
    if (!rows.isEmpty()) {
        parametros.arquivos = rows.first()[9].toBool();
        parametros.tabelaArquivos = rows.first()[10].toString().trimmed();
    }
    fieldform::startAtZero(parametros.campos);
    fieldform::loadItems(db, parametros.campos);
    return parametros;
}

QList<db::Assignment> valoresDaRotina(const fieldform::FieldPanel& campos)
{
    // Collected over all fields before the loop, because a validation further down may read a box
    // that comes earlier.
    const QStringList lidos = lidosPelasValidacoes(campos);
    QList<db::Assignment> valores;
    for (const fieldform::Field* field : campos.fields()) {
        if (!fieldform::holdsValue(field->type()) || field->definition().column.isEmpty())
            continue;
        const db::Value valor = valorDoCampo(*field, lidos);
        valores.append({field->definition().column, isNullWord(valor) ? db::Value() : valor});
    }
    return valores;
}

db::Statement procedimentoDaLinha(ModoRotina modo, const QString& procedimento, const QList<db::Assignment>& valores,
                                  const db::Row& linha, const std::optional<db::Row>& focada)
{
    // Matches the whole name only: "@@COD_USER", "x@COD_USER" and "@COD_USER_X" are passed over.
    static const QRegularExpression usuario(R"((?<![\w@$])@COD_USER(?!\w))", QRegularExpression::CaseInsensitiveOption);
    QString sql = procedimento;
    // "EXEC P @COD_USER, @cod_user" becomes "EXEC P @COD_USER_DA_ROTINA, @cod_user". The private
    // name lets the first one take the session's user even when the form has a parameter called
    // COD_USER.
    if (const QRegularExpressionMatch first = usuario.match(sql); first.hasMatch())
        sql.replace(first.capturedStart(), first.capturedLength(), QString('@') + primeiroUsuario);

    db::Placeholders placeholders;
    for (const auto& [coluna, valor] : chavesDaLinha(linha))
        placeholders.set(coluna, valor);
    if (modo == ModoRotina::Kolm) {
        const db::Row& atual = focada ? *focada : linha;
        const db::Value roteiro = atual.optional("Fk_codRoteiro");
        // The null test comes before toInt, so that a missing script code reaches the procedure as
        // null and not as 0.
        placeholders.set("cod_RoteiroKolm", roteiro.isNull() ? db::Value() : db::Value(roteiro.toInt()))
            .set("Cod_ContaFinGrid", atual["Cod_ContaFinGrid"].toString())
            .setColumns([focada](const QString& coluna) { return focada ? focada->optional(coluna) : db::Value(); });
    }
    // Set after the row's keys and the Kolm names, since a form value must win over a row value of
    // the same name.
    for (const auto& [nome, valor] : valores)
        placeholders.set(nome, valor);
    placeholders.set(primeiroUsuario, codUsuario());
    return placeholders.bind(sql);
}

Resposta respostaDe(const db::Rows& rows)
{
    // Only the status and the message are required; the record's code and table are read as
    // optional. A status such as " okpr " counts as done, and any other gives `feita` false
    // without throwing.
    if (rows.isEmpty() || rows.columnCount() < 2)
        throw db::Error(db::Error::Kind::Contract, "A rotina não respondeu com a situação e a mensagem da linha.");
    const db::Row row = rows.first();
    return {.feita = row[0].toString().trimmed().toUpper() == "OKPR",
            .mensagem = row[1].toString(),
            .codigo = row.optional(2).toInt(),
            .tabela = row.optional(3).toString().trimmed()};
}

db::Statement vinculoDeArquivo(ModoRotina modo, const Resposta& resposta, const QString& caminho)
{
    const QString nome =
        modo == ModoRotina::Zunt ? "Modo Zunt - Codigo primario no Caminho" : "Modo Kolm - Codigo primario no Caminho";
    // The clock is read once, so that the date and the time stored belong to the same moment even
    // around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    return db::insertInto("Db_Arquivo", {{"TabelaOrigem", resposta.tabela},
                                         {"CodigoOrigem", resposta.codigo},
                                         {"Cod_TpArquivo", 0},
                                         {"Nome_Original", nome},
                                         {"Bit_Ativo", true},
                                         {"Dt_Cadastro", db::Value(agora.date(), agora.time())},
                                         {"Cod_UserCadastro", codUsuario()},
                                         {"Caminho", caminho}});
}

// For 5 March the name ends in "Log-Zunt05-03.txt" or "Log-Kolm05-03-.txt". It uses the same
// module and format helpers as gravaLog, so a change to either helper reaches both.
QString caminhoDoLog(ModoRotina modo, QDate dia)
{
    return QDir(platform::PastaTemporaria())
        .filePath("Quorvan - Log-" + moduloDoLog(modo) + dia.toString(formatoDoLog(modo)) + ".txt");
}

QString textoDoLog(const QStringList& linhas)
{
    // A single line "A" gives "A", two empty lines and the footer, with no break after the footer.
    // The footer is the same in both modes.
    return (linhas + QStringList{QString(), QString(), "Quorvan - ZUNT"}).join("\r\n");
}

std::optional<QString> gravaLog(ModoRotina modo, const QStringList& linhas)
{
    return gravaLogProcesso(textoDoLog(linhas), formatoDoLog(modo), moduloDoLog(modo));
}

} // namespace quorvan::reports
