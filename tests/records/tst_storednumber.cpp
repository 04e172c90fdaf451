/*
 * Checks that opening an editor and saving it untouched keeps a reference to a number deactivated
 * in the meantime. One test body serves deposits and financial entries, with a data row naming the
 * tab, window, table, columns and list to use. It prepares the record in the database, goes
 * through the window as a user would, then reads the column back.
 */
#include "support/casewindow.h"
#include "support/test.h"

#include <QComboBox>

using namespace quorvan;
using test::CaseWindow;

namespace {

/// A record of case 1 that an editor of the case window shows, and the column that holds one of the case's numbers.
struct Registro {
    QString aba;
    QString janela;
    // Table and column names are pasted into the SQL text, since identifiers cannot be bound;
    // values go in as parameters.
    QString tabela;
    QString chave;
    QString coluna;
    QString lista;
    int tipoNumero = 0; ///< The client's own references are of a type that takes no progress entries.
};

} // namespace

// Lets the test's data table carry the struct as one column; it has to stand outside the
// namespace, after the full definition.
Q_DECLARE_METATYPE(Registro)

class StoredNumber : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, not once for the class, so every row starts with the window
    // forgotten.
    void init() { CaseWindow::forget(); }

    void anUntouchedSaveKeepsANumberRemovedSince_data()
    {
        QTest::addColumn<Registro>("registro");
        QTest::newRow("deposit") << Registro{
            "Deposito", "FrmInfDeposito", "Db_Deposito", "Cod_Deposito", "Cod_OutroNumeroCliente", "CmbNProcesso", 2};
        QTest::newRow("financial entry, case number") << Registro{
            "Lancamento", "FrmInfLancamento", "Db_Lancamento", "Cod_Lancamento", "Cod_OutroNumero", "CmbNProcesso", 2};
        // Same table and window as the row before, but another column and list, and a number of
        // type 5.
        QTest::newRow("financial entry, client number") << Registro{"Lancamento",
                                                                    "FrmInfLancamento",
                                                                    "Db_Lancamento",
                                                                    "Cod_Lancamento",
                                                                    "Cod_OutroNumeroCliente",
                                                                    "CmbNcliente",
                                                                    5};
    }

    void anUntouchedSaveKeepsANumberRemovedSince()
    {
        QFETCH(const Registro, registro);
        test::Office office;
        const int numero = office
                               .scalar("insert into Db_OutroNumero (Cod_Pasta, Cod_TpOutroNumero, Numero) "
                                       "values (1, ?, 'ANTIGO-77') returning Cod_OutroNumero",
                                       {registro.tipoNumero})
                               .toInt();
        // The lowest key makes the choice of record repeatable.
        const int codigo =
            office.scalar(QString("select min(%1) from %2 where Cod_Pasta = 1").arg(registro.chave, registro.tabela))
                .toInt();
        const QString armazenado =
            QString("select %1 from %2 where %3 = ?").arg(registro.coluna, registro.tabela, registro.chave);
        office.sql(QString("update %1 set %2 = ? where %3 = ?").arg(registro.tabela, registro.coluna, registro.chave),
                   {numero, codigo});
        // Only the flag changes: the number's row stays, so the record still points at something
        // that exists.
        office.sql("update Db_OutroNumero set Bit_Ativo = false where Cod_OutroNumero = ?", {numero});

        SelecaoProcesso selecao{.numeroDeposito = numero, .deposito = codigo};
        // An entry is selected by its nature as well as its key, and the nature is found through
        // the entry's type.
        if (registro.tabela == "Db_Lancamento") {
            selecao = {.natureza = office
                                       .scalar("select t.Cod_NaturezaLancamento from Db_Lancamento l "
                                               "join Tb_TpLancamento t using (Cod_TpLancamento) "
                                               "where l.Cod_Lancamento = ?",
                                               {codigo})
                                       .toInt(),
                       .lancamento = codigo};
        }
        const auto consulta = CaseWindow::open(1, registro.aba, selecao);
        // Makes sure the edit button will open the prepared record and not another.
        QCOMPARE(test::child<ui::CardList>(consulta.frame(), "ScrollGrid")->selectedKeys(), {codigo});
        test::click(consulta.frame(), "BtnEditar");
        QWidget* editor = test::window(registro.janela);
        // The save button becomes enabled once the load is over; before that the list may not hold
        // its text yet.
        test::waitFor([&] { return test::child(editor, "BtnSalvar")->isEnabled(); }, "the editor's load");
        const auto* lista = test::child<QComboBox>(editor, registro.lista);
        // Copied before the save, after which the editor and its list may be gone.
        const QString mostrado = lista->currentText();

        test::click(editor, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
        QCOMPARE(office.scalar(armazenado, {codigo}), numero);
        QVERIFY2(mostrado.contains("ANTIGO-77"), qPrintable(mostrado));
        // A save that wrote nothing would also leave the number in place, so the change date must
        // be set too.
        QVERIFY(!office
                     .scalar(QString("select Dt_Alterado from %1 where %2 = ?").arg(registro.tabela, registro.chave),
                             {codigo})
                     .isNull());
    }
};

QUORVAN_TEST_MAIN(StoredNumber)
#include "tst_storednumber.moc"
