/*
 * Compares, in a test office's database, the number of columns a record's data function returns
 * with the number of variables FN_REPO_Pesquisa_Variaveis lists for its table. Each data row names
 * a table, its function and its key column, and the test body runs once per row, over every record
 * of that table.
 */
#include "support/office.h"
#include "support/test.h"

using namespace quorvan;

/// What a model job takes from the office: for each kind of record, the model's variables in their order, and the
/// record's data row with a value for each of them, by position.
class ModelData : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name without "_data", so the two are renamed
    // together.
    void everyKindOfRecordAnswersAValueForEachVariable_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("chave");
        QTest::newRow("progress entry") << "Db_Andamento"
                                        << "FN_REPO_DadosAndamento"
                                        << "Cod_Andamento";
        QTest::newRow("financial entry") << "Db_Lancamento"
                                         << "FN_REPO_DadosLctoFin"
                                         << "Cod_Lancamento";
        QTest::newRow("object") << "Db_Objeto"
                                << "FN_REPO_DadosObjeto"
                                << "Cod_Objeto";
        QTest::newRow("batch") << "Db_LoteFin"
                               << "FN_REPO_DadosLoteFin"
                               << "Cod_LoteFin";
        QTest::newRow("receipt") << "Db_Recibo"
                                 << "FN_REPO_DadosRecibo"
                                 << "Cod_Recibo";
    }

    void everyKindOfRecordAnswersAValueForEachVariable()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, funcao);
        QFETCH(QString, chave);
        test::Office office;
        // As a bound value the name keeps its case, unlike the unquoted table name in the next
        // query, so it is lowered here.
        const int variaveis =
            office.scalar("select count(*) from FN_REPO_Pesquisa_Variaveis(?)", {tabela.toLower()}).toInt();
        QVERIFY(variaveis > 1);
        const db::Rows registros = office.sql(QString("select %1 from %2 order by 1").arg(chave, tabela));
        // With no records the loop below would pass without checking anything.
        QVERIFY(!registros.isEmpty());
        for (const db::Row& registro : registros) {
            const db::Rows dados = office.sql(QString("select * from %1(?)").arg(funcao), {registro[0]});
            QCOMPARE(dados.size(), 1);
            QCOMPARE(dados.columnCount(), variaveis);
            // Today's date and time, last, come for every record.
            QVERIFY2(!dados.cell(0, variaveis - 1).isNull(), qPrintable(registro[0].toString()));
        }
        // An unknown key answers no row at all, rather than one row of nulls.
        QCOMPARE(office.sql(QString("select * from %1(-1)").arg(funcao)).size(), 0);
    }
};

QUORVAN_TEST_MAIN(ModelData)
#include "tst_modeldata.moc"
