#include "shared/rights.h"

#include "shared/runner.h"

namespace quorvan {

namespace {

Permissao ask(db::Connection& db, const db::Statement& statement)
{
    const db::Row row = db.query(statement).first();
    return {row[0].toBool(), row[1].toString()};
}

/// The first check that did not allow the command, as the worker saw it.
struct Negativa {
    qsizetype indice = -1; ///< -1 when all of them allowed it.
    QString texto;
    bool falhou = false; ///< The check could not be asked; `texto` is the error.
};

} // namespace

bool permite(const Pergunta& pergunta)
{
    const std::optional<Permissao> permissao = readNow(pergunta.topico, pergunta.consulta);
    if (permissao && !permissao->permitido)
        messages::warn(pergunta.topico, permissao->motivo);
    return permissao && permissao->permitido;
}

Pergunta regraUsuario(Regra regra, int codValidacao)
{
    return {"Regras de Usuário",
            [regra, codValidacao](db::Connection& db) { return consultaRegra(db, regra, codValidacao); }};
}

Pergunta regraEdicao(const QString& tabela, int codValidacao)
{
    return {"Regras de Alteração", [tabela, codValidacao](db::Connection& db) {
                return ask(db, db::selectFrom("FN_SYS_RegraEdicao", {tabela, codValidacao}));
            }};
}

Permissao consultaRegra(db::Connection& db, Regra regra, int codValidacao)
{
    const db::Value key = codValidacao == 0 ? db::Value() : codValidacao;
    return ask(db, db::selectFrom("FN_SYS_RegraValidacao", {static_cast<int>(regra), codUsuario(), key}));
}

bool RegrasUsuario(Regra regra, int codValidacao)
{
    return permite(regraUsuario(regra, codValidacao));
}

bool RegrasEdicao(const QString& tabela, int codValidacao)
{
    return permite(regraEdicao(tabela, codValidacao));
}

void Direitos::pede(QList<Pergunta> perguntas, std::function<void()> comando)
{
    QList<std::function<Permissao(db::Connection&)>> consultas;
    for (const Pergunta& pergunta : perguntas)
        consultas.append(pergunta.consulta);
    m_loader.start(
        [consultas = std::move(consultas)](db::Connection& db) {
            for (qsizetype i = 0; i < consultas.size(); ++i) {
                try {
                    const Permissao permissao = consultas[i](db);
                    if (!permissao)
                        return Negativa{.indice = i, .texto = permissao.motivo};
                } catch (const std::exception& exception) {
                    return Negativa{.indice = i, .texto = exception.what(), .falhou = true};
                }
            }
            return Negativa{};
        },
        [perguntas = std::move(perguntas), comando = std::move(comando)](const Negativa& negativa) {
            if (negativa.indice < 0)
                return comando();
            const QString& topico = perguntas[negativa.indice].topico;
            if (negativa.falhou)
                messages::error(topico, negativa.texto);
            else
                messages::warn(topico, negativa.texto);
        });
}

} // namespace quorvan
