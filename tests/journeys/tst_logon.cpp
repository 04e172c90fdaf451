#include "app/brand.h"
#include "app/userpicture.h"
#include "db/querylog.h"
#include "platform/paths.h"
#include "shared/navigation.h"
#include "shared/requests/account.h"
#include "shared/temptree.h"
#include "support/files.h"
#include "support/test.h"
#include "ui/passwordedit.h"

#include <QDirIterator>
#include <QLabel>
#include <QPlainTextEdit>

using namespace quorvan;
using test::Journey;

namespace {

const QString admin = "admin@demo.adv.br";

QString textOf(const QWidget* window, const QString& name)
{
    return test::child(window, name)->property("text").toString();
}

QWidget* startForTheFirstTime(Journey& journey, const QString& answer = "Vou acessar uma conta já existente")
{
    journey.dialogs.answer(answer);
    QWidget* login = journey.start();
    if (journey.dialogs.takeTexts() != QStringList{"Quorvan - Primeiro acesso: Escolha um tipo de acesso"})
        test::abortTest("The first-access question was not asked");
    return login;
}

void submit(QWidget* window, const QString& login, const QString& senha)
{
    test::type(window, "edtLogin", login);
    test::type(window, "BtnEdtSenha", senha);
    test::click(window, "BtnLogon");
}

QStringList localFilesWith(const QString& text)
{
    QStringList found;
    QDirIterator files(QFileInfo(platform::installationFile()).path(), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        if (test::readFile(files.next()).contains(text.toUtf8()))
            found.append(files.filePath());
    }
    return found;
}

void publishPicture(Qt::GlobalColor color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    const QString path = freshTempPath(TempFolder::Envio, "foto.jpg");
    image.save(path);
    Session::current().store()->upload(path, {"publicfile", "userimg1.jpg"});
}

/// The texts of a row that hold one of those secrets.
QStringList secretsIn(const db::Row& row, const QStringList& secrets)
{
    QStringList found;
    for (int column = 0; column < row.size(); ++column) {
        const QString text = row[column].toString();
        for (const QString& secret : secrets) {
            if (!text.isEmpty() && text.contains(secret))
                found << QString("%1: %2").arg(column).arg(text);
        }
    }
    return found;
}

QImage pictureIn(const QString& window)
{
    return test::child<app::RoundPicture>(test::window(window), "ImgUser")->picture();
}

} // namespace

class Logon : public QObject {
    Q_OBJECT

private slots:
    void fromFirstRunToMainWindowAndBack()
    {
        Journey journey(Journey::nobody);
        journey.sql("update Tb_Usuario set Senha = 'Senha123' where Cod_User = 1");
        journey.directory.sql("update Sys_Escritorio set Titulo = 'Quorvan Jurídico', PastaLocal2 = '/srv/copias'");
        startForTheFirstTime(journey);
        QWidget* login = journey.start(); // The question is asked once.
        test::screenshot(login, "login");
        QCOMPARE(login->focusWidget()->objectName(), "edtLogin");

        test::type(login, "edtLogin", "  " + admin + "  ");
        test::press(login->focusWidget(), Qt::Key_Return);
        QCOMPARE(login->focusWidget()->objectName(), "BtnEdtSenha");
        test::type(login, "BtnEdtSenha", "Senha123");
        QTest::keyClick(login->focusWidget(), Qt::Key_Return);
        test::click(login, "BtnLogon"); // Starts no second logon.

        QWidget* principal = test::window("FrmPrincipal");
        QVERIFY(!test::findWindow("FrmLogin"));
        QVERIFY(!journey.hasEnded());
        QCOMPARE(textOf(principal, "LblNomeUsuario"), "Helena Vasconcelos");
        QCOMPARE(textOf(principal, "LblTpUsuario"), "Administrador");
        QCOMPARE(textOf(principal, "LblEscritorio"), "Vasconcelos & Albuquerque Advogados");
        QCOMPARE(textOf(principal, "LblTituloPrincipal"), "Quorvan Jurídico");
        QVERIFY(textOf(principal, "LblVersao").contains(QRegularExpression(R"(^\d+(\.\d+){3} - 64 bit$)")));
        QCOMPARE(test::child(principal, "MnTile")->findChildren<QAbstractButton*>().size(), 11);
        QCOMPARE(Session::current().usuario().login, admin + "  ");
        QCOMPARE(Session::current().servidor().localRoots, QStringList{"/srv/copias"});
        QCOMPARE(journey.scalar("select dt_ultimoAcesso from Tb_Usuario where Cod_User = 1").toDateTime(),
                 QDate::currentDate().startOfDay());
        QVERIFY(!test::child<QPlainTextEdit>(test::window("FrmLogQuery"), "MmLog")->toPlainText().contains("Senha123"));
        QCOMPARE(localFilesWith("Senha123"), QStringList());

        login = journey.start();
        QCOMPARE(textOf(login, "edtLogin"), admin + "  ");
        QVERIFY(test::child(login, "LblCadastro")->isVisible());
        auto* senha = test::child<ui::PasswordEdit>(login, "BtnEdtSenha");
        QVERIFY(!senha->displayText().contains("Senha123"));
        senha->button()->trigger();
        QCOMPARE(senha->displayText(), "Senha123");

        // A logon that is not to be remembered leaves the remembered one alone.
        test::click(login, "chkLogLogin");
        submit(login, "marina@demo.adv.br", Journey::password());
        test::window("FrmPrincipal");
        login = journey.start();
        QCOMPARE(textOf(login, "edtLogin"), admin + "  ");

        test::click(login, "PnlFechar");
        QVERIFY(journey.hasEnded());
    }

