#pragma once

#include "attachments/config.h"
#include "db/rows.h"
#include "db/statement.h"
#include "files/batchdownload.h"
#include "shared/requests/documents.h"

#include <functional>

class QMenu;
class QWidget;

namespace quorvan::attachments {
class LivePanel;
}

namespace quorvan::ui {
class CommandBar;
class DetailPane;
class ResultGrid;
} // namespace quorvan::ui

namespace quorvan::records {

/// The question before an entry of the finance or the Kolm module is removed; each asks it under its own caption.
inline constexpr char perguntaDeRemocao[] = "Deseja remover este Lançamento?\nLembre-se, O servidor irá mante-lo por "
                                            "20 dias\nCaso continue excluido, será removido permanentemente!";

/// The detail of the financial entry under the cursor of a module's grid, as the finance and Kolm modules show it:
/// the entry's HTML, its files and the bar of the commands on it ("Editar", "Deletar", "E-Mail"), cleared with a
/// text, and the commands of the grid's menu over the selected entries. The files and the bar are made as they are
/// first needed, or by the module once its window has been painted.
///
///     m_entrada({.janela = this, .detalhe = m_detail, .arquivos = {…}, .guarda = …, .chave = "PK_COD_Lancamento", …})
class EntryDetail {
public:
    struct Config {
        QWidget* janela = nullptr; ///< The module, over which files are dropped.
        /// The entry's HTML, made in the module's detail, whose column holds the parts.
        ui::DetailPane* detalhe = nullptr;
        /// The module's own file panel; the pane, the drop area, the count and the warning of a file in use are given
        /// here.
        attachments::Config arquivos;
        /// Puts a part in the detail's column at the position, hidden: the module's holdInDetail().
        std::function<void(QWidget* part, int position)> guarda;
        QString chave;      ///< An entry's key column in the grid.
        QString colunaDigi; ///< Its digitisation number's.
        /// The statement of an entry's HTML, from its key and its row.
        std::function<db::Statement(int codigo, const db::Row& linha)> html;
        std::function<void()> edita;
        std::function<void()> deleta;
        std::function<void()> enviaEmail;
        /// Told each time that the detail is cleared, for what the module shows beside the entry.
        std::function<void()> limpou;
    };

    explicit EntryDetail(Config config);

    /// The files of the shown record.
    attachments::LivePanel* arquivos();
    /// The commands on the shown entry, under its files.
    ui::CommandBar* comandos();

    /// Shows the entry of that row of the grid, with its files and commands, and keeps it as the entry to select
    /// again after a search.
    void mostra(const db::Rows& rows, int row);
    /// Shows the files of another record of that row, such as a group's, whose number is in that column.
    void mostraArquivos(const db::Rows& rows, int row, const QString& colunaDigi);
    /// Shows the text in place of a record, and hides the files and the commands.
    void limpa(const QString& texto);

    /// After a search: the entry shown before is selected again where the result holds it; otherwise nothing is
    /// chosen for the user, and the detail waits for a choice.
    void retoma(ui::ResultGrid* grid);

    /// The result row of the shown record; -1 for none.
    int linha() const { return m_linha; }
    void setLinha(int row) { m_linha = row; }
    /// The entry to select again after the next search.
    void rastreia(int codigo) { m_rastreio = codigo; }

    /// The menu's commands over the selected entries.
    struct Menu {
        QString topico; ///< Of the failure of a colour's write.
        bool mudaCor = true;
        /// Of an entry's colour, as "#RRGGBB", or null for the grid's own.
        std::function<db::Statement(int codigo, bool fonte, const db::Value& cor)> alteraCor;
        std::function<void()> pintou; ///< Once a stored colour has painted rows.
    };
    /// "Alterar cor" and "Remover cor", then a separator.
    void menuDeCores(QMenu* menu, ui::ResultGrid* grid, const Menu& opcoes) const;
    /// "Exportar Arquivo(s)" of the entries selected when the dialog is confirmed.
    void exportaArquivos(QMenu* menu, ui::ResultGrid* grid, files::OrigemExportador origem) const;
    /// The captions under which "Gerar Ficha(s) do(s) Lançamento(s)" says that there is no result or no selection.
    struct Avisos {
        QString semBusca;
        QString semSelecao;
    };
    /// "Gerar Ficha(s) do(s) Lançamento(s)" of the selected entries; without a result
    /// or a selection it says so, as the export beside it does.
    void geraFichas(QMenu* menu, ui::ResultGrid* grid, GeraFichasLancamentos::Origem origem,
                    const Avisos& avisos) const;

private:
    Config m_config;
    attachments::LivePanel* m_arquivos = nullptr;
    ui::CommandBar* m_comandos = nullptr;
    int m_linha = -1;
    int m_rastreio = 0;
};

} // namespace quorvan::records
