/*
 * Gives a test its own PostgreSQL database, cloned from a template, and a logged-on session over
 * it. The session connects with the client's login, while the test's own SQL runs over an
 * administrator connection kept open beside it. A logon writes a session row through the
 * administrator and then builds the session from the same token. Database is the base of Office,
 * so the clone exists before the first logon and is dropped only after the windows and session are
 * gone.
 */
#include "support/office.h"

#include "app/routes.h"
#include "platform/paths.h"
#include "shared/navigation.h"
#include "support/gui.h"
#include "support/mainthread.h"
#include "ui/window.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QUuid>

namespace quorvan::test {

namespace {

// An empty variable counts as unset and aborts the test too.
QString required(const QString& variable)
{
    const QString value = qEnvironmentVariable(qPrintable(variable));
    if (value.isEmpty())
        abortTest(variable + " is not set: run the tests through scripts/test");
    return value;
}

db::Parameters login(const QString& database, const QString& user, const QString& password)
{
    return {.host = required("PGHOST"),
            .port = required("PGPORT"),
            .database = database,
            .user = user,
            .password = password,
            .workstation = platform::workstationName()};
}

db::Parameters administratorOf(const QString& database)
{
    return login(database, required("PGUSER"), required("PGPASSWORD"));
}

QString blobFolder()
{
    return QFileInfo(platform::installationFile()).dir().filePath("blobs");
}

void setStorageEndpoint(const QString& endpoint)
{
    QSettings(platform::installationFile(), QSettings::IniFormat).setValue("storage/endpoint", endpoint);
}

} // namespace

Database::Database(Template from)
{
    // The process id keeps apart test programs that run at once, the counter the clones within
    // one: process 4711 makes test_4711_1, then test_4711_2.
    static int clones = 0;
    const QString kind = from == Template::Office ? "OFFICE" : "DIRECTORY";
    const QString name = QString("test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++clones);
    m_client = login(name, required("QUORVAN_" + kind + "_LOGIN"), required("QUORVAN_" + kind + "_PASSWORD"));

    db::Connection(administratorOf("postgres"))
        .execute({QString("create database %1 template template_%2").arg(name, kind.toLower())});
    m_administrator = std::make_unique<db::Connection>(administratorOf(name));
}

Database::~Database()
{
    m_administrator.reset();
    // A connection cannot drop the database it is in, so this one goes through postgres; force
    // ends the connections still open, which would otherwise fail the drop.
    db::Connection(administratorOf("postgres"))
        .execute({QString("drop database %1 with (force)").arg(m_client.database)});
}

db::Parameters Database::administratorParameters() const
{
    return administratorOf(m_client.database);
}

db::Rows Database::sql(const QString& text, QList<db::Value> values)
{
    return m_administrator->query({text, std::move(values)});
}

// The first call puts a function of the same name before the office's own; later calls change only
// the table that it reads. After refuseRight(7, 42), rule 7 is refused for key 42, while key 43 or
// a null key goes on to the renamed original. Each rule keeps one refused key: refuseRight(7, 43)
// lets 42 through to the original again.
void Database::refuseRight(int regra, int chave)
{
    if (scalar("select to_regclass('recusa_por_chave') is null").toBool()) {
        sql("create table recusa_por_chave (Cod_Regra integer, Chave integer)");
        sql("grant select on recusa_por_chave to public");
        sql("alter function FN_SYS_RegraValidacao(integer, integer, integer) rename to regra_validacao_sem_recusa");
        sql("create function FN_SYS_RegraValidacao(p_cod_regra integer, p_cod_user integer, p_cod_validacao integer) "
            "returns table (Bit_Permitido boolean, Mensagem text) language sql stable as $$ "
            "select false, 'Recusado para o registro ' || p_cod_validacao from recusa_por_chave "
            "where Cod_Regra = p_cod_regra and Chave = p_cod_validacao "
            "union all select * from regra_validacao_sem_recusa(p_cod_regra, p_cod_user, p_cod_validacao) "
            "where not exists (select from recusa_por_chave where Cod_Regra = p_cod_regra "
            "and Chave = p_cod_validacao) $$");
        sql("grant execute on function FN_SYS_RegraValidacao(integer, integer, integer) to public");
    }
    sql("delete from recusa_por_chave where Cod_Regra = ?", {regra});
    sql("insert into recusa_por_chave values (?, ?)", {regra, chave});
}

void Database::setReachable(bool reachable)
{
    // The limit stops new connections only and leaves open ones alone, so it comes before the
    // client's are ended: the client cannot reconnect in between. Each ending is awaited for up to
    // ten seconds.
    sql(QString("alter database %1 connection limit %2").arg(m_client.database).arg(reachable ? -1 : 0));
    if (!reachable) {
        sql("select pg_terminate_backend(pid, 10000) from pg_stat_activity where datname = ? and usename = ?",
            {m_client.database, m_client.user});
    }
}

Office::Office(int codUser)
{
    app::registerRoutes();
    if (codUser != nobody)
        Office::logOn(codUser);
}

Office::~Office()
{
    // Windows and session end before the folders are removed. The endpoint is put back because the
    // installation file outlives this object.
    logOff();
    Navigation::clear();
    QDir(platform::PastaTemporaria()).removeRecursively();
    QDir(blobFolder()).removeRecursively();
    if (m_azure)
        setStorageEndpoint("file://" + blobFolder());
}

void Office::logOn(int codUser)
{
    logOff();
    const db::Row user = sql("select Nome, Login from tb_usuario where cod_user = ?", {codUser}).first();
    // Two ids of 32 hexadecimal digits make a token of 64. The table holds only its SHA-256
    // digest; the session presents the token itself, through servidor().
    m_sessao = QUuid::createUuid().toString(QUuid::Id128) + QUuid::createUuid().toString(QUuid::Id128);
    sql("insert into private.Sessao (Hash, Cod_User) values (encode(digest(?, 'sha256'), 'hex'), ?)",
        {m_sessao, codUser});
    m_session = std::make_unique<Session>(
        servidor(), InfUsuario{.codigo = codUser, .nome = user[0].toString(), .login = user[1].toString()});
}

void Office::useAzure()
{
    // The account must exist before the logon, as servidor() takes its name from there.
    m_azure.emplace();
    setStorageEndpoint(StorageAccount::endpoint());
    logOn(codUsuario());
}

InfServidor Office::servidor() const
{
    InfServidor servidor{.database = parameters(),
                         .storageAccount = m_azure ? m_azure->name() : "escritorio",
                         .storageKey = StorageAccount::key()};
    servidor.database.session = m_sessao;
    return servidor;
}

void Office::logOff()
{
    // Without a session this does no harm, as in the first logon.
    destroyWindows();
    {
        // The session's end is the program's too.
        const mainthread::HandedOver handedOver;
        m_session.reset();
    }
    QCoreApplication::sendPostedEvents();
}

// Call it once per database: a second call fails on the existing table. The wrappers run with
// their owner's rights, so the client's user needs none on the table. concat_ws skips nulls, hence
// the coalesce: a null key gives 12/6/null, not 12/6.
void Office::recordRights()
{
    sql("create table regras_pedidas (n serial, pedido text)");
    sql("alter function FN_SYS_RegraValidacao rename to FN_SYS_RegraValidacao_Base");
    sql("alter function FN_SYS_RegraEdicao rename to FN_SYS_RegraEdicao_Base");
    sql("create function FN_SYS_RegraValidacao(r integer, u integer, k integer) "
        "returns table (Bit_Permitido boolean, Mensagem text) language plpgsql security definer as $$ begin "
        "insert into regras_pedidas (pedido) values (concat_ws('/', r, u, coalesce(k::text, 'null'))); "
        "return query select * from FN_SYS_RegraValidacao_Base(r, u, k); end $$");
    sql("create function FN_SYS_RegraEdicao(t text, k integer) "
        "returns table (Bit_Permitido boolean, Mensagem text) language plpgsql security definer as $$ begin "
        "insert into regras_pedidas (pedido) values (concat_ws('/', t, coalesce(k::text, 'null'))); "
        "return query select * from FN_SYS_RegraEdicao_Base(t, k); end $$");
}

QString Office::rightsAsked()
{
    // Questions still on their way are let in before the list is read and emptied. With none asked
    // the answer is an empty string.
    settle();
    const QString asked = scalar("select string_agg(pedido, ' ' order by n) from regras_pedidas").toString();
    sql("delete from regras_pedidas");
    return asked;
}

} // namespace quorvan::test
