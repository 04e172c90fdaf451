#include "records/recordeditor.h"

#include "records/caseheader.h"
#include "search/lookupfield.h"
#include "search/queries.h"
#include "shared/runner.h"
#include "ui/inputs/textdrop.h"
#include "ui/inputs/valueedit.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace quorvan::records {

using fieldform::InfoAdicionalPanel;

RecordEditor::RecordEditor(Options options)
    : Window(options.objectName)
    , m_options(std::move(options))
    , m_codigo(m_options.codigo)
    , m_caso{.codPasta = m_options.codPasta}
    // Each part is made where it stays, since a styled tree that moves is styled all over again. The bar of commands
    // stays in the window itself, below the body's scroll.
    , m_state(new ui::StatePane("PnlEstado", nullptr, bodyParent()))
    , m_scroll(ui::named<QScrollArea>("ScrollCampos", m_state))
    , m_fields(ui::panelIn(m_scroll->viewport(), "panel"))
    , m_commands(new ui::CommandBar("PnlModifica", this))
{
    m_state->setContent(m_scroll);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    ui::registraDropTexto(m_scroll);

    // The user may close an editor whose record was stored and whose files were not.
    connect(this, &Window::closed, this, &RecordEditor::notify);
}

RecordEditor::~RecordEditor()
{
    // Deleted as the program ends, with no wait for the save after the close: the statements that run use the
    // editor. They tell the user nothing; should they try, the main thread could not show it while it waits.
    if (m_gravacao.isWorking()) {
        const messages::Silence silence;
        m_gravacao.waitForWork();
    }
}

void RecordEditor::setFields(QLayout* fields)
{
    QBoxLayout* area = ui::column({{fields, 1}}, ui::spacing, ui::margin);
    if (!m_options.secao.isEmpty())
        area->insertWidget(0, ui::label("LblTitulo", m_options.secao, "heading"));
    m_fields->setLayout(area);
    m_scroll->setWidget(m_fields);
    m_salvar = m_commands->addCommand("BtnSalvar", "save", "Salvar", [this] { salva(); });

    QBoxLayout* body = ui::column({{m_state, 1}, m_commands}, 0);
    if (m_arquivos && attachments::AttachmentPanel::crowdsAForm())
        area->addWidget(m_arquivos);
    else if (m_arquivos)
        body->insertWidget(1, m_arquivos);
    if (m_options.codPasta != 0) {
        m_header = new CaseHeader(bodyParent());
        body->insertWidget(0, m_header);
    }
    setBody(body);
}

InfoAdicionalPanel* RecordEditor::createExtras(const QString& tabelaTipo, InfoAdicionalPanel::Formato formato,
                                               InfoAdicionalPanel::Valores valores)
{
    m_extras = new InfoAdicionalPanel(tabelaTipo, formato, valores);
    connect(m_extras, &InfoAdicionalPanel::rebuilding, this, [this] { setReady(m_ready); });
    connect(m_extras, &InfoAdicionalPanel::rebuilt, this, [this] {
        ui::followLayoutTabOrder(this);
        setReady(m_ready);
    });
    addParte(
        {.verifica = [this] { return m_extras->prepareJudgement(); },
         .julga = [this](db::Connection& db) { return m_extras->judge(db); },
         .colhe =
             [this] {
                 m_infoAdicional = infoAdicional();
                 m_grupos = m_extras->pendingGroups();
             },
         .grava = [this](db::Connection& db, int codigo) { incluiu(m_extras->commitGroups(db, codigo, m_grupos)); },
         .gravou = [this] { m_extras->storeFiles(); }});
    return m_extras;
}

void RecordEditor::loadExtras(int codTipo, const std::optional<QString>& infoAdicional)
{
    m_extras->load({.codTipo = codTipo,
                    .codigo = m_codigo,
                    .codPasta = m_caso.codPasta,
                    .codCarteira = m_caso.codCarteira,
                    .infoAdicional = infoAdicional});
}

attachments::EditorPanel* RecordEditor::addArquivos(attachments::Config config)
{
    config.topico = m_options.topico;
    config.areaDeSoltar = this;
    // setFields() puts it where this has made it.
    m_arquivos = new attachments::EditorPanel(std::move(config),
                                              attachments::AttachmentPanel::crowdsAForm() ? m_fields : bodyParent());
    return m_arquivos;
}

