#pragma once

#include "ui/html/htmldetail.h"
#include "ui/html/pictures.h"

#include <QTextBrowser>

class QPagedPaintDevice;

namespace quorvan::ui {

/// Shows HTML that the database wrote, to be read, copied, dragged out and printed. Pictures arrive in the background.
/// Most windows want DetailPane, which adds the load, its states and the following of links.
class HtmlPane : public QTextBrowser {
    Q_OBJECT

public:
    explicit HtmlPane(const QString& objectName = "HtmlDados", QWidget* parent = nullptr);

    /// Use this rather than setHtml(): it is also what gets printed.
    void setDetail(const HtmlDetail& detail);
    const HtmlDetail& detail() const { return m_detail; }

    /// Asks for a printer, then prints.
    void askAndPrint();

    /// Prints what is shown now. The job runs in the background and outlives the pane.
    void printTo(std::shared_ptr<QPagedPaintDevice> device) const;

signals:
    /// The target exactly as the HTML has it. The pane itself follows no link: see RotinaDadosHTML().
    void linkClicked(const QString& target);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void passOnIfActivated(const QString& target);

    HtmlDetail m_detail;
    Pictures m_pictures;
    bool m_linkActivated = false;
};

} // namespace quorvan::ui
