/*
 * Shows a progress entry's protocol for generating, cancelling or writing off, with a small dialog
 * for the write-off. The generator keeps the request it was opened with and changes its situation
 * and the files' roles in place; mostraSituacao() redraws the controls from them. An action first
 * checks that nothing is running, then the user's right, then writes in the background, and its
 * answer tells the opener and closes or redraws the window. A sheet that is made but not yet
 * marked is remembered in m_folha, which changes what "Gerar" and closing do. The dialog runs its
 * queries on the generator's runner, so the two cannot write at once.
 */
#include "documents/protocolwindows.h"

#include "documents/protocol.h"
#include "documents/queries.h"
#include "files/downloads.h"
#include "files/repository.h"
#include "shared/messages.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "shared/session.h"
#include "shared/text.h"
#include "ui/columns.h"
#include "ui/commandbar.h"
#include "ui/inputs/chip.h"
#include "ui/inputs/dateedits.h"
#include "ui/inputs/dropdown.h"
#include "ui/inputs/memo.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace quorvan::documents {

namespace {

constexpr char topico[] = "Protocolo";
constexpr int larguraDoProtocolo = 410;
using Papel = AbreProtocolo::Documento::Papel;

const AbreProtocolo::Situacao cancelado{"Protocolo Cancelado", QColor(255, 0, 0)};

QLineEdit* somenteLeitura(const QString& objectName)
{
    auto* box = ui::named<QLineEdit>(objectName);
    box->setReadOnly(true);
    return box;
}

/// The marks of the files, as the protocol keeps them: those of the protocol carry it.
void gravaMarcas(db::Connection& db, const QList<AbreProtocolo::Documento>& documentos)
{
    // Unmarked files are written too, so that a mark taken away in the window is also cleared in
    // the database. Petition and annex get the same mark here.
    for (const AbreProtocolo::Documento& documento : documentos)
        marcaArquivoDoProtocolo(db, documento.codigo, documento.papel != Papel::Nenhum);
}

} // namespace

// The order matters: the files are listed before arquivos() builds a tile for each, and the panels
// are built before the fields that they create are filled.
TFrmGerarProtocolo::TFrmGerarProtocolo(AbreProtocolo pedido)
    : Window("FrmGerarProtocolo")
    , m_pedido(std::move(pedido))
{
    setTitle("Gerador de Protocolo", "Andamento - Gerar Protocolo");
    for (const AbreProtocolo::Documento& documento : std::as_const(m_pedido.documentos))
        m_arquivos.append({documento});

    auto* comandos = new ui::CommandBar("PnlBotaoProtocolo");
    m_baixar = comandos->addCommand("PnlBaixarProtocolo", "download", "Baixar Protocolo", [this] { baixa(); });
    // One button serves both actions, and the situation at the moment of the click decides which.
    m_gerar =
        comandos->addCommand("PnlGerar", "check", "Gerar", [this] { m_pedido.situacao.pendente ? cancela() : gera(); });
    // The files beside the protocol where both have their room, and below it where they have not, as at twice the
    // size: a file's marks never stand beyond the window's edge.
    auto* paineis = new ui::Columns(larguraDoProtocolo, ui::Columns::Divider::Gap, ui::spacing, bodyParent());
    // Above the files, the form keeps its width at the left.
    QWidget* formulario = ui::panelIn(paineis);
    formulario->setLayout(ui::row({protocolo(), ui::stretch}, 0, 0));
    paineis->addWidget(arquivos());
    paineis->setStretchFactor(1, 1);
    paineis->setSizes({larguraDoProtocolo, larguraDoProtocolo});
    setBody(ui::column({ui::row({{paineis, 1}}, 0, ui::margin), comandos}, 0));
    // The files' list scrolls up and down alone: it is as wide as its widest file needs.
    auto* lista = findChild<QScrollArea*>("ScrollArquivo");
    lista->setMinimumWidth(lista->widget()->minimumSizeHint().width() + lista->verticalScrollBar()->sizeHint().width());

    m_numero->setText(m_pedido.nProtocolo);
    m_data->setValue(QDate::currentDate());
    m_numeroAGerar->setPlainText(m_pedido.numero);
    // Made into escaped rich text, so that a long number wraps in the tooltip and a "<" in it is
    // shown as it stands.
    m_numeroAGerar->setToolTip(Qt::convertFromPlainText(m_pedido.numero, Qt::WhiteSpaceNormal));
    for (const AbreProtocolo::Local& local : std::as_const(m_pedido.locais))
        m_local->addItem(local.nome, local.codigo);
    // When the request's place is not in the list, findData() gives -1 and no place is selected.
    m_local->setCurrentIndex(m_local->findData(m_pedido.codLocal));
    // Connected after the list is filled and preset, so that filling it calls nothing; the first
    // state is set by the direct call below.
    connect(m_local, &QComboBox::currentIndexChanged, this, [this] { mostraLocal(); });
    mostraSituacao(m_pedido.situacao);
    mostraLocal();
    resize(820, 470);
}

