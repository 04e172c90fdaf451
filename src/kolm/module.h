#pragma once

#include "files/repository.h"
#include "kolm/queries.h"
#include "records/entrydetail.h"
#include "shared/loader.h"
#include "shared/requests/documents.h"
#include "shared/rights.h"
#include "ui/gridmoduletabs.h"

class QBoxLayout;
class QComboBox;

namespace quorvan::search {
struct Escolha;
}

namespace quorvan::ui {
class DateEdit;
class DetailPane;
} // namespace quorvan::ui

namespace quorvan::kolm {

/// The Kolm module over the entries that financial scripts describe. Its tabs, their periods and searches come from
/// the office database; the pane beside the grid shows the entry under the cursor with its files. An opening while the
/// window is visible reuses it and loads its tabs again; it is freed as it closes, and the next opening builds it
/// afresh.
class TFrmModuloKolm : public ui::TabbedGridModuleWindow<Aba> {
    Q_OBJECT

public:
    TFrmModuloKolm();

    /// Runs the current tab's search: "MENU" over the tab's default period, which the period bar then shows, or
    /// "BUSCA" over the period bar's days.
    enum class Modo { Menu, Busca };
    void buscaKolm(Modo modo);

    /// The entry that the details pane shows; key 0 for none.
    files::Origem exibido() const;

    /// What the file panel's repository button asks for: every selected entry, in the order shown.
    AbreRepositorio pedidoDeRepositorio() const;

    /// Searches again and shows that entry, when the tab lists it: after the entry editor has saved it.
    void mostraLancamento(int codKolm);

private:
    QLayout* createCriteria();
    void menuCarregando() override;
    void abreAba(const Aba& aba) override;
    void buscaPeriodo(int codMenu, int codPeriodo);
    void mostraPeriodos(const QList<Periodo>& periodos, int codPeriodo);
    void escolhePeriodo(int index);
    void mostraLinhas(ui::Arrangement linhas);

    void populaCamposInformacao();
    void fillMenu(QMenu* menu);

    void abreOpcoes();
    /// The grid's current row, if any.
    std::optional<db::Row> linhaAtual() const;
    /// The tab shown; none before the tabs have come, which the user is told.
    const Aba* abaDoComando() const;
    void novoLCTOKolm();
    void editaLCTOKolm(bool copia);
    void pagarReceber();
    void editaDaPesquisa(const search::Escolha& escolha, const QString& definicao);

    void deletaLancamento();
    void enviaEmail();
    /// The command bar and the grid's menu say differently that there is nothing to export yet.
    void exporta(const QString& semBusca);

    QComboBox* m_periodo;
    ui::DateEdit* m_inicio;
    ui::DateEdit* m_fim;
    ui::DetailPane* m_detail;
    /// The shown entry, with its files and commands.
    records::EntryDetail m_entrada;

    QList<Periodo> m_periodos;

    Loader m_periodoLoader;
    Loader m_pesquisa;
    /// Of the entry commands; another row or tab drops a command whose rights are on their way.
    Direitos m_direitos;
};

} // namespace quorvan::kolm
