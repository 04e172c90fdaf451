#include "attachments/editorpanel.h"
#include "db/pool.h"
#include "fieldform/engine/fieldpanel.h"
#include "files/repository.h"
#include "files/transfers.h"
#include "reports/module.h"
#include "reports/rotinas.h"
#include "reports/rotinawindow.h"
#include "shared/session.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/gui.h"
#include "support/lookup.h"
#include "support/office.h"
#include "support/test.h"
#include "ui/cards/cardlist.h"
#include "ui/grid/resultgrid.h"
#include "ui/statepane.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTimer>

using namespace quorvan;
using namespace quorvan::reports;

namespace {

db::Rows umaLinha(const QStringList& names, const QList<db::Value>& values)
{
    QList<db::Column> columns;
    for (const QString& name : names)
        columns.append({name});
    return db::Rows(columns, std::vector<db::Value>(values.begin(), values.end()));
}

db::Row linha(const QStringList& names, const QList<db::Value>& values)
{
    return umaLinha(names, values).first();
}

/// A routine whose procedure answers, for the log, what it was given.
void addEchoRoutine(test::Office& office)
{
    office.sql(R"(insert into Sys_ZUnt_RotinaOpcoes (Cod_RotinaOpcoes, Nome, Fn_Campos, Procedimento) values
        (50, 'Eco', 'select * from FN_ZUNT_CamposRotina(@COD_ROTINA, @Cod_User)',
         $$select 'okpr', concat_ws('|', @PK_COD_TAREFA::text, @VALOR::text, @QUANDO::timestamp::text, @AVISAR::text,
                                    @COPIAR::text, @SITUACAO::text, @NOTA::text, @NADA::text, @COD_USER::text)$$))");
    office.sql(R"(insert into Sys_ZUnt_RotinaCampo (Cod_RotinaOpcoes, Ordem, Caption, Parametro, Tipo, Restricao,
                                                    Linha, Consulta) values
        (50, 1, 'Valor', '@VALOR', 'FLOAT', null, null, null),
        (50, 2, 'Quando', '@QUANDO', 'DATETIME', 'NOT NULL', null, null),
        (50, 3, 'Avisar', '@AVISAR', 'CHECKBOX', null, 1, null),
        (50, 4, 'Copiar', '@COPIAR', 'CHECKBOX', null, 1, null),
        (50, 5, 'Situação', '@SITUACAO', 'COMBO_SQL', 'NOT NULL', null,
         'select Nome as UtilizarBusca, Cod_StatusTarefa as Codigo_Hide from Tb_StatusTarefa
          where lib.contains(Nome, @ARGUMENTO) order by Nome'),
        (50, 6, 'Nota', '@NOTA', 'STRING', $$select @COLUMN_AVISAR::boolean, 'Marque avisar'$$, null, null),
        (50, 7, 'Nada', '@NADA', 'STRING', $$select @COLUMN_VALOR::numeric < 1000000, ''$$, null, null))");
}

/// Routine 53, which takes files for records of that table, and the file of the repository's PDF model.
void addModelRoutine(test::Office& office, const QString& tabela)
{
    office.sql("insert into Sys_ZUnt_RotinaOpcoes (Cod_RotinaOpcoes, Nome, Fn_Campos, Procedimento) "
               "values (53, 'Modelos', '', '')");
    office.sql("insert into Sys_ZUnt_RotinaCampo (Cod_RotinaOpcoes, Ordem, Caption, Parametro, Tipo, Bit_Arquivo, "
               "Tabela_Arquivo) values (53, 1, 'Nota', '@NOTA', 'STRING', true, ?)",
               {tabela});
    Session::current().store()->upload(test::writeFile(QDir::homePath() + "/juntada.pdf", "%PDF juntada"),
                                       {"repositorio", "Peticao_Juntada.pdf"});
}

Parametros parametrosDe(int codRotina)
{
    const db::Pool::Lease db = Session::current().pool()->acquire();
    const Rotina rotina{.codigo = codRotina, .fnCampos = "select * from FN_ZUNT_CamposRotina(@COD_ROTINA, @Cod_User)"};
    return leParametros(*db, db->query(camposDaRotina(ModoRotina::Zunt, rotina, std::nullopt)));
}

/// The report module, with the tasks report run.
struct ModuloAberto {
    ModuloAberto()
        : window(new TFrmModuloZunt)
        , grid(test::child<ui::ResultGrid>(window, "GridZunt"))
    {
        window->showCentred(nullptr);
        run("Tarefas em aberto por responsável");
    }

    ~ModuloAberto()
    {
        if (window)
            window->close();
    }

    void run(const QString& name) const
    {
        auto* relatorios = test::child<QComboBox>(window, "CmbComboRelatorio");
        test::waitFor([&] { return relatorios->isEnabled(); }, "the reports");
        relatorios->setCurrentIndex(relatorios->findText(name));
        window->buscaResultado();
        test::waitFor([&] { return grid->hasResult(); }, "the report");
    }