void RecordEditor::startLoad(std::function<std::any(db::Connection&)> work, std::function<void(std::any)> show)
{
    m_leitura = std::move(work);
    m_mostra = std::move(show);
    m_cargaAdiada = {};
    setReady(false);
    m_state->showLoading("Buscando Informação Aguarde");
    struct Carga {
        Caso caso;
        LoadedRecord lido;
        std::any registro;
    };
    const RecordKey chave{m_options.tabela.nome, m_options.tabela.colunaChave, m_codigo};
    m_loader.start(
        [codPasta = m_caso.codPasta, chave, work = m_leitura](db::Connection& db) {
            Carga carga{codPasta != 0 ? leCaso(db, codPasta) : Caso(), LoadedRecord::read(db, chave)};
            carga.registro = work(db);
            return carga;
        },
        [this](Carga loaded) {
            auto mostra = [this, carga = std::make_shared<Carga>(std::move(loaded))] {
                m_caso = carga->caso;
                m_lido = std::move(carga->lido);
                if (m_header)
                    m_header->setCaso(m_caso);
                m_state->showContent();
                m_mostra(std::move(carga->registro));
                if (m_arquivos && m_codigo != 0)
                    m_arquivos->load();
                setReady(true);
            };
            // A reload that another window asked for meanwhile: the save's statements read what it would replace.
            if (m_emTransacao)
                m_cargaAdiada = std::move(mostra);
            else
                mostra();
        },
        [this](const QString& error) { m_state->showError(error); });
}

void RecordEditor::setReady(bool ready)
{
    m_ready = ready;
    if (m_salvar) // Extra fields may be shown before setFields() has made it.
        m_salvar->setEnabled(podeSalvar());
    if (m_arquivos)
        m_arquivos->setEnabled(ready && !m_gravando);
}

bool RecordEditor::podeSalvar() const
{
    return m_ready && !m_lendo && !m_gravando && !(m_extras && m_extras->carregando());
}

void RecordEditor::setLendo(bool lendo)
{
    m_lendo = lendo;
    setReady(m_ready);
}

void RecordEditor::salva()
{
    if (m_blokConsulta || !podeSalvar())
        return;
    const QScopedValueRollback guard(m_blokConsulta, true);
    if (m_incerta.pendente())
        confereGravacao();
    else
        gravaRegistro();
}

void RecordEditor::setGravando(bool gravando)
{
    if (gravando)
        m_focoAntes = focusWidget();
    m_gravando = gravando;
    // The scroll area and the bar, not what they hold, so that what trava() locked stays locked.
    m_scroll->setEnabled(!gravando);
    m_commands->setEnabled(!gravando);
    if (m_header)
        m_header->setEnabled(!gravando);
    setReady(m_ready);
    if (gravando)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    if (!gravando && m_focoAntes && m_focoAntes->isEnabled())
        m_focoAntes->setFocus();
}

void RecordEditor::guardaArquivos(std::function<void()> depois)
{
    if (!m_arquivos) {
        if (depois)
            depois();
        return;
    }
    // The panel writes its changes on a worker; the editor takes no input meanwhile, and closes once they stand.
    setGravando(true);
    m_arquivos->commit([this, depois = std::move(depois)](bool gravou) {
        setGravando(false);
        if (gravou) {
            if (depois)
                depois();
            return;
        }
        if (m_extras) // Its groups would insert their rows again at the next save.
            loadExtras(m_extras->codTipo(), m_extras->montaInfoAdicional().toString());
    });
}

bool RecordEditor::verifica()
{
    return verificaCampos()
        && std::ranges::all_of(m_partes, [](const Parte& parte) { return !parte.verifica || parte.verifica(); })
        && ui::checkReadable(m_scroll, m_options.topico);
}

