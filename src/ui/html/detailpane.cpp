#include "ui/html/detailpane.h"

#include "shared/links.h"
#include "ui/scrollarrows.h"
#include "ui/widgets.h"

namespace quorvan::ui {

DetailPane::DetailPane(const QString& objectName, const QString& paneName, QWidget* parent)
    : QWidget(parent)
    , m_state(new StatePane(objectName + "Estado", nullptr, this))
    , m_arrows(new ScrollArrows(Qt::Vertical, m_state))
    , m_pane(new HtmlPane(paneName, m_arrows))
{
    // Made where they stay. Until a detail comes, the pane is hidden behind a state, and its arrows come only once a
    // detail is longer than the pane.
    m_arrows->hold(m_pane);
    m_state->setContent(m_arrows);
    setObjectName(objectName);
    setLayout(column({m_state}));
    connect(m_pane, &HtmlPane::linkClicked, this, [this](const QString& target) { RotinaDadosHTML(target, this); });
}

void DetailPane::load(const db::Statement& statement)
{
    load([statement](db::Connection& db) { return db.query(statement); });
}

void DetailPane::load(std::function<db::Rows(db::Connection&)> work)
{
    showLoading();
    if (!m_texts.connecting.isEmpty())
        m_state->showLoading(m_texts.connecting);
    m_loader.startWithProgress(
        {},
        [work = std::move(work), connecting = !m_texts.connecting.isEmpty(),
         searching =
             [this] {
                 // Painted at once, so that the step shows even when the rows follow in the same turn.
                 m_state->showLoading(m_texts.loading);
                 m_state->repaint();
             }](db::Connection& db, const Loader::Progress& progress) {
            if (connecting)
                progress(searching);
            return HtmlDetail::fromRows(work(db));
        },
        [this](const std::optional<HtmlDetail>& detail) {
            if (detail && !m_texts.listing.isEmpty()) {
                m_state->showLoading(m_texts.listing);
                m_state->repaint();
            }
            if (detail)
                showDetail(*detail);
            else
                showEmpty(m_texts.empty);
        },
        [this](const QString& error) { showError(error); });
}

void DetailPane::showDetail(const HtmlDetail& detail)
{
    m_loader.cancel();
    m_pane->setDetail(detail);
    m_state->showContent();
    emit shownChanged(true);
}

void DetailPane::showLoading()
{
    m_state->showLoading(m_texts.loading);
    reset();
}

void DetailPane::showEmpty(const QString& text)
{
    m_state->showEmpty(text);
    reset();
}

void DetailPane::showError(const QString& error)
{
    m_state->showError(m_texts.error + "\n" + error);
    reset();
}

void DetailPane::reset()
{
    m_loader.cancel();
    // Emptying a document that is already empty still lays it out again.
    if (!m_pane->detail().html.isEmpty() || !m_pane->detail().queryHeadPrint.isEmpty())
        m_pane->setDetail({});
    emit shownChanged(false);
}

} // namespace quorvan::ui
