/*
 * Asks the directory for an office and the office for an account, and turns the first row of each
 * answer into the structs that Logon passes on. No row means nothing was found. A message that
 * stops the logon is returned alone, with the other members at their defaults, so callers must
 * look at recado first. Some columns are read by position, so their order in the database
 * functions matters.
 */
#include "app/logonqueries.h"

#include "shared/installation.h"

namespace quorvan::app {

namespace {

Recado recadoDe(const db::Row& row)
{
    return {row.optional("txtMessage").toString(), row.optional("bit_Stop").toBool()};
}

InfServidor servidorDe(const db::Row& row)
{
    // Dialect, driver, port and encryption are the installation's; the directory gives the rest.
    db::Parameters database = Installation::load().directory;
    database.host = row[0].toString();
    database.database = row[2].toString();
    database.user = row[3].toString();
    database.password = row[4].toString();

    QStringList localRoots{row[14].toString(), row[15].toString()};
    // Either root may be empty: with one filled and one empty, the list holds a single entry.
    localRoots.removeAll(QString());
    return {.database = database, .localRoots = localRoots};
}

// A null Login_Sql means that no keys were given at all; the other columns are not tested.
std::optional<Chaves> chavesDe(const db::Row& row)
{
    const db::Value login = row.optional("Login_Sql");
    if (login.isNull())
        return std::nullopt;
    return Chaves{login.toString(), row.optional("Senha_Sql").toString(), row.optional("Conta_Storage").toString(),
                  row.optional("Chave_Storage").toString(), row.optional("Sessao").toString()};
}

} // namespace

std::optional<Escritorio> BuscaInfServidorAzure(db::Connection& directory, const QString& login)
{
    const db::Rows rows = directory.query(db::selectFrom("FN_SYS_LogonBD", {login}));
    if (rows.isEmpty())
        return std::nullopt;

    const db::Row row = rows.first();
    const Recado recado = recadoDe(row);
    if (recado.interrompe)
        return Escritorio{.recado = recado};
    return Escritorio{servidorDe(row), row[9].toString(), recado};
}

std::optional<Conta> buscaConta(db::Connection& office, const QString& login, const QString& senha)
{
    const db::Rows rows = office.query(db::selectFrom("FN_Sys_LogonUser", {login, senha}));
    if (rows.isEmpty())
        return std::nullopt;

    const db::Row row = rows.first();
    const Recado recado = recadoDe(row);
    if (recado.interrompe)
        return Conta{.recado = recado};
    // usuario.login stays unset here and is filled in by Logon::verifyUser(). Keys are looked for
    // only when the verdict in row[3] is true, and may be missing even then.
    return Conta{.usuario = {.codigo = row[2].toInt(), .nome = row[0].toString(), .tipo = row[1].toString()},
                 .senhaConfere = row[3].toBool(),
                 .chaves = row[3].toBool() ? chavesDe(row) : std::nullopt,
                 .nomeEscritorio = row[8].toString(),
                 .foto = {!row.optional("caminho_foto").isNull(), row.optional("dt_fotoAlterada").toDateTime()},
                 .recado = recado};
}

// Works on its own copy, so the caller's server keeps the login it had. Host and database name
// stay as the directory gave them.
InfServidor comChaves(InfServidor servidor, const Chaves& chaves)
{
    servidor.database.user = chaves.login;
    servidor.database.password = chaves.senha;
    servidor.database.session = chaves.sessao;
    servidor.storageAccount = chaves.contaStorage;
    servidor.storageKey = chaves.chaveStorage;
    return servidor;
}

db::Statement marcaUltimoAcesso(int codUser, QDate dia)
{
    return db::update("tb_usuario", {{"dt_ultimoAcesso", dia}}, {{"cod_user", codUser}});
}

} // namespace quorvan::app