void RecordEditor::gravaRegistro()
{
    QList<QPointer<search::LookupField>> campos;
    QStringList textos;
    QList<std::function<search::Resultado(db::Connection&)>> buscas;
    for (search::LookupField* campo : findChildren<search::LookupField*>()) {
        if (!campo->isVisibleTo(this) || (m_extras && m_extras->isAncestorOf(campo))) // Those the extras read.
            continue;
        if (auto busca = campo->buscaDoResolve()) {
            campos.append(campo);
            textos.append(campo->argumento());
            buscas.append(std::move(busca));
        }
    }
    const Antecipacao antecipacao = antecipa();
    // Extra fields that failed to load are read again first: the user is saving, and waits for them.
    const InfoAdicionalPanel::Releitura releitura = m_extras ? m_extras->releitura() : nullptr;
    if (buscas.isEmpty() && !antecipacao && !releitura)
        return verificaEGrava();

    struct Achados {
        std::function<void()> relido;
        QList<std::pair<QString, std::shared_ptr<const search::Resultado>>> buscas;
        std::function<void()> antecipado;
        QString falha; ///< Of the first search that failed.
    };
    setGravando(true);
    m_gravacao.start(
        [buscas, textos, antecipacao, releitura](db::Connection& db) {
            Achados achados;
            if (releitura)
                achados.relido = releitura(db);
            for (qsizetype i = 0; i < buscas.size(); ++i) {
                try {
                    achados.buscas.append({textos[i], std::make_shared<const search::Resultado>(buscas[i](db))});
                } catch (const std::exception& error) { // Told, and nothing is saved: the check would search again.
                    return Achados{.falha = QString::fromUtf8(error.what())};
                }
            }
            try {
                if (antecipacao)
                    achados.antecipado = antecipacao(db);
            } catch (const std::exception&) { // The checks go on without what it would have answered.
            }
            return achados;
        },
        [this, campos](const Achados& achados) {
            setGravando(false);
            if (!achados.falha.isEmpty())
                return messages::error(m_options.topico, achados.falha);
            if (achados.relido)
                achados.relido();
            for (qsizetype i = 0; i < campos.size(); ++i) {
                if (campos[i] && achados.buscas[i].second)
                    campos[i]->antecipa(achados.buscas[i].first, achados.buscas[i].second);
            }
            if (achados.antecipado)
                achados.antecipado();
            const QScopedValueRollback guard(m_blokConsulta, true);
            verificaEGrava();
        },
        [this](const QString& error) {
            // The lookups unanswered, the checks would search on the main thread: the user is told, and saves again.
            setGravando(false);
            messages::error(m_options.topico, error);
        });
}

void RecordEditor::verificaEGrava()
{
    if (!verifica())
        return;
    colhe();
    for (const Parte& parte : std::as_const(m_partes)) {
        if (parte.colhe)
            parte.colhe();
    }
    setGravando(true);
    m_emTransacao = true;
    const QString topico = m_options.topicoGravacao.isEmpty() ? m_options.topico : m_options.topicoGravacao;
    TExecRaisErrorQuery(topico).transaction(
        m_gravacao, [this](db::Connection& db) { escreve(db); },
        [this](TExecRaisErrorQuery::Answer resposta) { gravacaoRespondida(std::move(resposta)); });
}

namespace {

/// Thrown inside the save's transaction, which it rolls back, when the database refuses a field's value.
struct Recusada {
    RecordEditor::Recusa mostra;
};

} // namespace

void RecordEditor::escreve(db::Connection& db)
{
    if (Recusa recusada = julga(db))
        throw Recusada{std::move(recusada)};
    for (const Parte& parte : std::as_const(m_partes)) {
        if (!parte.julga)
            continue;
        if (Recusa recusada = parte.julga(db))
            throw Recusada{std::move(recusada)};
    }
    m_testemunha = {};
    const int codigo = grava(db);
    if (m_codigo == 0 && !m_options.tabela.nome.isEmpty())
        m_testemunha = {m_options.tabela.nome, m_options.tabela.colunaChave, codigo};
    for (const Parte& parte : std::as_const(m_partes)) {
        if (parte.grava)
            parte.grava(db, codigo);
    }
    m_codigoGravado = codigo;
}

void RecordEditor::gravacaoRespondida(TExecRaisErrorQuery::Answer resposta)
{
    m_emTransacao = false;
    respondeGravacao(std::move(resposta));
    // A load that came while the statements ran is shown now, unless the window has closed or saves again.
    if (m_cargaAdiada && !m_emTransacao && isVisible())
        std::exchange(m_cargaAdiada, {})();
}

