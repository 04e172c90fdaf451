/*
 * Shows one grid row's entry in a column of HTML detail, file panel and command bar, and adds menu
 * commands that work on the grid's selection. The panel and the bar are built on first use and
 * then kept, so clearing only hides them. Two values carry the state: the shown row, which
 * clearing resets to -1, and the tracked key, which clearing leaves alone so that a later search
 * can select the entry again.
 */
#include "records/entrydetail.h"

#include "attachments/livepanel.h"
#include "files/exportador.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"
#include "ui/grid/rowcolours.h"
#include "ui/html/detailpane.h"

#include <QBoxLayout>
#include <QMenu>

namespace quorvan::records {

EntryDetail::EntryDetail(Config config)
    : m_config(std::move(config))
{
}

attachments::LivePanel* EntryDetail::arquivos()
{
    if (m_arquivos)
        return m_arquivos;
    // Works on a copy, so the module's own settings in m_config stay as given; the fields set
    // below replace whatever it put there.
    attachments::Config arquivos = m_config.arquivos;
    arquivos.contagem = attachments::Contagem::Todos; // The listed rows, removed ones too.
    arquivos.areaDeSoltar = m_config.janela;
    arquivos.avisoEmUso = "Arquivo esta aberto em outro processo, verifique!";
    arquivos.detalhe = m_config.detalhe;
    m_arquivos = new attachments::LivePanel(std::move(arquivos), m_config.detalhe->parentWidget());
    m_config.guarda(m_arquivos, 1);
    return m_arquivos;
}

ui::CommandBar* EntryDetail::comandos()
{
    if (m_comandos)
        return m_comandos;
    m_comandos = new ui::CommandBar("PnlBtnLCTO", m_config.detalhe->parentWidget());
    m_comandos->addCommand("PnlEditarLCTO", "edit", "Editar", [this] { m_config.edita(); });
    m_comandos->addCommand("PnlDeletarLCTO", "remove", "Deletar", [this] { m_config.deleta(); });
    m_comandos->addCommand("PnlEmailLCTO", "mail", "E-Mail", [this] { m_config.enviaEmail(); });
    // The cast is unchecked: the detail's parent must have a box layout. The bar goes right after
    // the files, or after the detail while there is no panel: with the detail at 0 and the files
    // at 1, it gets 2.
    const auto* coluna = static_cast<QBoxLayout*>(m_config.detalhe->parentWidget()->layout());
    m_config.guarda(m_comandos, coluna->indexOf(m_arquivos ? static_cast<QWidget*>(m_arquivos) : m_config.detalhe) + 1);
    return m_comandos;
}

void EntryDetail::mostra(const db::Rows& rows, int row)
{
    const db::Row linha = rows[row];
    m_linha = row;
    // A null key becomes 0, which retoma() takes as no entry to look for.
    m_rastreio = linha.optional(m_config.chave).toInt();
    m_config.detalhe->load(m_config.html(m_rastreio, linha));
    // Runs before comandos(), so that on first use the panel already stands in the column when the
    // bar's position is worked out.
    mostraArquivos(rows, row, m_config.colunaDigi);
    comandos()->show();
}

void EntryDetail::mostraArquivos(const db::Rows& rows, int row, const QString& colunaDigi)
{
    arquivos()->setCodDigi(rows[row].optional(colunaDigi).toString());
    m_arquivos->show();
    m_arquivos->load();
}

void EntryDetail::limpa(const QString& texto)
{
    m_linha = -1;
    m_config.detalhe->showEmpty(texto);
    // A part not made yet is still null and is skipped; clearing never creates one.
    for (QWidget* parte : std::initializer_list<QWidget*>{m_arquivos, m_comandos}) {
        if (parte)
            parte->hide();
    }
    if (m_config.limpou)
        m_config.limpou();
}

void EntryDetail::retoma(ui::ResultGrid* grid)
{
    // The tracked key survives an empty result, so the next search that holds the entry can still
    // find it.
    if (grid->rows().isEmpty())
        return limpa("Nenhum Registro Encontrado");
    if (m_rastreio == 0 || !grid->selectByKey(m_config.chave, m_rastreio)) {
        grid->clearSelection();
        limpa("Aguardando lançamento");
    }
}

void EntryDetail::menuDeCores(QMenu* menu, ui::ResultGrid* grid, const Menu& opcoes) const
{
    ui::addRowColourMenus(menu, grid,
                          {.change = "Alterar cor",
                           .remove = "Remover cor",
                           .changeEnabled = opcoes.mudaCor,
                           .key = [chave = m_config.chave](const db::Row& row) { return row.optional(chave).toInt(); },
                           .write = ui::writeColours(
                               opcoes.topico,
                               [alteraCor = opcoes.alteraCor](int codigo, ui::RowColour qual, const db::Value& cor) {
                                   // The grid's choice between font and the other colour reaches
                                   // the module as a bool, true for font.
                                   return alteraCor(codigo, qual == ui::RowColour::Font, cor);
                               }),
                           .painted = opcoes.pintou});
    menu->addSeparator();
}

void EntryDetail::exportaArquivos(QMenu* menu, ui::ResultGrid* grid, files::OrigemExportador origem) const
{
    // The dialog asks for the selection when it is confirmed, so that it exports what is selected then.
    QAction* exporta = menu->addAction("Exportar Arquivo(s)", m_config.janela, [grid, origem, this] {
        files::abreExportador(origem, m_config.janela, [grid, chave = m_config.chave] {
            QStringList chaves;
            for (const int codigo : grid->selectedKeys(chave))
                chaves << QString::number(codigo);
            return chaves;
        });
    });
    // Decided once, as the menu is built, whereas the keys are read later.
    exporta->setEnabled(!grid->selectedRows().isEmpty());
}

void EntryDetail::geraFichas(QMenu* menu, ui::ResultGrid* grid, GeraFichasLancamentos::Origem origem,
                             const Avisos& avisos) const
{
    QAction* fichas =
        menu->addAction("Gerar Ficha(s) do(s) Lançamento(s)", m_config.janela, [grid, origem, avisos, this] {
            // Asked before the selection, because without a result nothing can be selected and the
            // other warning would mislead.
            if (!grid->hasResult())
                return messages::warn(avisos.semBusca, "Efetue uma busca, exportar");
            if (grid->selectedRows().isEmpty())
                return messages::warn(avisos.semSelecao, "Nenhuma informação selecionada!");
            Navigation::open(GeraFichasLancamentos{.origem = origem, .codigos = grid->selectedKeys(m_config.chave)},
                             m_config.janela);
        });
    // Depends only on whether the request can be opened, so the click itself has to check result
    // and selection.
    fichas->setEnabled(Navigation::canOpen<GeraFichasLancamentos>());
}

} // namespace quorvan::records
