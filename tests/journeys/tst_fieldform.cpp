/*
 * Drives the generic record form, the window FrmCampos, from a table's browser as a user would,
 * and checks what reaches the database. Each test creates its own Office, opens a browser with
 * browseTable, gets the form through command or editRow, fills fields by their captions and clicks
 * LblCommit. The messages shown on the way are taken from office.dialogs and compared as whole
 * lists, so an unexpected extra message fails the test as well. Stored rows are then read back
 * with SQL, mostly as one joined string, and contents serves as a snapshot of a table before and
 * after an edit.
 */
#include "fieldform/fieldform.h"
#include "platform/paths.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/lookup.h"
#include "support/test.h"
#include "support/transfers.h"

#include <QMenu>
#include <QToolButton>

using namespace quorvan;
using namespace quorvan::test;

namespace {

QWidget* command(QWidget* browser, const QString& button)
{
    click(browser, button);
    return window("FrmCampos");
}

// The row, counted from 0, is selected first because BtnEditar is given no row of its own.
QWidget* editRow(QWidget* browser, int row)
{
    clickRow(child<ui::ResultGrid>(browser, "GridPesquisa"), row);
    return command(browser, "BtnEditar");
}

// The caption tells where a wizard stands: "Proximo" while steps are still to come, "Salvar" when
// the next click stores the record.
QString commitCaption(const QWidget* form)
{
    return child<QToolButton>(form, "LblCommit")->text();
}

// Turns a whole table into one comparable string: each row as jsonb text, sorted, joined by
// blanks. Dt_Alterado and Cod_UserAlterado are taken out because saving an edit sets them even
// when nothing else changed. The table name is pasted into the statement, so it must be a plain
// identifier.
QString contents(Office& office, const QString& table)
{
    return office
        .scalar("select string_agg(linha, ' ' order by linha) from (select (to_jsonb(t) - 'dt_alterado' - "
                "'cod_useralterado')::text from "
                + table + " t) linhas (linha)")
        .toString();
}

} // namespace

