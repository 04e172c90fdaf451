#pragma once

#include "search/export/workbook.h"
#include "shared/loader.h"
#include "ui/window.h"

#include <QTimer>

class QCheckBox;
class QListWidget;
class QProgressBar;
class QToolButton;

namespace quorvan::ui {
class ButtonEdit;
class ResultGrid;
} // namespace quorvan::ui

namespace quorvan::search {

struct Exportacao {
    QString nomeSheet;    ///< Made a valid sheet name here.
    QString moduloOrigem; ///< Ends the line "2 linhas selecionadas no módulo ".
    QString topic;        ///< Of the warnings; the module's word unless given.
    QString semBusca = "Efetue uma busca, para exportar.";
    /// Taken out of the sheet's name once it is cut to 31 characters, where a module does so: the finance module's
    /// "/" and "-". The file's suggested name follows the sheet's.
    QString retira;
};

/// "Exportar Selecionados": opens the exporter, or warns that the grid has no result (or is not made yet) or no
/// selected row.
void exportaSelecionados(ui::ResultGrid* grid, const Exportacao& exportacao);

/// The "Exportador": writes the selected rows and the checked columns of a grid to a workbook.
/// It follows the grid's selection, and keeps the last one when the grid's window closes. Closing it cancels.
class TFrmExportGrid : public ui::Window {
    Q_OBJECT

public:
    TFrmExportGrid(ui::ResultGrid* grid, const Exportacao& exportacao);

    bool isExporting() const { return m_export.isRunning(); }

private:
    void createBody();
    void follow(const ui::ResultGrid& grid);
    void populaListaColunas(const QList<int>& columns);
    QList<int> checkedColumns() const;
    void chooseFile();
    std::optional<QString> confirmedPath();
    void exporta();
    void showStatus(const QString& text, const char* role = "muted");
    void updateControls();

    QString m_moduloOrigem;
    Sheet m_sheet;
    QString m_written; ///< The file of the last export, if that succeeded.
    std::shared_ptr<std::atomic<int>> m_rowsDone;
    QTimer m_progressTimer;
    Loader m_export;

    QLabel* m_selecao = nullptr;
    QCheckBox* m_todas = nullptr;
    QListWidget* m_colunas = nullptr;
    ui::ButtonEdit* m_arquivo = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QToolButton* m_abrir = nullptr;
    QToolButton* m_cancelar = nullptr;
    QToolButton* m_exportar = nullptr;
};

} // namespace quorvan::search