void RecordEditor::respondeGravacao(TExecRaisErrorQuery::Answer resposta)
{
    setGravando(false);
    const QScopedValueRollback guard(m_blokConsulta, true);
    if (resposta.stopped) {
        try {
            std::rethrow_exception(resposta.stopped);
        } catch (const ChangedElsewhere& alterado) {
            alteradoEmOutraEstacao(alterado);
        } catch (const Recusada& recusada) {
            recusada.mostra();
        }
        return;
    }
    const Outcome& saved = resposta.outcome;
    m_lido.settle(saved);
    for (const Parte& parte : std::as_const(m_partes)) {
        if (parte.terminou)
            parte.terminou(saved);
    }
    if (saved) {
        gravou(m_codigoGravado);
        guardaArquivos([this] { finish(); });
    } else if (m_incerta.duvida(saved, m_testemunha, m_options.topico)) {
        m_codigoIncerto = m_codigoGravado;
        trava(true);
    }
}

void RecordEditor::alteradoEmOutraEstacao(const ChangedElsewhere& alterado)
{
    QHash<QString, QString> porColuna{{"Info_Adicional", "Informações adicionais"}};
    porColuna.insert(m_options.legendas);
    const QStringList legendas = LoadedRecord::captions(alterado, porColuna);
    // The load reads the key that the editor was opened with: one that it stored itself is not read back.
    const bool recarregavel = m_codigo == m_options.codigo;
    switch (LoadedRecord::ask(m_options.topico, legendas, recarregavel)) {
    case LoadedRecord::Choice::Reload:
        recarrega();
        return;
    case LoadedRecord::Choice::Overwrite:
        alterado.record->accept(alterado); // The record's, or another row of the save's.
        gravaRegistro();
        return;
    case LoadedRecord::Choice::Cancel:
        return;
    }
}

void RecordEditor::recarrega()
{
    startLoad(m_leitura, m_mostra); // The files too, as they stand.
}

void RecordEditor::trava(bool travado)
{
    m_scroll->widget()->setEnabled(!travado);
    // The editor's own commands change the input too. The save stays: it is what asks the database.
    for (QToolButton* command : m_commands->findChildren<QToolButton*>()) {
        if (command != m_salvar)
            command->setEnabled(!travado);
    }
}

void RecordEditor::incluiu(const Testemunha& linha)
{
    if (linha && !m_testemunha)
        m_testemunha = linha;
}

void RecordEditor::gravou(int codigo)
{
    m_codigo = codigo;
    m_gravado = true;
    for (const Parte& parte : std::as_const(m_partes)) {
        if (parte.gravou)
            parte.gravou();
    }
}

int RecordEditor::gravaLinha(db::Connection& db, QList<db::Assignment> valores,
                             const QList<db::Assignment>& soNaInclusao)
{
    if (m_extras && !(m_options.infoAdicionalSoComTexto && m_infoAdicional.isNull()))
        valores.append({"Info_Adicional", m_infoAdicional});
    QStringList colunas;
    for (const db::Assignment& valor : std::as_const(valores))
        colunas.append(valor.column);

    return gravaConferindo(db, colunas, [&] {
        if (m_codigo == 0)
            return incluiRegistro(db, m_options.tabela, valores + soNaInclusao);
        // The tab stays usable behind the editor, and may have removed, merged or moved the record since it was read.
        QList<db::Assignment> noCaso;
        if (m_options.codPasta != 0)
            noCaso = {{"Cod_Pasta", m_options.codPasta}, {"Bit_Ativo", true}};
        alteraRegistro(db, m_options.tabela, m_codigo, valores, noCaso);
        return m_codigo;
    });
}

int RecordEditor::gravaConferindo(db::Connection& db, const QStringList& colunas, const std::function<int()>& escreve)
{
    if (m_codigo != 0)
        m_lido.check(db, colunas);
    const int codigo = escreve();
    m_lido.wrote(db, {m_options.tabela.nome, m_options.tabela.colunaChave, codigo}, colunas);
    return codigo;
}

db::Value RecordEditor::infoAdicional() const
{
    return m_extras->montaInfoAdicional();
}

bool RecordEditor::recusa(QWidget* campo, const QString& texto)
{
    return recusa(campo, texto, m_options.topico);
}

bool RecordEditor::recusa(QWidget* campo, const QString& texto, const QString& topico)
{
    messages::warn(topico, texto);
    campo->setFocus();
    m_scroll->ensureWidgetVisible(campo);
    return false;
}

void RecordEditor::scrollToTop()
{
    m_scroll->verticalScrollBar()->setValue(0);
}

} // namespace quorvan::records
