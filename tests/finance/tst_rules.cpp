/*
 * Checks the finance rules that turn query rows and database names into keys, modes, form fields
 * and log text. No database is needed: tabela builds the rows in memory, and definicao lays out
 * one form field in the twelve columns that camposFinanceiros reads. The same definitions are read
 * as an action form and as an edit form, since the two treat rules and unknown type words
 * differently.
 */
#include "finance/rules.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::finance;
using fieldform::FieldType;

namespace {

// The cells go into one flat list, row after row, with nothing to mark where a row ends. Each row
// must therefore have as many values as there are names, or later values slip into the wrong
// column.
db::Rows tabela(const QStringList& names, const QList<QList<db::Value>>& rows)
{
    QList<db::Column> columns;
    for (const QString& name : names)
        columns.append({name});
    std::vector<db::Value> cells;
    for (const QList<db::Value>& row : rows)
        cells.insert(cells.end(), row.begin(), row.end());
    return db::Rows(columns, cells);
}

/// A definition row: caption, column, type word, length, rule, line, value, key, query.
QList<db::Value> definicao(const QString& legenda, const QString& coluna, const QString& tipo, const db::Value& regra,
                           const db::Value& valor = {}, const db::Value& chave = {})
{
    // The position is what counts: caption in 2, column in 3, type in 4, length in 5, rule in 6,
    // value in 8 and key in 9. The others stay blank.
    return {QString(), QString(), legenda, coluna, tipo, 0, regra, db::Value(), valor, chave, QString(), db::Value()};
}

// One name for each of the twelve cells of definicao; a cell added there needs a name here.
const QStringList colunasDefinicao = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11"};

} // namespace

class Rules : public QObject {
    Q_OBJECT

private slots:
    void joinsTheKeysOfTheSelectedRowsInTheirOrder()
    {
        const db::Rows rows = tabela({"Pasta", "PK_COD_Lancamento", "pk_cod_lancamento_origem", "Valor"},
                                     {{"A", 10, 7, 1}, {"B", 11, db::Value(), 2}, {"C", 12, 9, 3}});
        // Rows follow the selection and keys follow the columns: row 2 gives 12 and 9, row 0 gives
        // 10 and 7. Row 1 has a null second key, which is left out without an empty place between
        // bars.
        QCOMPARE(listaChaves(rows, {2, 0, 1}), "12|9|10|7|11");
        QCOMPARE(listaChaves(rows, {}), "");
        QCOMPARE(listaChaves(tabela({"Pasta"}, {{"A"}}), {0}), "");
    }

    void findsTheGroupsRecordByItsCompanionColumn()
    {
        // Only the ending is replaced, whatever its case; the rest of the name keeps its own.
        QCOMPARE(colunaDoGrupo("Nivel_Recibo_Caption"), "Nivel_Recibo_FORM");
        QCOMPARE(colunaDoGrupo("NIVEL_LOTE_CAPTION"), "NIVEL_LOTE_FORM");
        QCOMPARE(modoDoGrupo("FN_FINA_DadosLote(3)"), Modo::Lote);
        QCOMPARE(modoDoGrupo("fn_fina_dadosrecibo(3)"), Modo::Recibo);
        QCOMPARE(modoDoGrupo("FN_FINA_DadosReciboDoLote(3)"), Modo::Recibo); // Both words: a receipt.
        QCOMPARE(modoDoGrupo("FN_FINA_Outro(3)"), Modo::Nenhum);
    }