    QPointer<TFrmModuloZunt> window;
    ui::ResultGrid* grid;
};

/// Picks the model of that title in the repository that the routine window's button opens.
void escolheModelo(QWidget* rotina, const QString& titulo)
{
    test::click(rotina, "AdvMetroButton3");
    QWidget* repositorio = test::window("FrmRepositorio");
    auto* cards = test::child<ui::CardList>(repositorio, "ScrollGrid");
    test::waitFor([&] { return cards->state() != ui::StatePane::State::Loading; }, "the models");
    test::clickCard(cards, test::cardTitled(cards, titulo));
    test::click(repositorio, "PnlSelecionar");
    QVERIFY(!test::findWindow("FrmRepositorio"));
}

/// Whether a drag starts when the pointer moves away from the first tile.
bool arrastaPrimeiro(QWidget* host)
{
    QWidget* viewport = test::child<QListView>(host, "ScrollGridArquivo")->viewport();
    const QPoint from(40, 20);
    const QPoint to = from + QPoint(40, 0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    const bool started = host->findChild<QDrag*>() != nullptr;
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    return started;
}

} // namespace

class Routines : public QObject {
    Q_OBJECT

private slots:
    void bindsTheProcedureByWholeNames()
    {
        const test::Office office; // For the user.
        const db::Row row = linha({"PK_COD", "PK_COD_X", "Pasta"}, {7, 8, "CIV-1"});
        const struct {
            QString procedimento;
            QList<db::Assignment> valores;
            QString sql;
            QList<db::Value> bound;
        } cases[] = {
            // "@PK_COD" does not eat the start of "@PK_COD_X"; the row's keys go as text.
            {"f(@PK_COD_X, @PK_COD)", {}, "f(?, ?)", {"8", "7"}},
            // Only the first "@COD_USER" is the user.
            {"f(@cod_user, @COD_USER)", {}, "f(?, @COD_USER)", {codUsuario()}},
            // The form's values come before the row's, and a text "null" is null; an empty text stays one.
            {"f(@PK_COD, @A, @B)", {{"PK_COD", 3}, {"A", QString()}, {"B", {}}}, "f(?, ?, ?)", {3, QString(), {}}},
            // A literal is left alone.
            {"f('@PK_COD', @PK_COD)", {}, "f('@PK_COD', ?)", {"7"}},
        };
        for (const auto& c : cases) {
            const db::Statement statement =
                procedimentoDaLinha(ModoRotina::Zunt, c.procedimento, c.valores, row, std::nullopt);
            QCOMPARE(statement.sql, c.sql);
            QCOMPARE(statement.values, c.bound);
        }

        // In Kolm mode the focused row fills the grid's placeholders of every selected row; its "PK_C" are its own.
        const QString kolmSql = "f(@cod_RoteiroKolm, @Cod_ContaFinGrid, @COLUMN_Valor, @COLUMN_Outra, @PK_Cod)";
        const db::Row focada = linha({"Cod_ContaFinGrid", "Fk_codRoteiro", "Valor", "PK_Cod"}, {12, 5, "10.5", 1});
        const db::Row outra = linha({"Cod_ContaFinGrid", "Fk_codRoteiro", "Valor", "PK_Cod"}, {13, 6, "99", 2});
        for (const db::Row& selecionada : {focada, outra}) {
            const db::Statement statement = procedimentoDaLinha(ModoRotina::Kolm, kolmSql, {}, selecionada, focada);
            QCOMPARE(statement.sql, "f(?, ?, ?, ?, ?)");
            QCOMPARE(statement.values, (QList<db::Value>{5, "12", "10.5", {}, selecionada["PK_Cod"].toString()}));
        }
        // A group row focused leaves the columns null.
        QCOMPARE(procedimentoDaLinha(ModoRotina::Kolm, kolmSql, {}, outra, std::nullopt).values,
                 (QList<db::Value>{6, "13", {}, {}, "2"}));
    }

    void readsTheAnswerAndWritesTheLog()
    {
        const auto answer = umaLinha;
        const Resposta feita = respostaDe(answer({"s", "m", "c", "t"}, {"okpr ", "Feito", 9, " Db_Andamento"}));
        QVERIFY(feita.feita);
        QCOMPARE(feita.mensagem, "Feito");
        QCOMPARE(feita.codigo, 9);
        QCOMPARE(feita.tabela, "Db_Andamento");
        QVERIFY(!respostaDe(answer({"s", "m"}, {"RECUSADO", "Não"})).feita);
        QVERIFY_THROWS_EXCEPTION(db::Error, respostaDe(answer({"s"}, {"OKPR"})));
        QVERIFY_THROWS_EXCEPTION(db::Error, respostaDe(db::Rows()));

        QCOMPARE(textoDoLog({"a - ok", "b - não"}), "a - ok\r\nb - não\r\n\r\n\r\nQuorvan - ZUNT");
        QVERIFY(caminhoDoLog(ModoRotina::Zunt, QDate(2026, 3, 4)).endsWith("/Quorvan - Log-Zunt04-03.txt"));
        QVERIFY(caminhoDoLog(ModoRotina::Kolm, QDate(2026, 3, 4)).endsWith("/Quorvan - Log-Kolm04-03-.txt"));
    }

