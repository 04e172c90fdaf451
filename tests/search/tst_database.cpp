/*
 * Runs the searches and record moves against the office's test database, where much of the logic
 * lives in SQL functions and in the definitions of Sys_Pesquisa. Each test makes its own Office,
 * prepares rows through it, and takes a connection from the session's pool for the functions under
 * test. Results are compared in order, so sorting counts as well as content.
 */
#include "search/queries.h"
#include "search/rules.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::search;

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    /// Also guards the searches that other areas define.
    void everyDefinedSearchRuns()
    {
        test::Office office;
        const db::Pool::Lease db = Session::current().pool()->acquire();
        for (const db::Row& row : office.sql("select Chave from Sys_Pesquisa")) {
            const QString chave = row[0].toString();
            messages::guarded(chave, [&] {
                const Resultado resultado = busca(*db, BuscaRapida(chave), {.codPasta = 1}, "");
                // A search without hits gives a default entry here instead of failing. Its detail
                // is asked for only when there is a code to ask about.
                const int codigo = resultado.escolhas().value(0).codigo;
                if (!resultado.definicao.fnDetalhe.isEmpty() && codigo != 0)
                    QVERIFY2(!db->query(detalhe(resultado.definicao, {}, codigo)).isEmpty(), qPrintable(chave));
                if (!resultado.definicao.fnCampos.isEmpty())
                    db->query(preenche(
                        {.sql = resultado.definicao.fnCampos, .valores = {{"COD_FORMSELECIONA", {}}, {"STEP", 0}}},
                        {.codAtual = codigo}, {}, codUsuario()));
            });
        }
        // Checked after the loop, so that one run covers all the keys and shows every message that
        // came up.
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
    }

    void findsDefinitionsByTheKeysThatEditorsUse()
    {
        test::Office office;
        const db::Pool::Lease db = Session::current().pool()->acquire();
        // The keys differ in case, and some lack the table or keep only its dot; all must find a
        // definition that lists something.
        for (const char* chave : {"db_Processo.cod_fase", "db_PRocesso.cod_USER", "db_Processo.cod_Cliente",
                                  ".Cod_Pasta", "Db_Tarefa.cod_TpSUBTarefa", "Db_Tarefa.cod_userSolicitacao",
                                  "Db_Andamento.cod_TpAndamento", ".Cod_TpParticipante", "Cod_TpArquivo"})
            QVERIFY2(!busca(*db, BuscaRapida(chave), {}, "").linhas.isEmpty(), chave);
        QVERIFY_THROWS_EXCEPTION(db::Error, leDefinicao(*db, "Db_Processo.Cod_Nada", {}));

        // Defines the search for the task table only. It must be found despite small letters and a
        // trailing space, while the same column of another table keeps its own definition.
        office.sql("call define_pesquisa('Db_Tarefa.Cod_Juizo', 'Local', 'select 1')");
        QCOMPARE(leDefinicao(*db, "db_tarefa.cod_juizo ", {}).fnPesquisa, "select 1");
        QVERIFY(leDefinicao(*db, "Db_Processo.Cod_Juizo", {}).fnPesquisa != "select 1");
    }

    void listsWhatServesThePortfolio()
    {
        test::Office office;
        // Done before the searches, so that all three ways of asking see action 109 as inactive
        // and must give the same two names.
        office.sql("update Tb_Acao set Bit_Ativo = false where Cod_Acao = 109");
        const db::Pool::Lease db = Session::current().pool()->acquire();
        for (const Fonte& fonte : {BuscaRapida("Cod_Acao"), pesquisaRapidaDaCarteira("FN_PROC_Pesquisa_Acao"),
                                   pesquisaRapidaCarteira("FN_CAD_PesquisaArgumentoCadastro", "TB_ACAO")}) {
            QStringList textos;
            for (const Escolha& escolha : busca(*db, fonte, {.codCarteira = 104}, "").escolhas())
                textos.append(escolha.texto);
            QCOMPARE(textos, QStringList({"Divórcio", "Mandado de segurança"}));
        }
    }

    void describesTheFormOfATable()
    {
        test::Office office;
        const db::Rows campos = office.sql("select * from FN_TBPRO_CamposTabela('Cod_Acao', 108)");
        QCOMPARE(campos.size(), 2);
        // Columns are read by position, counted from 0, so a change to the order of the function's
        // result shows here. Column 11 is the text shown; for the search field, column 12 has the
        // code behind it.
        QCOMPARE(campos[0][11], "Divórcio");
        QCOMPARE(campos[1][4], "FORM_BUSCA");
        QCOMPARE(campos[1][11], "Família");
        QCOMPARE(campos[1][12], "104");

        // Column 6 holds a condition with a place for the field's value. Filled with nothing, it
        // must give false.
        const db::Statement vazio =
            preenche({.sql = campos[0][6].toString(), .valores = {{"VALOR_CAMPO", {}}}}, {}, {}, 1);
        QCOMPARE(office.scalar(vazio.sql, vazio.values), false);
    }

    void movesARecordWithItsDependants()
    {
        test::Office office;
        // Codes above 9000 keep these rows apart from the others. Entry 9001 and the removed 9002
        // are to be moved, 9003 shares the number of 9001, and task 9002 hangs below task 9001,
        // which came from entry 9001.
        office.sql(R"(
            insert into Db_OutroNumero (Cod_OutroNumero, Cod_Pasta, Cod_TpOutroNumero, Numero) values (9001, 1, 1, '1');
            insert into Db_Andamento (Cod_Andamento, Cod_Pasta, Cod_OutroNumero, Cod_TpAndamento, Dt_Andamento, Bit_Ativo)
            values (9001, 1, 9001, 1, current_date, true), (9002, 1, null, 1, current_date, false),
                   (9003, 1, 9001, 1, current_date, true);
            insert into Db_Tarefa (Cod_Tarefa, Cod_Pasta, Cod_TarefaPai, Cod_AndamentoOrigem, Cod_TpTarefa, Dt_Limite,
                                   Cod_UserResponsavel)
            values (9001, 1, null, 9001, 1, current_date, 1), (9002, 1, 9001, null, 1, current_date, 1))");
        // Gives the entries, then the tasks, each as folder and links. concat_ws leaves out nulls,
        // so a lost link vanishes: "2/9001" is folder 2 with an origin for task 9001, but with a
        // parent for task 9002.
        const auto lugares = [&] {
            return office.scalar(R"(select concat_ws(' | ',
                (select string_agg(concat_ws('/', Cod_Pasta, Cod_OutroNumero), ' ' order by Cod_Andamento)
                 from Db_Andamento where Cod_Andamento > 9000),
                (select string_agg(concat_ws('/', Cod_Pasta, Cod_TarefaPai, Cod_AndamentoOrigem), ' ' order by Cod_Tarefa)
                 from Db_Tarefa where Cod_Tarefa > 9000)))");
        };
        const db::Pool::Lease db = Session::current().pool()->acquire();

        QCOMPARE(mudaPastaEmLote(*db, "Db_Andamento", {9001, 9002}, 2),
                 "Andamento 9001: agora na pasta CIV-0002.\r\n"
                 "Andamento 9002: sem alteração. Este andamento foi removido e não pode ser alterado.");
        // Entry 9001 moved to folder 2 without its number, which stays in folder 1 with entry
        // 9003. Both tasks followed, the second through its parent.
        QCOMPARE(lugares(), "2 1 1/9001 | 2/9001 2/9001");

        mudaPastaUmAUm(*db, "Db_OutroNumero", {9001}, 3);
        mudaPastaUmAUm(*db, "Db_Tarefa", {9002}, 4);
        // The number takes entry 9003 along to folder 3, but not 9001, which let go of it. Task
        // 9002, moved alone, loses its parent.
        QCOMPARE(lugares(), "2 1 3/9001 | 2/9001 4");

        QCOMPARE(mudaPastaEmLote(*db, "Db_Andamento", {}, 2), "Nenhum registro selecionado.");
        QVERIFY_THROWS_EXCEPTION(db::Error, mudaPastaEmLote(*db, "Tb_Usuario", {1}, 2));
        // Called directly, so the refusal of a user without the right must come from the database
        // itself.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 db->call("PCD_PROC_MudaPasta", {"Db_Andamento", 9001, 3, office.restrictedUser}));
    }
};

QUORVAN_TEST_MAIN(TestDatabase)
#include "tst_database.moc"
