/*
 * Runs the application against test databases. The constructor writes the directory's access to
 * the installation file and the office's logon to the directory, both before the first start().
 * From then on start() replaces the running application by a new one, and logOn() goes on from its
 * login window to the main window.
 */
#include "support/journey.h"

#include "app/application.h"
#include "app/tiles.h"
#include "platform/paths.h"
#include "shared/navigation.h"
#include "support/gui.h"
#include "support/mainthread.h"

#include <QSettings>

namespace quorvan::test {

Journey::Journey(int codUser)
    : Office(nobody)
{
    const db::Parameters access = directory.parameters();
    QSettings installation(platform::installationFile(), QSettings::IniFormat);
    installation.setValue("directory/host", access.host);
    installation.setValue("directory/database", access.database);
    installation.setValue("directory/login", access.user);
    installation.setValue("directory/password", access.password);
    installation.sync();

    const db::Parameters logon = logonParameters();
    directory.sql("insert into Sys_Escritorio (Dominio, Host, Banco, Login, Senha) values ('demo.adv.br', ?, ?, ?, ?)",
                  {logon.host, logon.database, logon.user, logon.password});
    handOutStorage();
    if (codUser != nobody)
        Journey::logOn(codUser);
}

Journey::~Journey()
{
    endProgram();
}

void Journey::endProgram()
{
    // The program's end is its own: what its windows send as they go breaks the rule of the main thread.
    const mainthread::HandedOver handedOver;
    m_application.reset();
}

void Journey::logOn(int codUser)
{
    QWidget* login = [this] {
        Dialogs firstAccess;
        QWidget* shown = start();
        firstAccess.take();
        return shown;
    }();
    type(login, "edtLogin", scalar("select Login from Tb_Usuario where Cod_User = ?", {codUser}).toString());
    type(login, "BtnEdtSenha", password());
    click(login, "BtnLogon");
    window("FrmPrincipal");
}

QWidget* Journey::start()
{
    // The old application goes before the new one is made, and m_ended is cleared after that, so
    // an end signalled during the teardown does not count for the new run.
    endProgram();
    m_ended = false;
    handOutStorage();

    m_application = std::make_unique<app::Application>();
    // Connected before start(), so that an end requested while starting is noted too.
    QObject::connect(m_application.get(), &app::Application::endRequested, [this] { m_ended = true; });
    m_application->start();
    return window("FrmLogin");
}

void Journey::handOutStorage()
{
    sql("update private.Acesso set ContaStorage = ?, ChaveStorage = ?",
        {servidor().storageAccount, servidor().storageKey});
}

void Journey::clickTile(Modulo modulo)
{
    // click() needs a visible tile, and window() finds only visible windows, so the main window is
    // brought up first.
    Navigation::open(MostraMenuPrincipal{});
    click(window("FrmPrincipal"), app::tileName(modulo));
}

db::Parameters Journey::logonParameters()
{
    db::Parameters logon = parameters();
    // Only login and password are replaced, by what the database derives from the office's own;
    // host and database stay.
    const db::Row row =
        sql("select lib.login_de_logon(?), lib.senha_de_logon(?, ?)", {logon.user, logon.user, logon.password}).first();
    logon.user = row[0].toString();
    logon.password = row[1].toString();
    return logon;
}

QString Journey::password()
{
    return qEnvironmentVariable("QUORVAN_DEMO_PASSWORD");
}

} // namespace quorvan::test
