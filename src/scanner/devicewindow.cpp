/*
 * Shows a scanner's resolution, colour mode, paper source and duplex choices, and hands the user's
 * picks to a callback. The constructor fills the controls from the offered choices and selects the
 * current settings. The button and the Enter keys both end in confirma(), which finishes the
 * window and then replies; Escape closes it without a reply.
 */
#include "scanner/devicewindow.h"

#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>

namespace quorvan::scanner {

namespace {

/// The words that most drivers use; others are shown as they come.
QString emPortugues(const QString& palavra)
{
    static const QHash<QString, QString> conhecidas{
        {"Color", "Colorido"},
        {"Gray", "Tons de cinza"},
        {"Lineart", "Preto e branco"},
        {"Halftone", "Meio-tom"},
        {"Flatbed", "Mesa"},
        {"ADF", "Alimentador"},
        {"Automatic Document Feeder", "Alimentador"},
        {"ADF Front", "Alimentador, frente"},
        {"ADF Back", "Alimentador, verso"},
        {"ADF Duplex", "Alimentador, frente e verso"},
    };
    // An unknown word is its own fallback.
    return conhecidas.value(palavra, palavra);
}

// Each item shows the translated word but carries the driver's own as its data, which is what
// confirma() sends back: "Gray" reads "Tons de cinza" and returns as "Gray". The current word is
// therefore looked up by data, not by text. With a single word there is nothing to choose, so the
// box is disabled.
QComboBox* escolha(const QString& objectName, const QStringList& palavras, const QString& atual)
{
    auto* combo = ui::named<QComboBox>(objectName);
    for (const QString& palavra : palavras)
        combo->addItem(emPortugues(palavra), palavra);
    combo->setCurrentIndex(combo->findData(atual));
    combo->setEnabled(palavras.size() > 1);
    return combo;
}

} // namespace

DeviceWindow::DeviceWindow(const QString& nome, const acquisition::Choices& choices,
                           Reply<const acquisition::Settings&> chosen)
    : Window("FrmInterfaceScanner")
    , m_chosen(std::move(chosen))
    , m_resolucao(ui::named<QComboBox>("CmbResolucao"))
    , m_modo(escolha("CmbModoCor", choices.modes, choices.current.mode))
    , m_origem(escolha("CmbOrigemPapel", choices.feeds, choices.current.feed))
    , m_frenteVerso(ui::named<QCheckBox>("ChkFrenteVerso", "Frente e verso"))
{
    setTitle("Interface do Scanner");
    setWindowModality(Qt::ApplicationModal);
    for (const int resolucao : choices.resolutions)
        m_resolucao->addItem(QString("%1 dpi").arg(resolucao), resolucao);
    m_resolucao->setCurrentIndex(m_resolucao->findData(choices.current.resolution));
    m_resolucao->setEnabled(choices.resolutions.size() > 1);
    m_frenteVerso->setChecked(choices.current.duplex.value_or(false));
    // A scanner that reports no duplex setting gets a disabled box. confirma() relies on this:
    // disabled means that no value is sent, which is not the same as false.
    m_frenteVerso->setEnabled(choices.current.duplex.has_value());

    auto* bar = new ui::CommandBar("PnlBotoes");
    bar->addCommand("BtnIniciar", "scanner", "Digitalizar", [this] { confirma(); });
    setBody(ui::column({ui::column({ui::label("LblScanner", nome, "muted"), ui::captioned("Resolução", m_resolucao),
                                    ui::captioned("Cor", m_modo), ui::captioned("Origem do papel", m_origem),
                                    m_frenteVerso, ui::stretch},
                                   ui::spacing, ui::margin),
                        bar},
                       0));
    resize(360, sizeHint().height());
    m_resolucao->setFocus();
}

void DeviceWindow::keyPressEvent(QKeyEvent* event)
{
    // Qt::Key_Enter is the one on the numeric keypad.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        confirma();
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        Window::keyPressEvent(event);
}

void DeviceWindow::confirma()
{
    // Once the window is gone, a further key press or click must not reply a second time.
    if (!isVisible())
        return;
    // The window is finished before the callback runs, so whatever that opens does not meet this
    // modal window. The controls are still read after this call, so finish() must not destroy them
    // at once.
    finish();
    m_chosen({.resolution = m_resolucao->currentData().toInt(),
              .mode = m_modo->currentData().toString(),
              .feed = m_origem->currentData().toString(),
              .duplex = m_frenteVerso->isEnabled() ? std::optional(m_frenteVerso->isChecked()) : std::nullopt});
}

} // namespace quorvan::scanner
