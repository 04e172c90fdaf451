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
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>

#include <thread>

using namespace quorvan;
using test::Journey;

namespace {

const QString admin = "admin@demo.adv.br";

/// The office's connection under the session that a logon of that user opens.
db::Parameters sessionFor(Journey& journey, db::Connection& logon, const QString& login)
{
    db::Parameters parameters = journey.parameters();
    parameters.session =
        logon.query(db::selectFrom("FN_Sys_LogonUser", {login, Journey::password()})).first()["Sessao"].toString();
    return parameters;
}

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
        // An unknown login is told as a wrong password is, lest a probe learn which logins exist.
        QCOMPARE(attempt("' or ''='@demo.adv.br"), "Senha Incorreta");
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
    /// is rolled back too: after a few the login is held, for longer at each further guess up to a quarter of an hour,
    /// and told until when; a right password clears the count, and so does the keeper of users, at once.
    void guessingAPasswordHoldsTheLogin()
    {
        Journey journey(Journey::nobody);
        db::Connection office(journey.logonParameters());
        const auto ask = [&](const QString& senha) {
            return office.query(db::selectFrom("FN_Sys_LogonUser", {admin, senha})).first();
        };
        // The minutes from now until the end of the hold that a text tells, or -1 for a text that tells none.
        const auto minutesHeld = [](const QString& text) {
            static const QRegularExpression held(
                "^Muitas tentativas com senha incorreta\\. O login está retido até (\\d\\d/\\d\\d/\\d{4} às "
                "\\d\\d:\\d\\d)\\. "
                "Tente novamente depois, ou peça ao administrador do escritório que o libere\\.$");
            const QRegularExpressionMatch match = held.match(text);
            if (!match.hasMatch())
                return -1.0;
            const QDateTime end = QDateTime::fromString(match.captured(1), "dd/MM/yyyy 'às' HH:mm");
            return QDateTime::currentDateTime().secsTo(end) / 60.0;
        };
        const auto heldBetween = [&](const QString& text, double from, double to) {
            const double minutes = minutesHeld(text);
            if (minutes <= from || minutes > to)
                qWarning("%s: %g minutes", qPrintable(text), minutes);
            return minutes > from && minutes <= to;
        };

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
        const QString held = answers.takeLast();
        QCOMPARE(answers, QStringList(3, "Senha Incorreta"));
        QVERIFY(heldBetween(held, 0, 2));
        test::screenshot(login, "login-held");

        // While it is held the right password gets in no more than a guess, and nothing is handed out.
        QCOMPARE(attempt(Journey::password()), held);
        const db::Row refused = ask(Journey::password());
        QCOMPARE(refused["txtMessage"].toString(), held);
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
        QVERIFY(heldBetween(ask(Journey::password())["txtMessage"].toString(), 1, 3));

        // However many guesses came before, a hold lasts a quarter of an hour at most.
        journey.sql("select setval('private.tentativas_logon_1', 40 * 10000000000)");
        QVERIFY(heldBetween(ask("mais um palpite")["txtMessage"].toString(), 14, 16));

        // The keeper of users lifts it (the users' window writes Bit_LiberaLogin), and nobody else can.
        db::Parameters keeper = journey.parameters();
        keeper.session = office.query(db::selectFrom("FN_Sys_LogonUser", {"marina@demo.adv.br", Journey::password()}))
                             .first()["Sessao"]
                             .toString();
        const db::Statement unlock{"update Tb_Usuario set Bit_LiberaLogin = true where Cod_User = 1"};
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Connection(journey.parameters()).execute(unlock));
        journey.sql("update Tb_Permissao set Bit_Permitido = true where Cod_Regra = 900 and Cod_TpUsuario = 2");
        QCOMPARE(db::Connection(keeper).execute(unlock), 1);
        QCOMPARE(journey.scalar("select Bit_LiberaLogin::text from Tb_Usuario where Cod_User = 1").toString(), "false");
        submit(login, admin, Journey::password());
        test::window("FrmPrincipal");
        QCOMPARE(journey.scalar("select last_value::text from private.tentativas_logon_1").toString(), "0");

