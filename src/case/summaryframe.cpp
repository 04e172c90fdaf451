/*
 * Shows the summary page of one case in a detail pane. populaCampos() reads the permission and the
 * page together on a loader and then shows the page, an empty text or an error, or emits
 * refused(). It runs again when the case context reports that this same case was edited.
 */
#include "case/summaryframe.h"

#include "case/queries.h"
#include "ui/html/detailpane.h"
#include "ui/widgets.h"

namespace quorvan::cases {

namespace {

struct Resumo {
    Permissao permissao;
    std::optional<ui::HtmlDetail> pagina;
};

} // namespace

TFrameMenuTopProcesso::TFrameMenuTopProcesso(const records::AbaDoCaso& aba, QWidget* parent)
    : CaseFrame("FrameMenuTopProcesso", aba, parent)
    , m_resumo(new ui::DetailPane("PnlListScroll"))
{
    m_resumo->setTexts({.loading = aba.textoCarregando()});
    setLayout(ui::column({m_resumo}));

    connect(&records::CaseContext::current(), &records::CaseContext::processoEditado, this, [this](int codPasta) {
        if (codPasta == caso().codPasta)
            populaCampos();
    });
}

void TFrameMenuTopProcesso::populaCampos()
{
    m_resumo->showLoading();
    m_loader.start(
        [codPasta = caso().codPasta](db::Connection& db) {
            const Permissao permissao = records::consultaAba(db, records::TipoAba::Processo);
            // Without permission the page is not even read, so an empty page means "no summary"
            // only once the permission has been checked.
            return Resumo{permissao, permissao ? resumoProcesso(db, codPasta) : std::nullopt};
        },
        [this](const Resumo& resumo) {
            if (!resumo.permissao)
                emit refused(resumo.permissao.motivo);
            else if (resumo.pagina)
                m_resumo->showDetail(*resumo.pagina);
            else
                m_resumo->showEmpty("Nenhum Resumo encontrado para esse processo.");
        },
        [this](const QString& error) { m_resumo->showError(error); });
}

} // namespace quorvan::cases
