/*
 * Opens an export window for a grid's selected rows, lets the user tick columns and name a file,
 * and has a worker write the workbook. The grid's selection flows through follow() into m_sheet;
 * exporta() copies that sheet for the worker, which counts rows in a shared atomic that a timer
 * polls for the progress bar. The finished draft comes back and is committed here. State changes
 * end in updateControls(), which derives what is enabled from m_export, m_sheet, m_written and the
 * inputs.
 */
#include "search/export/exportwindow.h"

#include "shared/messages.h"
#include "shared/opening.h"
#include "ui/buttonedit.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvan::search {

namespace {

constexpr auto topic = "Exportador";

QDir documentsFolder()
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return documents.exists() ? documents : QDir::home();
}

QString suggestedPath(const QString& sheetName)
{
    // These may stand in a sheet's name but not in a Windows file name; validSheetName() has
    // already removed the slashes, colon, asterisk and question mark.
    static const QRegularExpression refused(R"([<>|"])");
    return QDir::toNativeSeparators(documentsFolder().filePath(validSheetName(sheetName).remove(refused) + ".xlsx"));
}

QString linhas(qsizetype count, const QString& participle)
{
    // The "s" after %2 is literal: 2 and "selecionada" give "2 linhas selecionadas", and 0 takes
    // the plural too.
    return count == 1 ? "1 linha " + participle : QString("%1 linhas %2s").arg(count).arg(participle);
}

QString nomeDaFolha(const Exportacao& exportacao)
{
    if (exportacao.retira.isEmpty())
        return exportacao.nomeSheet;
    // Cutting comes before removing, so the name may end up shorter than 31: a 33-character name
    // with one "/" among its first 31 gives 30.
    QString nome = exportacao.nomeSheet.left(31);
    for (const QChar caractere : exportacao.retira)
        nome.remove(caractere);
    return nome;
}

} // namespace

void exportaSelecionados(ui::ResultGrid* grid, const Exportacao& exportacao)
{
    const QString caller = exportacao.topic.isEmpty() ? exportacao.moduloOrigem : exportacao.topic;
    if (!grid || !grid->hasResult())
        return messages::warn(caller, exportacao.semBusca);
    if (grid->selectedCount() == 0)
        return messages::warn(caller, "Nenhuma informação selecionada!");
    // An export under way keeps its window, which is brought forward, and the new request is
    // dropped.
    if (auto* open = ui::existing<TFrmExportGrid>(); open && open->isExporting())
        return open->bringToFront();
    ui::fresh<TFrmExportGrid>(grid, exportacao)->showCentred(grid);
}

TFrmExportGrid::TFrmExportGrid(ui::ResultGrid* grid, const Exportacao& exportacao)
    : Window("FrmExportGrid", ui::WindowButtons::MinimizeClose)
    , m_moduloOrigem(exportacao.moduloOrigem)
    , m_sheet{nomeDaFolha(exportacao)}
{
    setTitle(topic);
    // Must come before setText() and follow(), which write to the widgets made here.
    createBody();
    resize(480, 540);
    m_arquivo->setText(suggestedPath(m_sheet.name));
    follow(*grid);

    m_progressTimer.setInterval(100);
    // Polling ten times a second spares the worker a message per row. The timer starts in
    // exporta() after m_rowsDone is set, so the pointer is not null here.
    connect(&m_progressTimer, &QTimer::timeout, this, [this] { m_progress->setValue(*m_rowsDone); });
    // The raw grid pointer is good for as long as the signal can arrive, since Qt drops the
    // connection when the grid is destroyed.
    connect(grid, &ui::ResultGrid::selectionChanged, this, [this, grid] { follow(*grid); });
    connect(this, &Window::closed, this, [this] { m_export.cancel(); });
}