    void readsTheRowsOfACommandsForm()
    {
        const db::Rows rows =
            tabela(colunasDefinicao,
                   {definicao("Data da baixa", "Dt_Baixa", "DATE", "NOT NULL", "29/12/2026"),
                    definicao("Valor", "Vlr_Pago", "float", "select 1", "R$ 2.500,75"),
                    definicao("Taxa", "Vlr_Taxa", "MONEY", "12,50"), // unknown to these forms: passes column 6 along
                    definicao("CEP", "Cep", "COMBO_SQL", QString(), "01310-100", 44),
                    definicao("Cliente", "Cod_Cliente", "COMBO_SQL", "NOT NULL", "Ana", 16),
                    definicao("Aviso", QString(), "COMMENT", QString(), "<b>3</b> lançamentos"),
                    definicao("Saldo", "Vlr_Saldo", "FLOAT", QString(), "1500.75")});
        const QList<fieldform::FieldDefinition> campos = camposFinanceiros(rows, Formulario::Acao);
        // Seven rows make eight fields, because Taxa yields a label and a hidden value. From there
        // on the index is one ahead of the row: CEP is the fourth row and campos[4].
        QCOMPARE(campos.size(), 8);

        QCOMPARE(campos[0].type, FieldType::Date);
        QCOMPARE(campos[0].validation, "NOT NULL");
        QCOMPARE(campos[0].value.toDate(), QDate(2026, 12, 29));
        // The number is the row counted from one and not the field's index: Aviso is the sixth row
        // and ends in 6, although it is the seventh field.
        QCOMPARE(campos[0].name, "mskdtPicker1");

        // An amount shown as money text is read once, exactly; an action's rule is never run as a query.
        QCOMPARE(campos[1].type, FieldType::Money);
        QCOMPARE(campos[1].value.toDecimal(), *db::Decimal::fromString(u"2500.75"));
        QCOMPARE(campos[1].validation, "");
        QCOMPARE(campos[1].name, "edtFloatArray2");

        // Its caption shows, and its value goes along unseen.
        QCOMPARE(campos[2].type, FieldType::Label);
        QCOMPARE(campos[2].caption, "Taxa");
        QVERIFY(campos[2].visible);
        QCOMPARE(campos[3].type, FieldType::String);
        QVERIFY(!campos[3].visible);
        // This is the text of the rule column, passed on as it was written and not read as a
        // number.
        QCOMPARE(campos[3].value.toString(), "12,50");

        QCOMPARE(campos[4].type, FieldType::String); // A postal code commits its text.
        QCOMPARE(campos[4].value.toString(), "01310-100");

        QCOMPARE(campos[5].type, FieldType::ComboSql);
        // An ordinary combo commits its key, 16, and shows "Ana". The postal code above has a key
        // as well, 44, which is ignored.
        QCOMPARE(campos[5].value.toInt(), 16);
        QCOMPARE(campos[5].text, "Ana");

        QCOMPARE(campos[6].type, FieldType::Comment);
        // Markup in the value is escaped, so the user sees the tags as text.
        QCOMPARE(campos[6].text, "&lt;b&gt;3&lt;/b&gt; lançamentos");
        QCOMPARE(campos[6].name, "COMMENTTBL6"); // The finance forms' own prefix.
        // Here the dot is the decimal point, while in "R$ 2.500,75" it groups thousands; both
        // forms must be read correctly.
        QCOMPARE(campos[7].value.toDecimal(), *db::Decimal::fromString(u"1500.75"));

        // An edit form runs no validation query, and a word it does not know is a caption alone.
        const QList<fieldform::FieldDefinition> edicao = camposFinanceiros(rows, Formulario::Edicao);
        QCOMPARE(edicao[1].validation, "");
        QCOMPARE(edicao[2].type, FieldType::Label);
        // The "12,50" that the action form passes along is not carried by the edit form's caption.
        QVERIFY(edicao[2].value.isNull());
    }

    void endsTheLogWithItsSignature()
    {
        // Windows line ends become plain ones. The log keeps its own last line break and gains two
        // more, which leaves two blank lines before the signature.
        QCOMPARE(textoDoLog("Lançamento 10: baixado.\r\nLançamento 11: baixado.\r\n"),
                 "Lançamento 10: baixado.\nLançamento 11: baixado.\n\n\nQuorvan - ZUNT");
    }
};

QUORVAN_TEST_MAIN(Rules)
#include "tst_rules.moc"
