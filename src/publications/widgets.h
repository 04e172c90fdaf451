#pragma once

#include "ui/cards/card.h"
#include "ui/widgets.h"

#include <QDate>
#include <QPlainTextEdit>

#include <optional>

class QCheckBox;
class QLayout;
class QLineEdit;
class QWidget;

namespace quorvan::ui {
class CardList;
}

namespace quorvan::publications {

/// The topic of the module's messages.
inline const QString topico = "Publicação";

/// A date box of the window, as "Dt. Andamento" and "Dt. Limite".
QLineEdit* campoDeData(const QString& name);

/// Empty when the box holds no digit; no value when it holds some that are no date.
std::optional<std::optional<QDate>> leData(const QLineEdit* edit);

/// An on/off switch of the window, such as "Cadastrar" of the task.
QCheckBox* chave(const QString& name, const QString& caption);

/// A list with room for its first cards whole, and for one card while it is empty, so that it does not jump when a
/// search ends. Given its section, it is styled where it stays.
ui::CardList* lista(const QString& name, int cartoes, int vazia, QWidget* parent = nullptr);

/// A card of two captioned lines, as the progress types and the other numbers show.
ui::Card cartao(int key, const QString& legenda1, const QString& valor1, const QString& legenda2,
                const QString& valor2);

/// The index of the card picked in the list, -1 for none.
int escolhido(const ui::CardList* list);

/// A list's status, painted at once: the step that it names runs before the window paints again.
void mostraAgora(QLabel* status, const QString& texto);

/// A titled section of the filing column, its content below the title.
QWidget* secao(QWidget* parent, const QString& name, const QString& titulo, QLayout* conteudo);
/// The same section made first, for content built inside it, and filled by preencheSecao().
QWidget* secao(QWidget* parent, const QString& name);
void preencheSecao(QWidget* secao, const QString& titulo, QLayout* conteudo);

/// A column that scrolls where the window is too short for it and otherwise fills the area: its height is always its
/// content's least or the area's, never what it once needed.
class Coluna final : public ui::SizingScrollArea {
public:
    using SizingScrollArea::SizingScrollArea;

protected:
    void place() override;
};

/// The publication's text, whose menu searches with the selection and teaches keywords.
class TextoPublicacao final : public QPlainTextEdit {
public:
    explicit TextoPublicacao(std::function<void(QPoint)> menu, QWidget* parent = nullptr);

    /// Selects the text's first NUL, which the box does not draw; false when the text holds none.
    bool selecionaNulo();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void(QPoint)> m_menu;
};

/// Tells the user, and puts the focus where the fault is.
void aviso(const QString& texto, QWidget* foco = nullptr);

} // namespace quorvan::publications