    void everyFailureIsToldAndCanBeRetried()
    {
        Journey journey(Journey::nobody);
        QWidget* login = startForTheFirstTime(journey);
        const auto attempt = [login](const QString& user, const QString& senha = Journey::password()) {
            submit(login, user, senha);
            if (test::findWindow("FrmPrincipal"))
                test::abortTest("Logged on as " + user);
            return textOf(login, "LblStatusProgressLogin");
        };
        const QString noServer = "Não foi possivel se conectar no servidor de Dados, Erro:";

        QCOMPARE(attempt("admin"), "Dominio Invalido, Verifique!");
        QCOMPARE(attempt("admin@outro.adv.br"), "Dominio não encontrado, Verifique!");
        QCOMPARE(attempt("' or ''='@demo.adv.br"), "Login Incorreto");
        QCOMPARE(login->focusWidget()->objectName(), "edtLogin");
        QCOMPARE(attempt(admin, ""), "Senha Incorreta");
        QCOMPARE(attempt(admin, "errada"), "Senha Incorreta");
        QCOMPARE(login->focusWidget()->objectName(), "BtnEdtSenha");

        journey.sql("update Tb_Usuario set Bit_Bloqueado = true, Mensagem = 'De <férias>' where Cod_User = 7");
        QCOMPARE(attempt("marina@demo.adv.br"), "De <férias>");

        journey.directory.sql("update Sys_Escritorio set Bit_Suspenso = true, Mensagem = 'Em manutenção'");
        QCOMPARE(attempt(admin), "Em manutenção");
        journey.directory.sql("update Sys_Escritorio set Bit_Suspenso = false");

        for (test::Database* database : std::array<test::Database*, 2>{&journey.directory, &journey}) {
            database->setReachable(false);
            QCOMPARE(attempt(admin), noServer + "Conexão");
            database->setReachable(true);
        }
        test::screenshot(login, "login-failure");

        // An office that verifies the password but hands out nothing.
        journey.sql("alter table private.Acesso rename to Guardado");
        journey.sql("create table private.Acesso (like private.Guardado)");
        QCOMPARE(attempt(admin), noServer + "Resposta inválida");
        QVERIFY(!Session::exists());
        journey.sql("drop table private.Acesso");
        journey.sql("alter table private.Guardado rename to Acesso");

        journey.directory.sql("alter table Sys_Escritorio rename to Fora");
        QCOMPARE(attempt(admin), noServer + "Consulta");
        journey.directory.sql("alter table Fora rename to Sys_Escritorio");

        QVERIFY(!QFile::exists(platform::PastaTemporaria() + "/Login.inf"));
        test::click(login, "BtnLogon");
        test::window("FrmPrincipal");
    }