void TFrmExportGrid::createBody()
{
    m_selecao = ui::label("LblSelecao", {}, "heading");
    m_todas = ui::named<QCheckBox>("ChkTodas", "Todas as colunas");
    m_colunas = ui::named<QListWidget>("LstColunas");
    ui::setRole(m_colunas, "boxed");
    m_colunas->setSpacing(2);
    m_arquivo = new ui::ButtonEdit("EdtArquivo", "folder", "Escolher o arquivo");
    m_progress = ui::named<QProgressBar>("PrgExportacao");
    m_status = ui::label("LblStatus");
    m_status->setWordWrap(true);

    auto* commands = new ui::CommandBar("PnlComandos");
    m_abrir = commands->addCommand("BtnAbrir", "file", "Abrir", [this] { abreComPrograma(m_written, topic); });
    m_cancelar = commands->addCommand("BtnCancelar", "close", "Cancelar", [this] {
        // Cancels before showStatus(), which ends in updateControls() and so reads whether an
        // export is running.
        m_export.cancel();
        showStatus("Exportação cancelada.");
    });
    m_exportar = commands->addCommand("BtnExportar", "export", "Exportar", [this] { exporta(); });

    setBody(ui::column(
        {{ui::column({m_selecao, m_todas, {m_colunas, 1}, ui::captioned("Salvar em", m_arquivo), m_progress, m_status},
                     ui::spacing, ui::margin),
          1},
         commands},
        0));

    // Uses clicked and not toggled, because updateControls() sets this box by code, which must not
    // tick or untick the columns.
    connect(m_todas, &QCheckBox::clicked, this, [this](bool checked) {
        for (int i = 0; i < m_colunas->count(); ++i)
            m_colunas->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    });
    connect(m_colunas, &QListWidget::itemChanged, this, &TFrmExportGrid::updateControls);
    connect(m_arquivo, &QLineEdit::textChanged, this, &TFrmExportGrid::updateControls);
    connect(m_arquivo, &ui::ButtonEdit::buttonClicked, this, &TFrmExportGrid::chooseFile);
}

void TFrmExportGrid::follow(const ui::ResultGrid& grid)
{
    m_sheet.rows = grid.selectedRows();
    // An empty selection keeps the last source and the ticked columns, so they survive until rows
    // are selected again. Just the row list empties, which switches the export button off.
    if (!m_sheet.rows.isEmpty()) {
        const db::Rows before = std::exchange(m_sheet.source, grid.rows());
        // The list is rebuilt when the column names or their order differ. A new search with the
        // same columns therefore keeps the user's ticks.
        if (!std::ranges::equal(before.columns(), grid.rows().columns(), {}, &db::Column::name, &db::Column::name))
            populaListaColunas(grid.offeredColumns());
    }
    m_selecao->setText(linhas(m_sheet.rows.size(), "selecionada") + " no módulo " + m_moduloOrigem);
    updateControls();
}

void TFrmExportGrid::populaListaColunas(const QList<int>& columns)
{
    // Without this, filling the list would emit itemChanged for the items and run updateControls()
    // over a half-built list; follow() calls it once at the end.
    const QSignalBlocker quiet(m_colunas);
    m_colunas->clear();
    for (const int column : columns) {
        auto* item = new QListWidgetItem(m_sheet.source.columns()[column].name, m_colunas);
        // The item remembers its index in the source, as its place in the list may differ: offered
        // columns 0 and 3 stand in list rows 0 and 1.
        item->setData(Qt::UserRole, column);
        item->setCheckState(Qt::Checked);
    }
}

QList<int> TFrmExportGrid::checkedColumns() const
{
    QList<int> columns;
    for (int i = 0; i < m_colunas->count(); ++i) {
        if (const QListWidgetItem* item = m_colunas->item(i); item->checkState() == Qt::Checked)
            columns.append(item->data(Qt::UserRole).toInt());
    }
    return columns;
}

