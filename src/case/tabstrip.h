#pragma once

#include "case/queries.h"
#include "case/rememberedtext.h"
#include "shared/loader.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QStackedWidget;

namespace quorvan::cases {

class ScrollRow;

/// The tabs of the selected case, as the database lists them for its portfolio. It remembers the tab chosen last.
/// Ctrl+Tab and Ctrl+Page Down choose the next tab, with Shift or Page Up the one before, from anywhere in the window.
class TabStrip : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, it is styled where it stays.
    explicit TabStrip(QWidget* parent = nullptr);

    /// Reads the menu and chooses a tab. The old tabs stay meanwhile: they are mostly the same.
    void criaMenuTopProcesso(int codCarteira);
    void cancel() { m_menu.cancel(); }

    /// Names, as abaInicial() takes it, the tab that the next menu or the next choose() selects. A named tab is
    /// remembered at once, also when the case has no such tab.
    void request(const QString& aba);

    /// Selects the requested or else the remembered tab, also when it is selected already. While the menu is being
    /// read, that is left to its arrival.
    void choose();

    /// With the case shown already: selects the requested tab when the case has one of that name, and else nothing.
    void chooseRequested();

    /// Writes the remembered tab now.
    void flush() { m_ultimaAba.flush(); }

signals:
    void chosen(const quorvan::cases::Aba& aba, int position);

private:
    ScrollRow* row();
    void showMenu(const QList<Aba>& abas);
    void showMessage(const QString& text);
    void setAbas(const QList<Aba>& abas);
    void selecionaAba(int position);
    QStringList nomesComFrame() const;
    void step(int passo);

    ScrollRow* m_row = nullptr; ///< Made by row(), as first needed.
    QLabel* m_message;
    QStackedWidget* m_pages;
    QButtonGroup* m_buttons;
    QList<Aba> m_abas;
    QString m_pedida;
    RememberedText m_ultimaAba{"CacheDadosUser.inf", "Processo_MenuTop_Aba"};
    Loader m_menu;
};

} // namespace quorvan::cases