QWidget* TFrmGerarProtocolo::protocolo()
{
    m_numero = somenteLeitura("EdtnProtocolo");
    m_status = ui::label("EdtStatus");
    m_data = new ui::DateEdit("EdtDtProtocolo");
    m_local = ui::dropDown("CmbLocalProt");
    // The number, as long as the case's court makes it, on as many lines as it needs.
    m_numeroAGerar = ui::memo("MmNProtocolo");
    m_numeroAGerar->setReadOnly(true);
    m_peticaoInteira = ui::named<QCheckBox>("chkGeraPeticao", "Adicionar o codigo de barras(BARCODE) na petição");
    auto* notas = ui::label("LblNotas",
                            "Será gerada um novo arquivo no  formato PDF contendo a folha protocolo.\n"
                            "Ao final, confira se a folha de protocolo foi gerada corretamente antes de imprimi-la.",
                            "muted");
    notas->setWordWrap(true);
    // Grouped in a panel of their own, so that mostraLocal() can hide the note and the option
    // together.
    m_opcoes = ui::panel(ui::column({notas, m_peticaoInteira}), nullptr);
    m_opcoes->setObjectName("pnlmsg");
    auto* painel = ui::panel(
        ui::column(
            {ui::label("LblProtocolo", "Protocolo", "heading"),
             ui::row({ui::captioned("Nº do Protocolo", m_numero), ui::captioned("Status do Protocolo", m_status)}),
             ui::row({ui::captioned("Dt. Protocolo", m_data), {ui::captioned("Local do Protocolo", m_local), 1}}),
             ui::captioned("Numero a Gerar", m_numeroAGerar), m_opcoes, ui::stretch},
            ui::spacing, ui::margin),
        "panel");
    painel->setObjectName("PnlProtocolo");
    painel->setFixedWidth(larguraDoProtocolo);
    return painel;
}

QWidget* TFrmGerarProtocolo::arquivos()
{
    auto* lista = new QVBoxLayout;
    lista->setSpacing(0);
    lista->setContentsMargins(0, 0, 0, 0);
    for (int linha = 0; linha < m_arquivos.size(); ++linha)
        lista->addWidget(tile(linha));
    lista->addStretch();
    auto* rolagem = ui::scrolling("ScrollArquivo", lista);
    auto* painel = ui::panel(
        ui::column({ui::label("LblArquivo", "Arquivo(s)", "heading"), {rolagem, 1}}, ui::spacing, ui::margin), "panel");
    painel->setObjectName("PnlArquivo");
    return painel;
}

