/*
 * Adds the three record commands to a command bar and keeps them in step with the pane's answer
 * and selection. Each command checks its right in the search definition, then runs the caller's
 * own reply or, for adding and editing, can open the field form instead. Both ways carry the reply
 * from atualiza, which repeats the search. The definition arrives with an answer, so nothing can
 * be added before there is one.
 */
#include "search/recordcommands.h"

#include "search/searchpane.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"

#include <QToolButton>

namespace quorvan::search {

RecordCommands::RecordCommands(SearchPane* pane, ui::CommandBar* bar, Proprios proprios)
    : QObject(pane)
    , m_pane(pane)
    , m_proprios(std::move(proprios))
    , m_novo(bar->addCommand("BtnNovo", "add", "Novo", [this] { novo(); }))
    , m_edita(bar->addCommand("BtnEditar", "edit", "Editar", [this] { edita(); }))
    , m_remove(bar->addCommand("BtnRemover", "remove", "Remover", [this] { remove(); }))
{
    m_remove->setHidden(!m_proprios.remove);
    connect(pane, &SearchPane::changed, this, [this] {
        // The row that "Editar" asked about is no longer the one chosen.
        m_direitos.cancel();
        updateButtons();
    });
    updateButtons();
}

void RecordCommands::updateButtons()
{
    // fnCampos belongs to the last answer and is empty once the pane has forgotten it, so the way
    // through the form comes and goes with each search.
    const bool formulario = Navigation::canOpen<AbreCampos>() && !m_pane->definicao().fnCampos.trimmed().isEmpty();
    const bool umaLinha = m_pane->selectedCount() == 1;
    m_novo->setEnabled(m_pane->hasResult() && (m_proprios.novo || formulario));
    m_edita->setEnabled(umaLinha && (m_proprios.edita || formulario));
    m_remove->setEnabled(umaLinha && m_proprios.remove);
}

void RecordCommands::novo()
{
    if (!permitido(m_pane->definicao().insere, "adicionar"))
        return;
    if (m_proprios.novo)
        m_proprios.novo(atualiza());
    else
        abreCampos(std::nullopt);
}

void RecordCommands::edita()
{
    // edita is public and can be called past the button; the enabled state vouches for the one
    // selected row that first() needs below.
    if (!m_edita->isEnabled() || !permitido(m_pane->definicao().edita, "editar"))
        return;
    const Escolha escolha = m_pane->selecionadas().first();
    if (m_proprios.edita)
        return m_proprios.edita(escolha, atualiza());
    // The key is captured by value, and a new answer or selection cancels the request, so the form
    // can't open for a row left behind.
    m_direitos.pede({regraEdicao(m_pane->definicao().tabelaCommit, escolha.codigo)},
                    [this, codigo = escolha.codigo] { abreCampos(codigo); });
}

void RecordCommands::remove()
{
    if (permitido(m_pane->definicao().remove, "remover"))
        m_proprios.remove(m_pane->selecionadas().first(), atualiza());
}

bool RecordCommands::permitido(bool direito, const QString& verbo) const
{
    // For the verb "editar" and the type "Local" the text ends in "para editar local".
    if (!direito)
        messages::warn("Aviso", QString("Usuário sem permissão para %1 %2").arg(verbo, m_tpBusca.toLower()));
    return direito;
}

void RecordCommands::abreCampos(std::optional<int> codigo)
{
    const Definicao& definicao = m_pane->definicao();
    // Without a codigo the form gets no key, which is how novo asks for a new record.
    Navigation::open(AbreCampos{.fnCampos = definicao.fnCampos,
                                .fnStep = definicao.fnStep,
                                .tabelaCommit = definicao.tabelaCommit,
                                .colunaWhere = definicao.colunaWhere,
                                .nomePK = definicao.colunaWhere,
                                .codPK = codigo,
                                .codPasta = m_pane->contexto().codPasta,
                                .codModulo = m_pane->contexto().codModulo,
                                .tpBusca = m_tpBusca,
                                .saved = atualiza()},
                     m_pane);
}

Atualiza RecordCommands::atualiza()
{
    // The table browser may have gone on to another table, where the key means another row.
    return {this, [this, tpBusca = m_tpBusca](int codigo) {
                if (tpBusca == m_tpBusca)
                    m_pane->pesquisaBusca(codigo);
            }};
}

} // namespace quorvan::search
