/*
 * Runs the script library window: a search fills the cards, the selected card loads the detail
 * pane, and the commands work on that card. The cards are tied to scripts by position, through two
 * lists of keys and names that are rebuilt with every answer. The last selected key is kept apart
 * from them, so that a repeated search can return to it. Commands ask for the user's rights first
 * and act only from the reply, and a save or a removal ends in a new search. When the entry editor
 * has left a callback, activating a card closes the window and hands the script over.
 */
#include "kolm/scripts.h"

#include "fieldform/engine/layouts.h"
#include "fieldform/recordform.h"
#include "kolm/queries.h"
#include "shared/messages.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "shared/text.h"
#include "ui/buttonedit.h"
#include "ui/cards/cardlist.h"
#include "ui/cards/labelcards.h"
#include "ui/commandbar.h"
#include "ui/html/detailpane.h"
#include "ui/strip.h"
#include "ui/widgets.h"

namespace quorvan::kolm {

namespace {

constexpr char semRoteiros[] = "Nenhum roteiro encontrado, efetue uma pesquisa valida!";

// Reuses a window that already exists, with its search and its callback, and brings it to the
// front. Only a new window is centred on the opener.
TFrmModuloRoteiro* abre(QObject* opener)
{
    TFrmModuloRoteiro* janela = ui::existing<TFrmModuloRoteiro>();
    if (!janela) {
        janela = new TFrmModuloRoteiro;
        janela->showCentred(opener);
    } else {
        janela->bringToFront();
    }
    return janela;
}

} // namespace

TFrmModuloRoteiro::TFrmModuloRoteiro()
    : Window("FrmModuloRoteiro", ui::WindowButtons::All, ui::WindowKind::Main)
    , m_busca(new ui::ButtonEdit("BtnEdtBusca"))
    , m_status(ui::label("LblRegEncontrado", {}, "stripText"))
    , m_total(ui::label("LblQntResultPesquisa", {}, "stripText"))
    , m_cards(new ui::CardList("ScrollInfBasico"))
    , m_detail(new ui::DetailPane("PnlDadosObjeto"))
    , m_comandos(new ui::CommandBar("PnlComandos"))
{
    setTitle("Módulo de Roteiro Financeiro", "KOLM - Módulo de roteiro");
    setBody(createBody());
    resize(1040, 640);
    mostraTotal("Nenhuma Busca Realizada");
    m_cards->setEmptyText("Nenhum roteiro encontrado!");
    m_cards->showEmpty("Pesquise pelo nome do roteiro.");
    m_detail->showEmpty("Nenhum roteiro selecionado");

    m_busca->leadsTo(m_cards);
    connect(m_busca, &QLineEdit::returnPressed, this, &TFrmModuloRoteiro::buscaRoteiro);
    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &TFrmModuloRoteiro::buscaRoteiro);
    connect(m_cards, &ui::CardList::selectionChanged, this, &TFrmModuloRoteiro::populaCamposInformacao);
    connect(m_cards, &ui::CardList::activated, this, &TFrmModuloRoteiro::escolheRoteiro);
}

QLayout* TFrmModuloRoteiro::createBody()
{
    m_busca->setPlaceholderText("Nome do roteiro");
    QWidget* pesquisa = ui::panel(ui::column({ui::captioned("Pesquisa", m_busca)}));
    pesquisa->layout()->setContentsMargins(ui::margin, 10, ui::margin, 12);
    QWidget* total = ui::strip("PnlTotalBusca", {m_status, m_total, ui::stretch});

    m_comandos->addCommand("LblEditaObjeto", "edit", "Editar", [this] { editar(); });
    m_comandos->addCommand("PnlRemover", "remove", "Remover", [this] { remover(); });
    m_comandos->addCommand("LblNovoObjeto", "copy", "Usar como novo", [this] { usarComoNovo(); });
    m_comandos->addCommand("Panel8", "add", "Novo", [this] { novo(); });

    QWidget* left = ui::panel(ui::column({pesquisa, total, {m_cards, 1}}, 0));
    left->setFixedWidth(400);
    QWidget* divider = ui::panel(ui::row({}), "divider");
    divider->setFixedWidth(1);
    QWidget* right = ui::panel(ui::column({{m_detail, 1}, m_comandos}, 0));
    return ui::row({left, divider, {right, 1}}, 0);
}

TFrmModuloRoteiro* TFrmModuloRoteiro::abrePeloModulo(QObject* opener)
{
    TFrmModuloRoteiro* janela = abre(opener);
    janela->m_busca->clear();
    janela->m_busca->setFocus();
    return janela;
}

TFrmModuloRoteiro* TFrmModuloRoteiro::abrePeloEditor(QObject* opener, const QString& busca, int codContaFin,
                                                     Escolha escolha)
{
    TFrmModuloRoteiro* janela = abre(opener);
    // The callback, the account and the text must be in place before buscaRoteiro, which reads
    // them as it starts. Without the callback the account would be ignored.
    janela->m_escolha = std::move(escolha);
    janela->m_codContaFin = codContaFin;
    janela->m_busca->setText(busca);
    janela->buscaRoteiro();
    return janela;
}