// Builds the card of one file and keeps its two chips in the list's entry. The handlers hold the
// row's index, which stays right because the list gets its entries in the constructor and no
// others later.
QWidget* TFrmGerarProtocolo::tile(int linha)
{
    Arquivo& arquivo = m_arquivos[linha];
    // Leaves the dot out and keeps up to five characters for the badge: ".docx" gives "DOCX".
    const QString extensao = files::extensao(arquivo.documento.caminho).mid(1, 5).toUpper();
    arquivo.peticao = ui::chip("Peticao" + QString::number(arquivo.documento.codigo), "Petição");
    arquivo.anexo = ui::chip("Anexo" + QString::number(arquivo.documento.codigo), "Anexo");
    connect(arquivo.peticao, &QToolButton::clicked, this, [this, linha] { marcaPeticao(linha); });
    connect(arquivo.anexo, &QToolButton::clicked, this, [this, linha] { marcaAnexo(linha); });
    auto* nome = ui::label("LblTipo", arquivo.documento.nome);
    nome->setWordWrap(true);
    auto* tile =
        ui::panel(ui::row({ui::label("LblExtensao", extensao, "badge"), {nome, 1}, arquivo.peticao, arquivo.anexo},
                          ui::spacing, ui::spacing),
                  "card");
    tile->setObjectName("PanelArq" + QString::number(arquivo.documento.codigo));
    tile->setToolTip("Clique duas vezes para abrir o arquivo.");
    // The row travels with the card, so that one event filter serves all the cards and can tell
    // them from other objects.
    tile->setProperty("linha", linha);
    tile->installEventFilter(this);
    return tile;
}

// Opens the file whose card was double-clicked. That event ends here; the others go on to the base
// window.
bool TFrmGerarProtocolo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->property("linha").isValid()) {
        const AbreProtocolo::Documento& documento = m_arquivos.at(watched->property("linha").toInt()).documento;
        files::DownloadArquivo(files::ArquivoGuardado{documento.codigo, documento.caminho, documento.nome});
        return true;
    }
    return Window::eventFilter(watched, event);
}

QString TFrmGerarProtocolo::codigoDigi() const
{
    return m_numero->text();
}

void TFrmGerarProtocolo::alterado() const
{
    // The opener may have given no callback.
    if (m_pedido.alterou)
        m_pedido.alterou();
}

// Stores the situation and redraws what depends on it; callers that changed a role or the sheet
// pass the stored one again. A pending protocol shows "Cancelar" and the write-off with its fields
// locked. One that is not pending shows "Gerar", with the fields open only while no sheet waits
// for its mark.
void TFrmGerarProtocolo::mostraSituacao(const AbreProtocolo::Situacao& situacao)
{
    m_pedido.situacao = situacao;
    m_status->setText(situacao.texto);
    m_status->setStyleSheet(QString("color: %1").arg(situacao.cor.name()));
    const bool livre = !situacao.pendente;
    // Once its sheet is made, the protocol stands as it was generated: "Gerar" only marks the sheet.
    const bool editavel = livre && m_folha == 0;
    for (QWidget* campo : std::initializer_list<QWidget*>{m_data, m_local, m_numeroAGerar, m_peticaoInteira})
        campo->setEnabled(editavel);
    m_gerar->setText(livre ? "Gerar" : "Cancelar");
    m_gerar->setIcon(ui::icon(livre ? "check" : "close", Qt::white));
    m_baixar->setVisible(situacao.pendente);
    for (Arquivo& arquivo : m_arquivos) {
        // The chips are set from the roles after each click, so that a click that changes no role
        // does not leave its chip looking otherwise.
        arquivo.peticao->setChecked(arquivo.documento.papel == Papel::Peticao);
        arquivo.anexo->setChecked(arquivo.documento.papel == Papel::Anexo);
        arquivo.peticao->setEnabled(editavel);
        arquivo.anexo->setEnabled(editavel);
    }
}

// Finds the selected place by its code. Without a selection, or with a code that the request does
// not have, there is none.
std::optional<AbreProtocolo::Local> TFrmGerarProtocolo::localEscolhido() const
{
    for (const AbreProtocolo::Local& local : m_pedido.locais)
        if (m_local->currentIndex() >= 0 && local.codigo == m_local->currentData().toInt())
            return local;
    return std::nullopt;
}

