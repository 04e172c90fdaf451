#include "db/pool.h"
#include "fieldform/engine/fieldpanel.h"
#include "shared/formats.h"
#include "shared/session.h"
#include "support/attachments.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/kolm.h"
#include "support/lookup.h"
#include "support/mainthread.h"
#include "support/relay.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/buttonedit.h"
#include "ui/html/detailpane.h"
#include "ui/statepane.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>

using namespace quorvan;

namespace {

ui::ResultGrid* gridOf(QWidget* modulo)
{
    return test::gridKolm(modulo);
}

QWidget* abreModulo(test::Journey& journey)
{
    return test::abreKolm(journey);
}

int chave(const ui::ResultGrid* grid, int row)
{
    return grid->rows().cell(row, grid->rows().indexOf("Pk_codKolm")).toInt();
}

void pesquisa(QWidget* modulo)
{
    gridOf(modulo)->clear();
    test::click(modulo, "BtnPesqModoFin");
    test::waitFor([&] { return gridOf(modulo)->hasResult(); }, "the rows of the period");
}

/// Opens the module on every period, with the row of that entry selected.
QWidget* abreNoLancamento(test::Journey& journey, int codKolm)
{
    QWidget* modulo = abreModulo(journey);
    ui::ResultGrid* grid = gridOf(modulo);
    auto* periodo = test::child<QComboBox>(modulo, "CmbDtPeriodo");
    test::waitFor([&] { return periodo->isEnabled(); }, "the periods");
    periodo->setCurrentIndex(periodo->findText("Todos"));
    emit periodo->activated(periodo->currentIndex());
    pesquisa(modulo);
    int linha = 0;
    while (chave(grid, linha) != codKolm)
        ++linha;
    test::clickRow(grid, linha);
    return modulo;
}

QString texto(QWidget* editor, const QString& legenda)
{
    return qobject_cast<QLineEdit*>(test::field(editor, legenda))->text();
}

/// What the field of that caption holds now.
db::Value valor(QWidget* editor, const QString& legenda)
{
    for (const auto* painel : editor->findChildren<fieldform::FieldPanel*>()) {
        for (const fieldform::Field* campo : painel->fields()) {
            if (campo->isInput() && campo->definition().caption == legenda)
                return campo->value();
        }
    }
    test::abortTest("No field with the caption " + legenda);
}

/// Runs a command of the module and waits for the entry editor's fields, the one of that caption among them.
/// Without the main thread waiting for the database meanwhile.
QWidget* abreEditor(QWidget* modulo, const QString& comando, const QString& legenda)
{
    const test::MainThreadStatements sent;
    test::click(modulo, comando);
    QWidget* editor = test::window("FrmInfKolm");
    test::waitFor([&] { return test::findField(editor, legenda); }, "the field " + legenda);
    if (const QStringList waited = sent.taken(); !waited.isEmpty())
        test::abortTest("The main thread waited for: " + waited.join(" | "));
    return editor;
}

/// Saves, and waits for the files and for the module's rows with the saved entry.
void salva(QWidget* editor, QWidget* modulo)
{
    gridOf(modulo)->clear();
    test::click(editor, "BtnSalvar");
    test::waitFor([] { return !test::findWindow("FrmInfKolm"); }, "the editor to close");
    test::finishTransfers();
    test::waitFor([&] { return gridOf(modulo)->hasResult(); }, "the rows again");
}

/// The typed line of a bank slip due today, for R$ 2.500,75, with its dots and blanks.
QString linhaDeHoje()
{
    const qint64 dias = QDate(1997, 10, 7).daysTo(QDate::currentDate());
    return "23790.12345 60000.000003 00000.000000 1 " + QString::number(dias > 9999 ? dias - 9000 : dias)
         + "0000250075";
}

QString arquivos(test::Journey& journey, int codKolm)
{
    return journey
        .scalar("select string_agg(regexp_replace(Nome_Original, '^.*/', '') || case when Bit_Ativo then '' else '-' "
                "end, ', ' order by "
                "Cod_Arquivo) from Db_Arquivo where TabelaOrigem = 'Db_Kolm' and CodigoOrigem = ?",
                {codKolm})
        .toString();
}

} // namespace

class Kolm : public QObject {
    Q_OBJECT

private slots:
    // The tabs and their default periods, the grid without its hidden columns, the period bar and the totals.
    void listsATabsEntriesByPeriodAndTotalsTheSelection()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        auto* abas = test::child<QTabBar>(modulo, "ScrollTopMenu");
        QCOMPARE(abas->count(), 3);
        QCOMPARE(abas->tabText(0), "Contas a pagar");

        // The tab's default period is this month, which the period bar shows once its list has come.
        auto* periodo = test::child<QComboBox>(modulo, "CmbDtPeriodo");
        test::waitFor([&] { return periodo->isEnabled(); }, "the periods");
        QCOMPARE(periodo->currentText(), "Este mês");
        const QDate hoje = QDate::currentDate();
        QCOMPARE(test::child<QLineEdit>(modulo, "EdtDtPeriodoIni")->text(),
                 formatDate(QDate(hoje.year(), hoje.month(), 1)));
        const int doMes = grid->rows().size();
        QVERIFY(doMes > 0);

        QStringList colunas;
        for (const int column : grid->visibleColumns())
            colunas << grid->rows().columns()[column].name;
        // The script's key is a column like the others: only the hiding words, "COD_" among them, put one away.
        QCOMPARE(colunas, QStringList({"Fk_codRoteiro", "Vencimento", "Roteiro", "Favorecido", "Histórico", "Valor",
                                       "Situação"}));

        // Choosing a period fills the dates only; the search runs on the button.
        periodo->setCurrentIndex(periodo->findText("Todos"));
        emit periodo->activated(periodo->currentIndex());
        QCOMPARE(test::child<QLineEdit>(modulo, "EdtDtPeriodoIni")->text(), "01/01/1800");
        QCOMPARE(grid->rows().size(), doMes);
        pesquisa(modulo);
        const int todos = journey
                              .scalar("select count(*) from Db_Kolm k left join Tb_RoteiroKolm r using "
                                      "(Cod_RoteiroKolm) where k.Bit_Ativo and coalesce(r.Tipo, 'PAGAR') = 'PAGAR'")
                              .toInt();
        QCOMPARE(grid->rows().size(), todos);