    void readsTheParametersOfTheReferenceRoutine()
    {
        test::Office office;
        const Parametros parametros = parametrosDe(1);
        QVERIFY(parametros.arquivos);
        QCOMPARE(parametros.tabelaArquivos, "Db_Andamento");
        QStringList names;
        for (const fieldform::FieldDefinition& field : parametros.campos)
            names.append(field.name + ':' + field.column);
        QCOMPARE(names, (QStringList{"mskdtPicker1:DT_ANDAMENTO", "edtFloatArray2:VLR_DESPESA", "COMBOBOX3:GRUPO",
                                     "CxBtnEdit4:COD_TPANDAMENTO", "MEMOTBL5:OBSERVACAO"}));
        QCOMPARE(parametros.campos[1].type, fieldform::FieldType::Money);
        QCOMPARE(parametros.campos[1].value, db::Value(db::Decimal())); // An amount starts at "R$ 0,00".
        QCOMPARE(parametros.campos[2].items.size(),
                 office.scalar("select count(*) from Tb_GrupoAndamento where Bit_Ativo").toInt());
        // The database's texts are sent as they stand, a lookup's as a list's.
        QCOMPARE(parametros.campos[3].query,
                 office.scalar("select Consulta from FN_ZUNT_CamposRotina(1, 1) where Parametro = '@COD_TPANDAMENTO'"));
        QVERIFY(parametros.campos[2].query.startsWith("select 0, Cod_GrupoAndamento"));
    }

    void offersTheReportsRoutinesAndTellsWhatIsMissing()
    {
        test::Office office;
        office.sql(R"(insert into Sys_ZUnt_RotinaOpcoes (Cod_RotinaOpcoes, Nome, Descricao, Fn_Campos, Procedimento,
                                                     Ordem)
                      values (51, 'Sem campos', '  Uma   rotina
                                 sem campos ', 'select * from FN_ZUNT_CamposRotina(@COD_ROTINA, @Cod_User)',
                              'select 1', 9))");
        office.sql("insert into Tb_ZUnt_RotinaReport (Cod_RotinaOpcoes, cod_report) values (51, 1), (51, 2)");
        const ModuloAberto report;
        TFrmModuloZunt* modulo = report.window;
        ui::ResultGrid* grid = report.grid;
        const auto cards = [](QWidget* picker) {
            auto* list = test::child<ui::CardList>(picker, "ScrollGridRotina");
            test::waitFor([&] { return list->state() != ui::StatePane::State::Loading; }, "the routines");
            QList<int> keys;
            for (const ui::Card& card : list->cards())
                keys.append(card.key);
            return keys;
        };

        test::click(modulo, "PnlBtnOpcoes");
        QWidget* picker = test::window("FrmZuntRotinas");
        QCOMPARE(cards(picker), (QList<int>{1, 2, 51}));
        QCOMPARE(test::child<ui::CardList>(picker, "ScrollGridRotina")->cards().last().lines[1].value.text,
                 "Uma rotina sem campos");
        test::type(picker, "BtnEdtBuscaRotina", "situação");
        test::press(test::child<QWidget>(picker, "BtnEdtBuscaRotina"), Qt::Key_Return);
        QCOMPARE(cards(picker), {2});