void TFrmGerarProtocolo::mostraLocal()
{
    const std::optional<AbreProtocolo::Local> local = localEscolhido();
    // The note and the option concern the sheet, so they show only for a place that takes one.
    m_opcoes->setVisible(local && local->bitArquivo);
}

// Keeps at most one petition. With the roles petition, annex and none, a click on the third row
// gives none, annex and petition: the former petition loses its role and the annex keeps its own.
// A click on the petition itself leaves it the petition.
void TFrmGerarProtocolo::marcaPeticao(int linha)
{
    for (int outra = 0; outra < m_arquivos.size(); ++outra) {
        Papel& papel = m_arquivos[outra].documento.papel;
        if (outra == linha)
            papel = Papel::Peticao;
        else if (papel == Papel::Peticao)
            papel = Papel::Nenhum;
    }
    mostraSituacao(m_pedido.situacao);
}

// Switches a file between annex and none. The petition is left alone, as it gives up its role only
// when marcaPeticao() chooses another file.
void TFrmGerarProtocolo::marcaAnexo(int linha)
{
    Papel& papel = m_arquivos[linha].documento.papel;
    if (papel != Papel::Peticao)
        papel = papel == Papel::Anexo ? Papel::Nenhum : Papel::Anexo;
    mostraSituacao(m_pedido.situacao);
}

// Points into m_arquivos, so it holds only while the list keeps its entries. Null when no file is
// marked as the petition.
const TFrmGerarProtocolo::Arquivo* TFrmGerarProtocolo::peticao() const
{
    for (const Arquivo& arquivo : m_arquivos)
        if (arquivo.documento.papel == Papel::Peticao)
            return &arquivo;
    return nullptr;
}

// Checks what the window knows first, and asks the database only when that is in order. The first
// refusal warns, moves the focus and ends the check; verificado is called only when nothing was
// refused, and later than this call returns.
void TFrmGerarProtocolo::verificaProtocolo(std::function<void(const AbreProtocolo::Local&)> verificado)
{
    const auto recusa = [](QWidget* campo, const QString& texto) {
        messages::warn(topico, texto);
        campo->setFocus();
    };
    const QDate data = m_data->date();
    if (!data.isValid())
        return recusa(m_data, "Informe uma Data de Protocolo Valida!");
    // Today is accepted and yesterday is not, by this computer's date.
    if (data < QDate::currentDate())
        return recusa(m_data, "Data de Protocolo não pode ser pretérita!");
    if (RemoveEspacos(m_local->currentText()).isEmpty())
        return recusa(m_local, "Insira o Local do Protocolo!");
    // The place as it stands now: another workstation may have changed or retired it since the window opened.
    const int codLocal = m_local->currentIndex() >= 0 ? m_local->currentData().toInt() : 0;
    m_direitos.leitura().start(
        [codLocal](db::Connection& db) { return localAtivo(db, codLocal); },
        [this, recusa, codLocal, verificado = std::move(verificado)](const std::optional<LocalProtocolo>& lido) {
            if (!lido)
                return recusa(m_local, "Informe um local de protocolo valido, Verifique!");
            // Whether the place takes a sheet and bars comes from this reading, not from the list
            // that the window was opened with.
            const AbreProtocolo::Local local{codLocal, m_local->currentText(), lido->arquivo, lido->barcode};
            // Only files with a role count for a digital place; an unmarked one does not stand in
            // the way, whatever its type.
            if (lido->digital)
                for (const Arquivo& arquivo : m_arquivos)
                    if (arquivo.documento.papel != Papel::Nenhum
                        && !arquivo.documento.caminho.toUpper().contains("PDF"))
                        return recusa(m_local, "Apenas arquivo PDF pode ser usado em protocolo digital, verifique!");
            if (!peticao())
                return recusa(m_local, "Não foi possivel localizar arquivo marcado como petição, verifique!");
            // A petition is marked at this point, which geraEm() relies on when it uses peticao()
            // without a test.
            verificado(local);
        },
        [](const QString& error) { messages::error(topico, error); });
}