        test::clickRow(grid, 0);
        test::clickRow(grid, 1, Qt::ControlModifier);
        const db::Decimal soma =
            journey
                .scalar("select sum(Vlr_Lcto) from Db_Kolm where Cod_Kolm in (?, ?)", {chave(grid, 0), chave(grid, 1)})
                .toDecimal();
        QCOMPARE(test::child<QLabel>(modulo, "lblTotalSel")->text(), "2");
        QCOMPARE(test::child<QLabel>(modulo, "lblVlrTotalSel")->text(), formatMoney(soma));
        test::screenshot(modulo, "kolm-module");

        // Copied rows come with the captions of their columns.
        test::press(grid->findChild<QTableView*>(), Qt::Key_C, Qt::ControlModifier);
        const QStringList copiadas = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(copiadas.size(), 3);
        QCOMPARE(copiadas.first(), colunas.join(u'\t'));

        // A tab whose statement names a level caption groups its rows by it, and does not show it as a column.
        journey.sql("update Sys_MenuKolm set Busca = 'select l.*, l.\"Situação\" as Nivel1_Caption from "
                    "kolm_lancamentos(@Cod_User::integer, @DATA_INI::date, @DATA_FIM::date, ''PAGAR'') l' "
                    "where Cod_MenuKolm = 1");
        grid->clear();
        journey.clickTile(Modulo::Kolm);
        test::waitFor([&] { return grid->hasResult(); }, "the grouped rows");
        QStringList agrupadas;
        for (const int column : grid->visibleColumns())
            agrupadas << grid->rows().columns()[column].name;
        QCOMPARE(agrupadas, colunas);
        const QStringList linhas = test::gridLines(grid, grid->rows().indexOf("Situação"));
        QVERIFY2(linhas.first().startsWith(u'[') && linhas.size() > grid->rows().size(), qPrintable(linhas.join(", ")));

