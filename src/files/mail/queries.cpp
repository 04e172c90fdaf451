#include "files/mail/queries.h"

#include "shared/session.h"

namespace quorvan::files {

namespace {

std::optional<ContaEmail> contaGravada(db::Connection& db)
{
    const db::Rows rows =
        db.query({"select Nome, Email, Servidor, Porta, Bit_TlsDireto, Usuario from Tb_ContaEmail where Cod_User = ?",
                  {codUsuario()}});
    if (rows.isEmpty())
        return {};
    const db::Row row = rows.first();
    return ContaEmail{row[0].toString(), row[1].toString(), row[2].toString(),
                      row[3].toInt(),    row[4].toBool(),   row[5].toString()};
}

/// The passwords that this workstation can open for the account, by their keys.
QMap<int, QString> senhasDaEstacao(db::Connection& db, const ContaEmail& conta)
{
    QMap<int, QString> senhas;
    for (const db::Row& row :
         db.query({"select Cod_ContaEmailSenha, Senha_Protegida from Tb_ContaEmailSenha where Cod_User = ?",
                   {codUsuario()}})) {
        if (const QString senha = abreSenha(codUsuario(), conta, row[1].toString()); !senha.isEmpty())
            senhas.insert(row[0].toInt(), senha);
    }
    return senhas;
}

} // namespace

QList<Contato> listaContatos(db::Connection& db, int codPasta)
{
    return db.query(db::selectFrom("FN_SYS_ContatosMailList", {codUsuario(), codPasta}, "order by 1, 2, 3"))
        .map([](const db::Row& row) {
            return Contato{row[0].toString(), row[1].toString(), row[2].toString()};
        });
}

QList<ArquivoGuardado> listaArquivosEmail(db::Connection& db, const QString& tabela, int codigo)
{
    return db.query(db::selectFrom("Fn_sys_ArquivoEmail", {codUsuario(), tabela, codigo}, "order by 1"))
        .map([](const db::Row& row) {
            return ArquivoGuardado{row[0].toInt(), row[1].toString(), row[2].toString()};
        });
}

ContaEmail contaEmail(db::Connection& db)
{
    std::optional<ContaEmail> conta = contaGravada(db);
    if (!conta) {
        const db::Rows usuario = db.query({"select Email from Tb_Usuario where Cod_User = ?", {codUsuario()}});
        const QString email = usuario.scalar().toString();
        return {.nome = Session::current().usuario().nome, .email = email, .usuario = email};
    }
    if (const QMap<int, QString> senhas = senhasDaEstacao(db, *conta); !senhas.isEmpty())
        conta->senha = senhas.last();
    return *conta;
}

void gravaContaEmail(db::Connection& db, const ContaEmail& conta, const QString& senhaSelada)
{
    const db::Assignment dono{"Cod_User", codUsuario()};
    const QList<db::Assignment> valores{
        {"Nome", db::textOrNull(conta.nome)}, {"Email", conta.email},
        {"Servidor", conta.servidor},         {"Porta", conta.porta},
        {"Bit_TlsDireto", conta.tlsDireto},   {"Usuario", db::textOrNull(conta.usuario)},
    };
    const std::optional<ContaEmail> anterior = contaGravada(db);
    db.execute(anterior ? db::update("Tb_ContaEmail", valores, {dono})
                        : db::insertInto("Tb_ContaEmail", valores + QList{dono}));

    // Other workstations keep their copies for as long as those can serve.
    if (anterior && !mesmoLogin(*anterior, conta))
        db.execute(db::deleteFrom("Tb_ContaEmailSenha", {dono}));
    for (const int codigo : senhasDaEstacao(db, conta).keys())
        db.execute(db::deleteFrom("Tb_ContaEmailSenha", {{"Cod_ContaEmailSenha", codigo}}));
    if (!senhaSelada.isEmpty())
        db.execute(db::insertInto("Tb_ContaEmailSenha", {dono, {"Senha_Protegida", senhaSelada}}));
}

} // namespace quorvan::files
