#pragma once

#include "kolm/queries.h"
#include "kolm/roteiros.h"
#include "shared/loader.h"
#include "shared/reply.h"
#include "shared/rights.h"
#include "ui/window.h"

#include <QPointer>

class QLabel;

namespace quorvan::fieldform {
class RecordForm;
}

namespace quorvan::ui {
class ButtonEdit;
class CardList;
class CommandBar;
class DetailPane;
} // namespace quorvan::ui

namespace quorvan::kolm {

/// The library of financial scripts: a search of the scripts as cards, the details of the chosen one, and the
/// commands that create, copy, edit and remove scripts through the record form. Opened by the entry editor, it hands
/// the script that is double-clicked back to the editor and closes.
class TFrmModuloRoteiro final : public ui::Window {
    Q_OBJECT

public:
    TFrmModuloRoteiro();

    /// What the entry editor gets: the script's key and its display text.
    using Escolha = Reply<int, QString>;

    /// By the Kolm module: the search text is cleared and nothing is searched. A window that the entry editor opened
    /// keeps its hand-back.
    static TFrmModuloRoteiro* abrePeloModulo(QObject* opener);

    /// By the entry editor: searches its text, narrowed by the module's account when that is 1 or more, and hands the
    /// script back.
    static TFrmModuloRoteiro* abrePeloEditor(QObject* opener, const QString& busca, int codContaFin, Escolha escolha);

    /// Lists the scripts whose name holds the search text. The script selected last is selected again when it is
    /// still found; otherwise the first.
    void buscaRoteiro();

    /// The selected script; 0 for none.
    int codRoteiro() const { return m_codRoteiro; }

    /// The form of a script that the commands opened last, while it is open.
    fieldform::RecordForm* formulario() const;

private:
    QLayout* createBody();
    void mostraTotal(const QString& texto, const QString& total = {});
    void mostraBusca(const Roteiros& encontrados);
    void populaCamposInformacao();
    void escolheRoteiro();
    int selecionado() const; ///< The script of the selected card; 0 for none.

    void novo();
    void usarComoNovo();
    void editar();
    void remover();
    void rotinaRoteiro(ModoRoteiro modo, int codigo);
    /// While a removal waits for the database, the commands and the cards take nothing.
    void setRemovendo(bool removendo);

    ui::ButtonEdit* m_busca;
    QLabel* m_status;
    QLabel* m_total;
    ui::CardList* m_cards;
    ui::DetailPane* m_detail;
    ui::CommandBar* m_comandos;

    QList<int> m_chaves; ///< Of the cards, in their order.
    QStringList m_nomes; ///< What the entry editor shows of each.
    int m_codRoteiro = 0;
    int m_codContaFin = 0; ///< Of the entry editor that opened the window.
    Escolha m_escolha;
    QPointer<fieldform::RecordForm> m_formulario;
    Loader m_pesquisa;
    Direitos m_direitos;     ///< Of the commands; another card drops one whose rights are on their way.
    Direitos m_direitosNovo; ///< Of a new script, which no card concerns.
    Loader m_remocao;
};

} // namespace quorvan::kolm
