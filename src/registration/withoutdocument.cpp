#include "registration/withoutdocument.h"

#include "registration/form.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/questions.h"
#include "shared/requests/case.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QScreen>

namespace quorvan::registration {

TFrmCadastroProcesso::TFrmCadastroProcesso()
    : Window("FrmCadastroProcesso")
    , m_form(new RegistrationForm)
{
    setTitle("Cadastro de processo", "Processo - Cadastro");
    auto* commands = new ui::CommandBar("PnlModifica");
    commands->addCommand("BtnSalvar", "save", "Salvar", [this] { salvar(); });
    setBody(ui::column({{m_form, 1}, commands}, 0));
    resize(520, sizeHint().height());
    connect(m_form, &RegistrationForm::fieldsShown, this, &TFrmCadastroProcesso::fitFields);
}

bool TFrmCadastroProcesso::mayClose()
{
    if (m_form->salvando()) // It closes once registered, or stays with its input.
        return false;
    if (!m_form->emDuvida())
        return confirmaFechar();
    // A case that was registered after all is offered as after any save. One that was not, or that the database
    // cannot vouch for, leaves as unsaved input does. The window closes once it knows.
    m_form->confereDuvida([this](const std::optional<ProcessoCadastrado>& processo) {
        if (processo) {
            const bool consulta = rotinaMensagemAttNovoProcesso("PROC");
            finish();
            if (consulta)
                abre(*processo);
        } else if (confirmaFechar()) {
            finish();
        }
    });
    return false;
}

bool TFrmCadastroProcesso::confirmaFechar()
{
    return messages::confirmDiscard("Edição de processo", "Deseja Fechar esta janela de cadastro de processo?");
}

void TFrmCadastroProcesso::fitFields()
{
    const QRect area = screen()->availableGeometry();
    const int fitting = std::min(height() - m_form->height() + m_form->sizeHint().height(), area.height());
    setGeometry(x(), area.top() + (area.height() - fitting) / 2, width(), fitting);
}

void TFrmCadastroProcesso::salvar()
{
    m_form->salva([this](const ProcessoCadastrado& processo) {
        const bool consulta = rotinaMensagemAttNovoProcesso("PROC");
        finish();
        if (consulta)
            abre(processo);
    });
}

void TFrmCadastroProcesso::abre(const ProcessoCadastrado& processo)
{
    Navigation::open(AbreProcesso{.codPasta = processo.codPasta, .busca = processo.codigoPasta}, this);
}

} // namespace quorvan::registration
