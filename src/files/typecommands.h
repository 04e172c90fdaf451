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
    bool insere(const CamposFiltro& campos, const QList<AbreComplemento::Escolhido>& escolhidos);
    void remove();
    void edita();

    /// Empty when the user lacks that right of the search, or it could not be read; either has been shown.
    std::optional<search::Definicao> comDireito(const QString& chave, bool search::Definicao::*direito,
                                                const QString& verbo) const;
    search::Contexto contexto() const;

    TypeList* m_list;
    const Origem m_origem;
    /// The right to add, and the filter's fields, read before the search opens.
    Direitos m_adicao;
    /// The search's rights, read before the form of the selected type opens; another selection drops them.
    Loader m_edicao;
};

} // namespace quorvan::files
