/*
 * Walks through what a user does with an account, from signing up to changing the password,
 * setting a picture and recovering access, mostly in the program's real windows. A Journey
 * supplies the databases and opens the program; the helpers find widgets by object name, type into
 * them and press them, and the tests then read the status labels, the recorded dialogs and the
 * databases themselves. Renaming a widget therefore breaks these tests when they run, not when
 * they are compiled. Each test makes its own Journey, and what the databases must hold, such as a
 * reserved office, has to be arranged before the step that uses it.
 */
#include "app/account/cropview.h"
#include "app/account/queries.h"
#include "app/account/recoveryclient.h"
#include "app/brand.h"
#include "app/userpicture.h"
#include "db/querylog.h"
#include "platform/paths.h"
#include "shared/temptree.h"
#include "support/fakeserver.h"
#include "support/files.h"
#include "support/lookup.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/passwordedit.h"

#include <QClipboard>
#include <QFileDialog>
#include <QProcess>
#include <QSemaphore>
#include <QSettings>

using namespace quorvan;
using namespace quorvan::test;

namespace {

const QString ana = "ana@correio.com.br";
// Two blanks in a row, a quote, a backslash and a blank at the end: what trimming, quoting or
// escaping would spoil on the way to the database and back.
const QString senha = "duas  brancas '\\ ";

QString textOf(const QWidget* window, const QString& name)
{
    // Going through the property serves labels and edits alike. A widget without a text property
    // reads as empty, so comparing with an empty text does not prove that the widget is of the
    // right kind.
    return child(window, name)->property("text").toString();
}

QWidget* start(Journey& journey, const QString& answer = "Vou acessar uma conta já existente")
{
    Dialogs firstAccess;
    // Set before the start, because the question comes up while journey.start() is still running.
    firstAccess.answer(answer);
    QWidget* login = journey.start();
    firstAccess.take();
    return login;
}

void runDatabaseScript(const QStringList& arguments)
{
    // The variables are set in this process so that the script inherits them, and they stay set
    // for the rest of the run.
    qputenv("QUORVAN_OFFICE_HOST", qgetenv("PGHOST"));
    qputenv("QUORVAN_STORAGE_ACCOUNT", "escritorio");
    // The result is also nonzero when the script cannot be started or crashes, so those cases end
    // the test too instead of leaving it without its database.
    if (QProcess::execute(qEnvironmentVariable("QUORVAN_TEST_DATABASE_SCRIPT"), arguments) != 0)
        abortTest("scripts/database failed: " + arguments.join(u' '));
}

void reserve(Database& directory, const QString& office)
{
    runDatabaseScript({"reserve", directory.parameters().database, office});
}

void reserveEmptyOffice(Database& directory)
{
    // Named after the directory's own database, so that journeys with different directories do not
    // share an empty office.
    const QString office = directory.parameters().database + "_empty";
    runDatabaseScript({"office", office});
    reserve(directory, office);
}

void logOn(QWidget* window, const QString& login, const QString& password)
{
    type(window, "edtLogin", login);
    type(window, "BtnEdtSenha", password);
    click(window, "BtnLogon");
}

void changePassword(QWidget* window, const QStringList& typed)
{
    const QStringList fields{"edtLoginTrocaSenha", "BtnEdtSenhaAtual", "BtnEdtNovaSenha", "BtnEdtconfirmaNovaSenha"};
    // value() gives an empty text past the end of the list, so a short list clears the fields it
    // leaves out: {"admin"} types the login and empties the three passwords.
    for (qsizetype i = 0; i < fields.size(); ++i)
        type(window, fields[i], typed.value(i));
    // Return in the last field sends the form, and the focus stays there unless the answer moves
    // it. The table of refused changes counts on this.
    press(child(window, fields.last()), Qt::Key_Return);
}

QImage shownPicture()
{
    return child<app::RoundPicture>(window("FrmPrincipal"), "ImgUser")->picture();
}

void openFile(QWidget* editor, const QString& path)
{
    click(editor, "BtnAbrir");
    // Held as a QDialog because accept() is protected in QFileDialog. The name "fileNameEdit"
    // belongs to the dialog that Qt draws itself; a native one has no such widget to find.
    QDialog* dialog = editor->findChild<QFileDialog*>();
    child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
    dialog->accept();
    settle();
}

/// The picture window with a picture of twice its view's size: black at the left, transparent at the right.
QWidget* editPicture()
{
    QImage image(856, 692, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without the fill the right half would hold anything at
    // all.
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(0, 0, 428, 692, Qt::black);
    const QString path = freshTempPath(TempFolder::Drop, "foto.png");
    // PNG keeps the transparency, which the check of the stored picture's white half depends on.
    image.save(path);

    QTest::mouseDClick(child(window("FrmPrincipal"), "ImgUser"), Qt::LeftButton);
    QWidget* editor = window("FrmImgUSer");
    openFile(editor, path);
    return editor;
}

void drag(QWidget* view, QPoint from, QPoint to)
{
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

} // namespace

class TestAccounts : public QObject {
    Q_OBJECT

private slots:
    void aNewClientOpensAnAccountChangesItsPasswordAndSetsAPicture()
    {
        Journey journey(Journey::nobody);
        reserveEmptyOffice(journey.directory);
        QString log;
        // The context of the connection: when it goes, the connection goes. It is declared after
        // the log and so destroyed before it, and the lambda cannot write to a string that is
        // gone.
        QObject listener;
        connect(&db::QueryLog::instance(), &db::QueryLog::insereLog, &listener,
                [&](const QString& sql) { log += sql; });

        QWidget* login = start(journey, "Sou um novo cliente e desejo criar uma conta");
        QCOMPARE(login->focusWidget()->objectName(), "EdtNome");
        // The doubled blank and the one at the end must be gone from the stored name, and the
        // apostrophe must survive.
        type(login, "EdtNome", "Ana  D'Ávila ");
        type(login, "EdtCpf", "52998224725");
        type(login, "edtEmail", "ana@demo.adv.br");
        type(login, "BtnEdtSenhaCadastro", senha);
        type(login, "BtnEdtCep", "11060000");
        press(child(login, "BtnEdtCep"), Qt::Key_Return);
        click(window("FrmBuscaCEP"), "BtnSelecionar");
        click(login, "BtnCadastro");
        QVERIFY(textOf(login, "LblStatusProgressCadastro").startsWith("Este domínio pertence a um escritório."));
        screenshot(login, "account-new");
        type(login, "edtEmail", ana);
        press(child(login, "BtnEdtSenhaCadastro"), Qt::Key_Return);
        QCOMPARE(textOf(login, "LblStatusProgressLogin"), "Cadastro realizado com sucesso, efetue o logon!");
        // The address was never typed: it comes from the postal code picked above. concat_ws
        // leaves nulls out, so the missing telephone must be stored as null; an empty text would
        // show as two bars in a row.
        QCOMPARE(journey.directory.scalar("select concat_ws('|', c.Nome, CPF, Telefone, Endereco, Bairro, m.Nome) "
                                          "from Sys_Conta c join Tb_Municipio m using (Cod_Municipio)"),
                 "Ana D'Ávila|52998224725|Avenida Ana Costa|Gonzaga|Santos");
        // Nothing is typed before this click: signing up must have filled in the logon with the
        // new login and password.
        click(login, "BtnLogon");
        QCOMPARE(textOf(window("FrmPrincipal"), "LblNomeUsuario"), "Ana D'Ávila");
        QCOMPARE(Session::current().pool()->acquire()->query({"select count(*) from Db_Processo"}).scalar().toInt(), 0);

        login = journey.start();
        click(login, "LblAlterarSenha");
        // The password comes back into the field by itself, and exactly, with its blanks, quote
        // and backslash.
        QCOMPARE(textOf(login, "BtnEdtSenhaAtual"), senha);
        // The login is accepted in capitals, and the message repeats it as it was typed.
        changePassword(login, {ana.toUpper(), senha, "outra  senha", "outra  senha"});
        QCOMPARE(textOf(login, "LblStatusProgressLogin"), ana.toUpper() + " teve a senha alterada com sucesso!");
        QCOMPARE(textOf(login, "BtnEdtSenha"), "outra  senha");
        logOn(login, ana, senha);
        QCOMPARE(textOf(login, "LblStatusProgressLogin"), "Senha Incorreta");
        // Another address at the same mail domain finds no office: an account of this kind is
        // known by its whole address, not by its domain.
        logOn(login, "vizinho@correio.com.br", senha);
        QCOMPARE(textOf(login, "LblStatusProgressLogin"), "Dominio não encontrado, Verifique!");
        logOn(login, ana, "outra  senha");

        // Without a local picture the view is empty, and there is nothing to save.
        DeleteDirectory(userTempFolder(ana));
        QTest::mouseDClick(child(window("FrmPrincipal"), "ImgUser"), Qt::LeftButton);
        QVERIFY(child<app::CropView>(window("FrmImgUSer"), "ImageEnView1")->picture().isNull());
        QVERIFY(!child(window("FrmImgUSer"), "BtnSalvar")->isEnabled());
        screenshot(window("FrmImgUSer"), "account-picture-empty");
        QWidget* editor = editPicture();
        QVERIFY(child(editor, "BtnSalvar")->isEnabled());
        auto* view = child<app::CropView>(editor, "ImageEnView1");
        // The view shows the picture at half size. The first drag selects from 200 to 300 both
        // ways, which is 200 pixels from (400, 400) in the picture. The second begins inside that
        // selection and so moves it, by (-36, -100) in the view or (-72, -200) in the picture, to
        // (328, 200).
        drag(view, {300, 300}, {200, 200});
        drag(view, {250, 250}, {214, 150});
        QCOMPARE(view->selection(), QRect(328, 200, 200, 200));
        screenshot(editor, "account-picture");
        // The selection covers columns 328 to 527, and the black ends at 427: the result is black
        // in its left 100 columns and transparent in the others.
        click(editor, "BtnRecortar");
        click(editor, "BtnSalvar");
        finishTransfers();
        QVERIFY(!findWindow("FrmImgUSer"));
        QCOMPARE(shownPicture().size(), QSize(200, 200));

        DeleteDirectory(userTempFolder(ana)); // As on another workstation.
        logOn(journey.start(), ana, "outra  senha");
        QCOMPARE(shownPicture().size(), QSize(200, 200));
        QCOMPARE(shownPicture().pixelColor(10, 10), Qt::black);
        // The transparent half comes back white from storage.
        QCOMPARE(shownPicture().pixelColor(190, 10), Qt::white);
        // The first password is looked for by a piece without quote or backslash, which would
        // still be found if the statement had been written with those escaped.
        QVERIFY(log.contains("PCD_Sys_NovaConta") && !log.contains("brancas") && !log.contains("outra  senha"));
    }

    void theDirectoryGivesOnlyAnEmptyOfficeAndOnlyOnce()
    {
        Journey journey(Journey::nobody);
        db::Connection directory(journey.directory.parameters());
        const app::NovaConta good{.nome = "Ana", .cpf = "52601815000120", .email = ana, .senha = senha};
        // Tries the good account with a single field changed, chosen through a pointer to member.
        // The reason is cut at its first full stop, so the expectations below hold just its first
        // sentence.
        const auto refusal = [&](QString app::NovaConta::*field, const QString& value) {
            app::NovaConta conta = good;
            conta.*field = value;
            const app::RespostaCadastro resposta = app::criaConta(directory, conta);
            return resposta.criada ? "created" : resposta.motivo.section(u'.', 0, 0);
        };
        using C = app::NovaConta;
        QCOMPARE(app::criaConta(directory, {}).motivo, "Informe o nome.");
        // Against the valid 52998224725, the first has a wrong last check digit and the second a
        // wrong first one. Eleven equal digits satisfy the arithmetic and must be refused all the
        // same. The fourth is the good account's own number with its last digit changed.
        for (const char* cpf : {"52998224726", "52998224715", "11111111111", "52601815000121", "abc"})
            QCOMPARE(refusal(&C::cpf, cpf), "CPF inválido, verifique!");
        QCOMPARE(refusal(&C::email, "ana@x@demo.adv.br"), "E-mail inválido, verifique!");
        QCOMPARE(refusal(&C::senha, "curta"), "A senha deve ter ao menos 8 caracteres");
        QCOMPARE(refusal(&C::cep, "123"), "CEP inválido, verifique!");

        // Reserved by mistake: a registered office, one that has users, and one that does not exist.
        Database inhabited;
        for (const QString& office : {journey.parameters().database, inhabited.parameters().database, QString("none")})
            reserve(journey.directory, office);
        const QString none = "Não há escritório disponível para novas contas";
        QCOMPARE(refusal(&C::email, ana), none);
        // The refusal must also leave nothing behind in the office that was looked at and turned
        // down.
        QCOMPARE(inhabited.scalar("select count(*) from Tb_Usuario where Login = ?", {ana}).toInt(), 0);

        reserveEmptyOffice(journey.directory);
        QCOMPARE(refusal(&C::email, ana), "created");
        // No office is left at this point, yet the answer is about the e-mail: a repeated address
        // is found before an office is looked for.
        QCOMPARE(refusal(&C::email, ana.toUpper()), "Já existe uma conta com este e-mail");
        QCOMPARE(refusal(&C::email, "bia@correio.com.br"), none);
        // The connection that may open accounts can neither call the private schema's functions
        // nor read which offices are reserved.
        QVERIFY_THROWS_EXCEPTION(db::Error, directory.query({"select private.dblink_get_connections()"}));
        QVERIFY_THROWS_EXCEPTION(db::Error, directory.query({"select * from Sys_EscritorioReserva"}));
    }

    void theAccountFieldsTakeWhatSuitsThem()
    {
        Journey journey(Journey::nobody);
        QWidget* login = start(journey);
        click(login, "LblCadastro");
        QWidget* cpf = child(login, "EdtCpf");
        type(cpf, "529a982b24725");
        type(login, "EdtTelefone", "(11)  x9-9 ");
        // Typing the telephone moved the focus away, which is when the number gets its
        // punctuation. Coming back to the field takes it off again, and leaving the telephone
        // tidies its blanks.
        QCOMPARE(textOf(login, "EdtCpf"), "529.982.247-25");
        cpf->setFocus();
        QCOMPARE(textOf(login, "EdtTelefone"), "(11) 9-9");
        QCOMPARE(textOf(login, "EdtCpf"), "52998224725");
        QApplication::clipboard()->setText("52.601.815/0001-20");
        press(cpf, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(textOf(login, "EdtCpf"), "52.601.815/0001-20");

        QWidget* municipio = child(login, "btnedtMunicipio");
        quickSearch(municipio, "Atlântida");
        QCOMPARE(textOf(login, "btnedtMunicipio"), "Atlântida <Não encontrado>");
        // The text is matched inside the name too, not just at its start, and without regard to
        // case.
        QCOMPARE(quickSearch(municipio, "camp"), QStringList({"Campinas - SP", "São Bernardo do Campo - SP"}));
        pressInList(municipio, Qt::Key_Return);
        type(login, "EdtEndereco", "osorio");
        type(login, "EdtBairro", "cent");
        type(login, "BtnEdtCep", "1");
        press(child(login, "BtnEdtCep"), Qt::Key_Return);
        click(window("FrmBuscaCEP"), "BtnSelecionar");
        // The chosen entry replaces the partial code and the partial district, but the street
        // stays as the user typed it.
        QCOMPARE(textOf(login, "BtnEdtCep") + textOf(login, "EdtEndereco") + textOf(login, "EdtBairro"),
                 "13010-111osorioCentro");

        type(municipio, "");
        type(login, "BtnEdtCep", "1");
        press(child(login, "BtnEdtCep"), Qt::Key_Return);
        QCOMPARE(journey.dialogs.take().value(0).text, "Informe o município(Cidade) para efetuar a busca de cep!");
        QCOMPARE(login->focusWidget(), municipio);

        journey.directory.setReachable(false);
        click(login, "BtnCadastro");
        QCOMPARE(textOf(login, "LblStatusProgressCadastro"), "Não foi possivel efetuar o cadastro, tente novamente.");
    }

    /// Each field of the account and password panels keeps to its own keys, and shows its name while it is empty.
    void eachAccountFieldKeepsToItsKeys()
    {
        Journey journey(Journey::nobody);
        QWidget* login = start(journey);
        click(login, "LblCadastro");
        // A postal code is looked up with the address it stands for, each part asked for in turn.
        type(login, "BtnEdtCep", "0131010");
        const QList<std::pair<const char*, const char*>> faltas{
            {"EdtEndereco", "Informe um endereço para efetuar a busca de cep!"},
            {"EdtBairro", "Informe o Bairro para efetuar a busca de cep!"},
        };
        // The order matters: the district is asked for only after the street is filled in, so each
        // turn has to supply the field it was just asked for.
        for (const auto& [field, message] : faltas) {
            press(child(login, "BtnEdtCep"), Qt::Key_Return);
            QCOMPARE(journey.dialogs.takeTexts(), {QString("Quorvan - Cad. Pes. Endereço: ") + message});
            QCOMPARE(login->focusWidget()->objectName(), field);
            type(login, field, "Centro");
        }
        // The punctuation depends on the length: 14 digits are formatted, while 3 or 13 match no
        // known number and stay as plain digits. Letters are dropped in all three fields.
        const struct {
            const char* field;
            QString typed;
            const char* shown; ///< After the field is left.
        } cases[] = {
            {"EdtCpf", "1a2b3", "123"},
            {"EdtCpf", "1234567890123", "1234567890123"},
            {"EdtCpf", "12345678000195", "12.345.678/0001-95"},
            {"EdtTelefone", "+55 (11) 9-9a", "+55 (11) 9-9"},
            {"BtnEdtCep", "01a310,.-", "01310,."},
        };
        for (const auto& [field, typed, shown] : cases) {
            type(login, field, typed);
            // Tab leaves the field, and the formatting happens on leaving.
            press(child(login, field), Qt::Key_Tab);
            QCOMPARE(textOf(login, field), shown);
        }
        for (const char* field : {"EdtCpf", "EdtTelefone"}) {
            type(login, field, "1");
            press(child(login, field), Qt::Key_Return);
            QCOMPARE(textOf(login, field), "1");
        }
        // The placeholders come back as the last character goes.
        auto* senha = child<QLineEdit>(login, "BtnEdtSenhaCadastro");
        type(senha, " x");
        QCOMPARE(senha->text(), "x");
        press(senha, Qt::Key_Backspace);
        QVERIFY(senha->text().isEmpty() && senha->placeholderText() == "Senha"); // Drawn unmasked.

        click(login, "LblLogon");
        click(login, "LblAlterarSenha");
        auto* atual = child<QLineEdit>(login, "BtnEdtSenhaAtual");
        type(atual, " a b");
        QCOMPARE(atual->text(), "a b"); // An account's password may hold a blank, and so may the current one.
        press(child(login, "BtnEdtNovaSenha"), Qt::Key_Return);
        QCOMPARE(login->focusWidget()->objectName(), "BtnEdtconfirmaNovaSenha");
    }

    void aRefusedChangeKeepsThePassword()
    {
        Journey journey(Journey::nobody);
        // Makes the database refuse the update for one user, so that a change can pass all the
        // checks of the form and still fail while it is being stored.
        journey.sql("create function nega() returns trigger language plpgsql as $$ begin raise 'não'; end $$");
        journey.sql("create trigger nega after update on Tb_Usuario for each row when (new.Cod_User = 7) "
                    "execute function nega()");
        journey.sql("update Tb_Usuario set Bit_Bloqueado = true, Mensagem = 'Bloqueado' where Cod_User = 8");
        const QString admin = "admin@demo.adv.br";
        const QString atual = Journey::password();
        // What is typed, the message and the field that takes the focus; an empty name means that
        // the focus stays in the last field. The rows follow the order of the checks, from empty
        // fields to the server's answers. An unknown login gets the same message as a wrong
        // password.
        const std::tuple<QStringList, QString, QString> cases[] = {
            {{}, "Informe o Login e o Dominio", "edtLoginTrocaSenha"},
            {{"admin"}, "Dominio Invalido, Verifique!", "edtLoginTrocaSenha"},
            {{admin}, "Informe a Senha Atual", "BtnEdtSenhaAtual"},
            {{admin, atual}, "Informe Nova Senha", "BtnEdtNovaSenha"},
            {{admin, atual, "a"}, "Confirme Nova Senha", {}},
            {{admin, atual, "a", "A"}, "Confirmação de Senha Invalida", {}},
            {{"admin@outro.br", atual, "a", "a"}, "Dominio não encontrado, Verifique!", {}},
            {{"x@demo.adv.br", atual, "a", "a"}, "Senha Incorreta", "BtnEdtSenhaAtual"},
            {{"rafael@demo.adv.br", atual, "a", "a"}, "Bloqueado", {}},
            {{"marina@demo.adv.br", atual, "a", "a"},
             "Não foi possivel se conectar no servidor de Dados, Erro:Consulta",
             {}},
            {{admin, "errada", "a", "a"}, "Senha Incorreta", "BtnEdtSenhaAtual"},
        };
        QWidget* login = start(journey);
        click(login, "LblAlterarSenha");
        for (const auto& [typed, message, focus] : cases) {
            changePassword(login, typed);
            QCOMPARE(textOf(login, "LblStatusProgressAlterasenha"), message);
            QCOMPARE(login->focusWidget()->objectName(), focus.isEmpty() ? "BtnEdtconfirmaNovaSenha" : focus);
        }
        screenshot(login, "account-password");
        // bool_and is true only if the starting password still opens every user, so a change made
        // to the wrong user would show as well.
        QVERIFY(journey.scalar("select bool_and(FN_SYS_ConfereSenha(Cod_User, ?)) from Tb_Usuario", {atual}).toBool());
        click(login, "BtnCancelaTrocaSenha");
        click(login, "LblAlterarSenha");
        QCOMPARE(textOf(login, "BtnEdtNovaSenha"), "");
    }

    // A change's current password is a guess at the logon: the change's wrong ones and the logon's hold the login
    // together, and while it is held the right one changes nothing either.
    void aChangesCurrentPasswordCountsAsALogonGuess()
    {
        Journey journey(Journey::nobody);
        const QString admin = "admin@demo.adv.br";
        QWidget* login = start(journey);
        click(login, "LblAlterarSenha");
        // Four wrong guesses here and one at the logon make five, and the fifth is the one that
        // holds the login. Neither panel reaches that number alone.
        for (int guess = 0; guess < 4; ++guess) {
            changePassword(login, {admin, "errada", "nova1", "nova1"});
            QCOMPARE(textOf(login, "LblStatusProgressAlterasenha"), "Senha Incorreta");
            QCOMPARE(login->focusWidget()->objectName(), "BtnEdtSenhaAtual");
        }
        click(login, "BtnCancelaTrocaSenha");
        logOn(login, admin, "errada");
        const QString held = textOf(login, "LblStatusProgressLogin");
        QVERIFY2(held.startsWith("Muitas tentativas com senha incorreta. O login está retido até "), qPrintable(held));

        click(login, "LblAlterarSenha");
        changePassword(login, {admin, Journey::password(), "nova1", "nova1"});
        // The text holds the time at which the hold ends. Being the same as before, it shows that
        // trying again during the hold does not push that time forward.
        QCOMPARE(textOf(login, "LblStatusProgressAlterasenha"), held);
        QVERIFY(child(login, "PnlAlteraSenha")->isVisible());

        // The hold over, the right current password changes it, and the old one no longer opens.
        journey.sql("select setval('private.tentativas_logon_1', last_value / 10000000000 * 10000000000) "
                    "from private.tentativas_logon_1");
        // The very attempt that was refused above now succeeds, so it was the hold that stopped it
        // and not the password.
        changePassword(login, {admin, Journey::password(), "nova1", "nova1"});
        QCOMPARE(textOf(login, "LblStatusProgressLogin"), admin + " teve a senha alterada com sucesso!");
        logOn(login, admin, Journey::password());
        QCOMPARE(textOf(login, "LblStatusProgressLogin"), "Senha Incorreta");
        logOn(login, admin, "nova1");
        window("FrmPrincipal");
    }

    void theChangesPasswordFieldsTakeWhatSuitsThem()
    {
        Journey journey(Journey::nobody);
        QWidget* login = start(journey);
        click(login, "LblAlterarSenha");
        changePassword(login, {"admin@demo.adv.br"});
        QCOMPARE(textOf(login, "LblStatusProgressAlterasenha"), "Informe a Senha Atual");

        auto* atual = child<ui::PasswordEdit>(login, "BtnEdtSenhaAtual");
        // A leading blank goes; one inside stays, as the new password may hold one and must be given again later.
        type(atual, " a b");
        QCOMPARE(atual->text(), "a b");
        QCOMPARE(atual->echoMode(), QLineEdit::Password);
        // Typing takes away the message of the failed attempt.
        QCOMPARE(textOf(login, "LblStatusProgressAlterasenha"), "");
        press(atual, Qt::Key_Return);
        QCOMPARE(login->focusWidget()->objectName(), "BtnEdtNovaSenha");
        type(login, "BtnEdtNovaSenha", " x");
        QCOMPARE(textOf(login, "BtnEdtNovaSenha"), "x");

        auto* confirmacao = child<ui::PasswordEdit>(login, "BtnEdtconfirmaNovaSenha");
        QCOMPARE(confirmacao->button()->toolTip(), "Mostrar senha");
        type(confirmacao, "y");
        confirmacao->button()->trigger();
        QCOMPARE(confirmacao->button()->toolTip(), "Esconder senha");
        // displayText() gives what is drawn, which would be mask characters if the password were
        // still hidden; text() would give "y" either way.
        QCOMPARE(confirmacao->displayText(), "y");

        // Cancelled, nothing is stored, and the panel opens again empty.
        click(login, "BtnCancelaTrocaSenha");
        QVERIFY(child(login, "PnlLogon")->isVisible());
        click(login, "LblAlterarSenha");
        for (const char* campo : {"BtnEdtSenhaAtual", "BtnEdtNovaSenha", "BtnEdtconfirmaNovaSenha"})
            QVERIFY2(textOf(login, campo).isEmpty(), campo);
        QVERIFY(journey.scalar("select FN_SYS_ConfereSenha(1, ?)", {Journey::password()}).toBool());
    }

    void thePictureChangesOnlyOnceItIsStored()
    {
        Journey journey;
        // count() of a column skips nulls, so this is the number of users whose picture has been
        // stamped as changed.
        const auto stamped = [&] { return journey.scalar("select count(Dt_FotoAlterada) from Tb_Usuario").toInt(); };
        QWidget* editor = editPicture();
        const QString notAPicture = freshTempPath(TempFolder::Drop, "texto.jpg");
        writeFile(notAPicture, "texto");
        openFile(editor, notAPicture);
        QCOMPARE(journey.dialogs.take().size(), 1);
        // A click without a drag selects nothing, so the crop that follows leaves the picture
        // whole: it is still 856 by 692 at the end. That also shows that the file refused above
        // did not replace it.
        QTest::mouseClick(child(editor, "ImageEnView1"), Qt::LeftButton, {}, {400, 300});
        click(editor, "BtnRecortar");

        // A plain file where the storage wants its folder makes the saving fail. The date and the
        // local picture must then stay as they were.
        const QString obstacle = QFileInfo(platform::installationFile()).dir().filePath("blobs");
        writeFile(obstacle, "not a folder");
        click(editor, "BtnSalvar");
        finishTransfers();
        QCOMPARE(journey.dialogs.take().size(), 1);
        QCOMPARE(stamped(), 0);
        QCOMPARE(app::imagemLocal("admin@demo.adv.br").size(), app::imagemPadrao().size());

        QFile::remove(obstacle);
        child<QAbstractButton>(editor, "BtnSalvar")->click();
        // The window is closed while the picture may still be on its way. The transfer must finish
        // and update the main window without the editor.
        editor->close();
        finishTransfers();
        QCOMPARE(stamped(), 1);
        QCOMPARE(shownPicture().size(), QSize(856, 692));
        QCOMPARE(app::imagemLocal("admin@demo.adv.br").size(), QSize(856, 692));
    }

    void recoveryShowsWhatTheServerSaysAsItArrives()
    {
        // A bare host gets the scheme, the port and the path. A full address keeps its own, and
        // its final slash is not doubled.
        QCOMPARE(app::recoveryUrl("srv"), QUrl("http://srv:8080/TServerMetodos/RecuperarEmail"));
        QCOMPARE(app::recoveryUrl("https://srv/a/"), QUrl("https://srv/a/TServerMetodos/RecuperarEmail"));

        Journey journey(Journey::nobody);
        QWidget* login = start(journey);
        const auto status = [&] { return textOf(login, "LblStatusProgressLogin"); };
        click(login, "LblRecuperarSenha");
        QVERIFY(status().startsWith("A recuperação de senha não está configurada."));

        // Keeps the server from finishing its first answer until the test has seen the first
        // status on screen.
        QSemaphore goOn;
        int requests = 0;
        FakeServer server([&](FakeServer::Peer& peer) {
            peer.readRequest();
            // The requests are told apart by their number: the first gets the answer in pieces,
            // the second an error and later ones a page that is not JSON. The clicks below must
            // come in that order.
            if (++requests > 1)
                return requests == 2 ? peer.answer("500 Oops") : peer.answer("200 OK", {}, "<html>");
            // The piece ends in the middle of a word of the second object. The first must be shown
            // at once, and the unfinished one kept until the rest arrives.
            peer.write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n{\"status\":\"Procurando\"}\n{\"sta");
            // The wait ends by itself after 30 seconds, so a test that fails before the release
            // does not leave the server stuck.
            goOn.tryAcquire(1, 30'000);
            peer.write("tus\":\"E-mail enviado\"}\r\n{\"result\":\"ok\"}");
        });
        QSettings(platform::installationFile(), QSettings::IniFormat)
            .setValue("recovery/host", server.url().toString());
        type(login, "edtLogin", "a  \"b\"@c ");
        child<QAbstractButton>(login, "LblRecuperarSenha")->click();
        waitFor([&] { return status() == "Procurando"; });
        // Released only once the first status is visible, which proves that it was shown before
        // the answer was complete.
        goOn.release();
        settle();
        QCOMPARE(status(), "E-mail enviado");
        QVERIFY(server.heard().startsWith("POST /TServerMetodos/RecuperarEmail "));
        // The doubled blank is reduced to one, and the quotes reach the server escaped, so they
        // cannot end the JSON text early.
        QVERIFY(server.heard().endsWith("{\"Email\":\"a \\\"b\\\"@c \"}"));

        for (const char* reason : {"HTTP 500", "resposta inválida"}) {
            click(login, "LblRecuperarSenha");
            QVERIFY(journey.dialogs.take().value(0).text.contains(reason));
        }
        // The failures are told in dialogs and leave the last status as it was.
        QCOMPARE(status(), "E-mail enviado");
    }
};

QUORVAN_TEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