    void onlyAVerifiedPasswordObtainsTheOfficesKeys()
    {
        Journey journey(Journey::nobody);
        const db::Parameters own = journey.parameters();
        const QStringList secrets{own.password, test::StorageAccount::key()};
        QStringList logged;
        const QObject listener;
        QObject::connect(&db::QueryLog::instance(), &db::QueryLog::insereLog, &listener,
                         [&](const QString& sql) { logged << sql; });

        // The directory login, which every installation file holds, names a domain and learns where to ask.
        db::Connection directory(journey.directory.parameters());
        const db::Row found = directory.query(db::selectFrom("FN_SYS_LogonBD", {"nobody@demo.adv.br"})).first();
        QCOMPARE(secretsIn(found, secrets), QStringList());
        QCOMPARE(found[3].toString(), own.user + "_logon");
        for (const char* table : {"Sys_Escritorio", "Sys_EscritorioReserva"})
            QVERIFY_THROWS_EXCEPTION(db::Error, directory.query({QString("select * from ") + table}));

        db::Parameters logon = own;
        logon.user = found[3].toString();
        logon.password = found[4].toString();
        db::Connection office(logon);
        const auto ask = [&](const QString& login, const QString& senha) {
            return office.query(db::selectFrom("FN_Sys_LogonUser", {login, senha})).first();
        };
        const db::Row wrong = ask(admin, "errada");
        QVERIFY(!wrong[3].toBool());
        QCOMPARE(secretsIn(wrong, secrets), QStringList());
        journey.sql("update Tb_Usuario set Bit_Bloqueado = true where Cod_User = 7");
        QCOMPARE(secretsIn(ask("marina@demo.adv.br", Journey::password()), secrets), QStringList());

        // That login can do nothing else, least of all change a password.
        for (const char* attempt :
             {"select * from Tb_Usuario", "update Tb_Usuario set Senha = 'nova' where Cod_User = 1",
              "select * from private.Acesso", "select * from private.Senha", "select FN_SYS_ConfereSenha(1, 'x')",
              "select PCD_Sys_PrimeiroUsuario('x@demo.adv.br', 'x', 'x')", "select texto_moeda(1)",
              "select * from Db_Processo", "create table Tb_Minha (x integer)", "select public.digest('x', 'sha256')",
              "select public.similarity('a', 'b')", "select public.unaccent('é')"}) {
            QVERIFY_THROWS_EXCEPTION(db::Error, office.execute({QString(attempt)}));
        }
        // Nor does any grant of a later release reach it: of all that is not the server's own, that one function alone,
        // in whatever schema, of ours or of an extension, whether or not it may enter the schema.
        const QString reachable = R"(
            select p.proname::text from pg_proc p
            where has_function_privilege(p.oid, 'execute')
              and p.pronamespace not in ('pg_catalog'::regnamespace, 'information_schema'::regnamespace)
            union all
            select c.relname::text from pg_class c
            where c.relnamespace not in ('pg_catalog'::regnamespace, 'information_schema'::regnamespace)
              and has_schema_privilege(c.relnamespace, 'usage') and c.relkind in ('r', 'v', 'm', 'p', 'f', 'S')
              and has_any_column_privilege(c.oid, 'select, insert, update'))";
        QStringList names;
        for (const db::Row& row : office.query({reachable}))
            names << row[0].toString();
        QCOMPARE(names, QStringList("fn_sys_logonuser"));

        const db::Row right = ask(admin, Journey::password());
        QVERIFY(right[3].toBool());
        QCOMPARE(right["Login_Sql"].toString(), own.user);
        QCOMPARE(right["Senha_Sql"].toString(), own.password);
        QCOMPARE(right["Chave_Storage"].toString(), test::StorageAccount::key());

