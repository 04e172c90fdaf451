#pragma once

#include "fieldform/recordform.h"
#include "files/repository.h"
#include "finance/forms.h"
#include "finance/queries.h"
#include "records/entrydetail.h"
#include "shared/loader.h"
#include "shared/requests/documents.h"
#include "shared/rights.h"
#include "ui/gridmoduletabs.h"

#include <QPointer>

class QBoxLayout;
class QToolButton;

namespace quorvan::ui {
class ButtonEdit;
class CommandBar;
class DetailPane;
} // namespace quorvan::ui

namespace quorvan::finance {

/// The finance module over the office's entries, receipts and batches. Its tabs, their searches and their commands
/// come from the office database; the grid follows the module's column conventions, and the pane beside it shows
/// the entry under the cursor, or the receipt or batch of a group row, with its files. An opening while the window is
/// visible reuses it and loads its tabs again; it is freed as it closes, and the next opening builds it afresh.
class TFrmModoFin : public ui::TabbedGridModuleWindow<Aba> {
    Q_OBJECT

public:
    TFrmModoFin();

    /// Runs the current tab's search with the search box's text.
    void pesquisa();

    /// The record that the details pane shows; key 0 for none.
    files::Origem exibido() const;
    /// What the file panel's repository button opens: the selected records of the kind shown.
    AbreRepositorio pedidoDeRepositorio() const;

    /// The command form that is open, if any.
    fieldform::RecordForm* formulario() const { return m_form; }

private:
    QLayout* createCriteria();
    /// The commands on the shown receipt or batch.
    ui::CommandBar* comandosDoGrupo();
    void menuCarregando() override;
    void abreAba(const Aba& aba) override;
    /// A form left open asks before the tab changes.
    bool deixaAba() override;
    void loadButtons(int codMenu);
    void mostraBotoes(const QList<Botao>& botoes);
    /// What the colours of a result's rows stand for, which the search finds out on its worker.
    struct Legenda {
        bool baixados = false;   ///< Written-off entries in their own colour.
        bool escolhidas = false; ///< Colours chosen for an entry.
    };
    /// The colours that the grid paints in place of the result's since it came, by row.
    struct CoresDadas {
        QHash<int, QColor> fontes;
        QHash<int, QColor> fundos;
    };
    static Legenda legendaDe(const db::Rows& rows, const CoresDadas& dadas = {});
    void mostraLinhas(ui::Arrangement linhas, Legenda legenda);
    void mostraLegenda(Legenda legenda);
    /// After a colour command, the legend of the rows as they are now painted, found on a worker.
    void refazLegenda();
    /// Hidden until a result has coloured rows.
    QLabel* legendaDasCores();

    void populaCamposInformacao();
    void mostraGrupo(const ui::GridGroup& grupo);
    void atualizaTotais();
    void abreProcesso(int row);
    void fillMenu(QMenu* menu);

    void executaComando(const Botao& botao);
    void editaForm();
    void editaLancamento();
    void deletaLancamento();
    void enviaEmail();
    void editaGrupo();
    bool temMostraLog() const;

    /// A form opened now takes the place of one left open, as does a tab's change.
    bool fechaFormulario();
    /// What the forms get of this window.
    Janela janela();

    ui::ButtonEdit* m_busca;
    ui::DetailPane* m_detail;
    /// The shown entry, with its files and commands; the files are also those of a shown receipt or batch.
    records::EntryDetail m_entrada;
    ui::CommandBar* m_grupo = nullptr;
    QLabel* m_legenda = nullptr; ///< Of the rows' colours.
    QList<QToolButton*> m_botoes;

    QList<Botao> m_listaBotoes;

    Modo m_modo = Modo::Nenhum;
    QPointer<fieldform::RecordForm> m_form;
    /// Of the commands on the shown or selected records, and what their forms read before they open; another
    /// selection drops them.
    Direitos m_direitos;
    QString m_modoForm; ///< What the form does, as the question before closing it names it.
    std::shared_ptr<AcaoIncerta> m_acaoIncerta = std::make_shared<AcaoIncerta>();

    Loader m_botoesLoader;
    Loader m_pesquisa;
    Loader m_legendaRefeita; ///< Dropped by a new search.
};

} // namespace quorvan::finance
