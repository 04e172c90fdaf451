#pragma once

#include "files/typequeries.h"
#include "search/queries.h"
#include "shared/requests/fieldform.h"
#include "shared/rights.h"

namespace quorvan::files {

class TypeList;

/// The chooser's three buttons, which keep the list of types that the record's own type is offered.
class TypeCommands : public QObject {
    Q_OBJECT

public:
    /// Belongs to the list, and adds its buttons to it.
    TypeCommands(TypeList* list, Origem origem);

private:
    void adiciona();
    void pesquisa(const CamposFiltro& campos);
    bool saoNovos(const QList<search::Escolha>& escolhas) const;
    static std::function<void(db::Connection&)> insercao(const CamposFiltro& campos,
                                                         const QList<AbreComplemento::Escolhido>& escolhidos);
    void insere(const CamposFiltro& campos, const QList<AbreComplemento::Escolhido>& escolhidos,
                std::function<void(bool)> fim);
    void remove();
    void removeFiltrosDe(const QList<int>& filtros);
    void edita();
    search::Contexto contexto() const;

    TypeList* m_list;
    const Origem m_origem;
    /// The right to add, and the filter's fields, read before the search opens.
    Direitos m_adicao;
    /// The search's rights, read before the form of the selected type opens; another selection drops them.
    Loader m_edicao;
    /// The search's right and the filters of the types to remove, then their removal.
    Loader m_remocao;
    /// Types chosen in the search, put in the filter.
    Loader m_insercao;
};

} // namespace quorvan::files