        // The program takes the same path: nothing until the password is right.
        QWidget* login = startForTheFirstTime(journey);
        submit(login, admin, "errada");
        QCOMPARE(textOf(login, "LblStatusProgressLogin"), "Senha Incorreta");
        QVERIFY(!Session::exists());
        submit(login, admin, Journey::password());
        test::window("FrmPrincipal");
        const InfServidor& servidor = Session::current().servidor();
        QCOMPARE(servidor.database.user, own.user);
        QCOMPARE(servidor.database.password, own.password);
        QCOMPARE(servidor.storageAccount, "escritorio");
        QCOMPARE(servidor.storageKey, test::StorageAccount::key());
        QVERIFY(!logged.isEmpty());
        QCOMPARE(logged.filter(own.password) + logged.filter(test::StorageAccount::key()), QStringList());
    }

    /// Guesses at a password are counted per login in the office, from whatever connection, and in a transaction that
    /// is rolled back too: after a few the login is held, for longer at each further guess, and a right password
    /// clears the count.
    void guessingAPasswordHoldsTheLogin()
    {
        Journey journey(Journey::nobody);
        db::Connection office(journey.logonParameters());
        const auto ask = [&](const QString& senha) {
            return office.query(db::selectFrom("FN_Sys_LogonUser", {admin, senha})).first();
        };
        const QString held = "Muitas tentativas com senha incorreta. Aguarde %1 minuto(s) e tente novamente.";

        // A wrong password learns nothing of the user.
        const db::Row wrong = ask("errada");
        for (int column = 0; column < wrong.size(); ++column) {
            if (column != 3 && wrong.columns()[column].name.compare("bit_Stop", Qt::CaseInsensitive) != 0)
                QVERIFY2(wrong[column].isNull(), qPrintable(wrong.columns()[column].name));
        }
        QVERIFY(!wrong[3].toBool() && !wrong["bit_Stop"].toBool());

        QWidget* login = startForTheFirstTime(journey);
        const auto attempt = [&](const QString& senha) {
            submit(login, admin, senha);
            if (test::findWindow("FrmPrincipal"))
                test::abortTest("Logged on with " + senha);
            return textOf(login, "LblStatusProgressLogin");
        };
        QStringList answers;
        for (int guess = 0; guess < 4; ++guess)
            answers << attempt(QString("palpite %1").arg(guess));
        QCOMPARE(answers, QStringList(3, "Senha Incorreta") << held.arg(1));
        test::screenshot(login, "login-held");

        // While it is held the right password gets in no more than a guess, and nothing is handed out.
        QCOMPARE(attempt(Journey::password()), held.arg(1));
        const db::Row refused = ask(Journey::password());
        QCOMPARE(refused["txtMessage"].toString(), held.arg(1));
        QVERIFY(refused["bit_Stop"].toBool() && refused["Login_Sql"].isNull() && refused["Chave_Storage"].isNull());

        // Once the hold is over, one more guess holds it twice as long, though its transaction is rolled back.
        const auto holdEnds = [&] {
            journey.sql("select setval('private.tentativas_logon_1', "
                        "last_value / 10000000000 * 10000000000) from private.tentativas_logon_1");
        };
        holdEnds();
        struct RolledBack {};
        try {
            office.transaction([&] {
                QVERIFY(!ask("outro palpite")[3].toBool());
                throw RolledBack{};
            });
        } catch (const RolledBack&) {
        }
        QCOMPARE(ask(Journey::password())["txtMessage"].toString(), held.arg(2));

        holdEnds();
        submit(login, admin, Journey::password());
        test::window("FrmPrincipal");
        QCOMPARE(journey.scalar("select last_value::text from private.tentativas_logon_1").toString(), "0");
    }

    void aDamagedRememberedLoginAsksNothing()
    {
        Journey journey(Journey::nobody);
        test::writeFile(platform::PastaTemporaria() + "/Login.inf", "rubbish");
        QCOMPARE(textOf(journey.start(), "edtLogin"), "");
    }

    void aNewClientIsTakenToTheNewAccount()
    {
        Journey journey(Journey::nobody);
        int opened = 0;
        Navigation::provide<AbreNovaConta>([&](const AbreNovaConta&, QObject*) { ++opened; });
        startForTheFirstTime(journey, "Sou um novo cliente e desejo criar uma conta");
        journey.start();
        QCOMPARE(opened, 2);
    }

    void thePictureIsDownloadedOnlyWhenItHasChanged()
    {
        Journey journey;
        const auto changedOn = [&](QDate day) {
            journey.sql("update Tb_Usuario set Caminho_Foto = 'x', Dt_FotoAlterada = ? where Cod_User = 1", {day});
            journey.logOn(Journey::administrator);
            return pictureIn("FrmPrincipal");
        };
        const QDate today = QDate::currentDate();
        QCOMPARE(changedOn(today), app::imagemPadrao()); // The blob is missing.

        publishPicture(Qt::black);
        QCOMPARE(changedOn(today.addDays(-1)).pixelColor(0, 0), Qt::black);
        publishPicture(Qt::white);
        QCOMPARE(changedOn(today.addDays(-1)).pixelColor(0, 0), Qt::black);
        QCOMPARE(changedOn(today.addDays(1)).pixelColor(0, 0), Qt::white);

        QWidget* login = journey.start();
        QCOMPARE(pictureIn("FrmLogin").pixelColor(0, 0), Qt::white);
        test::type(login, "edtLogin", "../outro@demo.adv.br");
        QCOMPARE(pictureIn("FrmLogin"), app::imagemPadrao());
        QCOMPARE(test::entriesOf(tempFolder(TempFolder::User)), QStringList{admin});
    }
};

QUORVAN_TEST_MAIN(Logon)
#include "tst_logon.moc"