        // And so does the server's administrator, by login.
        const auto unlockOnTheServer = [&](const QString& who) {
            return QProcess::execute(qEnvironmentVariable("QUORVAN_TEST_DATABASE_SCRIPT"),
                                     {"unlock", journey.parameters().database, who});
        };
        journey.sql("select setval('private.tentativas_logon_7', 6 * 10000000000 + 4000000000)");
        QVERIFY(unlockOnTheServer("ninguem@demo.adv.br") != 0);
        QCOMPARE(unlockOnTheServer("MARINA@demo.adv.br"), 0);
        QCOMPARE(journey.scalar("select last_value::text from private.tentativas_logon_7").toString(), "0");
    }

    /// A double click is one logon and one guess; guesses sent at once from many connections are each either checked
    /// and counted or refused unchecked, so that together they get no more than the five checks that hold the login.
    void guessesAreCountedOnceEachHoweverTheyCome()
    {
        Journey journey(Journey::nobody);
        const auto counted = [&] {
            return journey.scalar("select last_value / 10000000000 from private.tentativas_logon_1").toInt();
        };
        QWidget* login = startForTheFirstTime(journey);
        test::type(login, "edtLogin", admin);
        test::type(login, "BtnEdtSenha", "errada");
        for (int click = 0; click < 2; ++click) // as quickly as a double click
            QTest::mouseClick(test::child(login, "BtnLogon"), Qt::LeftButton);
        test::settle();
        QCOMPARE(textOf(login, "LblStatusProgressLogin"), "Senha Incorreta");
        QCOMPARE(counted(), 1);

        const QString turn = "Outra tentativa de entrar com este login está em andamento. Tente novamente.";
        std::vector<std::optional<db::Row>> answers(12);
        {
            std::vector<std::thread> guessers;
            QSemaphore ready;
            for (std::optional<db::Row>& answer : answers) {
                guessers.emplace_back([&, parameters = journey.logonParameters()] {
                    db::Connection office(parameters);
                    ready.release();
                    ready.acquire(int(answers.size()));
                    ready.release(int(answers.size()));
                    answer = office.query(db::selectFrom("FN_Sys_LogonUser", {admin, "errada"})).first();
                });
            }
            for (std::thread& guesser : guessers)
                guesser.join();
        }
        // A guess was checked and counted when it was told wrong, or when it was the one that started the hold.
        int wrong = 0;
        bool held = false;
        for (const std::optional<db::Row>& answer : answers) {
            QVERIFY(!(*answer)[3].toBool());
            const QString message = (*answer)["txtMessage"].toString();
            QVERIFY2(message.isEmpty() || message == turn || message.startsWith("Muitas tentativas"),
                     qPrintable(message));
            wrong += message.isEmpty() ? 1 : 0;
            held = held || message.startsWith("Muitas tentativas");
        }
        QVERIFY2(wrong <= 3, qPrintable(QString::number(wrong)));
        QCOMPARE(counted(), 1 + wrong + (held ? 1 : 0));
        if (held) {
            submit(login, admin, Journey::password());
            QVERIFY(textOf(login, "LblStatusProgressLogin").startsWith("Muitas tentativas"));
        }
    }

    /// The turn of a login's guesses is nothing that the caller can take itself: neither the locks of old nor a
    /// transaction left open after a guess keeps the user out.
    void noCallerKeepsALoginsTurn()
    {
        Journey journey(Journey::nobody);
        db::Connection holder(journey.logonParameters());
        holder.query({"select pg_advisory_lock(hashtext('FN_Sys_LogonUser'), g) from generate_series(1, 1000) g"});
        db::Connection office(journey.logonParameters());
        holder.transaction([&] {
            QVERIFY(!holder.query(db::selectFrom("FN_Sys_LogonUser", {admin, "errada"})).first()[3].toBool());
            const db::Row right =
                office.query(db::selectFrom("FN_Sys_LogonUser", {admin, Journey::password()})).first();
            QCOMPARE(right["txtMessage"].toString(), QString());
            QVERIFY(right[3].toBool());
        });

        // While a check holds the turn (as the server's administrator does here), another guess is not checked.
        db::Parameters administrator = journey.parameters();
        administrator.user = qEnvironmentVariable("PGUSER");
        administrator.password = qEnvironmentVariable("PGPASSWORD");
        db::Connection checking(administrator);
        checking.transaction([&] {
            checking.query({"select from private.Vez_Logon where Cod_User = 1 for update"});
            const db::Row refused =
                office.query(db::selectFrom("FN_Sys_LogonUser", {admin, Journey::password()})).first();
            QCOMPARE(refused["txtMessage"].toString(),
                     "Outra tentativa de entrar com este login está em andamento. Tente novamente.");
            QVERIFY(refused["bit_Stop"].toBool() && refused["Login_Sql"].isNull());
        });
        QVERIFY(office.query(db::selectFrom("FN_Sys_LogonUser", {admin, Journey::password()})).first()[3].toBool());
    }

    /// The office login, which every logged-on user holds, changes no password, user type or right, nor lifts a hold,
    /// but as the session of a user who keeps users; the rights and the rules of editing it does not write at all, nor
    /// the records of who filed what, which it reads.
    void theOfficeLoginGrantsNothingOfItsOwn()
    {
        Journey journey(Journey::nobody);
        db::Connection logon(journey.logonParameters());
        const auto sessionOf = [&](const QString& login) { return sessionFor(journey, logon, login); };
        db::Parameters forged = journey.parameters();
        forged.session = QString(64, u'a');
        const QStringList doors{
            "update Tb_Usuario set Senha = 'tomado' where Cod_User = 1",
            "update Tb_Usuario set Cod_TpUsuario = 1 where Cod_User = 6",
            "update Tb_Usuario set Login = 'outro@demo.adv.br' where Cod_User = 1",
            "update Tb_Usuario set Bit_Bloqueado = true where Cod_User = 1",
            "update Tb_Usuario set Bit_LiberaLogin = true where Cod_User = 1",
            "insert into Tb_Usuario (Login, Nome, Cod_TpUsuario, Senha) values ('eu@demo.adv.br', 'Eu', 1, 'minha')",
            "delete from Tb_Usuario where Cod_User = 8",
            "insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (6, 900, true)",
            "delete from Tb_Permissao",
            "update Tb_TpUsuario set Bit_PermitePadrao = true where Cod_TpUsuario = 3",
            "insert into Tb_TpUsuario (Nome, Bit_PermitePadrao) values ('Todos', true)",
            "update Sys_RegraItem set Nome = Nome",
            "insert into Sys_RegraEdicao (Tabela, Ordem, Consulta, Mensagem) values ('Db_Processo', 99, 'select', 'x')",
            "select FN_SYS_LiberaLogin(1)",
            "select private.sequencia_de_tentativas('1')",
            "select * from private.Sessao",
            "select * from private.Senha",
            "select * from private.Acesso",
            "select * from private.Vez_Logon for update",
            // Who filed a document of an inbox, and who took a publication out of it, only their routines write.
            "delete from Sys_ArquivoCaixa",
            "insert into Sys_ArquivoCaixa (Container, Arquivo, Versao, Cod_Arquivo) values ('digidocumento', 'a', 'v', "
            "1)",
            "update sys_LogPublicacao set Cod_User = 1",
            "insert into sys_LogPublicacao (Arquivo) values ('outra.pdf')",
        };
        // The doors that a connection finds open; what is no credential stays the office login's to write.
        const auto openDoors = [&](const db::Parameters& parameters) {
            db::Connection office(parameters);
            QStringList open;
            for (const QString& door : doors) {
                try {
                    office.execute({door});
                    open << door;
                } catch (const db::Error&) {
                }
            }
            if (office.execute({"update Tb_Usuario set Dt_UltimoAcesso = current_date where Cod_User = 6"}) != 1)
                open << "no ordinary update";
            office.query({"select count(*) from Sys_ArquivoCaixa, sys_LogPublicacao"});
            return open;
        };
        QCOMPARE(openDoors(journey.parameters()), QStringList());
        // Through its routine the log names another entry only for a publication that no active entry was made of.
        const QString entries = "select string_agg(Cod_Andamento::text, ' ') from (select Cod_Andamento from "
                                "Db_Andamento where Bit_Ativo order by Cod_Andamento limit 2) a";
        const QStringList two = journey.scalar(entries).toString().split(' ');
        journey.sql("insert into sys_LogPublicacao (Arquivo, Cod_Andamento, Cod_User) values ('feita.pdf', ?, 1)",
                    {two[0].toInt()});
        db::Connection(journey.parameters())
            .query(db::selectFrom("PCD_PUB_LogPublicacao", {"feita.pdf", "", db::Value(), two[1].toInt(), 6}));
        QCOMPARE(journey.scalar("select Cod_Andamento from sys_LogPublicacao where Arquivo = 'feita.pdf'").toInt(),
                 two[0].toInt());
        // The users' table holds no hash for anyone to read: the column only takes a password to be hashed.
        QCOMPARE(db::Connection(journey.parameters())
                     .query({"select count(Senha) from Tb_Usuario where Bit_Ativo"})
                     .scalar()
                     .toInt(),
                 0);
        QCOMPARE(openDoors(forged), QStringList());
        QCOMPARE(openDoors(sessionOf("estagiario@demo.adv.br")), QStringList());
        QVERIFY(!logon.query(db::selectFrom("FN_Sys_LogonUser", {admin, "tomado"})).first()[3].toBool());
        QVERIFY(logon.query(db::selectFrom("FN_Sys_LogonUser", {admin, Journey::password()})).first()[3].toBool());

        // The administrator's session may, and its own password it changes only by giving the current one.
        db::Connection keeper(sessionOf(admin));
        QCOMPARE(keeper.execute({"update Tb_Usuario set Cod_TpUsuario = 2 where Cod_User = 6"}), 1);
        QCOMPARE(keeper.execute({"update Tb_Usuario set Senha = 'nova senha' where Cod_User = 6"}), 1);
        QVERIFY(logon.query(db::selectFrom("FN_Sys_LogonUser", {"estagiario@demo.adv.br", "nova senha"}))
                    .first()[3]
                    .toBool());
        db::Connection office(journey.parameters());
        QVERIFY(!office.query(db::selectFrom("FN_SYS_AlteraSenha", {6, "errada", "minha"})).first()[0].toBool());
        QVERIFY(office.query(db::selectFrom("FN_SYS_AlteraSenha", {6, "nova senha", "minha"})).first()[0].toBool());
        QVERIFY(
            logon.query(db::selectFrom("FN_Sys_LogonUser", {"estagiario@demo.adv.br", "minha"})).first()[3].toBool());
    }

    /// Whoever held a user's old password, or the user now blocked or made inactive, is out: a keeper's change ends
    /// every session of that user, and a user's own change of password every one but the session that changes it.
    void aChangedPasswordOrABlockEndsTheUsersSessions()
    {
        Journey journey(Journey::nobody);
        db::Connection logon(journey.logonParameters());
        const auto sessionOf = [&](const QString& login) { return sessionFor(journey, logon, login); };
        // The database knows who asks only by a session that names its user.
        const auto alive = [](const db::Parameters& session) {
            return !db::Connection(session).query({"select usuario_da_sessao()"}).scalar().isNull();
        };
        const QString user = "estagiario@demo.adv.br";
        const db::Parameters keeperSession = sessionOf(admin);
        db::Connection keeper(keeperSession);
        const struct {
            QString change;
            QString undo;
            bool ends;
        } cases[]{
            {"Mensagem = 'Bom dia'", "Mensagem = null", false},
            {"Bit_LiberaLogin = true", {}, false},
            {"Bit_Bloqueado = true", "Bit_Bloqueado = false", true},
            {"Bit_Ativo = false", "Bit_Ativo = true", true},
            {"Senha = 'nova senha'", "Senha = ?", true},
        };
        for (const auto& each : cases) {
            const db::Parameters session = sessionOf(user);
            QVERIFY(alive(session));
            QCOMPARE(keeper.execute({"update Tb_Usuario set " + each.change + " where Cod_User = 6"}), 1);
            if (!each.undo.isEmpty()) {
                keeper.execute({"update Tb_Usuario set " + each.undo + " where Cod_User = 6",
                                each.undo.contains('?') ? QList<db::Value>{Journey::password()} : QList<db::Value>{}});
            }
            QVERIFY2(alive(session) == !each.ends, qPrintable(each.change));
        }
        QVERIFY(alive(keeperSession));

        const db::Parameters mine = sessionOf(user);
        const db::Parameters elsewhere = sessionOf(user);
        QVERIFY(db::Connection(mine)
                    .query(db::selectFrom("FN_SYS_AlteraSenha", {6, Journey::password(), "minha"}))
                    .first()[0]
                    .toBool());
        QVERIFY(alive(mine));
        QVERIFY(!alive(elsewhere));
    }

    /// A login that the office does not have is answered as a wrong password is, in about as long: a probe cannot
    /// tell which logins exist.
    void anUnknownLoginIsAnsweredAsAWrongPassword()
    {
        Journey journey(Journey::nobody);
        db::Connection office(journey.logonParameters());
        const auto quickest = [&](const QString& login) {
            qint64 best = std::numeric_limits<qint64>::max();
            db::Rows rows;
            for (int attempt = 0; attempt < 3; ++attempt) {
                QElapsedTimer timer;
                timer.start();
                rows = office.query(db::selectFrom("FN_Sys_LogonUser", {login, "errada"}));
                best = std::min(best, timer.nsecsElapsed());
            }
            return std::pair(rows.first(), best);
        };
        const auto [known, knownTime] = quickest(admin);
        const auto [unknown, unknownTime] = quickest("ninguem@demo.adv.br");
        QCOMPARE(unknown.size(), known.size());
        for (int column = 0; column < known.size(); ++column)
            QCOMPARE(unknown[column].toString(), known[column].toString());
        QVERIFY2(unknownTime * 3 > knownTime, qPrintable(QString("%1 ns against %2").arg(unknownTime).arg(knownTime)));

        QWidget* login = startForTheFirstTime(journey);
        for (const QString& guessed : {admin, QString("ninguem@demo.adv.br")}) {
            submit(login, guessed, "errada");
            QCOMPARE(textOf(login, "LblStatusProgressLogin"), "Senha Incorreta");
            QCOMPARE(login->focusWidget()->objectName(), "BtnEdtSenha");
        }

        // And it is held alike after as many guesses: each of the two has had four now.
        for (const QString& guessed : {admin, QString("ninguem@demo.adv.br")}) {
            const db::Row fifth = office.query(db::selectFrom("FN_Sys_LogonUser", {guessed, "errada"})).first();
            QVERIFY2(fifth["bit_Stop"].toBool(), qPrintable(guessed));
            QVERIFY(fifth["txtMessage"].toString().startsWith("Muitas tentativas com senha incorreta."));
        }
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
