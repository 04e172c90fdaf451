/*
 * Starts an Updater in the background as soon as the panel is built and shows how it goes.
 * Progress reports are posted back to the panel and drawn by showProgress; the final result goes
 * to conclude, which emits a signal for the login window or leaves an error on display.
 */
#include "app/update/updatepanel.h"

#include "app/statusline.h"
#include "shared/background.h"
#include "shared/messages.h"
#include "shared/reply.h"
#include "shared/text.h"
#include "ui/widgets.h"

#include <QProgressBar>

namespace quorvan::app {

UpdatePanel::UpdatePanel(const Programa& programa)
    : m_status(new StatusLine("LblProgressAtualiza"))
    , m_bar(ui::named<QProgressBar>("Progressbar"))
    , m_received(ui::label("LblRecebidos", {}, "caption"))
{
    setObjectName("PnlProgress");
    m_received->setAlignment(Qt::AlignHCenter);
    setLayout(ui::column({ui::stretch, m_status, m_bar, m_received, ui::stretch}));
    showProgress({"Verificando Arquivos, Aguarde."});

    using Progress = Updater::Progress;
    const Reply<const Progress&> show(this, [this](const Progress& progress) { showProgress(progress); });
    m_check.startTask(
        [programa, show](std::stop_token stop) {
            // The updater calls this from its own thread. The inner lambda captures by value, so
            // the posted call has its own copy of the progress and may run after the updater has
            // moved on.
            const auto passOn = [&](const Progress& progress) { background::post([=] { show(progress); }); };
            return Updater(programa, passOn, std::move(stop)).run();
        },
        [this](const Updater::Result& result) { conclude(result); },
        [this](const QString& error) { m_status->showError(error); });
}

void UpdatePanel::showProgress(const Updater::Progress& progress)
{
    m_status->showText(progress.texto);
    // A report without a percentage hides the bar, while one with 0 shows it empty.
    m_bar->setVisible(progress.percentual.has_value());
    m_bar->setValue(progress.percentual.value_or(0));
    m_received->setText(progress.recebidos > 0 ? TamanhoArquivoFormatado(progress.recebidos) : QString());
}

void UpdatePanel::conclude(const Updater::Result& result)
{
    using Kind = Updater::Result::Kind;
    // UpToDate and ReadOnly both let the user log on. Failed and Denied emit nothing, so the panel
    // stays with its error.
    switch (result.kind) {
    case Kind::UpToDate:
        showProgress({"Aplicação atualizada...."});
        return emit logonAllowed();
    case Kind::ReadOnly:
        messages::warn("Atualização", result.texto);
        return emit logonAllowed();
    case Kind::Replaced:
        return emit restartRequested();
    case Kind::Failed:
        // Clears the last progress text and hides the bar before the error is shown.
        showProgress({});
        return m_status->showError(result.texto, result.detalhes);
    case Kind::Denied:
        showProgress({.percentual = 100});
        ui::setRole(m_bar, "danger");
        return m_status->showError(result.texto, result.detalhes);
    case Kind::Rejected:
        messages::show(
            {.caption = messages::caption("Erro ao Atualizar"), .text = result.texto, .details = result.detalhes});
        return emit endRequested();
    case Kind::Interrupted:
        messages::error("Atualização", result.texto);
        return emit endRequested();
    }
}

} // namespace quorvan::app