        // Without a selected row, and with a routine that has no fields, the picker stays.
        grid->clearSelection();
        test::click(picker, "Panel3");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Modo ZUNT: Nenhuma informação Selecionada"});
        QVERIFY(grid->selectFirst());
        test::child<QLineEdit>(picker, "BtnEdtBuscaRotina")->clear();
        test::type(picker, "BtnEdtBuscaRotina", "sem campos");
        test::press(test::child<QWidget>(picker, "BtnEdtBuscaRotina"), Qt::Key_Return);
        QCOMPARE(cards(picker), {51});
        test::click(picker, "Panel3");
        test::waitFor([&] { return !office.dialogs.isEmpty(); }, "the fields");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Modo rotina: Não foi possivel popular os campos para esta "
                                              "rotina.\nNenhum campo encontrado para esta rotina."});
        QVERIFY(picker->isVisible());
        QVERIFY(!test::findWindow("FrmZUNTCamposRotina"));

        // Another report has routines of its own; with none the list says so, and there is nothing to choose.
        report.run("Depósitos judiciais por banco");
        test::settle();
        QVERIFY(!test::findWindow("FrmZuntRotinas")); // Its routines were those of the other report.
        test::click(modulo, "PnlBtnOpcoes");
        picker = test::window("FrmZuntRotinas");
        QCOMPARE(cards(picker), {51});
        office.sql("delete from Tb_ZUnt_RotinaReport where cod_report = 2");
        test::press(test::child<QWidget>(picker, "BtnEdtBuscaRotina"), Qt::Key_Return);
        QCOMPARE(cards(picker), {});
        QCOMPARE(test::child<ui::CardList>(picker, "ScrollGridRotina")->stateText(), "Nenhuma Rotina encontrada");
        test::click(picker, "Panel3");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Rotinas: Nenhuma rotina selecionada"});
        modulo->close();
        test::settle();
        QVERIFY(!test::findWindow("FrmZuntRotinas")); // The picker goes with the report window.
    }

    void storesTheFilesWithTheFirstRowThatSucceeds()
    {
        test::Office office;
        const ModuloAberto report;
        TFrmModuloZunt* modulo = report.window;
        ui::ResultGrid* grid = report.grid;
        QVERIFY(grid->selectRows(grid->shownRows().mid(2, 3)) || grid->selectRows({0, 1, 2}));
        QList<int> tarefas;
        for (const int row : grid->selectedRows())
            tarefas.append(grid->rows().cell(row, grid->rows().indexOf("PK_COD_TAREFA")).toInt());
        QCOMPARE(tarefas.size(), 3);

        // The first row is refused, the second fails on the server, the third succeeds.
        office.sql("insert into Sys_ZUnt_RotinaOpcoes (Cod_RotinaOpcoes, Nome, Fn_Campos, Procedimento) "
                   "values (52, 'Arquivos', '', '')");
        office.sql(R"(insert into Sys_ZUnt_RotinaCampo (Cod_RotinaOpcoes, Ordem, Caption, Parametro, Tipo, Bit_Arquivo,
                                                        Tabela_Arquivo) values
                      (52, 1, 'Nota', '@NOTA', 'STRING', true, 'Db_Tarefa'))");
        auto* rotina = new TFrmZuntCamposRotina(
            {.modo = ModoRotina::Zunt, .grid = grid, .codigo = 1, .modulo = "ZUnt"},
            {.codigo = 52,
             .nome = "Arquivos",
             .procedimento =
                 QString("select case @PK_COD_TAREFA::integer when %1 then 'NAO' when %2 then (1 / 0)::text "
                         "else 'OKPR' end, 'feito', @PK_COD_TAREFA::integer, 'Db_Tarefa'")
                     .arg(tarefas[0])
                     .arg(tarefas[1])},
            parametrosDe(52));
        rotina->showCentred(modulo);
        QVERIFY(rotina->arquivos());
        // A file over its extension's limit refuses the whole batch, under the window's own caption; an extension
        // without an active row has a limit of 0.
        office.sql("update Sys_TpArquivoExtensao set Max_Size = 1 where Ext_Arquivo = 'pdf'");
        const QDir pasta(QDir::homePath());
        const QList<std::pair<QStringList, QString>> recusas{
            {{test::writeFile(pasta.filePath("cabe.pdf"), QByteArray(1024, 'x')),
              test::writeFile(pasta.filePath("grande.pdf"), QByteArray(1025, 'x'))},
             "Quorvan - Andamento: Arquivo Deve ser menor que 1024 bytes\nTamanho Atual do arquivo é 1025 bytes"},
            {{test::writeFile(pasta.filePath("planta.xyz"), QByteArray(10, 'x'))},
             "Quorvan - Andamento: Arquivo Deve ser menor que 0 bytes\nTamanho Atual do arquivo é 10 bytes"},
        };
        for (const auto& [arquivos, recusa] : recusas) {
            test::pickFilesToAdd(rotina, arquivos);
            QCOMPARE(office.dialogs.takeTexts(), {recusa});
            QCOMPARE(test::fileTiles(rotina), QStringList());
        }
        rotina->arquivos()->addFile(test::writeFile(QDir::homePath() + "/guia.pdf", "%PDF guia"));
        office.dialogs.answer("Não");
        office.dialogs.answer("Não");
        // The picker or the report that goes while the run waits for the files leaves the window to the run, which
        // closes it when it ends.
        const QPointer<TFrmZuntCamposRotina> aberta = rotina;
        QTimer::singleShot(0, rotina, [rotina] { rotina->finish(); });
        QVERIFY(rotina->executa());
        test::waitFor([&] { return !aberta; }, "the routine window to close");
        QCOMPARE(office.dialogs.take().size(), 2);

        const QStringList lines =
            QString::fromUtf8(test::readFile(caminhoDoLog(ModoRotina::Zunt, QDate::currentDate()))).split("\r\n");
        QVERIFY2(lines[0].endsWith(" - feito") && lines[2].endsWith(" - feito"), qPrintable(lines.join('|')));
        QVERIFY2(lines[1].contains(" - ERRO: ") && lines[1].contains("division by zero"), qPrintable(lines[1]));
        const db::Rows arquivos = office.sql("select CodigoOrigem, Caminho from Db_Arquivo where TabelaOrigem = "
                                             "'Db_Tarefa' and CodigoOrigem in (?, ?, ?) and Bit_Ativo",
                                             {tarefas[0], tarefas[1], tarefas[2]});
        QCOMPARE(arquivos.size(), 1);
        QCOMPARE(arquivos.cell(0, 0).toInt(), tarefas[2]);
        QVERIFY(Session::current().store()->info(files::blobDoCaminho(arquivos.cell(0, 1).toString())));
    }

    void makesTheChosenModelsForEachRowThatSucceeds()
    {
        test::Office office;
        const ModuloAberto report;
        ui::ResultGrid* grid = report.grid;
        QVERIFY(grid->selectRows({0, 1, 2}));
        QList<int> tarefas;
        for (const int row : grid->selectedRows())
            tarefas.append(grid->rows().cell(row, grid->rows().indexOf("PK_COD_TAREFA")).toInt());
        addModelRoutine(office, "Db_Tarefa");
        // An office whose files are active only when a row says so: the stored file's links say so too.
        office.sql("alter table Db_Arquivo alter column Bit_Ativo drop default");
        // A model whose file is missing from the store: its job fails for every row.
        office.sql(
            R"(insert into Tb_Repositorio (Cod_Repositorio, Cod_ModeloRepositorio, Titulo, Caminho, Cod_TpArquivo)
                      values (190, 1, 'Modelo sem arquivo',
                              'https://demo.blob.core.windows.net/repositorio/Nao_Existe.pdf', 4))");
        auto* rotina = new TFrmZuntCamposRotina(
            {.modo = ModoRotina::Zunt, .grid = grid, .codigo = 1, .modulo = "ZUnt"},
            {.codigo = 53,
             .nome = "Modelos",
             .procedimento = QString("select case @PK_COD_TAREFA::integer when %1 then 'NAO' else 'OKPR' end, "
                                     "'feito', @PK_COD_TAREFA::integer, 'Db_Tarefa'")
                                 .arg(tarefas[0])},
            parametrosDe(53));
        rotina->showCentred(report.window);
        const QPointer<TFrmZuntCamposRotina> aberta = rotina;
        rotina->arquivos()->addFile(test::writeFile(QDir::homePath() + "/guia.pdf", "%PDF guia"),
                                    {.codigo = 4, .nome = "Petição"});
        escolheModelo(rotina, "Petição de juntada de documentos");
        escolheModelo(rotina, "Modelo sem arquivo");
        QCOMPARE(test::fileTiles(rotina), QStringList({"Não informado", "Não informado", "Petição"}));
        test::screenshot(rotina, "routine-models");

        // A model has no document yet: it is neither opened nor dragged out.
        test::clickFileTile(rotina, 0);
        QVERIFY(test::fileCommand(rotina, "Abrir "));
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Arquivo repositório ainda não criado."});
        QVERIFY(!arrastaPrimeiro(rotina));
        QCOMPARE(office.dialogs.takeTexts(), {"quorvan - Aviso: Arquivo de repositorio ainda não criado."});
        QVERIFY(office.opened.isEmpty());

        office.dialogs.answer("Não");
        office.dialogs.answer("Não");
        QVERIFY(rotina->executa());
        test::waitFor([&] { return !aberta; }, "the routine window to close");
        QCOMPARE(office.dialogs.take().size(), 4); // The two failed jobs, and the questions at the end.

        // The refused row gets nothing; each other row its own copy of the model and the one stored file.
        const db::Rows arquivos =
            office.sql("select CodigoOrigem, Caminho, cod_TpArquivo from Db_Arquivo where TabelaOrigem = "
                       "'Db_Tarefa' and CodigoOrigem in (?, ?, ?) order by CodigoOrigem, Caminho",
                       {tarefas[0], tarefas[1], tarefas[2]});
        QCOMPARE(arquivos.size(), 4);
        QSet<QString> caminhos;
        QList<int> tipos;
        for (const db::Row arquivo : arquivos) {
            QVERIFY(arquivo[0].toInt() != tarefas[0]);
            caminhos.insert(arquivo[1].toString());
            tipos.append(arquivo[2].toInt());
            QVERIFY(Session::current().store()->info(files::blobDoCaminho(arquivo[1].toString())));
        }
        QCOMPARE(caminhos.size(), 3); // Two documents, and the file that both rows share.
        std::ranges::sort(tipos);
        // The models have no type chosen, nor has the later row's link to the file, which only the upload knows.
        QCOMPARE(tipos, QList<int>({files::TipoEscolhido::naoInformado, files::TipoEscolhido::naoInformado,
                                    files::TipoEscolhido::naoInformado, 4}));

        const QStringList lines =
            QString::fromUtf8(test::readFile(caminhoDoLog(ModoRotina::Zunt, QDate::currentDate()))).split("\r\n");
        QVERIFY2(lines[0].endsWith(" - feito"), qPrintable(lines[0]));
        for (const int row : {1, 2}) {
            QVERIFY2(lines[row].endsWith(" - feito - ERRO: documento(s) não gerado(s): Modelo sem arquivo"),
                     qPrintable(lines[row]));
        }
    }

    // In the Kolm module the routine's answer names the entry, under which each model is filed like any file.
    void makesTheModelsOfKolmEntriesUnderTheirOwnRecords()
    {
        test::Office office;
        const db::Rows entradas = office.sql("select Cod_Kolm as Pk_codKolm, 'Lançamento ' || Cod_Kolm as "
                                             "Mostra_Log_Hide, 1 as Cod_ContaFinGrid from Db_Kolm order by Cod_Kolm "
                                             "limit 3");
        QCOMPARE(entradas.size(), 3);
        QList<int> codigos;
        for (const db::Row entrada : entradas)
            codigos.append(entrada[0].toInt());
        ui::ResultGrid grid("GridKolm");
        grid.setRows(entradas);
        QVERIFY(grid.selectRows({0, 1, 2}));
        const int ultimo = office.scalar("select coalesce(max(Cod_Arquivo), 0) from Db_Arquivo").toInt();

        addModelRoutine(office, "Db_Kolm");
        auto* rotina = new TFrmZuntCamposRotina(
            {.modo = ModoRotina::Kolm, .grid = &grid, .codigo = 1, .modulo = "Kolm"},
            {.codigo = 53,
             .nome = "Modelos",
             .procedimento = QString("select case @Pk_codKolm::integer when %1 then 'NAO' else 'OKPR' end, "
                                     "'feito', @Pk_codKolm::integer, 'Db_Kolm'")
                                 .arg(codigos[0])},
            parametrosDe(53));
        rotina->showCentred(nullptr);
        const QPointer<TFrmZuntCamposRotina> aberta = rotina;
        rotina->arquivos()->addFile(test::writeFile(QDir::homePath() + "/recibo.pdf", "%PDF recibo"),
                                    {.codigo = 4, .nome = "Recibo"});
        escolheModelo(rotina, "Petição de juntada de documentos");

        // A repository left open meanwhile: a model chosen there once the run has taken its files is refused aloud.
        test::click(rotina, "AdvMetroButton3");
        QPointer<QWidget> repositorio = test::window("FrmRepositorio");
        auto* modelos = test::child<ui::CardList>(repositorio, "ScrollGrid");
        test::waitFor([&] { return modelos->state() != ui::StatePane::State::Loading; }, "the models");
        test::clickCard(modelos, test::cardTitled(modelos, "Petição de juntada de documentos"));

        // Closing the window while a document is made leaves it to the run, which closes it at its end.
        // The click comes as the user's would, after the step of the run that started the job.
        QObject::connect(&files::transfers(), &files::Transfers::jobStarted, rotina, [rotina, &repositorio] {
            rotina->finish();
            QTimer::singleShot(0, [&repositorio] {
                if (repositorio)
                    test::click(std::exchange(repositorio, nullptr), "PnlSelecionar");
            });
        });
        office.dialogs.answer("Não");
        office.dialogs.answer("Não");
        QVERIFY(rotina->executa());
        test::waitFor([&] { return !aberta; }, "the routine window to close");
        const QStringList mensagens = office.dialogs.takeTexts();
        QCOMPARE(mensagens.size(), 3);
        QCOMPARE(mensagens[0], "Quorvan - Modo KOLM: Aguarde o fim da rotina em execução.");

        const db::Rows arquivos =
            office.sql("select CodigoOrigem, Caminho, Nome_Original from Db_Arquivo where Cod_Arquivo > ? and "
                       "TabelaOrigem = 'Db_Kolm' order by CodigoOrigem, Cod_Arquivo",
                       {ultimo});
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where Cod_Arquivo > ?", {ultimo}).toInt(), 4);
        QCOMPARE(arquivos.size(), 4);
        QSet<QString> caminhos;
        int vinculos = 0;
        for (const db::Row arquivo : arquivos) {
            QVERIFY(arquivo[0].toInt() == codigos[1] || arquivo[0].toInt() == codigos[2]);
            caminhos.insert(arquivo[1].toString());
            vinculos += arquivo[2].toString() == "Modo Kolm - Codigo primario no Caminho";
            QVERIFY(Session::current().store()->info(files::blobDoCaminho(arquivo[1].toString())));
        }
        QCOMPARE(caminhos.size(), 3); // A document for each entry, and the one file that both share.
        QCOMPARE(vinculos, 1);
        // The link knows only the file's address: it has no type chosen, where the upload has the file's own.
        QCOMPARE(office
                     .scalar("select string_agg(Cod_TpArquivo::text, '|' order by Cod_Arquivo) from Db_Arquivo "
                             "where Caminho = (select Caminho from Db_Arquivo where Cod_Arquivo > ? "
                             "and Nome_Original = 'Modo Kolm - Codigo primario no Caminho')",
                             {ultimo})
                     .toString(),
                 "4|1");

        const QStringList lines =
            QString::fromUtf8(test::readFile(caminhoDoLog(ModoRotina::Kolm, QDate::currentDate()))).split("\r\n");
        for (const int row : {0, 1, 2})
            QVERIFY2(lines[row].endsWith(" - feito"), qPrintable(lines.join('|')));
    }

    /// Closing asks under "ZUNT" in either mode, and a No keeps the window.
    void asksBeforeClosingUnderOneCaption()
    {
        test::Office office;
        addModelRoutine(office, "Db_Kolm");
        ui::ResultGrid grid("GridKolm");
        grid.setRows(office.sql("select Cod_Kolm as Pk_codKolm, 'x' as Mostra_Log_Hide from Db_Kolm limit 1"));
        for (const ModoRotina modo : {ModoRotina::Zunt, ModoRotina::Kolm}) {
            auto* rotina = new TFrmZuntCamposRotina({.modo = modo, .grid = &grid, .codigo = 1, .modulo = "Kolm"},
                                                    {.codigo = 53, .nome = "Modelos", .procedimento = "select 1"},
                                                    parametrosDe(53));
            rotina->showCentred(nullptr);
            const QPointer<TFrmZuntCamposRotina> aberta = rotina;
            office.dialogs.answer("Não");
            rotina->close();
            test::settle();
            QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - ZUNT: Deseja Fechar esta janela?"});
            QVERIFY(aberta && aberta->isVisible());
            office.dialogs.answer("Sim");
            rotina->close();
            test::waitFor([&] { return !aberta; }, "the routine window to close");
            office.dialogs.takeTexts();
        }
    }

    /// A whole number takes its digits and the full stop; an amount its digits and one comma, and keeps what was
    /// typed when it is left.
    void numberBoxesTakeTheirOwnKeys()
    {
        test::Office office;
        office.sql("insert into Sys_ZUnt_RotinaOpcoes (Cod_RotinaOpcoes, Nome, Fn_Campos, Procedimento) "
                   "values (54, 'Números', '', '')");
        office.sql("insert into Sys_ZUnt_RotinaCampo (Cod_RotinaOpcoes, Ordem, Caption, Parametro, Tipo, Tamanho) "
                   "values (54, 1, 'Quantidade', '@QTD', 'INTEGER', 6), (54, 2, 'Valor', '@VALOR', 'FLOAT', null)");
        ui::ResultGrid grid("GridZunt");
        grid.setRows(office.sql("select 1 as Pk_cod")); // A report without the log's column.
        auto* rotina = new TFrmZuntCamposRotina(
            {.modo = ModoRotina::Zunt, .grid = &grid, .codigo = 1, .modulo = "ZUnt"},
            {.codigo = 54, .nome = "Números", .procedimento = "select 'okpr', @QTD::text"}, parametrosDe(54));
        rotina->showCentred(nullptr);
        auto* quantidade = test::child<QLineEdit>(rotina, "InfoTBLINT1");
        test::type(quantidade, "1a2.3-4");
        QCOMPARE(quantidade->text(), "12.34");

        auto* valor = test::child<QLineEdit>(rotina, "edtFloatArray2");
        valor->setFocus();
        valor->selectAll();
        test::type(valor, "2a5-0.0,75");
        QCOMPARE(valor->text(), "2500,75");
        quantidade->setFocus();
        QCOMPARE(valor->text(), "2500,75");
        valor->setFocus();
        QCOMPARE(valor->text(), "2500,75");

        // The full stop is typed, but a text that is no whole number is refused before anything runs.
        QVERIFY(grid.selectFirst());
        const QString log = caminhoDoLog(ModoRotina::Zunt, QDate::currentDate());
        QFile::remove(log);
        rotina->executa();
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Número inteiro inválido no campo \"Quantidade\": 12.34"});
        test::type(quantidade, "1234");

        // Without the log's column nothing runs, and the window stays for another try.
        rotina->executa();
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Não foi possivel encontrar o campo MOSTRA_LOG_HIDE, "
                                              "verifique a função de busca."});
        QVERIFY(rotina->isVisible() && !QFile::exists(log));
        QVERIFY(test::child<QWidget>(rotina, "Panel3")->isEnabled());

        // With the report mended and the box changed, the next press sends what the box holds now.
        grid.setRows(office.sql("select 1 as Pk_cod, 'linha' as Mostra_Log_Hide"));
        QVERIFY(grid.selectFirst());
        quantidade->clear();
        test::type(quantidade, "99");
        office.dialogs.answer("Não");
        office.dialogs.answer("Não");
        const QPointer<TFrmZuntCamposRotina> aberta = rotina;
        QVERIFY(rotina->executa());
        test::waitFor([&] { return !aberta; }, "the routine window to close");
        office.dialogs.takeTexts();
        QCOMPARE(QString::fromUtf8(test::readFile(log)).split("\r\n").first(), "linha - 99");
    }

    void collectsAndChecksTheValuesBeforeItRuns()
    {
        test::Office office;
        addEchoRoutine(office);
        office.sql("insert into Tb_ZUnt_RotinaReport (Cod_RotinaOpcoes, cod_report) values (50, 1)");
        const ModuloAberto report;
        TFrmModuloZunt* modulo = report.window;
        ui::ResultGrid* grid = report.grid;

        const int tarefa = grid->rows().indexOf("PK_COD_TAREFA");
        QVERIFY(grid->selectRows({0, 1}) || grid->selectRows(grid->shownRows().mid(2, 2)));
        QCOMPARE(grid->selectedCount(), 2);

        auto* rotina = new TFrmZuntCamposRotina(
            {.modo = ModoRotina::Zunt, .grid = grid, .codigo = 1, .modulo = "ZUnt"},
            {.codigo = 50,
             .nome = "Eco",
             .procedimento = office
                                 .scalar("select Procedimento from Sys_ZUnt_RotinaOpcoes where "
                                         "Cod_RotinaOpcoes = 50")
                                 .toString()},
            parametrosDe(50));
        rotina->showCentred(modulo);
        QVERIFY(!rotina->arquivos());

        // The date and time is required; one that no calendar has is refused, not sent as null.
        QVERIFY(!rotina->executa());
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Modo Aviso: CampoQuando não pode estar em branco."});
        test::type(rotina, "mskdtPicker2", "31/02/2026 10:00:00");
        QVERIFY(!rotina->executa());
        QCOMPARE(office.dialogs.take().size(), 1);
        test::child<QLineEdit>(rotina, "mskdtPicker2")->clear();
        test::type(rotina, "mskdtPicker2", "27/02/2026"); // A time that was not typed is midnight.

        // A required lookup with a text but no choice gives no empty key: it is blank, even when the text names an
        // item.
        QWidget* situacao = test::child<QWidget>(rotina, "CxBtnEdit5");
        for (const char* texto : {"zzz", "Nada a fazer"}) {
            test::type(situacao, texto);
            QVERIFY(!rotina->executa());
            QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: CampoSituação não pode estar em branco."});
            test::child<QLineEdit>(rotina, "CxBtnEdit5")->clear();
        }
        // A search that finds nothing says so in the field.
        QCOMPARE(test::quickSearch(situacao, "zzz"), QStringList());
        QCOMPARE(test::child<QLineEdit>(rotina, "CxBtnEdit5")->text(), "zzz (Não Encontrado)");
        test::child<QLineEdit>(rotina, "CxBtnEdit5")->clear();
        test::lookUp(situacao, "Nada a fazer");

        // A validation that reads a box by "@COLUMN_" sees "TRUE" or "FALSE".
        test::type(rotina, "edtFloatArray1", "2.500,75");
        // The database's checks answer on a worker: the window stays live and its command waits meanwhile.
        QVERIFY(rotina->executa());
        QVERIFY(!test::child<QWidget>(rotina, "Panel3")->isEnabled());
        QVERIFY(!rotina->executa());
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Marque avisar"});
        QVERIFY(test::child<QWidget>(rotina, "Panel3")->isEnabled());
        test::click(rotina, "CheckBoxTBL3");
        // One that gives no reason is told by the field's caption, not by an empty box.
        test::child<QLineEdit>(rotina, "edtFloatArray1")->clear();
        test::type(rotina, "edtFloatArray1", "1.000.000,00");
        QVERIFY(rotina->executa());
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Campo Nada invalido"});
        test::child<QLineEdit>(rotina, "edtFloatArray1")->clear();
        test::type(rotina, "edtFloatArray1", "2.500,75");
        test::type(rotina, "EdtTBL6", "null"); // The word, in any case, goes as null.

        const QString log = caminhoDoLog(ModoRotina::Zunt, QDate::currentDate());
        QFile::remove(log);
        office.dialogs.answer("Não");
        office.dialogs.answer("Não");
        const QPointer<TFrmZuntCamposRotina> aberta = rotina;
        QVERIFY(rotina->executa());
        test::waitFor([&] { return !aberta; }, "the routine window to close");
        QCOMPARE(office.dialogs.take().size(), 2);

        // Each row gets the form's values and its own key; the box read by the validation goes as "TRUE", the
        // other as "0", the amount with a full stop, the lookup's key, the word "null" as null (which the echo
        // skips), and the empty text as one.
        const QStringList lines = QString::fromUtf8(test::readFile(log)).split("\r\n");
        QCOMPARE(lines.size(), 6);
        for (int position = 0; position < 2; ++position) {
            const QString key = grid->rows().cell(grid->selectedRows()[position], tarefa).toString();
            QVERIFY2(lines[position].endsWith(" - " + key + "|2500.75|2026-02-27 00:00:00|TRUE|0|8||1"),
                     qPrintable(lines[position]));
        }
    }
};

QUORVAN_TEST_MAIN(Routines)
#include "tst_routines.moc"
