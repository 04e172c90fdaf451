/*
 * Builds a window with two choices, how files are named and who may see them, and answers with
 * both on confirmation. The constructor lays out one panel for each choice and the confirm button;
 * confirma() reads the radio buttons and m_codUser, which the user search keeps up to date.
 */
#include "files/uploadmode.h"

#include "search/lookupfield.h"
#include "shared/session.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QRadioButton>

namespace quorvan::files {

TFrmModoUploadUser::TFrmModoUploadUser(Reply<const ModoUpload&> confirmado)
    : Window("FrmModoUploadUser")
    , m_confirmado(std::move(confirmado))
    , m_codUser(codUsuario())
    , m_unico(ui::named<QRadioButton>("RbUnico", "Gerar um nome unico para os arquivos"))
    , m_particular(ui::named<QRadioButton>("RbParticular", "Particular"))
{
    setTitle("Upload de Arquivo");
    auto* bar = new ui::CommandBar("PnlModifica");
    bar->addCommand("BtnConfirmar", "check", "Confirmar", [this] { confirma(); });
    setBody(
        ui::column({ui::column({createNaming(), createVisibility()}, ui::margin, ui::margin), ui::stretch, bar}, 0));
    resize(360, 320);
}

QWidget* TFrmModoUploadUser::createNaming()
{
    auto* atual = ui::named<QRadioButton>("RbAtual", "Manter o nome atual");
    atual->setToolTip("O quorvan irá manter o nome atual do arquivo, haverá o risco do arquivos ser substituido caso "
                      "tenha outro com o mesmo nome!");
    m_unico->setToolTip(
        "O quorvan irá gerar um nome unico para cada arquivo, não haverá o risco do arquivos ser substituido!");
    // Only m_unico is read later: unchecked, it means that the current name is kept.
    m_unico->setChecked(true);
    return ui::panel(ui::column({ui::label({}, "Nome do(s) arquivo(s)", "heading"), m_unico, atual}, 6));
}

QWidget* TFrmModoUploadUser::createVisibility()
{
    auto* publico = ui::named<QRadioButton>("RbPublico", "Publico");
    publico->setChecked(true);

    auto* usuario = new search::LookupField(
        "BtnEdtUser", {.fonte = search::usuarios(), .tpBusca = "Usuario", .minimo = 3, .naoEncontrado = {}});
    usuario->load(m_codUser, Session::current().usuario().nome);
    // Publico starts checked and toggled() fires only on a change, so the initial state has to be
    // set by hand.
    usuario->setEnabled(false);
    connect(m_particular, &QRadioButton::toggled, usuario, &QWidget::setEnabled);
    connect(usuario, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { m_codUser = escolha.codigo; });
    return ui::panel(
        ui::column({ui::label({}, "Tornar o(s) Arquivo(s) ", "heading"), publico, m_particular, usuario}, 6));
}

void TFrmModoUploadUser::confirma()
{
    finish();
    // A user picked before switching back to Publico is dropped, since m_codUser counts only while
    // Particular is checked. The reply reads members after finish(), so the window has to outlive
    // that call.
    m_confirmado({m_particular->isChecked() ? std::optional(m_codUser) : std::nullopt, m_unico->isChecked()});
}

} // namespace quorvan::files
