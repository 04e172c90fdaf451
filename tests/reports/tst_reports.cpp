/*
 * Checks how report rows, pasted lists and report calls are interpreted, first on rows made by
 * hand and then on the office's own reports. The later tests follow the path of a report: its
 * definition names a function, linhasDoRelatorio turns that into a bound statement, the rows point
 * back to their records, and detalheDaLinha builds the query for one row's detail. Those that run
 * queries need a test::Office before they touch the session.
 */
#include "db/pool.h"
#include "reports/queries.h"
#include "reports/rules.h"
#include "support/office.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::reports;

namespace {

// Makes a single row from names and values paired by position, so both lists must have the same
// length. The row outlives the Rows it is taken from and has to keep its data by itself.
db::Row linha(const QStringList& names, const QList<db::Value>& values)
{
    QList<db::Column> columns;
    for (const QString& name : names)
        columns.append({name});
    return db::Rows(columns, std::vector<db::Value>(values.begin(), values.end())).first();
}

// The values passed with these names follow this order: table, record key, whether there are
// files, folder key.
const QStringList origem = {"Tabela_origem_hide", "CODIGO_ORIGEM_HIDE", "Bit_Arquivo_hide", "Codigo_Pasta_hide"};

} // namespace

class Reports : public QObject {
    Q_OBJECT

private slots:
    void readsTheRecordBehindARow()
    {
        // A key that is not a number reads as 0, and then a true file flag no longer counts:
        // "doze" with true gives 0 and false. A row without these columns gives an empty table
        // name and zeros instead of an error.
        const struct {
            db::Row row;
            QString tabela;
            int codigo;
            bool temArquivos;
            int codPasta;
        } cases[] = {
            {linha(origem, {"Db_Tarefa", 12, true, 3}), "Db_Tarefa", 12, true, 3},
            {linha(origem, {"Db_Tarefa", 12, false, 3}), "Db_Tarefa", 12, false, 3},
            {linha(origem, {"Db_Tarefa", 12, "sim", 3}), "Db_Tarefa", 12, false, 3}, // no boolean: no files
            {linha(origem, {"Db_Tarefa", "doze", true, "x"}), "Db_Tarefa", 0, false, 0},
            {linha({"Pasta"}, {"CIV-0001"}), "", 0, false, 0},
        };
        for (const auto& c : cases) {
            const OrigemDaLinha lida = origemDaLinha(c.row);
            QCOMPARE(lida.origem.tabela, c.tabela);
            QCOMPARE(lida.origem.codigo, c.codigo);
            QCOMPARE(lida.temArquivos, c.temArquivos);
            QCOMPARE(lida.codPasta, c.codPasta);
            QCOMPARE(lida.origem.modulo, "ZUnt");
        }
    }

    // Collects the keys of several rows for one common table. Rows without a record are passed
    // over, and the table name is compared without regard to case, so db_tarefa joins Db_Tarefa.
    void takesTheRecordsOfOneTableOnly()
    {
        const db::Row tarefa = linha(origem, {"Db_Tarefa", 12, true, 3});
        const db::Row outraTarefa = linha(origem, {"db_tarefa", 14, true, 3});
        const db::Row semRegistro = linha({"Pasta"}, {"CIV-0001"});
        const db::Row deposito = linha(origem, {"Db_Deposito", 12, true, 3});

        const std::optional<Registros> tarefas = registrosDe({tarefa, semRegistro, outraTarefa});
        QVERIFY(tarefas);
        QCOMPARE(tarefas->codigos, (QList<int>{12, 14}));
        QVERIFY(!registrosDe({tarefa, deposito})); // Not every key filed under the last row's table.
    }

    // The name is cut to 31 characters, the longest Excel allows, before the forbidden signs are
    // removed. The first 31 end after "de "; dropping the hyphen and the slash leaves 29, with two
    // spaces where the hyphen stood.
    void namesTheSheetAfterTheReport()
    {
        QCOMPARE(nomeDaPlanilha("Prazos - Tarefas/Audiências de 2026 e 2027"), "Prazos  TarefasAudiências de ");
        QCOMPARE(nomeDaPlanilha("Andamentos por mês"), "Andamentos por mês");
    }

    // valoresColados splits the text into lines, trims them, drops blank ones and, if asked, the
    // heading; duplicates stay. existem gives one flag per value, in the same order: true if some
    // entry of the column begins with it, ignoring case. So "TRAB" is found, but "0003" is not at
    // the beginning, and "TRAB-0003 x" is longer than the entry.
    void comparesPastedValuesByPrefix()
    {
        const QStringList coluna = {"CIV-0001", "civ-0002 apenso", "TRAB-0003"};
        const struct {
            QString texto;
            bool ignoraPrimeira;
            QStringList valores;
            QList<bool> existem;
        } cases[] = {
            {"Pasta\r\nciv-0001\r\n\r\n  CIV-0002  \r\n", true, {"civ-0001", "CIV-0002"}, {true, true}},
            {"CIV-0001\nCIV-0001\n0003", false, {"CIV-0001", "CIV-0001", "0003"}, {true, true, false}},
            {"TRAB\r\nTRAB-0003 x", false, {"TRAB", "TRAB-0003 x"}, {true, false}},
        };
        for (const auto& c : cases) {
            const QStringList valores = valoresColados(c.texto, c.ignoraPrimeira);
            QCOMPARE(valores, c.valores);
            QCOMPARE(existem(valores, coluna), c.existem);
        }
    }

