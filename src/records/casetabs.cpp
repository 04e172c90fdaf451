/*
 * Finds a tab's kind from its name, and the factory that builds its frame from its kind. Areas
 * register factories through provideTab; hasFrame then answers by name and createFrame by kind.
 * The table of definitions serves both the name search and the loading texts, while consultaAba
 * asks the database for the user's right.
 */
#include "records/casetabs.h"

#include "db/connection.h"
#include "db/statement.h"
#include "records/caseframe.h"
#include "shared/session.h"

#include <map>

namespace quorvan::records {

namespace {

struct Definicao {
    TipoAba tipo;
    const char* palavra;
    const char* carregando; ///< "%1" is the tab's caption.
    Qt::CaseSensitivity comparacao = Qt::CaseSensitive;
};

/// In the order in which a name is tried.
constexpr Definicao definicoes[] = {
    {TipoAba::Processo, "Processo", "Carregando Informações do Processo, Aguarde..."},
    {TipoAba::Numero, "Numero", "Carregando Informações do Outro Numero, Aguarde..."},
    {TipoAba::Participante, "Participante", "Carregando Informações do(s) Participante(s), Aguarde..."},
    {TipoAba::Andamento, "Andamento", "Carregando Andamento(s), Aguarde..."},
    {TipoAba::Tarefa, "Tarefa", "Carregando Tarefa(s), Aguarde..."},
    {TipoAba::Lancamento, "Lancamento", "Carregando lançamento(s), Aguarde..."},
    {TipoAba::Avaliacao, "Avaliacao", "Carregando Informações da(s) Avaliação(ões), Aguarde..."},
    {TipoAba::Deposito, "Deposito", "Carregando deposito(s), Aguarde..."},
    {TipoAba::Objeto, "Objeto", "Carregando %1(s) , Aguarde..."},
    {TipoAba::Robot, "ROBOT", "Carregando lista de produção , Aguarde...", Qt::CaseInsensitive},
};

FrameFactory& factoryOf(TipoAba tipo)
{
    // Made at the first call, so registration does not depend on the order in which static objects
    // are set up. Looking up an unknown kind inserts an empty factory, which the callers read as
    // no frame.
    static std::map<TipoAba, FrameFactory> factories;
    return factories[tipo];
}

} // namespace

std::optional<TipoAba> tipoDaAba(const QString& nome)
{
    // The first word found wins: a name with both "Processo" and "Andamento" is a Processo tab,
    // since that row is tried first.
    for (const Definicao& definicao : definicoes) {
        if (nome.contains(definicao.palavra, definicao.comparacao))
            return definicao.tipo;
    }
    return std::nullopt;
}

QString AbaDoCaso::textoCarregando() const
{
    // The result of the search is used unchecked, so each TipoAba needs its row in definicoes.
    // With the caption "Bem" the objects tab says "Carregando Bem(s) , Aguarde..."; texts without
    // "%1" stay unchanged.
    return QString(std::ranges::find(definicoes, tipo, &Definicao::tipo)->carregando).replace("%1", caption);
}

Permissao consultaAba(db::Connection& db, TipoAba tipo)
{
    // A gate that answers no row refuses the tab, with nothing to say.
    const db::Rows resposta = db.query(db::selectFrom(
        "FN_SYS_RegraValidacao", {static_cast<int>(Regra::VerAbaProcesso), codUsuario(), static_cast<int>(tipo)}));
    if (resposta.isEmpty())
        return {false, {}};
    return {resposta.cell(0, 0).toBool(), resposta.cell(0, 1).toString()};
}

void provideTab(TipoAba tipo, FrameFactory factory)
{
    factoryOf(tipo) = std::move(factory);
}

bool hasFrame(const QString& nome)
{
    const std::optional<TipoAba> tipo = tipoDaAba(nome);
    return tipo && factoryOf(*tipo);
}

CaseFrame* createFrame(const AbaDoCaso& aba, QWidget* parent)
{
    const FrameFactory& factory = factoryOf(aba.tipo);
    // Tested first because calling an empty std::function throws.
    return factory ? factory(aba, parent) : nullptr;
}

} // namespace quorvan::records
