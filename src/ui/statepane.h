#pragma once

#include <QPointer>
#include <QStackedWidget>

class QLabel;

namespace quorvan::ui {

/// Shows a list or a detail, or in its place why there is none: it is loading, it is empty, or it failed. A pane too
/// short for the picture and the text shows the text alone, ended by an ellipsis where even that is too long.
class StatePane : public QStackedWidget {
    Q_OBJECT

public:
    enum class State { Content, Loading, Empty, Error };

    /// Without content, setContent() must follow.
    StatePane(const QString& objectName, QWidget* content, QWidget* parent = nullptr);

    /// For content built with this pane as its parent, which spares restyling it.
    void setContent(QWidget* content);

    void showContent();
    void showLoading(const QString& text = "Carregando, aguarde...");
    void showEmpty(const QString& text);
    void showError(const QString& text);

    State state() const { return m_state; }

    /// What stands in place of the content; empty while that is shown.
    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState(State state, const QString& text, const QIcon& picture);
    void placePicture();

    QWidget* m_page; ///< Where the picture and the text stand; all three are made where they stay.
    QLabel* m_picture;
    QLabel* m_text;
    State m_state = State::Content;
    bool m_contentWaits = false; ///< The content is put forward when the pane is first shown.
    QPointer<QWidget> m_focused;
};

} // namespace quorvan::ui