    void bindsTheRowKeysAsWholeTokens()
    {
        test::Office office;
        const db::Row row = linha({"PK_COD", "pk_cod_x", "Pasta"}, {5, 7, "CIV"});
        // @pk_cod_x must not be read as @PK_COD followed by "_x", though the names match so far
        // when case is ignored. The quoted '@PK_COD' is a literal and stays, and so does @PASTA,
        // whose column is not a key.
        const db::Statement detalhe =
            detalheDaLinha("FN_Detalhe(@pk_cod_x, @PK_COD, '@PK_COD', @Cod_Usuario, @PASTA)", row);
        QCOMPARE(detalhe.sql, "select *\nfrom FN_Detalhe(?, ?, '@PK_COD', ?, @PASTA)");
        // The values follow the order of the question marks in the text, not that of the row's
        // columns: 7 before 5.
        QCOMPARE(detalhe.values, (QList<db::Value>{"7", "5", codUsuario()}));

        const db::Statement linhas = linhasDoRelatorio("fn_rel(@cod_report, @CodUsuario, 'em aberto')", 3);
        QCOMPARE(linhas.sql, "select *\nFrom fn_rel(?, ?, 'em aberto')"); // Its letters as written.
        QCOMPARE(linhas.values, (QList<db::Value>{3, codUsuario()}));
    }

    void theOfficeReportsRunWithTheirColumnsAndDetails()
    {
        test::Office office;
        db::Pool::Lease db = Session::current().pool()->acquire();
        const QList<Relatorio> relatorios = listaRelatorios(*db);
        QStringList nomes;
        for (const Relatorio& relatorio : relatorios) {
            nomes.append(relatorio.nome);
            QVERIFY(!relatorio.descricao.isEmpty());
            const Definicao definicao = definicaoDoRelatorio(*db, relatorio.codigo);
            const db::Rows rows = db->query(linhasDoRelatorio(definicao.funcao, relatorio.codigo));
            // Keeps the loop below and rows.first() from running on an empty or nearly empty
            // report.
            QVERIFY2(rows.size() > 2, qPrintable(relatorio.nome));
            QVERIFY(std::ranges::any_of(rows.columns(), [](const db::Column& column) {
                return column.name.contains("NIVEL", Qt::CaseInsensitive)
                    && column.name.contains("CAPTION", Qt::CaseInsensitive);
            }));
            for (const db::Row row : rows) {
                const OrigemDaLinha lida = origemDaLinha(row);
                QVERIFY(lida.temArquivos && lida.codPasta > 0);
                // The record a row names must exist exactly once. The key column is chosen from
                // the table name, with Cod_Andamento for any table other than the two named, so a
                // report on a further table needs its own branch here.
                QCOMPARE(
                    office
                        .scalar(QString("select count(*) from %1 where %2 = ?")
                                    .arg(lida.origem.tabela, lida.origem.tabela == "Db_Tarefa"     ? "Cod_Tarefa"
                                                             : lida.origem.tabela == "Db_Deposito" ? "Cod_Deposito"
                                                                                                   : "Cod_Andamento"),
                                {lida.origem.codigo})
                        .toInt(),
                    1);
            }
            const db::Rows detalhe = db->query(detalheDaLinha(definicao.funcaoDados, rows.first()));
            QCOMPARE(detalhe.size(), 1);
            QVERIFY(detalhe.first()[0].toString().contains("<"));
        }
        // The order counts as well as the names.
        QCOMPARE(nomes, (QStringList{"Tarefas em aberto por responsável", "Depósitos judiciais por banco",
                                     "Andamentos por mês"}));

        // The tasks report colours the user's own tasks and the late ones.
        const db::Rows tarefas = db->query(linhasDoRelatorio(definicaoDoRelatorio(*db, 1).funcao, 1));
        int proprias = 0;
        int atrasadas = 0;
        for (const db::Row row : tarefas) {
            proprias += row["COLOR_FONT_HIDE"].isNull() ? 0 : 1;
            atrasadas += row["COLOR_BACK_HIDE"].isNull() ? 0 : 1;
        }
        // The font colour marks the user's own tasks, so the coloured rows must equal the active,
        // pending tasks of user 1, counted directly in the database.
        QCOMPARE(proprias, office
                               .scalar("select count(*) from Vrel.Tarefa where Bit_Ativo and Bit_Pendente "
                                       "and Cod_UserResponsavel = 1")
                               .toInt());
        // Some tasks but not all must be late; colouring none or every one of them would fail
        // here.
        QVERIFY(atrasadas > 0 && atrasadas < tarefas.size());

        // The deposits are for the lawyers.
        db.reset();
        office.logOn(test::Office::restrictedUser);
        // Two of the three reports remain for this user. The session is asked for its pool again
        // after the log-on, and the temporary lease lasts until the end of the statement, long
        // enough for the list to be read.
        QCOMPARE(listaRelatorios(*Session::current().pool()->acquire()).size(), 2);
    }
};

QUORVAN_TEST_MAIN(Reports)
#include "tst_reports.moc"