// Counts a pending check of rights too, which mostraOcupado() does not: meanwhile the buttons look
// enabled, but a second click does nothing.
bool TFrmGerarProtocolo::ocupado() const
{
    return m_gerando || m_gravacao.isRunning() || m_direitos.pendente();
}

void TFrmGerarProtocolo::mostraOcupado()
{
    const bool livre = !m_gerando && !m_gravacao.isRunning();
    m_gerar->setEnabled(livre);
    m_baixar->setEnabled(livre);
}

// Runs the work as one transaction and calls gravado only when it succeeded. The buttons are
// locked once it has started, and freed before gravado, which may lock them again for a next step.
void TFrmGerarProtocolo::grava(std::function<void(db::Connection&)> work, std::function<void()> gravado)
{
    TExecRaisErrorQuery(topico).transaction(m_gravacao, std::move(work),
                                            [this, gravado = std::move(gravado)](const TExecRaisErrorQuery::Answer& r) {
                                                mostraOcupado();
                                                if (r.outcome)
                                                    gravado();
                                            });
    mostraOcupado();
}

void TFrmGerarProtocolo::gera()
{
    if (ocupado())
        return;
    m_direitos.pede({regraUsuario(Regra::GerarProtocolo, m_pedido.codAndamento)}, [this] {
        // The protocol and its sheet exist already, so only the mark is tried again; a full run
        // would write a second protocol.
        if (m_folha != 0)
            return marcaFolha();
        verificaProtocolo([this](const AbreProtocolo::Local& local) { geraEm(local); });
    });
}

// Takes one of two ways: a place without a sheet gets the record and the marks in one transaction,
// and one with a sheet gets the marks first and then the job, which writes the record itself.
void TFrmGerarProtocolo::geraEm(const AbreProtocolo::Local& local)
{
    // The write gets copies of the files, as they stand at this moment, and not the window's own
    // list.
    QList<AbreProtocolo::Documento> documentos;
    for (const Arquivo& arquivo : std::as_const(m_arquivos))
        documentos << arquivo.documento;
    const NovoProtocolo novo{.codAndamento = m_pedido.codAndamento,
                             .codLocal = local.codigo,
                             .data = m_data->date(),
                             .codPeticao = peticao()->documento.codigo,
                             .codOutroNumero = m_pedido.codNumero};

    if (!local.bitArquivo) {
        // The record alone, written here.
        grava(
            [novo, documentos](db::Connection& db) {
                gravaProtocolo(db, novo);
                gravaMarcas(db, documentos);
            },
            [this] {
                alterado();
                finish();
            });
        return;
    }

    const PedidoFolha folha{.protocolo = novo,
                            .caminhoPeticao = peticao()->documento.caminho,
                            .barras = local.bitBarcode,
                            .peticaoInteira = m_peticaoInteira->isChecked()};
    // Should the job fail, the marks stay written; the next try writes them all again from the
    // roles chosen then.
    grava([documentos](db::Connection& db) { gravaMarcas(db, documentos); },
          [this, folha] {
              // From here on no write of this window is running, so this flag alone keeps it busy
              // and open until the job answers.
              m_gerando = true;
              mostraOcupado();
              GeraProtocolo(folha, {this, [this](const files::Result& result) {
                                        m_gerando = false;
                                        mostraOcupado();
                                        if (!result)
                                            return; // The user knows why; the window keeps what was chosen.
                                        // Kept until the mark is written, so that "Gerar" and the
                                        // close know that a sheet is still waiting.
                                        m_folha = result.codArquivo;
                                        marcaFolha();
                                    }});
          });
}

// Closes only after a successful mark. Otherwise the window stays, with its fields locked and
// "Gerar" ready to repeat the mark.
void TFrmGerarProtocolo::marcaFolha()
{
    marca([this](bool marcou) {
        if (marcou)
            finish();
    });
}

