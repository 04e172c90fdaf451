#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QMimeData;

namespace quorvan::ui {
class StatePane;
}

namespace quorvan::scanner {

class PageModel;
class PageView;

/// The lower half of the window: the pages, their menu, and the place to drop images on.
class PagesPanel : public QWidget {
    Q_OBJECT

public:
    explicit PagesPanel(PageModel& paginas);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createMenu();
    QAction* addCommand(const QString& objectName, const QString& text, const QKeySequence& keys,
                        std::function<void()> command);
    void mostraTotal();
    void recebe(const QMimeData& dados);

    QStringList selecionados() const;

    /// Empty, with the user told, when there are none.
    QStringList exigeSelecionados() const;

    void abrir();
    void atualizar();
    void adicionar(const QStringList& arquivos, const std::function<QString(const QString&)>& descreveErro);
    void girar(int graus);
    void remover();

    PageModel& m_paginas;
    PageView* m_lista;
    ui::StatePane* m_estado;
    QLabel* m_total;
    QMenu* m_menu;
    QAction* m_selecionarTudo = nullptr;
    QAction* m_adicionar = nullptr;
};

} // namespace quorvan::scanner