class TestFieldForm : public QObject {
    Q_OBJECT

private slots:
    void addsARecordWithEveryTypeAndKeepsItUntouched()
    {
        Office office;
        QWidget* browser = browseTable("Correspondente");
        QWidget* form = command(browser, "BtnNovo");
        QCOMPARE(form->windowTitle(), "Cadastro de Correspondente");
        click(form, "LblCommit");
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Informe o campo Nome."});

        // The surplus blanks and the apostrophe are deliberate. The row read back below must hold
        // "Zélia DÁvila": outer blanks gone, inner run reduced to one, apostrophe dropped.
        type(field(form, "Nome"), "  Zélia  D'Ávila ");
        type(field(form, "OAB"), "301a442");
        lookUp(field(form, "Cadastro de pessoa"),
               office.scalar("select Nome from Db_Pessoa where Cod_Pessoa = 3").toString());
        // This has to come before Estado is chosen: the list of Município depends on it, and the
        // point is that the field asks for the state instead of opening a list.
        press(field(form, "Município"), Qt::Key_Return);
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Estado não informado.\nCampo é obrigatorio para consulta, verifique!"});
        chooseItem(field(form, "Estado"), "São Paulo");
        QCOMPARE(quickSearch(field(form, "Município"), "a"),
                 QStringList({"Campinas", "Santos", "São Bernardo do Campo", "São Paulo"}));
        pressInList(field(form, "Município"), Qt::Key_Return);
        // Typed without capitals or accents, the text must still find its entry, whose key 103 is
        // expected in the stored row.
        lookUp(field(form, "Juízo habitual"), "civel de campinas");
        // Only digits are typed and the field adds the slashes. February has no 31st, but the
        // refusal comes at the commit further down, not while typing.
        type(field(form, "Assinado em"), "31022026");
        // A percentage is typed as such and stored as a fraction: 12,5 becomes 0.12500.
        type(field(form, "Êxito"), "12,5");
        // The accent, the blank and the capital extension must not survive: the stored address
        // ends in contrato1000.pdf, built from the record's key 1000 and not from the picked name.
        const QString contrato = writeFile(platform::PastaTemporaria() + "/Contrato Zélia.PDF", "assinado");
        pickFile(field(form, "Contrato assinado"), contrato);
        click(field(form, "Faz audiências"));
        type(field(form, "Último contato"), "05032026143015");
        chooseItem(field(form, "Cor na agenda"), "Vinho");
        // The third action of the button's menu. The field shows its caption, "Itálico", while the
        // column receives "fsItalic".
        field(form, "Estilo na agenda")->findChild<QMenu*>()->actions().at(2)->trigger();
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Estilo na agenda"))->text(), "Itálico");
        type(field(form, "Observações"), "Só à tarde");
        // A letter is not typed into a number; a second comma, or a sign, into an amount neither.
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "OAB"))->text(), "301442");
        type(field(form, "Raio de atuação (km)"), "7,1,25x");
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Raio de atuação (km)"))->text(), "7,125");
        // The currency sign, the blank, the minus and the second comma are dropped and the
        // thousands dots stay, so 123.456.789,12 is left and 123456789.12 is stored.
        type(field(form, "Valor da diligência"), "R$ -123.456.789,1,2");
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Valor da diligência"))->text(), "123.456.789,12");
        click(form, "LblCommit");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Data inválida no campo \"Assinado em\": 31/02/2026"});
        type(field(form, "Assinado em"), "28022026");
        screenshot(form, "fieldform-page");
        click(form, "LblCommit");
        // The contract has to be transferred too, so transfers are finished before the test
        // expects the form closed and reads the file's address.
        finishTransfers();
        QVERIFY(!findWindow("FrmCampos"));

        // concat_ws leaves nulls out. Nineteen columns are listed and seventeen values expected,
        // so two columns must be null; an empty string in one of them would show as a doubled bar
        // and fail.
        const db::Row row =
            office
                .sql("select concat_ws('|', Nome, Nr_OAB, Cod_Pessoa, UF, Cod_Municipio, Cod_Juizo, "
                     "Raio_Km, Vlr_Diligencia, Perc_Exito, Dt_Contrato, Dt_UltimoContato, "
                     "Bit_Audiencia, Bit_Protocolo, Cor, Estilo, Foto, Observacao, Vlr_Teto, "
                     "Cod_UserCadastro), Contrato from Tb_Correspondente where Cod_Correspondente = 1000")
                .first();
        QCOMPARE(row[0].toString(), "Zélia DÁvila|301442|3|SP|102|103|7.125|123456789.12|0.12500|2026-02-28|"
                                    "2026-03-05 14:30:15|t|#800000|fsItalic|Só à tarde\r\n|2750.40|1");
        QCOMPARE(row[1].toString(), Session::current().store()->address({"correspondentes", "contrato1000.pdf"}));
        QCOMPARE(readFile(QUrl(row[1].toString()).toLocalFile()), "assinado");

        // Also what no control could produce: surplus blanks, a key that is not listed, a text beyond the length.
        office.sql("update Tb_Correspondente set Nome = ' Caio  ' || repeat('x', 130), UF = 'AM', Cor = 'clRed', "
                   "Observacao = '' where Cod_Correspondente = 102");
        // Taken after the odd values were written, so the snapshot contains them and the unchanged
        // commits must preserve them.
        const QString before = contents(office, "Tb_Correspondente");
        for (int i = 0; i < 4; ++i)
            click(editRow(browser, i), "LblCommit");
        QVERIFY(!findWindow("FrmCampos"));
        QCOMPARE(contents(office, "Tb_Correspondente"), before);
        // count() skips nulls, so 4 proves that each of the four commits really saved. Without
        // this check, forms that stored nothing would also leave the contents equal.
        QCOMPARE(office.scalar("select count(Cod_UserAlterado) from Tb_Correspondente").toInt(), 4);
    }

    void aWizardStoresOnlyItsFinalAnswers()
    {
        Office office;
        QWidget* form = command(browseTable("Modelo de honorários"), "BtnNovo");
        // The caption of a later step leads nowhere while the first step is unanswered, so the
        // field of that step must not exist yet.
        click(form, "LblStepCaption2");
        QVERIFY(!findField(form, "Valor total"));
        type(field(form, "Nome"), "Inventário");
        chooseItem(field(form, "Modalidade"), "Fixo");
        click(form, "LblCommit");
        type(field(form, "Valor total"), "2.750.400,10");
        click(form, "LblCommit");
        type(field(form, "Em vigor desde"), "01022026");
        screenshot(form, "fieldform-wizard");
        click(form, "LblCommit");
        // Three commits have led through the steps to the last one, and the answer of an earlier
        // step is still shown.
        QCOMPARE(commitCaption(form), "Salvar");
        QCOMPARE(qobject_cast<QLineEdit*>(field(form, "Valor total"))->text(), "2.750.400,10");

        // Typing the same name again and leaving the field is no change, so the later steps stay
        // and the caption remains "Salvar".
        type(field(form, "Nome"), "Inventário");
        press(field(form, "Nome"), Qt::Key_Tab);
        QCOMPARE(commitCaption(form), "Salvar");
        // A different Modalidade makes the later answers void: their fields vanish and the wizard
        // has steps ahead again.
        chooseItem(field(form, "Modalidade"), "Por hora");
        QCOMPARE(commitCaption(form), "Proximo");
        QVERIFY(!findField(form, "Valor total") && !findField(form, "Em vigor desde"));

        click(form, "LblCommit");
        type(field(form, "Valor da hora"), "500");
        click(form, "LblCommit");
        click(form, "LblStepCaption1");
        QVERIFY(!findField(form, "Valor da hora"));
        type(field(form, "Nome"), "Inventário litigioso");
        chooseItem(field(form, "Modalidade"), "Êxito");
        click(form, "LblCommit");
        type(field(form, "Percentual de êxito"), "6");
        click(form, "LblCommit");
        chooseItem(field(form, "Cor nos relatórios"), "Roxo");
        click(form, "LblCommit");
        // Counted just before the last click: all the steps walked so far, in three variants, must
        // have stored nothing.
        QCOMPARE(office.scalar("select count(*) from Tb_ModeloHonorario").toInt(), 3);
        click(form, "LblCommit");

        QVERIFY(!findWindow("FrmCampos"));
        // Nulls are left out by concat_ws, so any leftover of the abandoned answers, such as the
        // total 2.750.400,10, the hourly 500 or the date, would appear as an extra value. The
        // typed 6 per cent is stored as 0.06000.
        QCOMPARE(office.scalar(
                     "select string_agg(concat_ws('|', Nome, Modalidade, Vlr_Fixo, Nr_Parcelas, Perc_Exito, "
                     "Vlr_Hora, Dt_Vigencia, Cor), ' ') from Tb_ModeloHonorario where Cod_ModeloHonorario >= 1000"),
                 "Inventário litigioso|Êxito|0.06000|#800080");
    }

    void editingAWizardKeepsWhatWasNotChanged()
    {
        Office office;
        QWidget* browser = browseTable("Modelo de honorários");
        const QString before = contents(office, "Tb_ModeloHonorario");
        for (int i = 0; i < 3; ++i)
            click(editRow(browser, i), "LblCommit");
        QCOMPARE(contents(office, "Tb_ModeloHonorario"), before);

        QWidget* form = editRow(browser, 2);
        type(field(form, "Nome"), "Reclamação");
        // With the name changed, the steps are gone through again by four commits, after which the
        // form must be closed.
        for (int step = 1; step <= 4; ++step)
            click(form, "LblCommit");
        QVERIFY(!findWindow("FrmCampos"));
        // The expected text is the earlier snapshot with just the name replaced, so a change in
        // another column or row fails.
        QCOMPARE(contents(office, "Tb_ModeloHonorario"),
                 QString(before).replace("Reclamação trabalhista", "Reclamação"));
    }

    void everyListedTableCanBeMaintained()
    {
        Office office;
        // The tables come from the menu itself, so a table added to the menu is tested without
        // touching this code. Two groups are left out of the loop.
        const db::Rows tables = office.sql("select m.Nome, p.Tabela_Commit from FN_TBPRO_Menu(1) m "
                                           "join Sys_Pesquisa p on p.Chave = lib.key(m.Chave) "
                                           "where m.Grupo not in ('Escritório', 'Usuários')");
        // Guards against a query that finds few tables or none, with which the loop below would
        // pass without testing much.
        QVERIFY(tables.size() > 10);
        for (const db::Row& table : tables) {
            const QString count = "select count(*) from " + table[1].toString();
            const int before = office.scalar(count).toInt();
            QWidget* browser = browseTable(table[0].toString());
            auto* form = qobject_cast<fieldform::TFrmCampos*>(command(browser, "BtnNovo"));
            // Fills the form knowing only the types of its fields: boxes are ticked, lookups
            // resolved, dates given a valid day, and other line edits get "00", which reads both
            // as a text and as a number.
            for (const fieldform::Field* input : form->campos()->fields()) {
                if (input->type() == fieldform::FieldType::CheckBox)
                    click(input->control());
                else if (fieldform::isLookup(input->type()))
                    lookUp(input->control(), "");
                else if (input->isInput() && qobject_cast<QLineEdit*>(input->control()))
                    type(input->control(), input->type() == fieldform::FieldType::Date ? "02032026" : "00");
            }
            click(form, "LblCommit");
            QCOMPARE(office.dialogs.takeTexts().join(u'\n'), "");
            QCOMPARE(office.scalar(count).toInt(), before + 1);

            // The new row is selected. Its boxes can be unticked again, although their columns take no null.
            form = qobject_cast<fieldform::TFrmCampos*>(command(browser, "BtnEditar"));
            // The name typed above shows that the edit form opened on the new row and not on
            // another one.
            QCOMPARE(form->campos()->field("Nome")->text(), "00");
            for (const fieldform::Field* input : form->campos()->fields()) {
                if (input->type() == fieldform::FieldType::CheckBox)
                    click(input->control());
            }
            click(form, "LblCommit");
            QVERIFY2(!findWindow("FrmCampos"), qPrintable(table[0].toString()));
        }
    }

    void anAdministratorAddsAUserAndGrantsARight()
    {
        Office office;
        QWidget* browser = browseTable("Usuário");
        QWidget* form = command(browser, "BtnNovo");
        type(field(form, "Nome"), "Ana Teles");
        chooseItem(field(form, "Tipo de usuário"), "Estagiário");
        // Differs from an existing login in its capitals, and must still count as a duplicate. The
        // password is missing too, but the login is reported first; the second commit then asks
        // for Senha.
        type(field(form, "Login"), "ADMIN@demo.adv.br");
        click(form, "LblCommit");
        type(field(form, "Login"), "ana@demo.adv.br");
        click(form, "LblCommit");
        QCOMPARE(office.dialogs.takeTexts(), QStringList({"Quorvan - Aviso: Já existe um usuário com este login.",
                                                          "Quorvan - Aviso: Informe o campo Senha."}));
        // The blanks, the apostrophe and the bar must all survive. Unlike a name, a password is
        // not tidied, so the logon below sends exactly this text.
        type(field(form, "Senha"), " d'água  |1");
        screenshot(form, "fieldform-user");
        click(form, "LblCommit");
        // Committing the user without touching Senha must leave the stored password valid, which
        // the logon after it proves.
        click(command(browser, "BtnEditar"), "LblCommit");
        const db::Row logon =
            office.sql("select * from FN_Sys_LogonUser('ana@demo.adv.br', ?)", {" d'água  |1"}).first();
        QVERIFY(logon[3].toBool());

        // Once wrong guesses hold her login, the same window lets her in again at once.
        office.sql(QString("select setval('private.tentativas_logon_%1', 5 * 10000000000 + 4000000000)")
                       .arg(logon[2].toInt()));
        // The password is the right one here, and the logon must be stopped all the same.
        QVERIFY(office.sql("select * from FN_Sys_LogonUser('ana@demo.adv.br', ?)", {" d'água  |1"})
                    .first()["bit_Stop"]
                    .toBool());
        form = command(browser, "BtnEditar");
        click(field(form, "Liberar o login retido por senhas incorretas"));
        click(form, "LblCommit");
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
        QVERIFY(
            office.sql("select * from FN_Sys_LogonUser('ana@demo.adv.br', ?)", {" d'água  |1"}).first()[3].toBool());

        form = command(browseTable("Permissão"), "BtnNovo");
        type(field(form, "Usuário"), "ana teles");
        lookUp(field(form, "Ação"), office.scalar("select Nome from Sys_Regra where Cod_Regra = 1").toString());
        lookUp(field(form, "Módulo ou aba"), "tabelas");
        click(form, "LblCommit");
        click(command(browser, "BtnEditar"), "LblCommit");

        // The table browser alone does not let her change rights.
        office.logOn(logon[2].toInt());
        // Uses click and not command(), since command() expects the form to open and here it must
        // not.
        click(browseTable("Permissão"), "BtnNovo");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Usuário sem permissão para adicionar permissão"});
    }
};

QUORVAN_TEST_MAIN(TestFieldForm)
#include "tst_fieldform.moc"
