#include "fieldform/engine/fieldpanel.h"
#include "kolm/campos.h"
#include "support/test.h"

#include <QLineEdit>

using namespace quorvan;
using namespace quorvan::kolm;
using db::Decimal;
using db::Value;
using fieldform::FieldDefinition;

namespace {

/// Definition rows of twelve columns: caption, visible, hint, type, column, length, statement, validation or state,
/// value, key or size, line, field code.
db::Rows definicao(const QList<QList<Value>>& linhas)
{
    std::vector<Value> cells;
    for (const QList<Value>& linha : linhas)
        cells.insert(cells.end(), linha.begin(), linha.end());
    return {QList<db::Column>(12), std::move(cells)};
}

} // namespace

class Editor : public QObject {
    Q_OBJECT

private slots:
    void readsTheDefinitionRowsByPosition()
    {
        const QList<FieldDefinition> campos = camposDoLancamento(definicao({
            {"Valor oculto", false, {}, "MONEY", "Vlr_Lcto", {}, {}, {}, "R$ 2.500,75", {}, 1, {}},
            {"Valor", true, "Valor do boleto", "money", "Vlr_Lcto", {}, {}, "select 1", "R$ 2.500,75", {}, 1, {}},
            {"Pago", true, {}, "CHECKBOX", "Bit_Pago", {}, {}, "true", {}, {}, 2, {}},
            {"Linha digitável", true, {}, "CODIGOBARRA", " Codigo_Barras ", 60, {}, {}, {}, {}, 2, {}},
            {"Fornecedor", true, {}, "COMBO_SQL", "Cod_Favorecido", {}, "select 1", "NOT NULL", "Ana", 4, 3, 77},
            {"Aluguel", true, {}, "TITULO", {}, {}, "select 1", {}, "#2A579A", 12, 4, {}},
        }));
        QCOMPARE(campos.size(), 6);

        // Amounts are exact, hidden or shown.
        QVERIFY(!campos[0].visible);
        QCOMPARE(campos[0].value, Value(Decimal(250075, 2)));
        QCOMPARE(campos[1].value, Value(Decimal(250075, 2)));
        QCOMPARE(campos[1].hint, "Valor do boleto");
        QCOMPARE(campos[1].validation, "select 1");
        QCOMPARE(campos[1].name, "edtMoneyArray2");

        // A check box's column 7 is its state, not a query to run.
        QCOMPARE(campos[2].value, Value(true));
        QVERIFY(campos[2].validation.isEmpty());

        QCOMPARE(campos[3].name, "EdtKOLM4");
        QCOMPARE(campos[3].column, "Codigo_Barras");
        QCOMPARE(campos[3].length, 60);
        QCOMPARE(campos[3].line, 2);

        // A lookup holds its key and shows its text; "NOT NULL" stays a mark.
        QCOMPARE(campos[4].value, Value(4));
        QCOMPARE(campos[4].text, "Ana");
        QCOMPARE(campos[4].query, "select 1");
        QCOMPARE(campos[4].validation, "NOT NULL");
        QCOMPARE(campos[4].codigo, 77);

        QVERIFY(campos[5].column.isEmpty());
        QVERIFY(campos[5].query.isEmpty());
        QCOMPARE(campos[5].text, "#2A579A");
        QCOMPARE(campos[5].length, 12);
    }

    // What a save writes, read back from live fields as the user left them.
    void writesTheFieldsAsTheUserLeftThem()
    {
        fieldform::FieldPanel painel("ScrollLCTO");
        painel.build(camposDoLancamento(definicao({
                         {"Histórico", true, {}, "STRING", "Historico", 200, {}, {}, "Aluguel", {}, 1, {}},
                         {"Vencimento", true, {}, "DATE", "Dt_Vcto", {}, {}, {}, "10/01/2027", {}, 1, {}},
                         {"Descrição", false, {}, "STRING", "Descricao", {}, {}, {}, {}, {}, 2, {}},
                         {"Banco", true, {}, "STRING", "InfoAdicional_Banco", {}, {}, {}, "341", {}, 3, {}},
                         {"Agência", true, {}, "INTEGER", "InfoAdicional_Agencia", {}, {}, {}, "12", {}, 3, {}},
                         {"Valor", true, {}, "MONEY", "Vlr_Lcto", {}, {}, {}, {}, {}, 4, {}},
                     })),
                     {.tabela = "Db_Kolm", .nomePK = "Cod_Kolm"});
        painel.field("Historico")->clear();
        painel.field("Dt_Vcto")->clear();
        // Typed with its thousands dot, the amount is read once, to the cent.
        auto* valor = qobject_cast<QLineEdit*>(painel.field("Vlr_Lcto")->control());
        QTest::keyClicks(valor, "2.500,75");
        QVERIFY(painel.checkReadable());

        const QString info = "Info_Adicional=<Banco>341</Banco><Agencia>12</Agencia>";
        QCOMPARE(described(colunasDoLancamento(painel.values(), true)), info + " Vlr_Lcto=2500.75");
        QCOMPARE(described(colunasDoLancamento(painel.values(), false)),
                 info + " Historico=null Dt_Vcto=null Vlr_Lcto=2500.75");
    }
};

QUORVAN_TEST_MAIN(Editor)
#include "tst_editor.moc"
