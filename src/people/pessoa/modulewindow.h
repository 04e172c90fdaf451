#pragma once

#include "people/pessoa/queries.h"
#include "shared/loader.h"
#include "shared/requests/people.h"
#include "ui/window.h"

class QLabel;

namespace quorvan::ui {
class ButtonEdit;
class CardList;
} // namespace quorvan::ui

namespace quorvan::people {

class TFrameMenuPessoaDados;

/// The people module, which is also every other window's person picker. There is one, and it serves whoever opened it
/// last.
class TFrmModuloPessoa final : public ui::ModuleWindow {
    Q_OBJECT

public:
    TFrmModuloPessoa();

    void abrePeloMenu();
    void abre(const AbrePessoa& pedido);
    /// Whether a link to that text would change nothing: the search box holds it already.
    bool jaMostra(const AbrePessoa& pedido) const;
    void abre(const EscolhePessoa& pedido);

private:
    bool returnsToMenu() const override;

    QLayout* createBody();
    void createAtalho();
    void serve(std::optional<EscolhePessoa> escolha);
    void buscaDigitada();
    void buscaPeloCodigo(int codPessoa, const QString& texto);
    void buscaPessoa(int codPessoa, const QString& argumento);
    void mostraBusca(const BuscaDePessoas& busca);
    void mostraTotal(const QString& texto, const QString& total = {});
    std::optional<PessoaListada> selecionada() const;
    void selecionaPessoa();

    ui::ButtonEdit* m_busca;
    QLabel* m_status;
    QLabel* m_total;
    ui::CardList* m_cards = nullptr;
    TFrameMenuPessoaDados* m_dados = nullptr;

    QList<PessoaListada> m_pessoas;
    int m_codPessoa = 0; ///< Selected last; the next search selects this person again.
    std::optional<EscolhePessoa> m_escolha;
    bool m_abertoPeloMenu = false;
    Loader m_pesquisa;
};

} // namespace quorvan::people
