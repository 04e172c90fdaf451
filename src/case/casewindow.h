#pragma once

#include "case/queries.h"
#include "case/rememberedtext.h"
#include "ui/window.h"

class QStackedWidget;

namespace quorvan::ui {
class ButtonEdit;
}

namespace quorvan::cases {

class FrameHost;
class HeaderPane;
class MarkerBar;
class ResultPane;
class TabStrip;

/// The consultation module. Its left half searches and shows either the result or the selected case's details; its
/// right half shows that case's markers, tabs and one frame. Other areas reach it through AbreProcesso and
/// records::CaseContext.
class TFrmModuloConsultaProcesso : public ui::ModuleWindow {
    Q_OBJECT

public:
    TFrmModuloConsultaProcesso();

    /// Repeats the search that was made last, also in an earlier run of the program.
    void ultimaBusca();

    void abre(const AbreProcesso& pedido);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createBadges();
    QLayout* createBody();
    void connectPanes();
    void connectContext();
    ResultPane* results();

    void pesquisaDigitada();
    void pesquisaProcesso(const QString& argumento, AbreProcesso::Modo modo);
    void releaseCaso();
    void clicaResultadoPesquisa(const records::Caso& caso);
    void mostraAba(const Aba& aba, int position);
    bool isShowing(int codPasta) const;
    void novoProcesso();

    records::CaseContext& m_context;
    ui::ButtonEdit* m_busca;
    QStackedWidget* m_panes;
    ResultPane* m_results = nullptr; ///< Made by results(), as first needed.
    HeaderPane* m_header;
    MarkerBar* m_markers;
    TabStrip* m_tabs;
    FrameHost* m_frames;
    QString m_buscado; ///< What the box held when the running search began.
    RememberedText m_ultimaBusca{"ULTBusca.inf", "BUSCA"};
};

} // namespace quorvan::cases
