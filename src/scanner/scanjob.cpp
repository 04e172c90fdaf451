/*
 * Drives a scan from the request to the last page. With the interface, a first task reads the
 * scanner's choices and a window asks for settings; then a second task scans. Each image is
 * written on the worker, and the finished page is handed to take, which appends it to the model.
 * Both tasks go through run, which reports failures and decides whether the next step follows.
 */
#include "scanner/scanjob.h"

#include "scanner/devicewindow.h"
#include "scanner/pagemodel.h"
#include "shared/background.h"
#include "shared/messages.h"

namespace quorvan::scanner {

namespace {

using Kind = acquisition::Error::Kind;

messages::Message falhaDoScanner(const QString& nome, const acquisition::Error& error)
{
    const QString caption = messages::caption("Scanner");
    const auto evento = [&](const QString& texto) {
        return messages::Message{
            .icon = messages::Icon::Information, .caption = caption, .text = nome + "\nEvento encontrado:\n" + texto};
    };
    const QString erro = "Ocorreu um erro ao tentar digitalizar: " + nome;

    switch (error.kind()) {
    case Kind::Jammed:
        return evento("Paper jam.");
    case Kind::Offline:
        return evento("Device is unavailable.");
    case Kind::CannotOpen:
        return {.caption = caption, .text = "Não foi possível abrir o scanner!", .details = error.what()};
    case Kind::NoPaper:
        return {.caption = caption, .text = erro + "\nNão há papel no alimentador."};
    case Kind::CoverOpen:
        return {.caption = caption, .text = erro + "\nA tampa está aberta."};
    case Kind::Busy:
        return {.caption = caption, .text = erro + "\nO scanner está ocupado."};
    case Kind::ColourMode:
        return {.caption = caption, .text = "Erro!\nNão é possível digitalizar nesse modo de cor."};
    case Kind::Other:
        break;
    }
    // Reached by Kind::Other, whose cause is known just from the error's own text.
    return {.caption = caption, .text = erro, .details = error.what()};
}

void avisaPaginaPerdida(const QString& motivo)
{
    messages::show({.icon = messages::Icon::Error,
                    .caption = messages::caption("Scanner"),
                    .text = "Erro ao carregar a imagem digitalizada!",
                    .details = motivo});
}

} // namespace

ScanJob::ScanJob(PageModel& paginas, QWidget* window)
    : m_paginas(paginas)
    , m_window(window)
{
}

ScanJob::~ScanJob()
{
    cancel();
}

void ScanJob::start(const acquisition::Source& scanner, bool exibirInterface)
{
    if (isRunning())
        return;
    // A stop source stays stopped once asked to, so without a new one a scan after a cancelled one
    // would end at once.
    m_stop = {};
    if (exibirInterface)
        askSettings(scanner);
    else
        scan(scanner);
}

void ScanJob::askSettings(const acquisition::Source& scanner)
{
    // The worker fills this and the next step reads it after the work has ended, so the two never
    // touch it at the same time.
    const auto choices = std::make_shared<acquisition::Choices>();
    const auto chosen = [this, scanner](const acquisition::Settings& settings) {
        // Stored before scan is called, since scan takes its settings from there.
        m_settings[scanner.id] = settings;
        scan(scanner);
    };
    run(
        scanner, [choices, scanner] { *choices = acquisition::choices(scanner.id); },
        [=, this] {
            // Settings chosen earlier for this scanner win over those that the device reports.
            choices->current = m_settings.value(scanner.id, choices->current);
            ui::fresh<DeviceWindow>(scanner.name, *choices, Reply<const acquisition::Settings&>(this, chosen))
                ->showCentred(m_window);
        });
}

void ScanJob::scan(const acquisition::Source& scanner)
{
    const Reply<const Pagina&> arrived(this, std::bind_front(&ScanJob::take, this));
    const auto page = [arrived](const QImage& imagem) {
        // The capture calls gravaPagina right here, on the thread that delivers the image; just
        // the call to arrived is posted.
        background::post([arrived, pagina = gravaPagina(imagem)] { arrived(pagina); });
    };
    // Settings and stop token are copied before the work starts, so the worker does not read the
    // members. A scanner without stored settings gets default ones.
    run(
        scanner,
        [=, settings = m_settings.value(scanner.id), stop = m_stop.get_token()] {
            acquisition::scan(scanner.id, settings, page, stop);
        },
        [] {});
}

void ScanJob::take(const Pagina& pagina)
{
    try {
        m_paginas.append(pagina);
    } catch (const std::exception& error) {
        // A page that cannot join the list ends the scan, before the message is shown. Pages taken
        // earlier stay.
        cancel();
        avisaPaginaPerdida(error.what());
    }
}

void ScanJob::run(const acquisition::Source& scanner, std::function<void()> work, std::function<void()> next)
{
    using Falha = std::optional<acquisition::Error>;
    m_work.startTask(
        [work = std::move(work)](const std::stop_token&) -> Falha {
            try {
                work();
                return {};
            } catch (const acquisition::Error& error) {
                // Returned as a value so that its kind survives for falhaDoScanner; other
                // exceptions arrive in the last callback as text.
                return error;
            }
        },
        [this, nome = scanner.name, next = std::move(next)](const Falha& falha) {
            emit runningChanged();
            if (falha)
                messages::show(falhaDoScanner(nome, *falha));
            else if (!m_stop.stop_requested())
                next();
        },
        [this](const QString& error) {
            emit runningChanged();
            avisaPaginaPerdida(error);
        });
    emit runningChanged();
}

} // namespace quorvan::scanner
