/*
 * Checks how form fields turn into a pending statement and how blank fields fill up from a grid
 * row. The first two tests flatten the statement into sorted column=value text through one helper,
 * so they compare what would be written; the third reads the field values straight after filling.
 * Grid rows are built in memory.
 */
#include "recordgroups/rules.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::fieldform;
using namespace quorvan::recordgroups;
using enum FieldType;

namespace {

// Sorting makes the result independent of the order in which the statement lists its columns.
QStringList written(const PendingStatement& statement, int ownerKey)
{
    QStringList pairs;
    for (const auto& [column, value] : statement.assignments(ownerKey))
        pairs.append(column + u'=' + value.toString());
    pairs.sort();
    return pairs;
}

} // namespace

class TestRules : public QObject {
    Q_OBJECT

private slots:
    void extraColumnsTravelAsTaggedTextAndOnlyAnOpenKeyIsTheOwners()
    {
        // Cod_Pessoa comes without a value, so the owner key 55 fills it, while Cod_User keeps its
        // own 7.
        const PendingStatement statement = comandoDoFormulario({{String, "Nome", "Nome", "Ana", "Ana"},
                                                                {String, "INFOADICIONAL_Banco", "Banco", "341", "341"},
                                                                {CodigoExterno, "Cod_Pessoa"},
                                                                {CodigoExterno, "Cod_User", {}, 7}});
        QCOMPARE(written(statement, 55),
                 QStringList({"Cod_Pessoa=55", "Cod_User=7", "Info_Adicional=<Banco>341</Banco>", "Nome=Ana"}));
    }

    void aStoredRowNeverChangesItsPick()
    {
        const QList<FieldDefinition> fields{{.type = FormSeleciona, .column = "Cod_Juizo", .value = 9}};
        // The pick 4 beats the field's 9; with no pick, 9 stays. With false as third argument
        // nothing is written, even though 4 is given.
        QCOMPARE(written(edicaoDaLinha(fields, {}, true, 4).comando, 1), QStringList{"Cod_Juizo=4"});
        QCOMPARE(written(edicaoDaLinha(fields, {}, true).comando, 1), QStringList{"Cod_Juizo=9"});
        QCOMPARE(written(edicaoDaLinha(fields, {}, false, 4).comando, 1), QStringList());
    }

    void emptyFieldsTakeWhatTheGridShows()
    {
        // "Santos" gives way to 103 from FK_Cidade, "Casa" becomes its item key 2, and Nome keeps
        // the value it already has.
        const db::Rows grid({{"CEP"}, {"Cidade"}, {"FK_Cidade"}, {"Sede"}, {"Tipo"}, {"Valor"}, {"Nome"}},
                            {"01501000", "Santos", 103, "Sim", "Casa", "R$ 2.500,75", "da grade"});
        QList<FieldDefinition> fields{
            {.type = CepBusca, .caption = "cep"},  {.type = FormBusca, .caption = "Cidade"},
            {.type = CheckBox, .caption = "Sede"}, {.type = ComboBox, .caption = "Tipo", .items = {{"2", "Casa"}}},
            {.type = Money, .caption = "Valor"},   {.type = String, .caption = "Nome", .value = "do banco"}};
        completaPelaGrade(fields, grid.first());

        QStringList values;
        for (const FieldDefinition& field : fields)
            values.append(field.value.toString());
        QCOMPARE(values, QStringList({"01501000", "103", "1", "2", "2500.75", "do banco"}));

        // The grid shows "SIM" or "NÃO": no other word ticks the box.
        for (const char* shown : {"1", "true", "NÃO", " SIM"}) {
            // A new box for each word, since a field that already has a value is not refilled.
            QList<FieldDefinition> box{{.type = CheckBox, .caption = "Sede"}};
            completaPelaGrade(box, db::Rows({{"Sede"}}, {db::Value(shown)}).first());
            QVERIFY2(box.first().value.isNull(), shown);
        }
    }
};

QUORVAN_TEST_MAIN(TestRules)
#include "tst_rules.moc"
