#pragma once

#include "ui/html/htmlpane.h"
#include "ui/statepane.h"

namespace quorvan::ui {

class ScrollArrows;

/// The details of one record, ready to drop into a window: an HTML pane with its scroll arrows, its load and the
/// states of that, and with links that are followed.
///
///     m_detail->load(dadosTarefa(codTarefa));
///     m_detail->showEmpty("Nenhuma tarefa selecionada");
class DetailPane : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString connecting; ///< Painted until the load has its connection; none when empty.
        QString loading = "Buscando detalhes";
        QString listing; ///< Painted once the rows have come, while the detail is laid out; none when empty.
        QString empty = "Nenhum Detalhe Encontrado";
        QString error = "Ocorreu um erro ao pesquisar os detalhes."; ///< Above the failure's own text.
    };

    /// Given its parent, the pane is styled where it stays.
    explicit DetailPane(const QString& objectName, const QString& paneName = "HtmlDados", QWidget* parent = nullptr);

    void setTexts(Texts texts) { m_texts = std::move(texts); }

    /// Shows the answer of a detail function: see HtmlDetail. The work runs on a worker thread.
    void load(const db::Statement& statement);
    void load(std::function<db::Rows(db::Connection&)> work);

    /// For hosts that load the detail along with other things. Each of these cancels a running load().
    void showDetail(const HtmlDetail& detail);
    void showLoading();
    void showEmpty(const QString& text);
    void showError(const QString& error);

    HtmlPane* pane() const { return m_pane; }
    StatePane::State state() const { return m_state->state(); }
    QString stateText() const { return m_state->text(); }

signals:
    /// After each of the above; true when a detail is now shown.
    void shownChanged(bool shown);

private:
    void reset();

    StatePane* m_state;
    ScrollArrows* m_arrows; ///< What the state pane shows as its content: the pane, within its arrows.
    HtmlPane* m_pane;
    Texts m_texts;
    Loader m_loader;
};

} // namespace quorvan::ui
