/*
 * Lets the user choose which files of the selected records to export, how to name them and where
 * to save them, then hands the job to DownloadArquivoLote(). One dialog is shared between callers,
 * so prepara() must reset it before it is shown. Confirming checks the choices and opens a folder
 * picker; once a folder is chosen, exporta() asks the caller's function for the keys and starts
 * the job. m_exportando keeps the confirm button disabled until that job has ended.
 */
#include "files/exportador.h"

#include "shared/messages.h"
#include "ui/commandbar.h"
#include "ui/inputs/dropdown.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QToolButton>

namespace quorvan::files {

namespace {

constexpr auto topic = "Aviso";

/// In the order of NomeExportado.
const QStringList nomes{"Codigo do Arquivo", "Tipo do Arquivo", "Numeração do Local"};

} // namespace

void abreExportador(OrigemExportador origem, QWidget* janela, std::function<QStringList()> chavesSelecionadas)
{
    auto* dialogo = ui::single<TFrmImpressaoLancamento>();
    dialogo->prepara(origem, janela, std::move(chavesSelecionadas));
    dialogo->showCentred(janela);
}

TFrmImpressaoLancamento::TFrmImpressaoLancamento()
    : Window("FrmImpressaoLancamento")
{
    setTitle("Exportador");
    createBody();
}

void TFrmImpressaoLancamento::createBody()
{
    m_guia = ui::named<QCheckBox>("ChkGuia", "Arquivo guia");
    m_conclusao = ui::named<QCheckBox>("ChkConc", "Arquivo Conclusão");
    m_todos = ui::named<QCheckBox>("chkTodos", "Todos");
    m_prefixo = ui::dropDown("CmbPrefixo");
    // Offered prefixes; the user may type one of their own.
    ui::takeTypedText(m_prefixo);
    m_prefixo->addItems({"ARQ_", "CONC_", "GUIA_"});
    m_nome = ui::dropDown("CmbNome");
    m_nome->addItems(nomes);
    m_prefixo->setMinimumContentsLength(8);
    m_nome->setMinimumContentsLength(18);

    auto* commands = new ui::CommandBar("PnlComandos");
    m_confirmar = commands->addCommand("BtnConfirmar", "export", "Confirmar", [this] { confirma(); });

    setBody(ui::column(
        {{ui::column({ui::label("LblTipoArquivo", "Tipo de Arquivo", "heading"), m_guia, m_conclusao, m_todos,
                      ui::label("LblSalvarComo", "Salvar no destimo como", "heading"),
                      ui::row({{ui::captioned("Prefixo", m_prefixo), 1}, {ui::captioned("Nome", m_nome), 2}})},
                     ui::spacing, ui::margin),
          1},
         commands},
        0));

    // "Todos" stands exactly while the user has it checked or both files are.
    connect(m_todos, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado) {
            m_guia->setChecked(true);
            m_conclusao->setChecked(true);
        }
    });
    connect(m_guia, &QCheckBox::clicked, this, &TFrmImpressaoLancamento::marcaArquivo);
    connect(m_conclusao, &QCheckBox::clicked, this, &TFrmImpressaoLancamento::marcaArquivo);
}

void TFrmImpressaoLancamento::prepara(OrigemExportador origem, QWidget* janela,
                                      std::function<QStringList()> chavesSelecionadas)
{
    m_origem = origem;
    m_chaves = std::move(chavesSelecionadas);
    // The link to the previous caller's window is cut first. Left in place, the end of that window
    // would close the dialog while it serves another.
    disconnect(m_fechaComJanela);
    m_janela = janela;
    if (janela)
        m_fechaComJanela = connect(janela, &QObject::destroyed, this, &Window::finish);

    const bool financeiro = origem == OrigemExportador::Financeiro;
    m_guia->setText(financeiro ? "Arquivo guia" : "Arquivo principal");
    m_conclusao->setVisible(financeiro);
    // "Todos" is cleared as well: left checked over two cleared boxes, it would export every file of the next
    // caller's records once either box is checked.
    for (QCheckBox* box : {m_guia, m_conclusao, m_todos})
        box->setChecked(false);
    // Nothing is chosen beforehand. confirma() recognises a missing prefix by its blank text and a
    // missing name by an index below 0, so both states are restored here.
    m_prefixo->setCurrentIndex(-1);
    m_prefixo->clearEditText();
    m_nome->setCurrentIndex(-1);
    // m_exportando is not reset, so a dialog opened again during an export keeps its button
    // disabled until that export ends.
    atualizaConfirmar();
}

void TFrmImpressaoLancamento::marcaArquivo(bool marcado)
{
    m_todos->setChecked(marcado && m_guia->isChecked() && m_conclusao->isChecked());
}

void TFrmImpressaoLancamento::atualizaConfirmar()
{
    m_confirmar->setEnabled(!m_exportando);
}

void TFrmImpressaoLancamento::confirma()
{
    if (!m_guia->isChecked() && !m_conclusao->isChecked())
        return messages::warn(topic, "Informe qual Arquivo deseja imprimir.");
    // Only this check trims: a prefix of spaces alone is refused, but any other goes to the job as
    // it was typed.
    if (m_prefixo->currentText().trimmed().isEmpty())
        return messages::warn(topic, "Informe qual o prefixo deseja dar ao nome do arquivo");
    if (m_nome->currentIndex() < 0)
        return messages::warn(topic, "Informe qual o nome do arquivo");

    auto* dialog = ui::named<QFileDialog>("DlgEscolhePasta", this, messages::caption("Exportador"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // Queued, so that the picker is gone when a warning shows.
    connect(dialog, &QFileDialog::fileSelected, this, &TFrmImpressaoLancamento::exporta, Qt::QueuedConnection);
    // Returns at once, and the choice arrives through fileSelected. Cancelling does not emit it,
    // so nothing is exported and the choices stay.
    dialog->open();
}

void TFrmImpressaoLancamento::exporta(const QString& pasta)
{
    // Asked now, so that the keys are those selected as the folder was chosen.
    const QStringList chaves = m_chaves && m_janela ? m_chaves() : QStringList();
    // Also reached when the caller gave no function for the keys or its window is not set.
    if (chaves.isEmpty())
        return messages::warn(topic, "Nenhuma informação selecionada!");

    // The index is cast straight to NomeExportado, so the list and the enumeration must keep the
    // same order: index 1, "Tipo do Arquivo", is TipoDoArquivo. confirma() has already turned away
    // -1.
    Lote lote{.pasta = pasta,
              .prefixo = m_prefixo->currentText(),
              .nome = NomeExportado(m_nome->currentIndex()),
              .lancamentos = chaves,
              .escolha = {m_guia->isChecked(), m_conclusao->isChecked(), m_todos->isChecked()},
              .origem = m_origem};
    // Set before the job starts, so that the callback, whenever it comes, has the last word. Set
    // afterwards, it could overwrite an early answer and leave the button disabled.
    m_exportando = true;
    atualizaConfirmar();
    DownloadArquivoLote(std::move(lote), {this, [this](const Result& result) {
                                              m_exportando = false;
                                              atualizaConfirmar();
                                              // A failed export keeps the choices, to be confirmed again.
                                              if (result)
                                                  finish();
                                          }});
}

} // namespace quorvan::files
