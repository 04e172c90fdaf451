/*
 * Adds to the read-only panel the commands that change a record's files. A command notes the
 * record, and where it matters the selection, then puts its precondition, edit rule and user
 * rights, and goes on in a callback once they are granted. By then the host may show something
 * else, so the callbacks that act on shown files first compare the present state with what they
 * noted. Writes go through gravando(), which keeps the panel busy until they end, and loading a
 * record drops the questions still open.
 */
#include "attachments/writablepanel.h"

#include "attachments/droptarget.h"
#include "attachments/filemodel.h"
#include "attachments/intake.h"
#include "attachments/rules.h"
#include "shared/navigation.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "ui/widgets.h"

#include <QFileDialog>

namespace quorvan::attachments {

WritablePanel::WritablePanel(Config configuration, QWidget* parent)
    : AttachmentPanel(std::move(configuration), parent)
{
    addButton(Acao::Adicionar, "BtnAdicionarArq", "add", "Adicionar arquivo(s)");
    addButton(Acao::Digitalizar, "BtnScannerArq", "scanner", "Digitalizar documento(s)");
    // Named with its class because a constructor does not reach a derived override; this states
    // which version decides.
    if (WritablePanel::offers(Acao::Soltar))
        createDropTarget();
    showView(nullptr);
}

void WritablePanel::createDropTarget()
{
    // The drop's data is taken first; its checks and the extension limits then travel while the window goes on.
    const auto origem = std::make_shared<std::optional<files::Origem>>();
    // The two callbacks share origem: mayDrop stores the record once its checks are granted, and
    // dropped reads it when the files are there.
    m_drop = new DropTarget(body(), {.area = config().areaDeSoltar ? config().areaDeSoltar : this,
                                     .copy = config().copiaSoltos,
                                     .recusaDeTexto = config().recusaDeTexto,
                                     .formatoInforma = config().formatoInforma,
                                     .mayDrop =
                                         [this, origem](std::function<void()> segue) {
                                             // Emptied first, so that a refused check does not
                                             // leave the record of an earlier drop for dropped to
                                             // use.
                                             origem->reset();
                                             destino(Acao::Soltar,
                                                     [origem, segue = std::move(segue)](const files::Origem& destino) {
                                                         *origem = destino;
                                                         segue();
                                                     });
                                         },
                                     .dropped =
                                         [this, origem](const QStringList& arquivos) {
                                             // The files go to the record that was checked, and
                                             // only while the host still names it; otherwise they
                                             // are let go.
                                             if (*origem && config().origem().is((*origem)->tabela, (*origem)->codigo))
                                                 recebe(**origem, arquivos);
                                         }});
}

// Gives up the questions, the drop and the reading of limits that are under way. A write already
// begun is left alone and clears its own busy state in gravando().
void WritablePanel::dropCommand()
{
    m_direitos.cancel();
    // The answer that clears this flag in removeDesde() may not come once the question is
    // cancelled.
    m_conferindo = false;
    if (m_drop)
        m_drop->cancel();
    // The busy cursor can also belong to a write, so it is given back here only when the reading
    // of limits had set it.
    if (m_extensoes.isRunning())
        unsetCursor();
    m_extensoes.cancel();
}

void WritablePanel::addButton(Acao acao, const QString& objectName, const QString& icon, const QString& hint)
{
    if (config().sem.contains(acao))
        return;
    QToolButton* button = ui::iconButton(objectName, icon, hint);
    // Settled once, as the panel is made: a button whose window cannot be opened stays disabled.
    button->setEnabled(acao == Acao::Digitalizar   ? Navigation::canOpen<Digitalizar>()
                       : acao == Acao::Repositorio ? Navigation::canOpen<AbreRepositorio>()
                                                   : true);
    // run() is virtual, so a derived panel's version handles the click.
    connect(button, &QToolButton::clicked, this, [this, acao] { run(acao); });
    buttons()->addWidget(button);
}

bool WritablePanel::mayAsk(Acao acao, const files::Origem&)
{
    return !config().precondicao || config().precondicao(acao);
}

// Usually the precondition comes first, then the edit rule and the rights in one round. For
// actions in direitosPrimeiro the rights are a round of their own, and the other two follow only
// when that is granted. The file is read before this returns and is not kept, so callers may pass
// a pointer into a local list.
void WritablePanel::quandoPermitido(Acao acao, const files::Origem& origem, const Anexo* anexo,
                                    std::function<void()> comando)
{
    QList<quorvan::Pergunta> direitos = rights(acao, origem, anexo);
    // With no right to ask for there is no first round, and the usual order serves.
    if (config().direitosPrimeiro.contains(acao) && !direitos.isEmpty()) {
        return pedeTodas(std::move(direitos), [this, acao, origem, comando = std::move(comando)] {
            if (mayAsk(acao, origem))
                pedeTodas(editRule(acao, origem), comando);
        });
    }
    if (mayAsk(acao, origem))
        pedeTodas(editRule(acao, origem) + direitos, std::move(comando));
}

// Runs the command only on a grant; a refusal ends it here.
void WritablePanel::pedeTodas(QList<quorvan::Pergunta> perguntas, std::function<void()> comando)
{
    m_direitos.confere(std::move(perguntas), [comando = std::move(comando)](bool permitido) {
        if (permitido)
            comando();
    });
}

bool WritablePanel::aindaSelecionados(const QList<Anexo>& anexos) const
{
    const QList<Anexo> agora = selecionados();
    // The order counts too: 3 then 5 is not the same selection as 5 then 3, because commands act
    // on the first file.
    return std::ranges::equal(agora, anexos, {}, &Anexo::id, &Anexo::id);
}

QList<quorvan::Pergunta> WritablePanel::editRule(Acao acao, const files::Origem& origem) const
{
    if (!config().comEdicao.contains(acao))
        return {};
    return {regraEdicao(origem.tabela, origem.codigo)};
}

QList<quorvan::Pergunta> WritablePanel::rights(Acao acao, const files::Origem& origem, const Anexo* anexo) const
{
    // A file that is not stored yet needs no right, whatever the action.
    if (anexo && !anexo->isGuardado())
        return {};
    QList<quorvan::Pergunta> perguntas;
    for (const Direito& direito : direitosDe(config(), acao)) {
        // The right is asked for the record's code, the file's code or a code that the host
        // computes. A right on a file, asked without one, gets 0.
        const int chave = direito.chave == Direito::Chave::Registro         ? origem.codigo
                        : direito.chave == Direito::Chave::Arquivo && anexo ? anexo->codigo
                        : direito.chave == Direito::Chave::Propria          ? direito.codigo()
                                                                            : 0;
        perguntas.append(regraUsuario(direito.regra, chave));
    }
    return perguntas;
}

void WritablePanel::load()
{
    // Comes before the new record is shown, so that an answer about the old one does not start a
    // command under the new.
    dropCommand();
    AttachmentPanel::load();
}

bool WritablePanel::offers(Acao acao) const
{
    if (config().sem.contains(acao))
        return false;
    if (acao != Acao::Principal)
        return true;
    // An empty table name suits any record; otherwise the action is offered only for records of
    // that table, in any letter case.
    const std::optional<Principal>& principal = config().principal;
    return principal
        && (principal->tabela.isEmpty() || principal->tabela.compare(dono().tabela, Qt::CaseInsensitive) == 0);
}

bool WritablePanel::isAvailable(Acao acao) const
{
    const QList<Anexo> anexos = selecionados();
    if (acao == Acao::Renomear)
        return anexos.size() == 1;
    // The first selected file must be active. With several selected, Indisponivel withdraws the
    // action, while Avisa keeps it and leaves the warning to definePrincipal().
    if (acao == Acao::Principal) {
        return !anexos.isEmpty() && anexos.first().ativo
            && (anexos.size() == 1 || config().principal->comVarios != Principal::ComVarios::Indisponivel);
    }
    // One active file is enough, since remove() passes over those already removed.
    if (acao == Acao::Remover)
        return std::ranges::any_of(anexos, &Anexo::ativo);
    return AttachmentPanel::isAvailable(acao);
}

void WritablePanel::run(Acao acao)
{
    // Relies on the order of the enumeration: while the panel is busy, Adicionar and the values
    // after it are ignored, and those before it still run. A new action that writes belongs in the
    // later part.
    if (isGravando() && acao >= Acao::Adicionar)
        return;
    switch (acao) {
    case Acao::Adicionar:
        return adiciona();
    case Acao::Digitalizar:
        return destino(acao, [this](const files::Origem& origem) { digitaliza(origem); });
    case Acao::Renomear:
        return renomeia();
    case Acao::Principal:
        return definePrincipal();
    case Acao::Remover:
        return remove();
    case Acao::Repositorio:
        return abreRepositorio();
    default:
        return AttachmentPanel::run(acao);
    }
}

void WritablePanel::destino(Acao acao, std::function<void(const files::Origem&)> comando)
{
    // Read once and copied into the callback, so the command works on the record that the
    // questions were about, even if the host has moved on.
    const files::Origem origem = config().origem();
    quandoPermitido(acao, origem, nullptr, [comando = std::move(comando), origem] { comando(origem); });
}

// Like destino(), but puts the extra questions in the same round and takes no account of
// direitosPrimeiro.
void WritablePanel::comDestino(Acao acao, std::function<void(const files::Origem&)> comando,
                               QList<quorvan::Pergunta> mais)
{
    const files::Origem origem = config().origem();
    if (!mayAsk(acao, origem))
        return;
    m_direitos.pede(editRule(acao, origem) + rights(acao, origem) + mais,
                    [comando = std::move(comando), origem] { comando(origem); });
}

void WritablePanel::abreRepositorio()
{
    const files::Origem mostrada = config().origem();
    AbreRepositorio pedido = config().repositorio ? config().repositorio() : AbreRepositorio();
    // What the host filled in stands; just the fields left empty or 0 come from the record shown.
    if (pedido.listaCodigoOrigem.isEmpty())
        pedido.listaCodigoOrigem = {mostrada.codigo};
    if (pedido.tabelaOrigem.isEmpty())
        pedido.tabelaOrigem = mostrada.tabela;
    if (pedido.codTpOrigem == 0)
        pedido.codTpOrigem = mostrada.codTipo;
    if (pedido.modulo.isEmpty())
        pedido.modulo = mostrada.modulo;
    // After the record shown, every other selected record must pass its edit rule too.
    QList<quorvan::Pergunta> outros;
    if (config().comEdicao.contains(Acao::Repositorio)) {
        // With 4, 7 and 9 selected and 7 shown, this adds the rules of 4 and 9; the rule of 7
        // comes from comDestino().
        for (const int codigo : std::as_const(pedido.listaCodigoOrigem)) {
            if (codigo != mostrada.codigo)
                outros.append(regraEdicao(pedido.tabelaOrigem, codigo));
        }
    }
    comDestino(
        Acao::Repositorio, [this, pedido](const files::Origem&) { Navigation::open(pedido, this); }, std::move(outros));
}

Digitalizar WritablePanel::pedidoDeDigitalizacao(const files::Origem& origem) const
{
    return {.tabela = origem.tabela,
            .codigo = origem.codigo,
            .codTipo = config().digitalizaComTipo ? origem.codTipo : 0,
            .nomeTipo = origem.nomeTipo,
            .modulo = origem.modulo,
            .frame = config().frame};
}

void WritablePanel::adiciona()
{
    if (m_extensoes.isRunning())
        return;
    destino(Acao::Adicionar, [this](const files::Origem& origem) {
        // Asked again because two presses can both pass the first test while their questions are
        // open, and the first to be granted starts the reading.
        if (m_extensoes.isRunning())
            return;
        // The limits are read on a worker, and the dialog opens once they have come; the button takes no second
        // press meanwhile.
        setCursor(Qt::BusyCursor);
        m_extensoes.start([](db::Connection& db) { return listaExtensoes(db); },
                          [this, origem](const QList<Extensao>& extensoes) {
                              // Given back in both endings, and by dropCommand() when the reading
                              // is cancelled.
                              unsetCursor();
                              escolheArquivos(origem, extensoes);
                          },
                          [this](const QString& error) {
                              unsetCursor();
                              messages::error("Arquivo", error);
                          });
    });
}

void WritablePanel::escolheArquivos(const files::Origem& origem, const QList<Extensao>& extensoes)
{
    auto* dialog = ui::named<QFileDialog>("DlgAbrirArquivo", this, messages::caption("Arquivo"));
    const QStringList filtros = filtrosDe(extensoes);
    // open() returns at once, so the dialog has to free itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters(filtros);
    dialog->selectNameFilter(filtros.last());
    // Copies the record and the limits, because it runs long after this function has returned.
    const auto escolhidos = [this, origem, extensoes](const QStringList& arquivos) {
        // An empty result ends the command here. The files go to the record that was noted when
        // the button was pressed.
        if (!aceitaEscolhidos(arquivos, extensoes, config().avisoEmUso, config().topicoDoTamanho).isEmpty())
            recebe(origem, arquivos);
    };
    // Queued, so that the dialog is gone when a refusal or the chooser shows.
    connect(dialog, &QFileDialog::filesSelected, this, escolhidos, Qt::QueuedConnection);
    dialog->open();
}

void WritablePanel::renomeia()
{
    const QList<Anexo> anexos = selecionados();
    const files::Origem origem = dono();
    // Several files are refused before any question is put, and an empty selection ends without a
    // message.
    if (anexos.size() > 1) {
        return messages::warn(
            config().topicoDoRenomear.isEmpty() ? config().topico : config().topicoDoRenomear,
            "Não é possivel renomear varios arquivos ao mesmo tempo!\nSelecione um e tente novamente.");
    }
    if (anexos.isEmpty())
        return;
    // The chooser opens only if the same file of the same record is still selected when the answer
    // comes.
    quandoPermitido(Acao::Renomear, origem, &anexos.first(), [this, origem, anexos] {
        if (aindaSelecionados(anexos) && dono().is(origem.tabela, origem.codigo))
            escolheTipo(origem, anexos.first());
    });
}

void WritablePanel::definePrincipal()
{
    if (!isAvailable(Acao::Principal))
        return;
    const QList<Anexo> anexos = selecionados();
    const files::Origem origem = dono();
    quandoPermitido(Acao::Principal, origem, &anexos.first(), [this, origem, anexos] {
        // While the questions were open another write may have begun, or the selection or record
        // changed; the command then ends silently.
        if (isGravando() || !aindaSelecionados(anexos) || !dono().is(origem.tabela, origem.codigo))
            return;
        // The warning comes after the rights. Without Avisa, the first file selected is taken.
        if (anexos.size() > 1 && config().principal->comVarios == Principal::ComVarios::Avisa)
            return messages::warn("Andamento", "Selecione um arquivo para marcar como principal!");
        const Anexo& anexo = anexos.first();
        // The write may capture by reference because gravando() calls it before returning. The
        // ending runs later and so keeps its own copy of the id; the model changes only once the
        // database has.
        gravando(
            origem, [&](Feito feito) { gravaPrincipal(origem, anexo, std::move(feito)); },
            [this, id = anexo.id](bool gravou) {
                if (gravou)
                    model()->setPrincipal(id);
            });
    });
}

// Runs one write with the panel marked busy. The write must report its end, failure included, or
// the flag and the cursor stay set.
void WritablePanel::gravando(const files::Origem& origem, const std::function<void(Feito)>& gravacao, Feito depois)
{
    m_gravando = true;
    setCursor(Qt::BusyCursor);
    gravacao([this, origem, depois = std::move(depois)](bool gravou) {
        // Cleared before depois, which may start the next write, as removeDesde() does. If another
        // record is shown by then, depois is skipped, though the write stands.
        m_gravando = false;
        unsetCursor();
        if (dono().is(origem.tabela, origem.codigo))
            depois(gravou);
    });
}

void WritablePanel::remove()
{
    QList<Anexo> removidos = selecionados();
    removidos.removeIf([](const Anexo& anexo) { return !anexo.ativo; });
    const SemArquivo& semArquivo = config().semArquivo;
    // An empty selection is reported here at once or, with depoisDaRegra, only after the edit rule
    // has been granted.
    if (removidos.isEmpty() && !semArquivo.depoisDaRegra)
        return messages::warn(semArquivo.topico, semArquivo.texto);

    const files::Origem origem = dono();
    if (!mayAsk(Acao::Remover, origem))
        return;
    // The whole selection, removed files included, is kept for the later comparison; the filtered
    // list would differ from it as soon as one removed file is selected.
    const QList<Anexo> selecao = selecionados();
    pedeTodas(editRule(Acao::Remover, origem), [this, origem, removidos, selecao] {
        if (isGravando() || !aindaSelecionados(selecao) || !dono().is(origem.tabela, origem.codigo))
            return;
        const SemArquivo& semArquivo = config().semArquivo;
        if (removidos.isEmpty())
            return messages::warn(semArquivo.topico, semArquivo.texto);
        // Chosen once, before the first file goes, for the whole batch.
        const std::optional<Anexo> sucessor = sucessorDe(removidos);
        const Pergunta pergunta = perguntaRemocao(removidos.size());
        if (!messages::confirm(pergunta.topico, pergunta.texto,
                               pergunta.grave ? messages::Icon::Warning : messages::Icon::Question))
            return;
        removeDesde(origem, removidos, 0, sucessor, false);
    });
}

// Removes file i and calls itself for the next, so each file has its own question and its own
// write. If 5, 8 and 9 are to go and 8 is refused, 5 stays removed and 9 is not tried.
// principalSaiu carries along whether a file already removed was the principal one.
void WritablePanel::removeDesde(const files::Origem& origem, const QList<Anexo>& removidos, qsizetype i,
                                const std::optional<Anexo>& sucessor, bool principalSaiu)
{
    if (i == removidos.size())
        return terminaRemocao(origem, sucessor, principalSaiu, false);
    const Anexo anexo = removidos[i];
    // The panel stays busy from one file to the next: no other command starts between them.
    m_conferindo = true;
    m_direitos.confere(
        rights(Acao::Remover, origem, &anexo), [this, origem, removidos, i, sucessor, principalSaiu, anexo](bool pode) {
            m_conferindo = false;
            if (!dono().is(origem.tabela, origem.codigo))
                return;
            if (!pode)
                return terminaRemocao(origem, sucessor, principalSaiu, true);
            gravando(
                origem, [&](Feito feito) { gravaRemocao(origem, anexo, sucessor, std::move(feito)); },
                [this, origem, removidos, i, sucessor, principalSaiu, anexo](bool gravou) {
                    if (!gravou)
                        return terminaRemocao(origem, sucessor, principalSaiu, true);
                    // The model follows each write at once, because terminaRemocao() reads from it
                    // which files remain.
                    model()->change(anexo.id, [](Anexo& removido) { removido.ativo = removido.principal = false; });
                    if (anexo.principal && sucessor)
                        model()->setPrincipal(sucessor->id);
                    removeDesde(origem, removidos, i + 1, sucessor, principalSaiu || anexo.principal);
                });
        });
}

void WritablePanel::terminaRemocao(const files::Origem& origem, const std::optional<Anexo>& sucessor,
                                   bool principalSaiu, bool parou)
{
    // A file that was to go and stays comes before the one chosen for when all go, or takes the place that none was
    // chosen for: the first file that remains is the principal one.
    const bool passaAdiante = config().principal && config().principal->passaAdiante;
    const auto primeiro = std::ranges::find_if(anexos(), &Anexo::ativo);
    // Say 5, the principal file, and 8 are to go while 9 stays: 9 is the successor. If both go, 9
    // is the first that remains and nothing is left to write. If 8 is refused, it comes before 9
    // and is written as principal instead.
    if (!passaAdiante || !principalSaiu || primeiro == anexos().end() || (sucessor && primeiro->id == sucessor->id)) {
        // After a stop the selection stays as it is; a finished removal moves it to the first
        // file.
        if (!parou)
            selectFirst();
        return;
    }
    // A copy, since the write ends later and the model's list may have changed by then.
    const Anexo escolhido = *primeiro;
    gravando(
        origem, [&](Feito feito) { gravaPrincipal(origem, escolhido, std::move(feito)); },
        [this, id = escolhido.id, parou](bool gravou) {
            if (gravou)
                model()->setPrincipal(id);
            if (!parou)
                selectFirst();
        });
}

/// The file that becomes the principal one, should that be among those removed: the first, in the order in which the
/// files came, of those that remain when all of them go.
std::optional<Anexo> WritablePanel::sucessorDe(const QList<Anexo>& removidos) const
{
    if (!config().principal || !config().principal->passaAdiante)
        return {};
    for (const Anexo& anexo : anexos()) {
        // Compared by id: of 5, 8 and 9, removing 5 and 9 leaves 8. When every active file goes,
        // the result is empty.
        if (anexo.ativo && std::ranges::count(removidos, anexo.id, &Anexo::id) == 0)
            return anexo;
    }
    return {};
}

} // namespace quorvan::attachments
