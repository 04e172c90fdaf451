/*
 * Shows one person's details and files and runs the commands on that person. mostra is the entry:
 * it drops what was pending for the previous person, empties the panes and starts a load whose
 * answer fills them. m_origem ties the file panel to that load and stays empty until the details
 * have come. Commands ask for their rights first and act in the callback, and what they changed is
 * told through signals, so the list must be refreshed by whoever listens.
 */
#include "people/pessoa/dataframe.h"

#include "attachments/livepanel.h"
#include "files/mail/compose.h"
#include "people/arquivos.h"
#include "people/pessoa/editor.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "ui/html/detailpane.h"
#include "ui/widgets.h"

#include <QLineEdit>

namespace quorvan::people {

namespace {

constexpr auto siglaDoModulo = "Pes";
constexpr auto captionAviso = "Aviso - Mod. Pessoa";
constexpr auto semDados = "Nenhuma informação encontrada.";

// Three outcomes fit in here: no permission, permission without any data, and permission with
// details. mostra tells them apart by these two members.
struct Dados {
    Permissao permissao;
    std::optional<ui::HtmlDetail> detalhe;
};

Dados leDados(db::Connection& db, int codPessoa)
{
    // The permission is read ahead of the details, and without it the query for them is not run at
    // all.
    const Permissao permissao = consultaRegra(db, Regra::VerDadosPessoa);
    return {permissao, permissao ? ui::HtmlDetail::fromRows(db.query(dadosCompletos(codPessoa))) : std::nullopt};
}

bool confirmaRemocao()
{
    const messages::Message pergunta{.icon = messages::Icon::Question,
                                     .caption = captionAviso,
                                     .text = "Deseja remover esta pessoa?\n"
                                             "Lembre-se, O servidor irá mante-la por 20 dias\n"
                                             "Caso continue excluido, será removido permanentemente!",
                                     .buttons = {"Sim", "Não"}};
    // Button 0 is "Sim", so any other answer keeps the person.
    return messages::show(pergunta).button == 0;
}

} // namespace

TFrameMenuPessoaDados::TFrameMenuPessoaDados(QWidget* modulo, QLineEdit* busca, QWidget* parent)
    : QWidget(parent)
    , m_modulo(modulo)
    , m_busca(busca)
    , m_state(new ui::StatePane("PnlFrameDados", nullptr, this))
{
    setObjectName("FrameMenuPessoaDados");
    // Made where they stay: a styled tree that is given another parent is styled all over again.
    QWidget* conteudo = ui::panelIn(m_state);
    m_detail = new ui::DetailPane("PnlDadosObjeto", "HtmlDados", conteudo);
    m_detail->setTexts({.loading = "Carregando Informações da Pessoa Selecionada, Aguarde..."});

    // The details take the stretch and the commands follow at position 1, which is where the file
    // panel is inserted later.
    m_coluna = ui::column({{m_detail, 1}, createCommands(conteudo)}, 0);
    conteudo->setLayout(m_coluna);
    m_state->setContent(conteudo);
    setLayout(ui::column({m_state}));
    // Both calls need the button that createCommands stored in m_selecionar, so they come last.
    // mostra does not build the file panel here, because nobody is selected.
    setSelecionavel(false);
    mostra(std::nullopt);
}

attachments::LivePanel* TFrameMenuPessoaDados::arquivos()
{
    if (m_arquivos)
        return m_arquivos;
    attachments::Config config = arquivosDePessoa("Pessoas");
    // Read through m_origem at each call, so the one panel serves whichever person is shown.
    config.origem = [this] { return m_origem; };
    config.precondicao = [this](attachments::Acao) { return haPessoa(); };
    config.areaDeSoltar = m_modulo;
    config.detalhe = m_detail;
    config.frame = objectName();
    // The parent is the widget that holds the column, so the panel is created where it stays.
    // Position 1 puts it between the details and the commands.
    m_arquivos = new attachments::LivePanel(std::move(config), m_coluna->parentWidget());
    m_coluna->insertWidget(1, m_arquivos);
    return m_arquivos;
}

QWidget* TFrameMenuPessoaDados::createCommands(QWidget* parent)
{
    auto* commands = new ui::CommandBar("PnlMenuProcesso", parent);
    commands->addCommand("BtnEmail", "mail", "E-Mail", [this] { email(); });
    commands->addSeparator();
    commands->addCommand("BtnNovo", "add", "Novo", [this] { novo(); });
    commands->addCommand("BtnEditar", "edit", "Editar", [this] { edita(); });
    commands->addCommand("BtnRemover", "remove", "Remover", [this] { remove(); });
    m_selecionar = commands->addCommand("PnlSeleciona", "check", "Selecionar", [this] { emit selecionou(); });
    return commands;
}

void TFrameMenuPessoaDados::setSelecionavel(bool selecionavel)
{
    m_selecionar->setVisible(selecionavel);
}

void TFrameMenuPessoaDados::mostra(std::optional<PessoaListada> pessoa)
{
    // Without this the answer for a person left behind could overwrite the one now shown.
    // m_direitosNovo and m_remocao are left running, as they do not depend on the person shown.
    m_dados.cancel();
    m_direitos.cancel(); // A command acts on the person that was selected when it was given.
    m_pessoa = std::move(pessoa);
    m_selecionar->setEnabled(m_pessoa.has_value());
    if (!m_pessoa) {
        mostraArquivos({});
        m_state->showContent();
        return m_detail->showEmpty("Nenhuma pessoa selecionada.");
    }

    // The emptied panel keeps its place, so that nothing jumps while the user moves through the list.
    m_origem = {};
    // Loaded with the emptied origin, so the files of the previous person do not stand beside the
    // new name.
    if (m_arquivos)
        m_arquivos->load();
    m_detail->showLoading();
    const files::Origem origem{
        .tabela = tabelaPessoa, .codigo = m_pessoa->codigo, .codTipo = m_pessoa->codTpPessoa, .modulo = siglaDoModulo};
    // The origin is captured by value and handed over only in the callback. Until then m_origem is
    // empty.
    m_dados.start([origem](db::Connection& db) { return leDados(db, origem.codigo); },
                  [this, origem](const Dados& dados) {
                      // A refusal covers the whole content with its reason. In that case there is
                      // no detail either, so the last line also hides the files.
                      dados.permissao ? m_state->showContent() : m_state->showEmpty(dados.permissao.motivo);
                      dados.detalhe ? m_detail->showDetail(*dados.detalhe) : m_detail->showEmpty(semDados);
                      mostraArquivos(dados.detalhe ? origem : files::Origem());
                  },
                  [this](const QString& error) {
                      m_state->showContent();
                      m_detail->showError(error);
                      mostraArquivos({});
                  });
}

// The one place where files appear or go. Code 0 means no files to show: a panel that was never
// built stays unbuilt, and an existing one is hidden and loaded empty. With code 42 the panel is
// built if need be, shown and loaded.
void TFrameMenuPessoaDados::mostraArquivos(files::Origem origem)
{
    m_origem = std::move(origem);
    if (!m_arquivos && m_origem.codigo == 0)
        return;
    arquivos()->setVisible(m_origem.codigo != 0);
    // The code goes in before the load.
    m_arquivos->setCodDigi(m_pessoa ? m_pessoa->codDigi : QString());
    m_arquivos->load();
}

// For commands that need a person: the verb completes the message, as in "Pesquise e selecione uma
// pessoa para editar!", and the focus moves to the search box. Nothing is returned then, and the
// caller must stop.
std::optional<int> TFrameMenuPessoaDados::selecionadaPara(const QString& verbo)
{
    if (m_pessoa)
        return m_pessoa->codigo;
    messages::show({.caption = captionAviso, .text = QString("Pesquise e selecione uma pessoa para %1!").arg(verbo)});
    m_busca->setFocus();
    return std::nullopt;
}

bool TFrameMenuPessoaDados::haPessoa()
{
    if (m_pessoa)
        return true;
    messages::warn("Aviso", "Nenhuma pessoa encontada!");
    return false;
}

void TFrameMenuPessoaDados::edita()
{
    const std::optional<int> codPessoa = selecionadaPara("editar");
    if (!codPessoa)
        return;
    // The code is copied, so the editor opens for the person who was checked for the right.
    m_direitos.pede({regraUsuario(Regra::EditarPessoa, *codPessoa)}, [this, codPessoa = *codPessoa] {
        const TFrmInfPessoaDados::Pedido pedido{.codPessoa = codPessoa,
                                                .salvou = {this, [this](int, const QString&) { emit alterou(); }}};
        ui::fresh<TFrmInfPessoaDados>(pedido)->showCentred(this);
    });
}

void TFrameMenuPessoaDados::novo()
{
    // The name is the one in the search box at the click.
    m_direitosNovo.pede({regraUsuario(Regra::AdicionarPessoa)}, [this, nome = m_busca->text()] {
        const TFrmInfPessoaDados::Pedido pedido{
            .nome = nome,
            .salvou = {this, [this](int codPessoa, const QString& nome) { emit incluiu(codPessoa, nome); }}};
        ui::fresh<TFrmInfPessoaDados>(pedido)->showCentred(this);
    });
}

void TFrameMenuPessoaDados::remove()
{
    // A second removal is not started over the first, which shares m_remocao.
    if (m_remocao.isRunning()) // A removal that is being written.
        return;
    const std::optional<int> codPessoa = selecionadaPara("remover");
    if (!codPessoa)
        return;
    // The question comes only after the right is granted. m_remocao, not m_direitos, carries the
    // write, so selecting another person no longer stops it.
    m_direitos.pede({regraUsuario(Regra::RemoverPessoa, *codPessoa)}, [this, codPessoa = *codPessoa] {
        if (!confirmaRemocao())
            return;
        TExecRaisErrorQuery("Mod. Pessoa")
            .executaQuery(m_remocao, records::desativa(tabelaPessoa, {{"Cod_Pessoa", codPessoa}}),
                          [this](const TExecRaisErrorQuery::Answer& resposta) {
                              // Nothing is announced when the write failed, so the list keeps the
                              // person.
                              if (resposta.outcome)
                                  emit alterou();
                          });
    });
}

void TFrameMenuPessoaDados::email()
{
    m_direitos.pede({regraUsuario(Regra::EnviarEmail)}, [this] {
        // The person is checked inside the callback, because m_pessoa is read there. Selecting
        // another person cancels m_direitos, so the mail cannot go to someone else than intended
        // at the click.
        if (haPessoa())
            files::abreEmail({.tabelaOrigem = tabelaPessoa, .codOrigem = m_pessoa->codigo}, this);
    });
}

} // namespace quorvan::people