void TFrmGerarProtocolo::marca(std::function<void(bool)> marcou)
{
    // The sheet is a file of the protocol, as its petition and annexes are. Should that fail, the sheet is made, and
    // "Gerar" or the close only try the mark again; an update in doubt is simply repeated.
    TExecRaisErrorQuery(topico).executaQuery(
        m_gravacao, db::update("Db_Arquivo", {{"Bit_Protocolo", true}}, {{"Cod_Arquivo", m_folha}}),
        [this, marcou = std::move(marcou)](const TExecRaisErrorQuery::Answer& resposta) {
            const bool feito = bool(resposta.outcome);
            // Cleared before the redraw, which reads it, and before marcou, so that a close that
            // follows finds no sheet waiting.
            if (feito)
                m_folha = 0;
            mostraOcupado();
            mostraSituacao(m_pedido.situacao);
            // Told even when the mark failed, since the protocol and its sheet exist either way.
            alterado();
            marcou(feito);
        });
    mostraOcupado();
}

// Refuses to close while the sheet is being made or a write is running, and lets the window go
// when no sheet waits. With a sheet unmarked it starts the mark again and leaves the closing to
// the answer.
bool TFrmGerarProtocolo::mayClose()
{
    if (m_gerando) {
        // The sheet that the job makes is marked by this window.
        messages::warn(topico, "Aguarde o fim da geração da folha de protocolo.");
        return false;
    }
    if (m_gravacao.isRunning())
        return false; // It closes itself, or stays with its answer, once the write has ended.
    if (m_folha == 0)
        return true;
    // The mark is tried again; the window closes once it stands or once the user leaves the sheet unmarked.
    marca([this](bool marcou) {
        if (marcou
            || messages::confirm(topico,
                                 "A folha de protocolo foi gerada, mas não foi marcada como arquivo do protocolo."
                                 "\nDeseja fechar assim mesmo?"))
            finish();
    });
    // The mark answers later, so this close is refused, and finish() is called from the answer.
    return false;
}

// Cancels the pending protocol of the entry and clears the marks of its files in one transaction.
// The window then shows it as cancelled and stays open.
void TFrmGerarProtocolo::cancela()
{
    if (ocupado())
        return;
    m_direitos.pede({regraUsuario(Regra::CancelarProtocolo, m_pedido.codAndamento)}, [this] {
        const int codAndamento = m_pedido.codAndamento;
        // Carries the codes without the roles chosen, so that gravaMarcas() takes the marks off;
        // the roles in the window stay as they are.
        QList<AbreProtocolo::Documento> documentos;
        for (Arquivo& arquivo : m_arquivos)
            documentos << AbreProtocolo::Documento{arquivo.documento.codigo};
        // What the transaction found, set afresh by each attempt.
        struct Achado {
            bool pendente = false;
            bool jaCancelado = false; // By a cancel whose answer was lost, or at another workstation.
        };
        // Shared by the work, which fills it, and the answer, which reads it after this function
        // has returned.
        auto achado = std::make_shared<Achado>();
        grava(
            [achado, codAndamento, documentos](db::Connection& db) {
                *achado = {};
                // When nothing was pending, a protocol that is cancelled already counts as done,
                // so a repeat after a lost answer ends well.
                achado->pendente = cancelaProtocoloDoAndamento(db, codAndamento, folhaDeProtocolo);
                if (achado->pendente)
                    gravaMarcas(db, documentos);
                else
                    achado->jaCancelado = protocoloCancelado(db, codAndamento);
            },
            [this, achado] {
                alterado();
                // Neither pending nor cancelled, as when it was concluded elsewhere: what the
                // window shows is out of date, so it closes.
                if (!achado->pendente && !achado->jaCancelado) {
                    messages::warn(topico, "O protocolo não está mais pendente e não foi cancelado.");
                    finish();
                    return;
                }
                mostraSituacao(cancelado);
            });
    });
}

