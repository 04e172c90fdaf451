/*
 * Collects the scanner, the file mode and the owner of a scan, and checks them before the scan
 * goes ahead. listaScanners() searches in the background and both its outcomes reach
 * mostraScanners(), which refills the list and emits procurou(). The two exige functions return a
 * value only when the input is complete, and otherwise put the focus on what is missing.
 * m_scannerDefault links the remembered scanner to the tick, the list and salvaDefault().
 */
#include "scanner/optionspanel.h"

#include "scanner/userfield.h"
#include "shared/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace quorvan::scanner {

OptionsPanel::OptionsPanel(const PedidoScanner& pedido, const std::optional<Padroes>& padroes)
    : m_pedido(pedido)
    , m_sourceList(ui::named<QComboBox>("SourceList"))
    , m_default(ui::named<QCheckBox>("ChkDefault", "Default"))
    , m_tipo(ui::named<QComboBox>("CmbTipoDigitalizacao"))
    , m_publico(ui::named<QRadioButton>("RbPublico", "Publico"))
    , m_usuario(new UserField(pedido.database))
{
    setObjectName("PnlOpcao");
    auto* particular = ui::named<QRadioButton>("RbParticular", "Particular");
    m_sourceList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QWidget* scanner = ui::panel(ui::row({{m_sourceList, 1}, m_default}, 12));
    setLayout(ui::column({ui::label("LblOpcoes", "Opções de Scanner", "heading"), ui::captioned("Scanner", scanner),
                          ui::captioned("Tipo de Digitalização", m_tipo),
                          ui::row({m_publico, particular, {m_usuario, 1}}, 12)}));

    // In the order of ModoArquivo.
    m_tipo->addItems({"Continuo - (Varias Paginas para um unico Arquivo)", "Unico - (Cada Pagina um unico Arquivo)"});
    // Without defaults, or with a remembered text that is no longer offered, nothing is selected
    // and exigeResposta() asks for a type.
    m_tipo->setCurrentIndex(padroes ? m_tipo->findText(padroes->tipoDigi) : -1);
    m_scannerDefault = padroes ? padroes->scanner : QString();
    m_default->setChecked(padroes.has_value());
    m_publico->setChecked(true);
    m_usuario->setEnabled(false);

    // The user field matters only for a private scan, so it follows this button.
    connect(particular, &QRadioButton::toggled, m_usuario, &QWidget::setEnabled);
    // textActivated comes only from the user's own choice, so refilling the list in code leaves
    // the tick alone.
    connect(m_sourceList, &QComboBox::textActivated, this,
            [this](const QString& nome) { m_default->setChecked(nome == m_scannerDefault); });
    listaScanners();
}

void OptionsPanel::listaScanners()
{
    // One search at a time: a call during a search is dropped, and the running one delivers the
    // list.
    if (m_procura.isRunning())
        return;
    m_sourceList->setPlaceholderText("Procurando scanners...");
    m_procura.startTask([](const std::stop_token&) { return acquisition::sources(); },
                        [this](QList<acquisition::Source> scanners) { mostraScanners(std::move(scanners)); },
                        [this](const QString& error) {
                            // A failed search counts as an ended one, with no scanners. The error
                            // text must come after this call, which sets the placeholder for an
                            // empty list.
                            mostraScanners({});
                            m_sourceList->setPlaceholderText("Não foi possível procurar os scanners: " + error);
                        });
}

void OptionsPanel::mostraScanners(QList<acquisition::Source> scanners)
{
    m_sourceList->setPlaceholderText("Nenhum scanner encontrado");
    m_sourceList->update();
    // Set before the signal, so that a slot which asks jaProcurou() gets the new answer.
    m_jaProcurou = true;
    emit procurou();
    // The same scanners as before leave the list and the user's choice untouched.
    if (scanners == m_scanners)
        return;

    // Read before clear(), which would lose it.
    const QString escolhido = m_sourceList->currentText();
    m_scanners = std::move(scanners);
    m_sourceList->clear();
    for (const acquisition::Source& scanner : std::as_const(m_scanners))
        m_sourceList->addItem(scanner.name);
    const int mantido = m_sourceList->findText(escolhido);
    // The scanner chosen before wins, then the default, then the first. If neither name is found,
    // findText() gives -1 and max() turns it into 0. An empty list still ends with no selection,
    // which exigeScanner() reports.
    m_sourceList->setCurrentIndex(mantido >= 0 ? mantido : std::max(0, m_sourceList->findText(m_scannerDefault)));
}

std::optional<acquisition::Source> OptionsPanel::exigeScanner()
{
    // Rows of the box and entries of m_scanners run in parallel, since mostraScanners() fills one
    // from the other.
    if (m_sourceList->currentIndex() >= 0)
        return m_scanners[m_sourceList->currentIndex()];
    messages::warn("Scanner", "Nehum scanner selecionado!");
    m_sourceList->setFocus();
    return {};
}

std::optional<RespostaScanner> OptionsPanel::exigeResposta()
{
    if (m_tipo->currentIndex() < 0) {
        messages::warn("Scanner", "Tipo de digitalização não informada!");
        m_tipo->setFocus();
        return {};
    }

    // The owner is the user picked in the field or, without a pick, the one who came with the
    // request. If Ana is typed but not picked and the request is Rui's, the owner is Rui and the
    // question names him.
    const Usuario dono = m_usuario->escolhido().value_or(Usuario{m_pedido.codUser, m_pedido.apelido});
    // A name that was only typed is not the owner, so the user is told who is.
    const bool donoAVista = m_usuario->escolhido() && m_usuario->text() == dono.nome;
    // An empty box names the user last picked, and nobody before a pick; a name only typed is told who the owner is.
    const bool vazio = m_usuario->text().simplified().isEmpty();
    const QString nome = vazio && !m_usuario->escolhido() ? QString() : dono.nome;
    // A public scan is not questioned, though its answer carries the owner's code as well.
    if (!m_publico->isChecked() && !donoAVista
        && !messages::confirm("Scanner", "Essa digitalização sera marcada como particular para o usuario " + nome
                                             + "\nDeseja continuar?")) {
        m_usuario->setFocus();
        return {};
    }
    return RespostaScanner{.modo = ModoArquivo(m_tipo->currentIndex()),
                           .publico = m_publico->isChecked(),
                           .codUser = dono.codigo,
                           .origem = m_pedido.origem};
}

bool OptionsPanel::querDefault() const
{
    return m_default->isChecked();
}

void OptionsPanel::salvaDefault(bool exibirInterface)
{
    // A scanner that is switched off today is still the default.
    if (m_sourceList->currentIndex() >= 0)
        m_scannerDefault = m_sourceList->currentText();
    SalvaDefault({m_scannerDefault, m_tipo->currentText(), exibirInterface});
}

} // namespace quorvan::scanner