        // A search that fails says so, and never reads as an empty result.
        journey.sql("update Sys_MenuKolm set Busca = 'select * from FN_KOLM_Inexistente()' where Cod_MenuKolm = 1");
        journey.clickTile(Modulo::Kolm);
        auto* estado = test::child<ui::StatePane>(modulo, "PnlGrid");
        test::waitFor([&] { return estado->state() == ui::StatePane::State::Error; }, "the failed search");
        QVERIFY2(estado->text().startsWith("Ocorreu um erro ao consultar a(s) tarefa(s) "), qPrintable(estado->text()));
        QVERIFY(!grid->hasResult());
        QCOMPARE(test::child<ui::DetailPane>(modulo, "PnlInformacao")->stateText(),
                 "Ocorreu um erro ao consultar a(s) tarefa(s)");
    }

    // A search that leaves out the routine's name still tells the type chooser that the file is the module's.
    void aRetypeNamesTheModuleWhenTheSearchNamesNoRoutine()
    {
        test::Journey journey;
        journey.sql("do $$ begin execute regexp_replace(replace(pg_get_functiondef('kolm_lancamentos'::regproc), "
                    "'tipo_origem_hide text', 'tipo_origem text'), 'kolm_lancamentos\\(', 'kolm_sem_tipo('); end $$");
        journey.sql("update Sys_MenuKolm set Busca = replace(Busca, 'kolm_lancamentos', 'kolm_sem_tipo')");
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        QVERIFY(grid->rows().indexOf("tipo_origem_hide") < 0 && !grid->rows().isEmpty());
        journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Nome_Original, Caminho) "
                    "values ('Db_Kolm', ?, 'boleto.pdf', 'kolm/boleto.pdf')",
                    {chave(grid, 0)});
        test::clickRow(grid, 0);
        test::waitFor([&] { return test::fileTiles(modulo).size() == 1; }, "the entry's file");
        test::clickFileTile(modulo, 0);
        QVERIFY(test::fileCommand(modulo, "Renomear"));
        QWidget* chooser = test::window("FrmEscolheTpArquivo");
        QCOMPARE(test::child<QLabel>(chooser, "LblNomeTpOrigem")->text(), "Módulo Kolm");
        chooser->close();
    }

    // Removing an entry takes its files out with it, and only the entry of the current row.
    void removesTheCurrentEntryWithItsFiles()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        QVERIFY(grid->rows().size() >= 2);
        const int removido = chave(grid, 1);
        const int outro = chave(grid, 0);
        for (const int codigo : {removido, outro})
            journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Nome_Original, Caminho) "
                        "values ('Db_Kolm', ?, 'boleto.pdf', 'kolm/boleto.pdf')",
                        {codigo});
        // The module counts every file that it lists, a removed one too, and shows the active ones.
        journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Nome_Original, Caminho, Bit_Ativo) "
                    "values ('Db_Kolm', ?, 'velho.pdf', 'kolm/velho.pdf', false)",
                    {removido});
        test::clickRow(grid, 1);
        auto* detail = test::child<ui::DetailPane>(modulo, "PnlInformacao");
        test::waitFor([&] { return detail->state() == ui::StatePane::State::Content; }, "the entry's details");
        test::waitFor([&] { return test::fileTiles(modulo).size() == 1; }, "the entry's file");
        QCOMPARE(test::child<QLabel>(modulo, "LblTTLArquivoEncontrado")->text(), "2 arquivo(s) encontrado(s)");
        // The module's word for its principal file, which writes the entry's Cod_Arquivo.
        test::clickFileTile(modulo, 0);
        QVERIFY(test::fileCommand(modulo, "Definir principal"));
        test::waitFor([&] { return test::fileTiles(modulo).constFirst().endsWith('*'); }, "the mark");
        QVERIFY(!journey.scalar("select Cod_Arquivo from Db_Kolm where Cod_Kolm = ?", {removido}).isNull());
        // Removing the principal file leaves the entry without one.
        journey.dialogs.answer("Sim");
        QVERIFY(test::fileCommand(modulo, "Remover"));
        test::waitFor([&] { return test::fileTiles(modulo).isEmpty(); }, "the removal");
        QVERIFY(journey.scalar("select Cod_Arquivo from Db_Kolm where Cod_Kolm = ?", {removido}).isNull());
        QCOMPARE(journey.dialogs.take().size(), 1);
        // A picked file that cannot be read is refused without naming it, as the module's rules write it.
        test::pickFilesToAdd(modulo, {QDir::homePath() + "/sumiu.pdf"});
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Arquivo esta aberto em outro processo, verifique!"});
        QVERIFY2(detail->pane()->toPlainText().contains(QString("F%1").arg(removido)),
                 qPrintable(detail->pane()->toPlainText()));

        journey.dialogs.answer("Não");
        test::click(modulo, "PnlDeletarLCTO");
        QCOMPARE(journey.scalar("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", {removido}).toBool(), true);

        journey.dialogs.answer("Sim");
        test::click(modulo, "PnlDeletarLCTO");
        QCOMPARE(journey.dialogs.takeTexts().last(),
                 "Quorvan - Kolm: Deseja remover este Lançamento?\nLembre-se, O servidor irá mante-lo por 20 dias\n"
                 "Caso continue excluido, será removido permanentemente!");
        test::waitFor([&] { return grid->hasResult(); }, "the rows again");
        const auto ativo = [&](const char* sql, int codigo) { return journey.scalar(sql, {codigo}).toBool(); };
        QVERIFY(!ativo("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", removido));
        QVERIFY(!ativo("select bool_or(Bit_Ativo) from Db_Arquivo where TabelaOrigem = 'Db_Kolm' and CodigoOrigem = ?",
                       removido));
        QVERIFY(ativo("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", outro));
        QVERIFY(ativo("select bool_and(Bit_Ativo) from Db_Arquivo where TabelaOrigem = 'Db_Kolm' and CodigoOrigem = ?",
                      outro));
        QCOMPARE(journey.scalar("select Cod_UserRemovido from Db_Kolm where Cod_Kolm = ?", {removido}).toInt(),
                 test::Office::administrator);
        for (int row = 0; row < grid->rows().size(); ++row)
            QVERIFY(chave(grid, row) != removido);
    }

    // A date of the period bar takes digits, its slashes standing where the mask has them; Enter searches.
    void thePeriodsDatesTakeDigitsAndEnterSearches()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        auto* inicio = test::child<QLineEdit>(modulo, "EdtDtPeriodoIni");
        test::type(inicio, "1a0/0b3/2024");
        QCOMPARE(inicio->text(), "10/03/2024");
        gridOf(modulo)->clear();
        test::press(inicio, Qt::Key_Return);
        test::waitFor([&] { return gridOf(modulo)->hasResult(); }, "the rows of the typed period");
        QCOMPARE(inicio->text(), "10/03/2024");

        // A blank or impossible date searches as far back, or ahead, as the module knows.
        const int todos = journey
                              .scalar("select count(*) from Db_Kolm k left join Tb_RoteiroKolm r using "
                                      "(Cod_RoteiroKolm) where k.Bit_Ativo and coalesce(r.Tipo, 'PAGAR') = 'PAGAR'")
                              .toInt();
        for (const QString& dia : {QString(), QString("31/02/2024")}) {
            test::type(inicio, dia);
            test::type(modulo, "EdtDtPeriodoFim", "");
            pesquisa(modulo);
            QCOMPARE(gridOf(modulo)->rows().size(), todos);
        }
    }

    // The sheets and both exports say what they miss, each in its own words.
    void theSheetsAndExportsWantASelection()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        // Opened from the keyboard, the menu leaves the selection as it is.
        grid->clearSelection();
        QWidget* vista = grid->findChild<QTableView*>()->viewport();
        const auto teclado = QContextMenuEvent::Keyboard;
        test::chooseInMenu(vista, {}, "Gerar Ficha(s) do(s) Lançamento(s)", teclado);
        test::chooseInMenu(vista, {}, "Exportar P/ Excel", teclado);
        test::click(modulo, "PnlExportar");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList(3, "Quorvan - Kolm: Nenhuma informação selecionada!"));
        grid->clear();
        test::click(modulo, "PnlExportar");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Kolm: Efetue uma busca, exportar"});
    }

    // Two files selected are not retyped at once, in the module's own words.
    void retypesOneFileAtATime()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        for (const char* nome : {"a.pdf", "b.pdf"})
            journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Nome_Original, Caminho) "
                        "values ('Db_Kolm', ?, ?, 'kolm/x.pdf')",
                        {chave(grid, 0), QString(nome)});
        test::clickRow(grid, 0);
        test::retypeTwoFiles(modulo);
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Kolm: Não é possivel renomear varios arquivos ao "
                                                          "mesmo tempo!\nSelecione um e tente novamente."});
    }

    // A row that the user took out of the selection is not removed, even while the cursor stays on it.
    void removesNoEntryThatTheUserDeselected()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        QVERIFY(grid->rows().size() >= 2);
        const int deixado = chave(grid, 1);
        test::clickRow(grid, 0);
        test::clickRow(grid, 1, Qt::ControlModifier);
        test::clickRow(grid, 1, Qt::ControlModifier);
        QCOMPARE(grid->selectedKeys("Pk_codKolm"), QList<int>{chave(grid, 0)});
        // The cursor leaves it, and the entry's commands wait for a chosen one.
        QCOMPARE(grid->focusedRow(), -1);
        QCOMPARE(test::child<ui::DetailPane>(modulo, "PnlInformacao")->stateText(), "Aguardando lançamento");
        QVERIFY(!test::child(modulo, "PnlDeletarLCTO")->isVisible());
        QVERIFY(journey.scalar("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", {deixado}).toBool());
        QVERIFY(journey.scalar("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", {chave(grid, 0)}).toBool());
    }

    // A removal whose commit went unanswered may have gone through: the list is searched again and tells.
    void anEntryWhoseRemovalWentUnansweredIsSearchedAgain()
    {
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        const int removido = chave(grid, 0);
        test::clickRow(grid, 0);
        auto* detail = test::child<ui::DetailPane>(modulo, "PnlInformacao");
        test::waitFor([&] { return detail->state() == ui::StatePane::State::Content; }, "the entry's details");
        test::reachDatabaseThrough(database);

        database.cutAt({"update Db_Arquivo", "COMMIT"}, test::Relay::Lost::Answer);
        journey.dialogs.answer("Sim");
        test::click(modulo, "PnlDeletarLCTO");
        QCOMPARE(journey.dialogs.take().size(), 2);
        database.restore();
        // The list no longer offers the entry as it stood: the search ran again, here without a connection yet.
        QVERIFY(!grid->hasResult());
        for (int row = 0; row < grid->rows().size(); ++row)
            QVERIFY(chave(grid, row) != removido);
        QVERIFY(!journey.scalar("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", {removido}).toBool());
    }

    // A script of the user's own: its bank slip fills the amount and due date; the entry is saved with its file.
    void createsAnEntryOfAScriptFromItsBankSlip()
    {
        test::Journey journey;
        const int roteiro = journey
                                .scalar("insert into Tb_RoteiroKolm (Nm_RoteiroKolm, Cod_UserCadastro) "
                                        "values ('Condomínio da sede', 1) returning Cod_RoteiroKolm")
                                .toInt();
        journey.sql("insert into Tb_RoteiroKolmCampo (Cod_RoteiroKolm, Seq, Legenda, Coluna, Tipo, Tamanho, Consulta, "
                    "Linha) select ?, c.seq, c.legenda, c.coluna, c.tipo, c.tamanho, "
                    "case when c.tipo = 'COMBO_SQL' then p.Consulta end, c.linha "
                    "from (values (1, 'Administradora', 'Cod_Favorecido', 'COMBO_SQL', null, 1), "
                    "(2, 'Linha digitável', 'Codigo_Barras', 'CODIGOBARRA', 60, 2), "
                    "(3, 'Valor', 'Vlr_Lcto', 'MONEY', null, 3), (4, 'Vencimento', 'Dt_Vcto', 'DATE', null, 3)) "
                    "c(seq, legenda, coluna, tipo, tamanho, linha), "
                    "(select Consulta from Tb_RoteiroKolmCampo where Cod_RoteiroKolm = 1 and Tipo = 'COMBO_SQL') p",
                    {roteiro});
        // The unit's list reads the chosen administrator.
        journey.sql("insert into Tb_RoteiroKolmCampo (Cod_RoteiroKolm, Seq, Legenda, Coluna, Tipo, Consulta, Linha) "
                    "values (?, 5, 'Unidade', 'InfoAdicional_Unidade', 'COMBO_SQL', 'select p.Nome as UTILIZARBUSCA, "
                    "p.Cod_Pessoa as CODIGO_HIDE from Db_Pessoa p where p.Cod_Pessoa = @COLUMN_Cod_Favorecido', 4)",
                    {roteiro});
        const QString administradora = journey.scalar("select Nome from Db_Pessoa where Cod_Pessoa = 3").toString();
        QWidget* modulo = abreModulo(journey);

        // Without a script the entry has the fields that every entry has; the script brings its own.
        QWidget* editor = abreEditor(modulo, "PnlAdicionar", "Histórico");
        // A list left with Esc chooses nothing and empties the field, and the next choice counts.
        auto* escolha = test::child<QLineEdit>(editor, "BtnEdtRoteiro");
        QCOMPARE(test::quickSearch(escolha, "Condomínio"), QStringList{"Condomínio da sede"});
        test::pressInList(escolha, Qt::Key_Escape);
        QCOMPARE(escolha->text(), "");
        QVERIFY(test::findField(editor, "Histórico"));
        test::lookUp(escolha, "Condomínio");
        test::waitFor([&] { return test::findField(editor, "Linha digitável"); }, "the script's fields");
        QVERIFY(!test::findField(editor, "Histórico"));

        // A lookup that reads another field does not search while that field is empty.
        test::quickSearch(test::field(editor, "Unidade"), "Torre");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Administradora não informado.\nCampo é "
                                                          "obrigatorio para consulta, verifique!"});
        QCOMPARE(QApplication::focusWidget(), test::field(editor, "Administradora"));
        test::lookUp(test::field(editor, "Administradora"), administradora);
        // Esc in a field's list empties the field and its key, which the unit's list then misses.
        auto* administradoras = qobject_cast<QLineEdit*>(test::field(editor, "Administradora"));
        test::quickSearch(administradoras, administradora);
        test::pressInList(administradoras, Qt::Key_Escape);
        QCOMPARE(administradoras->text(), "");
        test::quickSearch(test::field(editor, "Unidade"), "Torre");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Administradora não informado.\nCampo é "
                                                          "obrigatorio para consulta, verifique!"});
        test::lookUp(administradoras, administradora);

        QWidget* linha = test::field(editor, "Linha digitável");
        const auto cola = [&](const QString& codigo) {
            QGuiApplication::clipboard()->setText(codigo);
            linha->setFocus();
            test::press(linha, Qt::Key_A, Qt::ControlModifier);
            test::press(linha, Qt::Key_V, Qt::ControlModifier);
            test::press(linha, Qt::Key_Tab);
        };
        // A code of another length is cleaned and kept as typed; it fills nothing and nothing is said.
        cola("1234.5678 901234");
        QCOMPARE(qobject_cast<QLineEdit*>(linha)->text(), "12345678901234");
        QVERIFY(!linha->property("invalid").toBool());
        QCOMPARE(valor(editor, "Valor"), db::Value(db::Decimal()));
        QCOMPARE(journey.dialogs.takeTexts(), QStringList());

        // A line that reads fills the amount and the due date, and stays in the field as its digits alone.
        cola(linhaDeHoje());
        QCOMPARE(valor(editor, "Valor"), db::Value(db::Decimal(250075, 2)));
        QCOMPARE(valor(editor, "Vencimento"), db::Value(QDate::currentDate()));
        const QString digitos = qobject_cast<QLineEdit*>(linha)->text();
        QCOMPARE(digitos, QString(linhaDeHoje()).remove(u' ').remove(u'.'));
        QCOMPARE(digitos.size(), 47);

        QTemporaryDir pasta;
        test::attachFiles(editor, {test::writeFile(pasta.filePath("boleto.pdf"), "%PDF-1.4 boleto")});
        test::screenshot(editor, "kolm-editor");
        // The insert's commit goes unanswered: that is told and the editor stays; the next save, a double click,
        // stores the entry and its file once.
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        const db::Parameters direct = Session::current().pool()->parameters();
        test::reachDatabaseThrough(database);
        database.cutAt({"insert into Db_Kolm", "COMMIT"}, test::Relay::Lost::Answer);
        test::click(editor, "BtnSalvar");
        QVERIFY(!journey.dialogs.takeTexts().isEmpty());
        QVERIFY(test::findWindow("FrmInfKolm"));
        database.restore();
        gridOf(modulo)->clear();
        QTest::mouseClick(test::child(editor, "BtnSalvar"), Qt::LeftButton);
        QTest::mouseDClick(test::child(editor, "BtnSalvar"), Qt::LeftButton);
        test::settle();
        QCOMPARE(journey.dialogs.takeTexts(), QStringList());
        QVERIFY(!test::findWindow("FrmInfKolm"));
        test::finishTransfers();
        test::waitFor([&] { return gridOf(modulo)->hasResult(); }, "the rows again");
        Session::current().pool()->setParameters(direct);

        const db::Rows salvo = journey.sql("select Cod_Kolm, Vlr_Lcto, Dt_Vcto, Cod_Favorecido, Codigo_Barras, "
                                           "Cod_UserSolicitacao from Db_Kolm where Cod_RoteiroKolm = ?",
                                           {roteiro});
        QCOMPARE(salvo.size(), 1);
        const int codigo = salvo.cell(0, 0).toInt();
        QCOMPARE(salvo.cell(0, 1).toDecimal(), db::Decimal(250075, 2));
        QCOMPARE(salvo.cell(0, 2).toDate(), QDate::currentDate());
        QCOMPARE(salvo.cell(0, 3).toInt(), 3);
        QCOMPARE(salvo.cell(0, 4).toString(), digitos);
        QCOMPARE(salvo.cell(0, 5).toInt(), test::Office::administrator);
        QCOMPARE(arquivos(journey, codigo), "boleto.pdf");

        // The module shows the new entry, its values and its file.
        ui::ResultGrid* grid = gridOf(modulo);
        QCOMPARE(chave(grid, grid->focusedRow()), codigo);
        auto* detail = test::child<ui::DetailPane>(modulo, "PnlInformacao");
        test::waitFor([&] { return detail->state() == ui::StatePane::State::Content; }, "the entry's details");
        QVERIFY2(detail->pane()->toPlainText().contains(formatMoney(db::Decimal(250075, 2))),
                 qPrintable(detail->pane()->toPlainText()));
        test::waitFor([&] { return !test::fileTiles(modulo).isEmpty(); }, "the entry's files");
        QCOMPARE(test::fileTiles(modulo).size(), 1);
    }

    // A copy is a new entry with the values of the original and files of its own; removing it leaves the original.
    void copiesAnEntryAndRemovesTheCopyAlone()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        auto* detail = test::child<ui::DetailPane>(modulo, "PnlInformacao");
        // A search, and a removal, choose no record for the user: no command can act on one never chosen.
        const auto aguarda = [&] {
            QCOMPARE(grid->selectedCount(), 0);
            QCOMPARE(detail->stateText(), "Aguardando lançamento");
            QVERIFY(!test::child(modulo, "PnlDeletarLCTO")->isVisible());
        };
        aguarda();
        test::clickRow(grid, 0);
        const int original = chave(grid, 0);
        journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Nome_Original, Caminho) "
                    "values ('Db_Kolm', ?, 'contrato.pdf', 'kolm/contrato.pdf'), "
                    "('Db_Kolm', ?, 'aditivo.pdf', 'kolm/aditivo.pdf')",
                    {original, original});
        const auto colunas = [&](int codigo) {
            const db::Rows rows = journey.sql("select Cod_RoteiroKolm, Vlr_Lcto, Dt_Vcto, Cod_Favorecido, "
                                              "Info_Adicional, Bit_Pago from Db_Kolm where Cod_Kolm = ?",
                                              {codigo});
            QStringList texts;
            for (int column = 0; column < rows.columnCount(); ++column)
                texts << rows.cell(0, column).toString();
            return texts.join('|');
        };
        const QString valores = colunas(original);

        // The entry's editor opens on its last file.
        QWidget* edicao = abreEditor(modulo, "PnlEditarLCTO", "Valor");
        test::waitFor([&] { return test::fileTiles(edicao).size() == 2; }, "the entry's files");
        QCOMPARE(test::selectedFileTiles(edicao), {1});
        // Its count tells of the files it shows.
        QCOMPARE(test::child<QLabel>(edicao, "LblTTLArquivoEncontrado")->text(), "2 arquivo(s) encontrado(s)");
        journey.dialogs.answer("Sim");
        edicao->close();
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Kolm: Deseja Fechar esta janela de LCTO. Kolm?"});
        test::waitFor([] { return !test::findWindow("FrmInfKolm"); }, "the editor to close");

        QWidget* editor = abreEditor(modulo, "PnlUsarComoNovo", "Valor");
        QCOMPARE(editor->windowTitle(), "Edição de LCTO Kolm");
        QCOMPARE(valor(editor, "Valor"), journey.scalar("select Vlr_Lcto from Db_Kolm where Cod_Kolm = ?", {original}));
        QVERIFY(test::fileTiles(editor).isEmpty()); // the original's files stay its own
        QTemporaryDir pasta;
        test::attachFiles(editor, {test::writeFile(pasta.filePath("copia.pdf"), "%PDF-1.4 copia")});
        salva(editor, modulo);

        const int copia =
            journey.scalar("select max(Cod_Kolm) from Db_Kolm where Cod_Kolm <> ? and Bit_Ativo", {original}).toInt();
        QVERIFY(copia > original);
        QCOMPARE(colunas(copia), valores);
        QCOMPARE(arquivos(journey, copia), "copia.pdf");
        QCOMPARE(chave(grid, grid->focusedRow()), copia);

        journey.dialogs.answer("Sim");
        test::click(modulo, "PnlDeletarLCTO");
        QCOMPARE(journey.dialogs.takeTexts().size(), 1);
        const auto listada = [&](int codigo) {
            for (int row = 0; row < grid->rows().size(); ++row) {
                if (chave(grid, row) == codigo)
                    return true;
            }
            return false;
        };
        test::waitFor([&] { return grid->hasResult() && !listada(copia); }, "the rows without the copy");
        QVERIFY(listada(original));
        aguarda();
        QCOMPARE(journey.scalar("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", {copia}).toBool(), false);
        QCOMPARE(arquivos(journey, copia), "copia.pdf-");
        QCOMPARE(journey.scalar("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", {original}).toBool(), true);
        QCOMPARE(arquivos(journey, original), "contrato.pdf, aditivo.pdf");
    }

    // The current entry's edit: an amount typed with its thousands dot is stored to the cent, and a lookup that the
    // user emptied is stored empty; what the user left alone stays as it was.
    void editsTheCurrentEntry()
    {
        test::Journey journey;
        const int codigo =
            journey.scalar("select Cod_Kolm from Db_Kolm where Historico = 'Papel e toner do trimestre'").toInt();
        const auto registro = [&] {
            return journey
                .sql("select concat_ws('|', Historico, Vlr_Lcto, Cod_Favorecido, Info_Adicional, Bit_Pago, "
                     "Cod_UserAlterado) from Db_Kolm where Cod_Kolm = ?",
                     {codigo})
                .scalar()
                .toString();
        };
        QCOMPARE(registro(), "Papel e toner do trimestre|1286.90|4|<NotaFiscal>000.481</NotaFiscal>|t");
        // A list names no entry as the current one, even in an edit.
        journey.sql("insert into Tb_RoteiroKolmCampo (Cod_RoteiroKolm, Seq, Legenda, Coluna, Tipo, Consulta, Linha) "
                    "values (3, 8, 'Conferência', 'InfoAdicional_Conferencia', 'COMBO_SQL', 'select 1 as CODIGO_HIDE, "
                    "coalesce(@COD_ATUAL::text, ''nenhum'') as UTILIZARBUSCA', 6)");
        QWidget* modulo = abreNoLancamento(journey, codigo);

        QWidget* editor = abreEditor(modulo, "PnlEditarLCTO", "Fornecedor");
        QCOMPARE(editor->windowTitle(), "Edição de LCTO Kolm");
        QCOMPARE(test::quickSearch(test::field(editor, "Conferência"), "x"), QStringList{"nenhum"});
        test::pressInList(test::field(editor, "Conferência"), Qt::Key_Escape);
        QCOMPARE(test::child<QLineEdit>(editor, "BtnEdtRoteiro")->text(), "Fornecedores");
        // The script's check of the amount refuses a blank one, and the editor keeps what was typed.
        auto* valor = qobject_cast<QLineEdit*>(test::field(editor, "Valor"));
        valor->clear();
        const test::MainThreadStatements sent; // the checks travel on a worker
        test::click(editor, "BtnSalvar");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Informe o valor do lançamento."});
        const QStringList waited = sent.taken();
        QVERIFY2(waited.isEmpty(), qPrintable(waited.join(" | ")));
        QVERIFY(test::findWindow("FrmInfKolm"));
        QCOMPARE(registro(), "Papel e toner do trimestre|1286.90|4|<NotaFiscal>000.481</NotaFiscal>|t");
        QTest::keyClicks(valor, "2.500,75");
        qobject_cast<QLineEdit*>(test::field(editor, "Fornecedor"))->clear();
        salva(editor, modulo);
        QCOMPARE(registro(),
                 "Papel e toner do trimestre|2500.75|<NotaFiscal>000.481</NotaFiscal><Conferencia></Conferencia>|t|1");
    }

    // A script's amounts show what the entry stored, to the cent. The save refuses a date or a time that does not
    // read, and a value whose check answers a false bit; a check that answers a number or a text lets it pass.
    void aScriptsFieldsShowTheirAmountsAndRefuseWhatDoesNotRead()
    {
        test::Journey journey;
        const int roteiro = journey
                                .scalar("insert into Tb_RoteiroKolm (Nm_RoteiroKolm, Cod_UserCadastro) "
                                        "values ('Tarifas bancárias', 1) returning Cod_RoteiroKolm")
                                .toInt();
        journey.sql("insert into Tb_RoteiroKolmCampo (Cod_RoteiroKolm, Seq, Legenda, Coluna, Tipo, Validacao, Linha) "
                    "select ?, c.* from (values "
                    "(1, 'Taxa', 'InfoAdicional_Taxa', 'FLOAT', null, 1), "
                    "(2, 'Valor', 'Vlr_Lcto', 'MONEY', "
                    "'select @VALOR_CAMPO::numeric <= 5000, ''Valor acima do limite''', 1), "
                    "(3, 'Multa', 'InfoAdicional_Multa', 'MONEY', 'select 1, ''Multa recusada''', 2), "
                    "(4, 'Total', 'InfoAdicional_Total', 'MONEY', 'select ''0''::text, ''Total recusado''', 2), "
                    "(5, 'Pagamento', 'InfoAdicional_Pagamento', 'DATETIME', null, 3), "
                    "(6, 'Vencimento', 'Dt_Vcto', 'DATE', null, 3)) c",
                    {roteiro});
        const int codigo = journey
                               .scalar("insert into Db_Kolm (Cod_RoteiroKolm, Historico, Dt_Vcto, Info_Adicional, "
                                       "Cod_UserCadastro, Dt_Cadastro) values (?, 'Tarifas de março', current_date, "
                                       "'<Multa>2500.75</Multa><Total>12345678,91</Total>', 1, now()) "
                                       "returning Cod_Kolm",
                                       {roteiro})
                               .toInt();
        const auto registro = [&] {
            return journey
                .scalar("select concat_ws('|', Vlr_Lcto, Dt_Vcto, Info_Adicional) from Db_Kolm where Cod_Kolm = ?",
                        {codigo})
                .toString();
        };
        const QString antes = registro();
        QWidget* modulo = abreNoLancamento(journey, codigo);
        QWidget* editor = abreEditor(modulo, "PnlEditarLCTO", "Pagamento");
        QCOMPARE(texto(editor, "Multa"), "2.500,75");
        QCOMPARE(texto(editor, "Total"), "12.345.678,91");
        // Numbers that the entry does not hold start at zero, and a save writes it (the money box draws its "R$").
        QCOMPARE(valor(editor, "Taxa"), db::Value(db::Decimal()));
        QCOMPARE(texto(editor, "Taxa"), "0,00");
        QCOMPARE(texto(editor, "Valor"), "0,00");

        const struct {
            const char* legenda;
            const char* digitado;
            const char* recusa;
            const char* valido;
        } casos[] = {
            {"Pagamento", "10/03/2024 25:00:00", "Pagamento", "10/03/2024 10:30:00"},
            {"Vencimento", "31/02/2024", "Vencimento", "10/04/2024"},
            {"Valor", "6000,00", "Quorvan - Aviso: Valor acima do limite", "100,00"},
        };
        test::type(test::field(editor, "Vencimento"), "");
        for (const auto& [legenda, digitado, recusa, valido] : casos) {
            test::type(test::field(editor, legenda), digitado);
            test::click(editor, "BtnSalvar");
            const QStringList ditos = journey.dialogs.takeTexts();
            QVERIFY2(ditos.size() == 1 && ditos.first().contains(recusa), qPrintable(ditos.join(u'|')));
            QCOMPARE(QApplication::focusWidget(), test::field(editor, legenda));
            QCOMPARE(texto(editor, legenda), digitado);
            QVERIFY(test::findWindow("FrmInfKolm"));
            QCOMPARE(registro(), antes);
            test::type(test::field(editor, legenda), valido);
        }
        salva(editor, modulo);
        const QString salvo = registro();
        // The additional amounts are stored without their thousands dots, a MONEY with its decimal point.
        QCOMPARE(salvo, "100.00|2024-04-10|<Taxa>0,00</Taxa><Multa>2500.75</Multa><Total>12345678.91</Total>"
                        "<Pagamento>10/03/2024 10:30:00</Pagamento>");
    }

    // A file field of a script, which has no query to find its container, takes no typed file: the save refuses it and
    // keeps the input, without a statement on the main thread.
    void refusesATypedFileThatNoContainerTakes()
    {
        test::Journey journey;
        const int codigo =
            journey.scalar("select Cod_Kolm from Db_Kolm where Historico = 'Papel e toner do trimestre'").toInt();
        journey.sql("insert into Tb_RoteiroKolmCampo (Cod_RoteiroKolm, Seq, Legenda, Coluna, Tipo, Linha) "
                    "values (3, 8, 'Nota digitalizada', 'InfoAdicional_Nota', 'ARQ_BLOB', 6)");
        QTemporaryDir pasta;
        const QString nota = test::writeFile(pasta.filePath("nota.pdf"), "%PDF");
        QWidget* modulo = abreNoLancamento(journey, codigo);

        QWidget* editor = abreEditor(modulo, "PnlEditarLCTO", "Nota digitalizada");
        qobject_cast<QLineEdit*>(test::field(editor, "Nota digitalizada"))->setText(nota);
        const test::MainThreadStatements sent;
        test::click(editor, "BtnSalvar");
        test::settle();
        QCOMPARE(sent.taken(), QStringList());
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Erro ao buscar filtro"});
        QVERIFY(test::findWindow("FrmInfKolm"));
        QCOMPARE(texto(editor, "Nota digitalizada"), nota);
        QVERIFY(journey.scalar("select valor_da_tag(Info_Adicional, 'Nota') from Db_Kolm where Cod_Kolm = ?", {codigo})
                    .isNull());
    }

    // The entry's edit rule guards the drop and the removal of its files; adding by the button asks right 124 alone,
    // and choosing the principal file right 111 alone.
    void asksTheEditRuleOnlyWhereTheModuleDoes()
    {
        test::Journey journey;
        const int codigo =
            journey.scalar("select Cod_Kolm from Db_Kolm where Historico = 'Papel e toner do trimestre'").toInt();
        journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Nome_Original, Caminho) "
                    "values ('Db_Kolm', ?, 'boleto.pdf', 'kolm/boleto.pdf')",
                    {codigo});
        journey.sql(QString("call define_regra_edicao('Db_Kolm', 20, 'Travado.', 'select where $1 = %1')").arg(codigo));
        QTemporaryDir pasta;
        const QString arquivo = test::writeFile(pasta.filePath("a.pdf"), "%PDF-1.4");
        QWidget* modulo = abreNoLancamento(journey, codigo);
        test::waitFor([&] { return test::fileTiles(modulo).size() == 1; }, "the entry's file");

        test::dropFiles(modulo, {arquivo});
        test::clickFileTile(modulo, 0);
        test::fileCommand(modulo, "Remover");
        const QStringList ditos = journey.dialogs.takeTexts();
        QVERIFY2(ditos.size() == 2 && ditos.filter("Travado.").size() == 2, qPrintable(ditos.join(" | ")));

        test::click(modulo, "BtnAdicionarArq");
        test::waitFor([&] { return modulo->window()->findChild<QWidget*>("DlgAbrirArquivo"); }, "the add dialog");
        modulo->window()->findChild<QWidget*>("DlgAbrirArquivo")->close();
        test::clickFileTile(modulo, 0);
        QVERIFY(test::fileCommand(modulo, "Definir principal"));
        test::waitFor([&] { return test::fileTiles(modulo).constFirst().endsWith('*'); }, "the mark");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList());
        QVERIFY(!journey.scalar("select Cod_Arquivo from Db_Kolm where Cod_Kolm = ?", {codigo}).isNull());
    }

    // The file panel's repository button asks for every selected entry, as the module names them.
    void opensTheRepositoryForTheSelectedEntries()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        test::clickRow(grid, 1);
        test::clickRow(grid, 0, Qt::ControlModifier);
        const AbreRepositorio pedido = test::repositoryRequest(modulo);
        QCOMPARE(pedido.listaCodigoOrigem, QList<int>({chave(grid, 0), chave(grid, 1)}));
        QCOMPARE(pedido.tabelaOrigem + '|' + pedido.tipoOrigem + '|' + pedido.modoOrigem,
                 "Db_Kolm|Db_Kolm|FRMMODULOKOLM");
        QCOMPARE(pedido.codPasta, 0);
    }

    // The editor offers to name its files before they are added; with that off, dropped and picked files are added
    // untyped, without the chooser, and the save stores them so.
    void addsFilesUntypedWhenTheyAreNotToBeNamed()
    {
        test::Journey journey;
        const int codigo =
            journey.scalar("select Cod_Kolm from Db_Kolm where Historico = 'Papel e toner do trimestre'").toInt();
        QTemporaryDir pasta;
        const auto arquivo = [&](const QString& nome) { return test::writeFile(pasta.filePath(nome), "%PDF-1.4"); };
        QWidget* modulo = abreNoLancamento(journey, codigo);
        // A page of the Internet and formatted text are refused in plain information boxes, as the module's own
        // drop says them.
        QMimeData pagina;
        pagina.setHtml("<a href='https://exemplo/a.pdf'>a.pdf</a>");
        pagina.setUrls({QUrl("https://exemplo/a.pdf")});
        test::dropData(modulo, pagina);
        QMimeData formatado;
        formatado.setData("text/rtf", "{\\rtf1 texto}");
        test::dropData(modulo, formatado);
        QCOMPARE(
            journey.dialogs.takeTexts(),
            QStringList({"Quorvan: Não é possivel efetuar download de arquivo direto da Internet com o drop. Salve "
                         "o arquivo e transfira para a aplicação",
                         "Quorvan: Não é possivel enviar texto como arquivo para nuvem,"}));
        QWidget* editor = abreEditor(modulo, "PnlEditarLCTO", "Fornecedor");
        const QStringList antes = test::fileTiles(editor);

        auto* nomear = test::child<QCheckBox>(editor, "ChkSelTpArquivo");
        QCOMPARE(nomear->text(), "Nomear arquivo antes de inserir");
        QVERIFY(nomear->isChecked());
        nomear->click();
        QVERIFY(test::dropFiles(editor, {arquivo("a.pdf"), arquivo("b.pdf")}));
        test::pickFilesToAdd(editor, {arquivo("c.pdf")});
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        QCOMPARE(test::fileTiles(editor).mid(antes.size()),
                 QStringList({"Não Informado", "Não Informado", "Não Informado"}));
        salva(editor, modulo);

        QCOMPARE(journey
                     .scalar("select string_agg(regexp_replace(Nome_Original, '^.*/', '') || ':' || Cod_TpArquivo, "
                             "', ' order by Cod_Arquivo) from Db_Arquivo where TabelaOrigem = 'Db_Kolm' and "
                             "CodigoOrigem = ? and Nome_Original ~ '/[abc][.]pdf$'",
                             {codigo})
                     .toString(),
                 "a.pdf:1, b.pdf:1, c.pdf:1");
    }

    // The search of accounts to pay or receive edits the entry chosen there, whatever row the grid shows.
    void editsTheEntryChosenInThePayAndReceiveSearch()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        test::clickRow(grid, 0);
        const int atual = chave(grid, 0);
        const int escolhido =
            journey.scalar("select Cod_Kolm from Db_Kolm where Historico = 'Manutenção dos computadores'").toInt();
        QVERIFY(escolhido != atual);
        const auto registro = [&](int codigo) {
            return journey
                .sql("select concat_ws('|', Historico, Vlr_Lcto, Dt_Vcto, Cod_Favorecido, Info_Adicional, "
                     "Dt_Alterado) from Db_Kolm where Cod_Kolm = ?",
                     {codigo})
                .scalar()
                .toString();
        };
        const QString antes = registro(atual);

        test::click(modulo, "PnlPagarReceber");
        QWidget* pesquisa = test::window("FrmPesquisaSeleciona");
        QCOMPARE(pesquisa->windowTitle(), "Pesquisa de conta(s) a pagar/receber");
        auto* resultado = test::child<ui::ResultGrid>(pesquisa, "GridPesquisa");
        test::type(pesquisa, "edtPesq", "computadores");
        test::press(test::child<QWidget>(pesquisa, "edtPesq"), Qt::Key_Return);
        test::waitFor([&] { return resultado->rows().size() == 1; }, "the one entry");
        test::clickRow(resultado, 0);
        test::screenshot(pesquisa, "kolm-pay-receive");
        test::click(pesquisa, "BtnEditar");

        QWidget* editor = test::window("FrmInfKolm");
        test::waitFor([&] { return test::findField(editor, "Nota fiscal"); }, "the supplier script's fields");
        QCOMPARE(test::child<QLineEdit>(editor, "BtnEdtRoteiro")->text(), "Fornecedores");
        QCOMPARE(texto(editor, "Nota fiscal"), "001.127");
        auto* historico = qobject_cast<QPlainTextEdit*>(test::field(editor, "Histórico"));
        QCOMPARE(historico->toPlainText(), "Manutenção dos computadores");
        historico->setPlainText("Manutenção dos computadores e da impressora");
        salva(editor, modulo);

        QCOMPARE(journey.scalar("select Historico from Db_Kolm where Cod_Kolm = ?", {escolhido}).toString(),
                 "Manutenção dos computadores e da impressora\r\n");
        QCOMPARE(journey.scalar("select Info_Adicional from Db_Kolm where Cod_Kolm = ?", {escolhido}).toString(),
                 "<NotaFiscal>001.127</NotaFiscal>");
        QCOMPARE(registro(atual), antes);
    }

    // A copy is a new entry: a user who may not add one is told why, in the database's words, and nothing opens.
    void refusesTheCopyWithoutTheRightToAdd()
    {
        test::Journey journey;
        journey.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 110, false)",
                    {test::Office::administrator});
        QWidget* modulo = abreModulo(journey);
        test::clickRow(gridOf(modulo), 0);
        const QString motivo =
            journey.sql("select Mensagem from FN_SYS_RegraValidacao(110, ?, null)", {test::Office::administrator})
                .scalar()
                .toString();
        QVERIFY(!motivo.isEmpty());

        test::click(modulo, "PnlUsarComoNovo");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Regras de Usuário: " + motivo});
        QVERIFY(!test::findWindow("FrmInfKolm"));
    }

    // The editor's script button opens the script module only for a user with the right to it, on the typed text.
    void opensTheScriptModuleFromTheEditorOnlyWithItsRight()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        QWidget* editor = abreEditor(modulo, "PnlAdicionar", "Histórico");
        journey.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 109, false)",
                    {test::Office::administrator});
        const QString motivo =
            journey.sql("select Mensagem from FN_SYS_RegraValidacao(109, ?, null)", {test::Office::administrator})
                .scalar()
                .toString();
        auto* escolha = test::child<ui::ButtonEdit>(editor, "BtnEdtRoteiro");
        escolha->setText("Custas");
        const test::MainThreadStatements sent;
        escolha->button()->trigger();
        escolha->setText("Honorários"); // what is typed while the right travels is not searched
        test::settle();
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Regras de Usuário: " + motivo});
        QVERIFY(!test::findWindow("FrmModuloRoteiro"));

        journey.sql("delete from Tb_Permissao where Cod_User = ? and Cod_Regra = 109", {test::Office::administrator});
        escolha->setText("Custas");
        escolha->button()->trigger();
        escolha->setText("Honorários");
        QWidget* roteiros = test::window("FrmModuloRoteiro");
        QCOMPARE(test::child<QLineEdit>(roteiros, "BtnEdtBusca")->text(), "Custas");
        const QStringList waited = sent.taken();
        QVERIFY2(waited.isEmpty(), qPrintable(waited.join(" | ")));
    }
};

QUORVAN_TEST_MAIN(Kolm)
#include "tst_kolm.moc"