void TFrmGerarProtocolo::baixa()
{
    if (ocupado())
        return;
    m_direitos.pede({regraUsuario(Regra::BaixarProtocolo, m_pedido.codAndamento)}, [this] {
        // One dialog at a time: an open one is brought forward instead of a second being made.
        auto* janela = ui::existing<TFrmBaixarProtocolo>();
        if (!janela) {
            janela = new TFrmBaixarProtocolo(this);
            janela->showCentred(this);
        } else {
            janela->bringToFront();
        }
    });
}

TFrmBaixarProtocolo::TFrmBaixarProtocolo(TFrmGerarProtocolo* gerador)
    : Window("FrmBaixarProtocolo")
    , m_gerador(gerador)
{
    setTitle("Baixar protocolo");
    // Only "Sim" is kept: the two buttons share a panel and exclude each other, so "Sim" unchecked
    // means "Não".
    m_sim = ui::named<QRadioButton>("RbSim", "Sim");
    m_sim->setChecked(true);
    auto* comandos = new ui::CommandBar("PnlConfirmar");
    m_confirmar = comandos->addCommand("Image7", "check", "Confirmar", [this] { confirma(); });
    auto* pergunta = ui::label("LblPergunta", "Concluir protocolo com arquivo? ", "heading");
    setBody(ui::column(
        {ui::panel(ui::column({pergunta, m_sim, ui::named<QRadioButton>("RbNao", "Não")}, ui::spacing, ui::margin),
                   "panel"),
         comandos},
        0));
    resize(304, 219);
    // The dialog needs the generator's code and runner, so it goes when the generator does.
    connect(gerador, &QObject::destroyed, this, [this] { finish(); });
}

// Starts the write-off, unless an upload or another write is under way or the generator is gone.
// After a failure it first asks whether the protocol is concluded already, and only a "no" leads
// to another try.
void TFrmBaixarProtocolo::confirma()
{
    if (m_enviando || !m_gerador || m_gerador->baixas().isRunning())
        return;
    if (!m_falhou)
        return conclui();
    // The write-off that failed may have concluded the protocol all the same, had its answer been lost.
    m_gerador->baixas().start(
        [codigoDigi = m_gerador->codigoDigi()](db::Connection& db) { return protocoloConcluido(db, codigoDigi); },
        [janela = QPointer(this)](bool gravou) {
            // The dialog may have been closed while the query ran.
            if (!janela)
                return;
            janela->m_falhou = false;
            if (!gravou)
                return janela->conclui();
            messages::inform(topico, "O protocolo foi concluído.");
            janela->concluido();
        },
        [](const QString& error) { messages::error(topico, error); });
}

// Without a file it concludes the protocol at once; with one it opens the file dialog, and
// comArquivo() goes on from the choice. Closing that dialog without a file changes nothing.
void TFrmBaixarProtocolo::conclui()
{
    if (!m_gerador)
        return;
    if (!m_sim->isChecked()) {
        m_confirmar->setEnabled(false);
        TExecRaisErrorQuery(topico).transaction(
            m_gerador->baixas(),
            [codAndamento = m_gerador->codAndamento()](db::Connection& db) { concluiSemArquivo(db, codAndamento); },
            [janela = QPointer(this), gerador = m_gerador](const TExecRaisErrorQuery::Answer& resposta) {
                if (!janela) {
                    // Concluded all the same: the generator offers nothing more.
                    if (resposta.outcome && gerador) {
                        gerador->alterado();
                        gerador->finish();
                    }
                    return;
                }
                janela->m_confirmar->setEnabled(true);
                // Only an unknown outcome calls for a look before the next try; after other
                // failures the write is simply repeated.
                janela->m_falhou = resposta.outcome.kind == Outcome::Kind::Unknown;
                if (resposta.outcome)
                    janela->concluido();
            });
        return;
    }
    auto* dialogo = new QFileDialog(this, "Enviar Arquivos P/ o Servidor(Nuvem)", QString(), "PDF (*.pdf)");
    // The dialog opens without blocking, outlives this function and deletes itself on closing.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setFileMode(QFileDialog::ExistingFile);
    connect(dialogo, &QFileDialog::fileSelected, this, [this](const QString& arquivo) { comArquivo(arquivo); });
    dialogo->open();
}

