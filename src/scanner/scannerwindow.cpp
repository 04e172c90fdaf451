/*
 * Builds the main window and connects its sources of pages, the scanner and the phone, to one page
 * model. Both add to the list in the background, and mostraAndamento derives the state of the
 * buttons and the waiting bar from whether a scan or page work is running. Concluding saves the
 * defaults, writes the answer with the files' names and closes the window.
 */
#include "scanner/scannerwindow.h"

#include "scanner/optionspanel.h"
#include "scanner/pagespanel.h"
#include "shared/messages.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QProgressBar>

namespace quorvan::scanner {

namespace {

QWidget* barraDeEspera()
{
    auto* barra = ui::named<QProgressBar>("BarraAndamento");
    // An equal minimum and maximum make Qt show a moving bar without a percentage.
    barra->setRange(0, 0);
    QSizePolicy policy = barra->sizePolicy();
    // The hidden bar keeps its place, so the pages above do not jump when work starts or ends.
    policy.setRetainSizeWhenHidden(true);
    barra->setSizePolicy(policy);
    return barra;
}

void setKeys(QToolButton* button, const QKeySequence& keys)
{
    button->setShortcut(keys);
    button->setToolTip(keys.toString(QKeySequence::NativeText));
}

} // namespace

TFrmPrincipal::TFrmPrincipal()
    : Window("FrmScanner", ui::WindowButtons::Close, ui::WindowKind::Main)
    , m_scan(m_paginas, this)
    , m_celular(Installation::load().phoneReceiver, std::bind_front(&TFrmPrincipal::recebeFoto, this))
    , m_exibirInterface(ui::named<QCheckBox>("chkInterfaceScanner", "Exibir InterFace do Scanner"))
{
    setTitle("Digitalização de Documento(s)", messages::caption("Scanner"));
    // Comes before listen, so that the folder is cleared before photos can arrive.
    limpaPastaTemporaria();

    const std::optional<Padroes> padroes = LeDefault();
    m_exibirInterface->setChecked(padroes && padroes->exibirInterface);
    m_opcoes = new OptionsPanel(lePedidoScanner().value_or(PedidoScanner()), padroes);
    m_andamento = barraDeEspera();

    QVBoxLayout* content = ui::column({m_opcoes, {new PagesPanel(m_paginas), 1}}, ui::margin);
    // The reason is also empty when the installation has switched the receiver off, so no notice
    // appears then.
    if (const QString motivo = m_celular.listen(); !motivo.isEmpty()) {
        QLabel* aviso = ui::label("LblCelular", "Não é possível receber fotos do celular: " + motivo, "caption");
        aviso->setWordWrap(true);
        content->addWidget(aviso);
    }
    QVBoxLayout* body = ui::column({{content, 1}, m_andamento}, 5, ui::margin);
    body->setContentsMargins(ui::margin, ui::margin, ui::margin, 5);
    setBody(ui::column({{body, 1}, createCommands()}, 0));
    resize(598, 560);
    // Needs the buttons from createCommands as well as m_opcoes and m_andamento, so it can run no
    // earlier.
    mostraAndamento();

    connect(&m_paginas, &PageModel::busyChanged, this, &TFrmPrincipal::mostraAndamento);
    connect(&m_scan, &ScanJob::runningChanged, this, &TFrmPrincipal::mostraAndamento);
    connect(m_opcoes, &OptionsPanel::procurou, this, &TFrmPrincipal::mostraAndamento);
    // A user who comes back to the program may have switched a scanner on.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && !m_scan.isRunning())
            m_opcoes->listaScanners();
    });
}

QWidget* TFrmPrincipal::createCommands()
{
    auto* bar = new ui::CommandBar("PnlBotoes");
    ui::setRole(m_exibirInterface, "onCommandBar");
    bar->addLeading(m_exibirInterface);
    m_cancelar = bar->addCommand("BtnCancelar", "close", "Cancelar", [this] { m_scan.cancel(); });
    m_digitalizar = bar->addCommand("BtnDigitalizar", "scanner", "Digitalizar", [this] { digitalizar(); });
    m_concluir = bar->addCommand("BtnConcluir", "check", "Concluir", [this] { concluir(); });
    setKeys(m_cancelar, Qt::Key_Escape);
    setKeys(m_digitalizar, Qt::CTRL | Qt::Key_D);
    setKeys(m_concluir, Qt::CTRL | Qt::Key_Return);
    return bar;
}

// Page work alone, such as a rotation, shows the bar and blocks concluding, but still lets a scan
// start. A running scan also shows "Cancelar" and disables "Digitalizar". While "Cancelar" is
// hidden, its Escape key does nothing.
void TFrmPrincipal::mostraAndamento()
{
    const bool ocupado = m_scan.isRunning() || m_paginas.isBusy();
    m_andamento->setVisible(ocupado);
    m_cancelar->setVisible(m_scan.isRunning());
    m_digitalizar->setEnabled(m_opcoes->jaProcurou() && !m_scan.isRunning());
    m_concluir->setEnabled(!ocupado);
}

void TFrmPrincipal::recebeFoto(const QByteArray& foto, const Reply<bool>& aceita)
{
    // The step holds its own copy of the photo because it runs later. The reply is given when the
    // batch ends, and says true if there was no error; the phone gets its answer from that.
    m_paginas.add({[foto] { return importaFoto(foto); }}, [aceita](const QString& error) { aceita(error.isEmpty()); });
}

void TFrmPrincipal::digitalizar()
{
    const std::optional<acquisition::Source> scanner = m_opcoes->exigeScanner();
    if (!scanner)
        return;
    // Saved here just on request, whereas concluir saves without asking.
    if (m_opcoes->querDefault())
        m_opcoes->salvaDefault(m_exibirInterface->isChecked());
    m_scan.start(*scanner, m_exibirInterface->isChecked());
}

void TFrmPrincipal::concluir()
{
    if (m_paginas.rowCount() == 0)
        return messages::warn("Scanner", "Nenhum documento digitalizado!");
    // Without a complete answer nothing is saved or written, and the window stays open.
    std::optional<RespostaScanner> resposta = m_opcoes->exigeResposta();
    if (!resposta)
        return;

    m_opcoes->salvaDefault(m_exibirInterface->isChecked());
    // The button is disabled while a scan or page work runs, so the list no longer changes under
    // way.
    resposta->arquivos = m_paginas.arquivos();
    // The window and its pages remain after a failure, so the user can try again.
    if (!gravaRespostaScanner(*resposta))
        return messages::error("Scanner", "Não foi possível entregar as imagens ao Quorvan. Tente novamente!");
    finish();
}

bool TFrmPrincipal::mayClose()
{
    const int total = m_paginas.rowCount();
    const QString perda = total == 1 ? "A Imagem será perdida" : "As Imagens serão perdidas";
    // With no pages there is nothing to lose, and the question is skipped.
    return total == 0 || messages::confirm("Scanner", "Deseja Fechar a Janela do Scanner? " + perda);
}

} // namespace quorvan::scanner