void TFrmModuloRoteiro::mostraTotal(const QString& texto, const QString& total)
{
    m_status->setText(texto);
    m_total->setText(total);
    // The number's label is hidden when there is no number, as in the waiting and error states.
    m_total->setVisible(!total.isEmpty());
}

void TFrmModuloRoteiro::buscaRoteiro()
{
    m_cards->showLoading("Pesquisando roteiro");
    m_detail->showEmpty("Buscando roteiro, aguarde");
    // The text and the account are captured by value below, so typing during the search does not
    // change what it looks for.
    mostraTotal("Aguarde...");
    // An account narrows the scripts only for the entry editor, whose entry belongs to it.
    m_pesquisa.start([busca = RemoveEspacos(m_busca->text()), codContaFin = m_escolha ? m_codContaFin : 0](
                         db::Connection& db) { return pesquisaRoteiros(db, busca, codContaFin); },
                     [this](const Roteiros& encontrados) { mostraBusca(encontrados); },
                     [this](const QString& error) {
                         // A failed search never reads as one that found nothing.
                         m_chaves.clear();
                         m_nomes.clear();
                         // The last selected key is not reset here, so a later search that finds
                         // the script selects it again.
                         mostraTotal("A pesquisa não foi concluída");
                         m_cards->showError(error);
                         m_detail->showEmpty("Ocorreu um erro ao pesquisar os roteiros");
                     });
}

// The roteiros and the linhas of the answer must run in the same order: the cards are made from
// the rows, and a card's index is then used to look up its key and its name.
void TFrmModuloRoteiro::mostraBusca(const Roteiros& encontrados)
{
    m_chaves.clear();
    m_nomes.clear();
    // Filled before setCards, because a selection change looks the card's key up in these lists.
    for (const Roteiro& roteiro : encontrados.roteiros) {
        m_chaves.append(roteiro.codigo);
        m_nomes.append(roteiro.nome);
    }
    const db::Rows& rows = encontrados.linhas;
    if (rows.isEmpty()) {
        // Nothing is left to return to, so the next search that finds scripts selects its first
        // one.
        m_codRoteiro = 0;
        mostraTotal("Verifique o argumento.");
        m_cards->setCards({});
        m_detail->showEmpty("Nenhum roteiro encontrado");
        return;
    }
    mostraTotal(rows.size() == 1 ? "Registro Encontrado: " : "Registros Encontrados: ", QString::number(rows.size()));
    // The script selected last stays selected when it is still found, and the first is selected otherwise.
    m_cards->setCards(ui::labelCards(rows, 0), m_chaves.contains(m_codRoteiro) ? m_codRoteiro : 0);
}

void TFrmModuloRoteiro::populaCamposInformacao()
{
    m_direitos.cancel(); // A command acts on the card that was selected when it was given.
    const std::optional<ui::CardRef> card = m_cards->current();
    // Leaves m_codRoteiro as it is: losing the selection does not forget the script that the next
    // search should return to.
    if (!card || card->index < 0 || card->index >= m_chaves.size())
        return m_detail->showEmpty(m_chaves.isEmpty() ? "Nenhum roteiro encontrado" : "Nenhum roteiro selecionado");
    m_codRoteiro = m_chaves[card->index];
    m_detail->load(dadosDoRoteiro(m_codRoteiro));
}

void TFrmModuloRoteiro::escolheRoteiro()
{
    const int codigo = selecionado();
    if (!m_escolha || codigo <= 0)
        return;
    // Copied before the window closes, since a new opening by the editor replaces m_escolha.
    const Escolha escolha = m_escolha;
    // The index is valid because codigo was just taken from m_chaves, and m_nomes is filled and
    // cleared together with it. If a key came twice, the name of its first card would be used.
    const QString nome = m_nomes[m_chaves.indexOf(codigo)];
    finish(); // First, since the editor may open the module again at once.
    escolha(codigo, nome);
}

// Null once the form has been destroyed, because m_formulario is a QPointer.
fieldform::RecordForm* TFrmModuloRoteiro::formulario() const
{
    return m_formulario;
}

int TFrmModuloRoteiro::selecionado() const
{
    // The script kept for the next search is not the one a command acts on once its card has been deselected.
    const std::optional<ui::CardRef> card = m_cards->current();
    // With three keys, the indexes 0 to 2 give a script, while an index of 3 or no current card
    // gives 0.
    return card && card->index >= 0 && card->index < m_chaves.size() ? m_chaves[card->index] : 0;
}

// Asks through its own Direitos, because a change of selection cancels m_direitos and a new script
// does not depend on the selection.
void TFrmModuloRoteiro::novo()
{
    m_direitosNovo.pede({regraUsuario(Regra::CadastrarRoteiroKolm)}, [this] { rotinaRoteiro(ModoRoteiro::Novo, 0); });
}

