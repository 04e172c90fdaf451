#include "shared/rights.h"

#include "shared/runner.h"

namespace quorvan {

namespace {

Permissao ask(db::Connection& db, const db::Statement& statement)
{
    const db::Row row = db.query(statement).first();
    return {row[0].toBool(), row[1].toString()};
}

bool enforce(const QString& topic, const std::function<Permissao(db::Connection&)>& question)
{
    const std::optional<Permissao> permissao = readNow(topic, question);
    if (permissao && !permissao->permitido)
        messages::warn(topic, permissao->motivo);
    return permissao && permissao->permitido;
}

} // namespace

Permissao consultaRegra(db::Connection& db, Regra regra, int codValidacao)
{
    const db::Value key = codValidacao == 0 ? db::Value() : codValidacao;
    return ask(db, db::selectFrom("FN_SYS_RegraValidacao", {static_cast<int>(regra), codUsuario(), key}));
}

bool RegrasUsuario(Regra regra, int codValidacao)
{
    return enforce("Regras de Usuário", [&](db::Connection& db) { return consultaRegra(db, regra, codValidacao); });
}

bool RegrasEdicao(const QString& tabela, int codValidacao)
{
    return enforce("Regras de Alteração", [&](db::Connection& db) {
        return ask(db, db::selectFrom("FN_SYS_RegraEdicao", {tabela, codValidacao}));
    });
}

} // namespace quorvan
