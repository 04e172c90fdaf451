/*
 * Shows a search pane without detail as a dialog and answers with one row. The commands depend on
 * the request: each appears if its reply is set, and with neither the dialog just lists. A
 * selection is validated, offered to aceita and aceitaDepois, and handed over once the dialog has
 * closed, while editing closes the dialog and passes the row on directly.
 */
#include "search/selectiondialog.h"

#include "search/searchpane.h"
#include "shared/messages.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"
#include "ui/widgets.h"

#include <QShortcut>

namespace quorvan::search {

void abre(Selecao selecao, QObject* opener)
{
    ui::fresh<TFrmPesquisaSeleciona>(std::move(selecao))->showCentred(opener);
}

TFrmPesquisaSeleciona::TFrmPesquisaSeleciona(Selecao selecao)
    : Window("FrmPesquisaSeleciona")
    , m_selecao(std::move(selecao))
    // Made where it stays: a styled tree that is given another parent is styled all over again.
    , m_pane(new SearchPane({.boxName = "edtPesq", .comDetalhe = false}, bodyParent()))
{
    setTitle(m_selecao.titulo);
    resize(760, 500);

    auto* bar = new ui::CommandBar("PnlMenuNormal", this);
    QList<QToolButton*> commands;
    if (m_selecao.edita)
        commands.append(bar->addCommand("BtnEditar", "edit", "Editar", [this] { edita(); }));
    if (m_selecao.escolheu) {
        commands.append(bar->addCommand("BtnSelecionar", "check", "Selecionar", [this] { seleciona(); }));
        // last() is the button just appended, so this line has to stay next to the append.
        connect(m_pane, &SearchPane::activated, commands.last(), &QToolButton::click);
    }
    setBody(ui::column({{m_pane, 1}, bar}, 0));
    m_bar = bar;

    // The list is copied into the lambda, so the connection must follow the last append or a
    // button would be left out. It must also precede setBusca, which emits the first changed.
    connect(m_pane, &SearchPane::changed, this, [this, commands] {
        for (QToolButton* command : commands)
            command->setEnabled(m_pane->selectedCount() > 0);
    });
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);

    m_pane->setBusca(m_selecao.fonte, m_selecao.contexto, m_selecao.argumento, "Nenhum processo pesquisado");
    // Otherwise the idle text given above stays until the user searches.
    if (!m_selecao.esperaArgumento)
        m_pane->pesquisaBusca();
    m_pane->setFocus();
}

void TFrmPesquisaSeleciona::seleciona()
{
    if (m_aceitando)
        return;
    QList<Escolha> escolhas;
    // Validating can ask the database and throw; the dialog then stays open with its selection for
    // another try.
    try {
        escolhas = m_pane->validadas();
    } catch (const db::Error&) {
        return messages::warn("Aviso", "Não foi possivel selecionar o item desejado, tente novamente!");
    }
    // When the asker is gone, aceita and aceitaDepois are both passed over and the dialog simply
    // closes.
    if (escolhas.isEmpty() || (m_selecao.escolheu && m_selecao.aceita && !m_selecao.aceita(escolhas.first())))
        return;
    if (m_selecao.escolheu && m_selecao.aceitaDepois) {
        aceitando(true);
        // The check takes a list, as in the search window, so the one row is wrapped in braces.
        // The callback keeps its own copy and a QPointer, because the dialog may be gone when the
        // answer comes.
        return m_selecao.aceitaDepois({escolhas.first()},
                                      [janela = QPointer(this), escolha = escolhas.first()](bool aceitou) {
                                          if (!janela)
                                              return;
                                          janela->aceitando(false);
                                          if (!aceitou)
                                              return;
                                          janela->finish();
                                          janela->m_selecao.escolheu(escolha);
                                      });
    }
    finish();
    m_selecao.escolheu(escolhas.first());
}

void TFrmPesquisaSeleciona::aceitando(bool sim)
{
    m_aceitando = sim;
    ui::setBusy(this, {m_pane, m_bar}, sim);
}

void TFrmPesquisaSeleciona::edita()
{
    // Copied out before the dialog closes. first() relies on the button being enabled just while a
    // row is selected.
    const Escolha escolha = m_pane->selecionadas().first();
    finish();
    m_selecao.edita(escolha);
}

} // namespace quorvan::search
