#pragma once

#include "documents/rules.h"
#include "search/queries.h"
#include "shared/loader.h"
#include "ui/window.h"

#include <QSet>

class QButtonGroup;
class QToolButton;

namespace quorvan::ui {
class ButtonEdit;
class CardList;
class CommandBar;
} // namespace quorvan::ui

namespace quorvan::documents {

/// The model repository: the user picks document models and has them made into documents of the records selected in
/// the window that opened it, or links files of their case to them. It also registers, edits and removes models.
///
/// One window serves every opener; a second request gives it new records, keeping its tabs unless the case changes.
class TFrmRepositorio : public ui::Window {
    Q_OBJECT

public:
    TFrmRepositorio();

    /// Takes the records of a request, and loads the tabs when the case is another.
    void abre(const AbreRepositorio& pedido);

    /// Reloads the tiles of the selected tab. With a key, selects that model once the tiles are in.
    void populaCampos(int preseleciona = 0);

private:
    void buscaMenus();
    void mostraAbas(const QList<Aba>& abas);
    void selecionaAba(Escopo escopo);
    void mostraComandosDosModelos(bool visiveis);
    void mostraItens(QList<ItemRepositorio> itens);
    QList<ItemRepositorio> selecionados() const;
    void updateCommands();
    void executaSelecionados();
    void abreArquivo(const ItemRepositorio& item);
    void editaModelo(bool novo);
    void removeModelos();
    /// Removes the models from that one on, each in a transaction of its own, until one is refused or fails.
    void removeDesde(QList<ItemRepositorio> modelos, qsizetype desde, int busca);
    /// Frees the tiles of the models that went, from the list of that search, and selects the last tile left.
    void liberaRemovidos(const QList<ItemRepositorio>& removidos, int busca);
    /// Reads the repository's definition on a worker of that loader and runs the step with it.
    void comDefinicao(Loader& leitura, std::function<void(const search::Definicao&)> passo);
    void jobTerminou(int id);

    AbreRepositorio m_origem;
    bool m_abasCarregadas = false;
    Escopo m_escopo = Escopo::Repositorio;
    int m_preseleciona = 0; ///< The model to select after the next search.
    int m_buscas = 0;       ///< Searches started, which tells whether the tiles are still those of a removal's start.
    QList<ItemRepositorio> m_itens;

    /// The stem of the prompt answers that this window's jobs share.
    const QString m_nomeArquivoUnico;
    QSet<int> m_jobs; ///< Started here and not ended yet.

    QWidget* m_abas;
    QButtonGroup* m_grupoAbas;
    ui::ButtonEdit* m_pesquisa;
    ui::CardList* m_cards;
    ui::CommandBar* m_commands;
    QToolButton* m_novo;
    QToolButton* m_editar;
    QToolButton* m_deletar;
    QToolButton* m_selecionar;
    Loader m_menus;
    Loader m_busca;
    Loader m_definicao;       ///< What an edit reads first, which a change of selection drops.
    Loader m_definicaoDoNovo; ///< What "Novo" reads first.
    Loader m_remocao;
};

} // namespace quorvan::documents
