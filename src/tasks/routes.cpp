/*
 * Answers navigation requests with the windows of this area. registerRoutes ties each request type
 * to a handler, which obtains the window, passes it the request's data and shows it centred on the
 * opener. The module window can already be on screen when a request arrives, so its handlers
 * restart it.
 */
#include "tasks/routes.h"

#include "shared/navigation.h"
#include "shared/requests/shortcuts.h"
#include "shared/session.h"
#include "tasks/editor.h"
#include "tasks/module.h"
#include "tasks/picker.h"
#include "tasks/tab.h"

namespace quorvan::tasks {

namespace {

bool abreModulo(QObject* opener)
{
    auto* modulo = ui::single<TFrmModuloTarefa>();
    modulo->showCentred(opener);
    modulo->reinicia();
    return true;
}

void abreTarefasDoUsuario(const AbreTarefasDoUsuario&, QObject* opener)
{
    auto* modulo = ui::single<TFrmModuloTarefa>();
    // A window already on screen is raised where it stands, not centred again.
    modulo->isVisible() ? modulo->bringToFront() : modulo->showCentred(opener);
    modulo->reinicia();
    modulo->pesquisa();
}

void abreTarefaDoCadastro(const AbreTarefaDoCadastro& pedido, QObject* opener)
{
    // The opener can be destroyed while the editor is still open. The QPointer then turns null and
    // the document is an empty string, as it is when the request brought no function.
    const auto documento = [cadastro = QPointer(opener), documento = pedido.documento] {
        return cadastro && documento ? documento() : QString();
    };
    const auto conta = [](const TarefaRef&) { Navigation::open(AtualizaPendencias()); };
    ui::fresh<TFrmInfTarefa>(TFrmInfTarefa::Pedido{.tela = Tela::Cadastro,
                                                   .tarefa = {.codPasta = pedido.codPasta},
                                                   .documento = documento,
                                                   .salvou = {&Session::current(), conta}})
        ->showCentred(opener);
}

void escolheAndamentoOrigem(const EscolheAndamentoOrigem& pedido, QObject* opener)
{
    auto* picker = ui::fresh<TFrmSelAndaConcTar>(pedido);
    const auto* campo = qobject_cast<QWidget*>(opener);
    // Closing the window that holds the field also finishes the picker, whose choice would have
    // nowhere to go. An opener that is not a widget in a ui::Window gets no such link.
    if (const auto* editor = campo ? qobject_cast<ui::Window*>(campo->window()) : nullptr)
        QObject::connect(editor, &ui::Window::closed, picker, &ui::Window::finish);
    picker->showCentred(opener);
}

} // namespace

void registerRoutes()
{
    Navigation::provideModule(Modulo::Tarefa, abreModulo);
    Navigation::provide<AbreTarefasDoUsuario>(abreTarefasDoUsuario);
    Navigation::provide<AbreTarefaDoCadastro>(abreTarefaDoCadastro);
    Navigation::provide<EscolheAndamentoOrigem>(escolheAndamentoOrigem);
    records::provideTab<TFrameMenuTopTarefa>(records::TipoAba::Tarefa);
}

} // namespace quorvan::tasks