void TFrmModuloRoteiro::usarComoNovo()
{
    // Taken now and captured, so the reply copies the script that was selected at the click.
    const int codigo = selecionado();
    if (codigo <= 0)
        return messages::warn(topicoRoteiro, semRoteiros);
    // The right asked for is the one to create, without the original's key, since the copy is a
    // new script.
    m_direitos.pede({regraUsuario(Regra::CadastrarRoteiroKolm)},
                    [this, codigo] { rotinaRoteiro(ModoRoteiro::Copia, codigo); });
}

void TFrmModuloRoteiro::editar()
{
    const int codigo = selecionado();
    if (codigo <= 0)
        return messages::warn(topicoRoteiro, semRoteiros);
    // Unlike creating, this right is asked for the one script, so the answer may differ from
    // script to script.
    m_direitos.pede({regraUsuario(Regra::EditarRoteiroKolm, codigo)},
                    [this, codigo] { rotinaRoteiro(ModoRoteiro::Edita, codigo); });
}

// Goes from the selected key to the right, then to the confirmation, and only then to the
// database. The key is fixed at the click and passed along the whole chain.
void TFrmModuloRoteiro::remover()
{
    const int codigo = selecionado();
    if (codigo <= 0)
        return messages::warn(topicoRoteiro, semRoteiros);
    m_direitos.pede({regraUsuario(Regra::RemoverRoteiroKolm, codigo)}, [this, codigo] {
        if (!messages::confirm(topicoRoteiro, "Deseja remover este roteiro?"))
            return;
        // Locked after the confirmation, so that refusing it leaves nothing to unlock.
        setRemovendo(true);
        TExecRaisErrorQuery(topicoRoteiro)
            .transaction(
                m_remocao, [codigo](db::Connection& db) { db.execute(removeRoteiro(codigo)); },
                [this](const TExecRaisErrorQuery::Answer& resposta) {
                    // Released before the outcome is looked at, so a failed removal gives the
                    // window back too.
                    setRemovendo(false);
                    // Only a confirmed removal forgets the key. After an unknown outcome it is
                    // kept, and the search selects the script again if it is still there.
                    if (resposta.outcome)
                        m_codRoteiro = 0;
                    // A commit that went unanswered may have removed it; the search tells.
                    if (resposta.outcome || resposta.outcome.kind == Outcome::Kind::Unknown)
                        buscaRoteiro();
                });
    });
}

// The calls come in pairs: remover locks before the transaction and unlocks in its answer. The
// cards are locked as well, so the selection cannot be changed by the user meanwhile.
void TFrmModuloRoteiro::setRemovendo(bool removendo)
{
    m_comandos->setEnabled(!removendo);
    m_cards->setEnabled(!removendo);
    if (removendo)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TFrmModuloRoteiro::rotinaRoteiro(ModoRoteiro modo, int codigo)
{
    // A new opening replaces the form of the one before, fields and all.
    if (m_formulario)
        m_formulario->finish();
    const bool edita = modo == ModoRoteiro::Edita;
    // With script 42, an edit passes 42 both as COD_ROTEIRO and as codPK. A copy passes it only as
    // COD_ROTEIRO, so the fields are read from 42 but no key is set. A new script passes an empty
    // value and no key.
    m_formulario = new fieldform::RecordForm(
        {.fnCampos = camposDoRoteiro,
         .tabelaCommit = "Tb_RoteiroKolm",
         .colunaWhere = "Cod_RoteiroKolm",
         .nomePK = "Cod_RoteiroKolm",
         .codPK = edita ? std::optional(codigo) : std::nullopt,
         .tpBusca = topicoRoteiro,
         .saved = {this,
                   [this](int chave) {
                       // Set before the search, so that the saved script is the one selected if
                       // the current search text finds it; otherwise the first card is.
                       m_codRoteiro = chave;
                       buscaRoteiro();
                   }}},
        {.adapter =
             [modo, codigo](db::Connection& db, const db::Rows& rows) {
                 // Mode and key are captured by value, so the adapter does not depend on what the
                 // window has selected by the time the rows arrive.
                 QList<fieldform::FieldDefinition> fields = camposDoFormulario(rows, modo, codigo);
                 // Works on the finished list in place, so it has to follow camposDoFormulario and
                 // come before the return.
                 fieldform::loadItems(db, fields);
                 return fields;
             },
         .valores = {{"COD_ROTEIRO", modo == ModoRoteiro::Novo ? db::Value() : db::Value(codigo)}},
         .cabecalho = "Roteiro"});
    m_formulario->setTitle(edita ? "Edição de roteiro" : "Cadastro de roteiro",
                           edita ? "Kolm - Edição de roteiro" : "Kolm - Cadastro de roteiro");
    m_formulario->resize(620, 660); // Room for the group of its fields.
    m_formulario->showCentred(this);
}

} // namespace quorvan::kolm
