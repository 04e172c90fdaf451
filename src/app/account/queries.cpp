#include "app/account/queries.h"

#include "shared/text.h"

namespace quorvan::app {

RespostaCadastro criaConta(db::Connection& directory, const NovaConta& conta)
{
    const auto texto = [](const QString& valor) { return db::textOrNull(RemoveEspacos(valor).trimmed()); };
    const db::Rows rows = directory.call(
        "PCD_Sys_NovaConta",
        {texto(conta.nome), texto(conta.cpf), texto(conta.telefone), texto(conta.email), texto(conta.endereco),
         texto(conta.numero), texto(conta.complemento), texto(conta.bairro), db::keyOrNull(conta.codMunicipio),
         texto(conta.cep), texto(conta.apelido), db::textOrNull(conta.senha)});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Contract, "O servidor não respondeu se a conta foi criada.");
    return {rows.first()[0].toBool(), rows.first()[1].toString()};
}

void gravaSenha(db::Connection& office, int codUser, const QString& atual, const QString& nova)
{
    const db::Rows rows = office.query(db::selectFrom("FN_SYS_AlteraSenha", {codUser, atual, nova}));
    if (rows.isEmpty() || !rows.first()[0].toBool())
        throw db::Error(db::Error::Kind::Contract, "O servidor não gravou a nova senha.");
}

db::Statement marcaFoto(int codUser, const QString& caminho, const QDateTime& quando)
{
    const QDateTime segundo = quando.addMSecs(-quando.time().msec());
    return db::update("tb_usuario", {{"caminho_Foto", caminho}, {"dt_fotoAlterada", segundo}}, {{"cod_user", codUser}});
}

} // namespace quorvan::app