void TFrmExportGrid::chooseFile()
{
    auto* dialog = new QFileDialog(this, messages::caption(topic), m_arquivo->text(), "Planilha (*.xlsx)");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite); // Asked on exporting, also for a typed name.
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { m_arquivo->setText(QDir::toNativeSeparators(path)); });
    // Returns at once. The path arrives later through fileSelected, and the dialog deletes itself
    // on closing.
    dialog->open();
}

std::optional<QString> TFrmExportGrid::confirmedPath()
{
    // A bare name lands in the documents folder, while an absolute path stays as it is. With the
    // ending added below, "vendas" becomes vendas.xlsx there and "vendas.xls" becomes
    // vendas.xls.xlsx.
    QString path = documentsFolder().absoluteFilePath(QDir::fromNativeSeparators(m_arquivo->text().trimmed()));
    if (!path.endsWith(".xlsx", Qt::CaseInsensitive))
        path += ".xlsx";
    m_arquivo->setText(QDir::toNativeSeparators(path));
    const QString question = QString("O arquivo %1 já existe. Deseja substituí-lo?").arg(QFileInfo(path).fileName());
    if (QFileInfo::exists(path) && !messages::confirm(topic, question))
        return std::nullopt;
    return path;
}

void TFrmExportGrid::exporta()
{
    m_sheet.columns = checkedColumns();
    // The worker gets this copy, so later changes of the grid's selection do not reach a running
    // export. It is taken before the question about the file, so it holds the rows and columns of
    // the click.
    const Sheet sheet = m_sheet;
    const std::optional<QString> path = confirmedPath();
    if (!path)
        return;

    // Keeps "Abrir" disabled until this export succeeds.
    m_written.clear();
    // A new counter for each export: a cancelled worker that is still finishing a row counts in
    // its own and cannot move the new bar.
    m_rowsDone = std::make_shared<std::atomic<int>>(0);
    m_progress->setRange(0, static_cast<int>(sheet.rows.size()));
    m_progress->setValue(0);
    m_export.startTask(
        [sheet, path = *path, rowsDone = m_rowsDone](const std::stop_token& stop) {
            // Whoever drops the last reference also removes the temporary folder, so a draft that
            // is not committed cleans up after itself.
            auto draft = std::make_shared<DraftWorkbook>(path);
            draft->write(sheet, stop, *rowsDone);
            return draft;
        },
        // Committed here, so that a cancel that comes at the last moment still leaves no file.
        [this, path = *path, count = sheet.rows.size()](const std::shared_ptr<DraftWorkbook>& draft) {
            // Throws on failure, so m_written names a file that is already in place.
            draft->commit();
            m_written = path;
            showStatus("Exportação concluída: " + linhas(count, "exportada") + '.');
        },
        [this](const QString& error) {
            showStatus("A exportação falhou.", "error");
            messages::error(topic, error);
        });
    // Started after the task and before showStatus(), because updateControls() stops the timer
    // when it finds no export running.
    m_progressTimer.start();
    showStatus("Exportando, aguarde...");
}

void TFrmExportGrid::showStatus(const QString& text, const char* role)
{
    m_status->setText(text);
    ui::setRole(m_status, role);
    updateControls();
}

void TFrmExportGrid::updateControls()
{
    const bool idle = !isExporting();
    const qsizetype checked = checkedColumns().size();
    if (idle)
        m_progressTimer.stop();
    for (QWidget* input : std::initializer_list<QWidget*>{m_todas, m_colunas, m_arquivo})
        input->setEnabled(idle);
    // An empty list counts as fully checked, 0 of 0, yet the export stays disabled because it
    // needs at least one column.
    m_todas->setChecked(checked == m_colunas->count());
    m_progress->setVisible(!idle);
    m_abrir->setEnabled(!m_written.isEmpty());
    m_cancelar->setEnabled(!idle);
    m_exportar->setEnabled(idle && checked > 0 && !m_sheet.rows.isEmpty() && !m_arquivo->text().trimmed().isEmpty());
}

} // namespace quorvan::search
