/*
 * Writes changes to the files of the shown record and switches between the strip and a detail grid
 * built on demand. Removing, restoring, retyping in the grid and choosing the principal file share
 * one write step, which announces the record and then reports success to whoever asked. Files on
 * their way to the server are counted in numbered batches, and reports of an older batch are
 * ignored, so the status bar describes one batch at a time.
 */
#include "attachments/livepanel.h"

#include "attachments/detailgrid.h"
#include "attachments/filemodel.h"
#include "attachments/queries.h"
#include "files/inbox.h"
#include "files/queries.h"
#include "files/transfers.h"
#include "files/typeprompt.h"
#include "shared/navigation.h"
#include "shared/runner.h"
#include "ui/widgets.h"

#include <memory>

namespace quorvan::attachments {

LivePanel::LivePanel(Config configuration, QWidget* parent)
    : WritablePanel(std::move(configuration), parent)
    , m_layout(ui::iconButton("AdvBtnLayoutArquivo", "chevron-up",
                              "Irá alterar o painel de arquivo para vertical, trazendo detalhes do arquivo"))
{
    addButton(Acao::Repositorio, "BtnRepositorioArq", "folder", "Repositorio de Arquivo(s)");
    addButton(Acao::Remover, "BtnExcluirArq", "remove", "Remover arquivo(s)");
    buttons()->addWidget(m_layout);
    connect(m_layout, &QToolButton::clicked, this, [this] { setExpanded(showsStrip()); });
}

DetailGrid* LivePanel::grid()
{
    // Made as the panel first expands: most panels never do, and a table view with its header is dear to build.
    if (!m_grid) {
        // Built on the strip's model, because addView() hands it the strip's selection model and
        // Qt shares one only between views of the same model.
        m_grid = new DetailGrid(model(), viewsParent());
        addView(m_grid, FileModel::Icone);
        connect(m_grid, &DetailGrid::restoreRequested, this, &LivePanel::restaura);
        connect(m_grid, &DetailGrid::typePicked, this, &LivePanel::alteraTipo);
    }
    return m_grid;
}

void LivePanel::load()
{
    // exibida() still names the previous record here, as the base load has yet to replace it.
    // Moving to another record closes the grid, while reloading the same one leaves it open.
    if (const files::Origem origem = config().origem(); !showsStrip() && !exibida().is(origem.tabela, origem.codigo))
        setExpanded(false);
    WritablePanel::load();
}

void LivePanel::setExpanded(bool expanded)
{
    m_layout->setIcon(ui::icon(expanded ? "chevron-down" : "chevron-up"));
    m_layout->setToolTip(expanded ? "Diminua o painel de arquivo para ver as informações."
                                  : "Expanda para ver a grid de arquivo(s).");
    // Only the maximum is lifted: the minimum set by the base's setFixedHeight() stays, so the
    // open panel can grow but not shrink below the strip.
    setMaximumHeight(expanded ? QWIDGETSIZE_MAX : stripHeight);
    setSizePolicy(QSizePolicy::Preferred, expanded ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    if (config().detalhe)
        config().detalhe->setVisible(!expanded);
    showView(expanded ? grid() : nullptr);

    // Only the grid needs the types, so moving through the host's records does not ask for them.
    m_tipos.cancel();
    if (m_grid)
        m_grid->setTipos({});
    // grid() ran above, so m_grid is set when the answer comes; a code of 0 means no record and no
    // query.
    if (expanded && exibida().codigo != 0) {
        m_tipos.start([origem = exibida()](db::Connection& db) { return listaTipos(db, origem); },
                      [this](QList<files::TipoEscolhido> tipos) { m_grid->setTipos(std::move(tipos)); });
    }
}

bool LivePanel::mayAsk(Acao acao, const files::Origem& origem)
{
    if (!WritablePanel::mayAsk(acao, origem))
        return false;
    if (origem.codigo == 0)
        messages::warn(config().topico, "Nenhum registro selecionado, verifique!");
    return origem.codigo != 0;
}

bool LivePanel::isAvailable(Acao acao) const
{
    if ((acao == Acao::Renomear || acao == Acao::Principal) && !showsStrip() && !config().menuCompletoNaGrade)
        return false;
    return WritablePanel::isAvailable(acao);
}

// Numbers start at 1, since m_envios begins at 0, which digitaliza() can therefore use for a scan
// that has no batch yet. Replacing the whole struct also clears the counts, the cancel flag and
// the last failure.
quint64 LivePanel::novoLote()
{
    const quint64 lote = m_envios.lote + 1;
    m_envios = {.lote = lote};
    return lote;
}

void LivePanel::recebe(const files::Origem& origem, const QStringList& arquivos)
{
    // The bar tells of the files of the latest add, drop or scan, each of which goes once the user has given its type.
    const quint64 lote = novoLote();
    // Holds its batch number by value. If an add is batch 4 and a drop then opens batch 5, late
    // reports of batch 4 no longer match and leave the counts alone.
    const auto comecou = [this, lote](const QString&, const files::TipoEscolhido&) {
        if (lote == m_envios.lote)
            comecouEnvio();
    };
    const auto terminou = [this, lote](const files::Result& result) {
        if (lote == m_envios.lote)
            terminouEnvio(files::fimDoEnvio(result));
    };
    files::msgTpArquivo(
        {.origem = origem, .arquivos = arquivos, .escolhido = {this, comecou}, .enviado = {this, terminou}}, this);
}

void LivePanel::comecouEnvio()
{
    ++m_envios.comecados;
    mostraEnvios();
}

void LivePanel::terminouEnvio(const Digitalizar::Envio& envio)
{
    using Estado = Digitalizar::Envio::Estado;
    ++m_envios.terminados;
    // A state other than sent or cancelled counts as failed here, so a report of progress must go
    // to comecouEnvio() instead.
    if (envio.estado == Estado::Enviado)
        ++m_envios.enviados;
    else if (envio.estado == Estado::Cancelado)
        m_envios.cancelado = true;
    else
        m_envios.motivo = envio.motivo;
    mostraEnvios();
}

// Shows work under way first, then a failure, then a cancellation. With 3 begun and 1 ended it
// tells of 2; once all 3 have ended as one sent, one cancelled and one failed, it shows the
// failure with 1 file sent. A file that begins after that brings the progress back.
void LivePanel::mostraEnvios()
{
    using Estado = Digitalizar::Envio::Estado;
    const Envios& envios = m_envios;
    if (envios.terminados < envios.comecados)
        return mostraEnvio({.arquivos = envios.comecados - envios.terminados});
    if (envios.motivo)
        return mostraEnvio({.estado = Estado::Falhou, .arquivos = envios.enviados, .motivo = *envios.motivo});
    mostraEnvio({.estado = envios.cancelado ? Estado::Cancelado : Estado::Enviado, .arquivos = envios.enviados});
}

void LivePanel::digitaliza(const files::Origem& origem)
{
    Digitalizar pedido = pedidoDeDigitalizacao(origem);
    // The scan takes the bar when its first file goes: a scan given up leaves the bar to the add before it.
    pedido.enviado = {this, [this, lote = std::make_shared<quint64>(0)](const Digitalizar::Envio& envio) {
                          // The number sits behind a shared_ptr because the lambda's captures are
                          // const and its copies must agree on one batch. If an add comes after
                          // the scan's first report, the scan's number is out of date and its
                          // later reports are dropped.
                          if (*lote == 0)
                              *lote = novoLote();
                          if (*lote != m_envios.lote)
                              return;
                          if (envio.estado == Digitalizar::Envio::Estado::Enviando)
                              comecouEnvio();
                          else
                              terminouEnvio(envio);
                      }};
    Navigation::open(pedido, this);
}

void LivePanel::escolheTipo(const files::Origem& origem, const Anexo& anexo)
{
    files::msgTpArquivo({.modo = files::PedidoTpArquivo::Modo::EditarTipo,
                         .origem = origem,
                         .arquivos = {anexo.nomeExibido()},
                         .codArquivo = anexo.codigo},
                        this);
}

WritablePanel::Pergunta LivePanel::perguntaRemocao(qsizetype quantos) const
{
    const QString depois = " por 20 dias\nCaso continue excluido, será removido permanentemente!";
    if (quantos == 1) {
        return {"Exclusão de Arquivo",
                "Deseja remover este arquivo?\nLembre-se, O servidor irá manter o arquivo" + depois, true};
    }
    return {"Arquivo",
            QString("Deseja remover estes %1 arquivos?\nLembre-se, O servidor irá mante-los").arg(quantos) + depois};
}

/// Every panel that shows the record follows, this one too. A change whose commit went unanswered may stand, so they
/// read the record's files again, though it is not shown as done.
void LivePanel::grava(const QString& topico, const files::Origem& origem, std::function<void(db::Connection&)> work,
                      Feito feito)
{
    TExecRaisErrorQuery(topico).transaction(
        m_gravacao, std::move(work), [origem, feito = std::move(feito)](const TExecRaisErrorQuery::Answer& answer) {
            // `origem` is a copy, as the panel may show another record by the time the answer
            // comes. The signal goes out before `feito`, and for an unknown outcome it goes out
            // although `feito` gets false.
            const Outcome& gravado = answer.outcome;
            if (gravado || gravado.kind == Outcome::Kind::Unknown)
                emit files::transfers().filesChanged(origem.tabela, origem.codigo);
            feito(bool(gravado));
        });
}

void LivePanel::gravaRemocao(const files::Origem& origem, const Anexo& anexo, const std::optional<Anexo>& sucessor,
                             Feito feito)
{
    grava(
        "Remover arquivo", origem,
        [origem, principal = config().principal, anexo, codSucessor = sucessor ? sucessor->codigo : 0](
            db::Connection& db) { removeArquivo(db, origem, principal, anexo, codSucessor); },
        std::move(feito));
}

void LivePanel::gravaPrincipal(const files::Origem& origem, const Anexo& anexo, Feito feito)
{
    // Needs a configured principal, as the optional is dereferenced before the transaction starts.
    grava(
        "Arquivo", origem,
        [origem, principal = *config().principal, anexo](db::Connection& db) {
            apontaPrincipal(db, origem, principal, anexo);
        },
        std::move(feito));
}

/// A command of the grid on one file: its checks, then its statement, on a worker.
void LivePanel::naGrade(Acao acao, const Anexo& anexo, db::Statement statement, Feito depois)
{
    const files::Origem origem = dono();
    if (isGravando() || !offers(acao))
        return;
    quandoPermitido(acao, origem, &anexo, [this, origem, statement = std::move(statement), depois = std::move(depois)] {
        // Checked again because the panel may have moved to another record or begun another write
        // by the time permission comes. The statement was made for the first record and is then
        // dropped.
        if (isGravando() || !dono().is(origem.tabela, origem.codigo))
            return;
        gravando(
            origem,
            [&](Feito feito) {
                grava(
                    "Arquivo", origem, [statement](db::Connection& db) { db.execute(statement); }, std::move(feito));
            },
            depois);
    });
}

void LivePanel::restaura(const Anexo& anexo)
{
    // The row turns active only once the write has succeeded, and then becomes the whole
    // selection.
    naGrade(Acao::Restaurar, anexo, restauraArquivo(anexo.codigo), [this, id = anexo.id](bool gravou) {
        if (!gravou)
            return;
        model()->change(id, [](Anexo& restaurado) { restaurado.ativo = true; });
        selectOnly(id);
    });
}

void LivePanel::alteraTipo(const Anexo& anexo, const files::TipoEscolhido& tipo)
{
    naGrade(Acao::Renomear, anexo, files::alteraTipo(anexo.codigo, tipo.codigo),
            [this, id = anexo.id, tipo](bool gravou) {
                if (gravou)
                    model()->change(id, [&](Anexo& alterado) { alterado.tipo = tipo; });
            });
}

} // namespace quorvan::attachments
