#pragma once

#include "search/queries.h"
#include "shared/loader.h"
#include "ui/window.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quorvan::ui {
class StatePane;
}

namespace quorvan::search {

class RecordCommands;
class SearchPane;

/// The lookup-table browser: the office's tables by group, and the rows of one to search, edit and export.
class TFrmModuloTBL : public ui::ModuleWindow {
    Q_OBJECT

public:
    TFrmModuloTBL();

private:
    QWidget* createMenu(QWidget* parent);
    void carregaModuloTabela();
    void mostraGrupos(const QList<GrupoTabelas>& grupos);
    void mostraTabela(const QTreeWidgetItem* item);

    QString m_tabela;
    QTreeWidget* m_menu = nullptr;
    ui::StatePane* m_menuState = nullptr;
    SearchPane* m_pane = nullptr;
    RecordCommands* m_commands = nullptr;
    Loader m_grupos;
};

} // namespace quorvan::search
