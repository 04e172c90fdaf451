#pragma once

#include "files/repository.h"
#include "support/casewindow.h"
#include "support/journey.h"
#include "ui/grid/resultgrid.h"

/// The offices that office.sql generates, and the steps that several figures take in them. Unlike the helpers of the
/// tests, a step does not wait for what it has started.
namespace quorvan::bench {

inline constexpr int lawyer = 7; ///< The user that logs on.
inline constexpr int longCase = 500;
inline constexpr int longCaseEntries = 500;
inline constexpr char rareParty[] = "Zuleica Quaresma"; ///< Only the long case has it.
inline constexpr char commonParty[] = "Silva";          ///< Fills the list of results.

/// The whole program, with a lawyer logged on to a generated office.
class GeneratedOffice : public test::Journey {
public:
    enum class Size { Small, Large, Huge };

    explicit GeneratedOffice(Size size = Size::Large);

    /// Starts the program anew.
    void logOnTo(Size size);

    /// Brings the main menu up, and gives the click on the module's tile, which waits for nothing that it starts.
    std::function<void()> tileClick(Modulo modulo);

    /// Hands the generated office this object's storage account first, since the office hands it to its users.
    void logOn(int codUser) override;

    /// Runs SQL as the server's administrator in the generated office that the program uses (sql() runs it in the
    /// demo office that the directory was cloned beside, which the program does not see).
    db::Rows inOffice(const QString& text, QList<db::Value> values = {});

private:
    std::unique_ptr<db::Connection> m_office;
};

struct Editor {
    const char* tab;
    const char* button;
    const char* window;
};

/// Those that the tabs of the long case open from their commands.
inline constexpr Editor editors[] = {
    {"PnlProcAndamento", "BtnNovo", "FrmInfAndamento"},
    {"PnlProcAndamento", "BtnEditar", "FrmInfAndamento"},
    {"PnlProcAndamento", "BtnRepositorioArq", "FrmRepositorio"},
    {"PnlProcTarefa", "BtnAdicionar", "FrmInfTarefa"},
    {"PnlProcTarefa", "BtnEditar", "FrmInfTarefa"},
    {"PnlProcParticipante", "BtnEdtPartes", "frminfParticipante"},
    {"PnlProcDeposito", "BtnNovo", "FrmInfDeposito"},
    {"PnlProcOutroNumero", "BtnAdicionar", "FrmInfOutCodigo"},
    {"PnlProcObjeto", "LblNovoObjeto", "FrmInfObjeto"},
    {"PnlProcAvaliacao", "Label1", "FrmCampos"},
    {"PnlProcLancamento", "BtnNovo", "FrmInfLancamento"},
};

void startClick(const QWidget* parent, const QString& name);

/// Presses Enter on that text in a search box.
void startSearch(const QWidget* parent, const QString& box, const QString& text);

/// Those that can be clicked.
QStringList tabsOf(const test::CaseWindow& consulta);

/// Closes the window, and agrees when it asks.
void close(test::Office& office, const QString& window);

/// A search window whose Enter fetches 20 columns for every case of the office.
class Report {
public:
    Report();

    void search() const;

    QWidget* const window;
    ui::ResultGrid* const grid;
};

/// The grid's lines, once it holds a result of at least that many rows (every case of the large office).
std::function<QWidget*()> linesOf(const ui::ResultGrid* grid, int rows = 100'000);

/// The slowest sort, grouping or filter by any visible column of the grid, each on a result not ranked yet.
double slowestRegroup(ui::ResultGrid* grid);

/// A file of 256 MiB that does not compress.
QString writeLargeFile();

/// The record that takes the uploads.
files::Origem firstEntry();

} // namespace quorvan::bench