void TFrmBaixarProtocolo::comArquivo(const QString& arquivo)
{
    // Tested again, because time has passed since confirma() while the user chose a file.
    if (m_enviando || !m_gerador || m_gerador->baixas().isRunning())
        return;
    const QString extensao = files::extensao(arquivo).mid(1, 4);
    const qint64 tamanho = QFileInfo(arquivo).size();
    const QString codigoDigi = m_gerador->codigoDigi();
    m_enviando = true;
    // The generator hears of the end even when this dialog was closed meanwhile, so that it never offers to cancel
    // a protocol that is concluded now.
    const QPointer janela(this);
    // A copy of the pointer, since the member goes with this dialog, which may be closed before
    // the answers come.
    TFrmGerarProtocolo* gerador = m_gerador;
    const auto livre = [janela] {
        if (janela)
            janela->m_enviando = false;
    };
    gerador->baixas().start(
        [extensao, codigoDigi](db::Connection& db) {
            // Both are read in one go, the size limit first and then the protocol's number.
            return std::pair<qint64, int>(limiteDaExtensao(db, extensao), protocoloDoCodigo(db, codigoDigi));
        },
        [janela, gerador, arquivo, tamanho, codigoDigi, livre](std::pair<qint64, int> lido) {
            const auto [limite, codProtocolo] = lido;
            // A negative limit means none. With a limit of 1000 bytes a file of 1000 passes and
            // one of 1001 is refused.
            if (limite >= 0 && limite < tamanho) {
                livre();
                messages::warn("Andamento", "Arquivo Deve ser menor que " + TamanhoArquivoFormatado(limite) + "\r"
                                                + "Tamanho Atual do arquivo é " + TamanhoArquivoFormatado(tamanho));
                return;
            }
            // A code that finds no protocol gives 0.
            if (codProtocolo == 0) {
                livre();
                messages::warn(topico, "Não foi encontrado o protocolo " + codigoDigi + ", verifique!");
                return;
            }
            // m_enviando stays set here: the end of the upload clears it.
            envia(janela, gerador, arquivo, codProtocolo);
        },
        [livre](const QString& error) {
            livre();
            messages::error(topico, error);
        });
}

// Works through its arguments and not through the dialog, which may be closed during the upload;
// the result is bound to the generator instead.
void TFrmBaixarProtocolo::envia(QPointer<TFrmBaixarProtocolo> janela, TFrmGerarProtocolo* gerador,
                                const QString& arquivo, int codProtocolo)
{
    BaixaProtocoloArquivo(arquivo, codProtocolo, {gerador, [janela, gerador](const files::Result& result) {
                                                      if (janela) {
                                                          janela->m_enviando = false;
                                                          // Whatever the failure was, the next "Confirmar"
                                                          // asks the database before it uploads again.
                                                          janela->m_falhou = !result;
                                                      }
                                                      if (!result)
                                                          return;
                                                      gerador->alterado();
                                                      gerador->finish(); // which closes this dialog too
                                                  }});
}

// Tells the opener before the windows close, so that it can show the concluded protocol. The
// generator may be gone already; the dialog closes in either case.
void TFrmBaixarProtocolo::concluido()
{
    if (m_gerador) {
        m_gerador->alterado();
        m_gerador->finish();
    }
    finish();
}

void abreProtocolo(const AbreProtocolo& pedido, QObject* opener)
{
    // A write-off dialog still open belongs to an earlier generator, so it is closed before the
    // new window is made.
    if (auto* baixa = ui::existing<TFrmBaixarProtocolo>())
        baixa->finish();
    ui::fresh<TFrmGerarProtocolo>(pedido)->showCentred(opener);
}

} // namespace quorvan::documents
