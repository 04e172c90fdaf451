#pragma once

#include "ui/buttonedit.h"

#include <QPlainTextEdit>

#include <functional>

class QMenu;

namespace quorvan::registration {

/// What the digitization box lets the user type; a pasted or read number is taken as it stands.
class DigitalizacaoEdit final : public ui::ButtonEdit {
public:
    explicit DigitalizacaoEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

/// The text that the user captured from the document, or pasted, in upper case as typed text is too. Its menu sends
/// the selection, or the whole text, to a field of the form.
class TextoCapturado final : public QPlainTextEdit {
public:
    using Destinos = std::function<void(QMenu&, const QString&)>;

    explicit TextoCapturado(Destinos destinos, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Destinos m_destinos;
};

/// The case search box. Its menu pastes, pastes and searches, copies, and selects all; a double click opens the case on
/// show in the case window.
class BuscaEdit final : public ui::ButtonEdit {
public:
    struct Acoes {
        std::function<void()> pesquisa;
        std::function<void()> selecionaTudo;
        std::function<bool()> abreProcesso; ///< False while no case is on show.
    };

    explicit BuscaEdit(QWidget* parent = nullptr);

    void setAcoes(Acoes acoes) { m_acoes = std::move(acoes); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Acoes m_acoes;
};

} // namespace quorvan::registration
