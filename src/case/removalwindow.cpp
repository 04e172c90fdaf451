#include "case/removalwindow.h"

#include "case/editqueries.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/passwordedit.h"
#include "ui/widgets.h"

namespace quorvan::cases {

namespace {

constexpr auto topico = "Remover Processo";

} // namespace

TFrmProcRemoveProcesso::TFrmProcRemoveProcesso(RemoveProcesso pedido)
    : Window("FrmProcRemoveProcesso")
    , m_pedido(std::move(pedido))
    , m_senha(new ui::PasswordEdit("BtnEdtSenha"))
{
    setTitle("Remover Processo", "Processo - Remover");
    QLabel* explanation =
        ui::label("MmIdentificacao", "Para completar a remoção do processo, por favor, informe sua senha.");
    explanation->setWordWrap(true);

    auto* commands = new ui::CommandBar("PnlComandos");
    QToolButton* remover = commands->addCommand("BtnRemover", "remove", "Remover", [this] { remove(); });
    setBody(ui::column(
        {ui::column({explanation, ui::captioned("Senha:", m_senha), ui::stretch}, 12, ui::margin), commands}, 0));
    resize(406, 236);
    m_senha->setFocus();

    connect(m_senha, &QLineEdit::returnPressed, remover, &QToolButton::click);
}

void TFrmProcRemoveProcesso::remove()
{
    const std::optional<bool> confere =
        readNow(topico, [senha = m_senha->text()](db::Connection& db) { return confereSenha(db, senha); });
    if (!confere)
        return;
    if (!*confere) {
        messages::warn(topico, "Senha incorreta, verifique!");
        m_senha->setFocus();
        return m_senha->selectAll();
    }
    if (!TExecRaisErrorQuery("Remover processo").ExecutaQuery(removeProcesso(m_pedido.codPasta)))
        return;
    finish();
    m_pedido.removeu();
}

} // namespace quorvan::cases
