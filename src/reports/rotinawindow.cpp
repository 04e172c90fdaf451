#include "reports/rotinawindow.h"

#include "fieldform/engine/fieldpanel.h"
#include "files/repository.h"
#include "reports/rotinafiles.h"
#include "reports/rotinarun.h"
#include "shared/messages.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QUuid>

namespace quorvan::reports {

TFrmZuntCamposRotina::TFrmZuntCamposRotina(Chamador chamador, Rotina rotina, Parametros parametros)
    : Window("FrmZUNTCamposRotina")
    , m_chamador(std::move(chamador))
    , m_rotina(std::move(rotina))
    , m_parametros(std::move(parametros))
    , m_nomeArquivoUnico("Rotina" + QUuid::createUuid().toString(QUuid::Id128))
    , m_progresso(ui::label("LblrotinaBusca", {}, "muted"))
{
    setTitle(m_rotina.nome, (m_chamador.modo == ModoRotina::Zunt ? "Modo ZUNT - " : "Modo KOLM - ") + m_rotina.nome);

    // Each part is built where it stays, so that it is styled once.
    auto* area = new QScrollArea(bodyParent());
    area->setObjectName("PnlCampos");
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    QWidget* conteudo = ui::panelIn(area->viewport(), "panel");
    m_campos = new fieldform::FieldPanel("ScrollTBL", conteudo);

    fieldform::FieldHost host{.topico = "Aviso", .moneyKeptAsTyped = true};
    host.lookups.defined = false;
    host.lookups.listsGiveText = true;
    host.lookups.resolvesTyped = false;         // Only a choice gives a lookup its key.
    host.lookups.notFound = "(Não Encontrado)"; // The field puts a blank between it and the text.
    m_campos->build(m_parametros.campos, host);
    QVBoxLayout* campos = ui::column({m_campos, ui::stretch}, 0, ui::margin);
    conteudo->setLayout(campos);
    area->setWidget(conteudo);

    auto* commands = new ui::CommandBar("PnlSalvar", this);
    commands->addLeading(m_progresso);
    m_confirmar = commands->addCommand("Panel3", "check", "Confirmar", [this] { executa(); });

    QLabel* titulo = ui::label("LblTituloAcao", "Campos - " + m_rotina.nome, "heading");
    titulo->setContentsMargins(ui::margin, ui::spacing, ui::margin, 0);
    QVBoxLayout* body = ui::column({titulo, {area, 1}}, 0);
    if (m_parametros.arquivos) {
        const bool noFormulario = attachments::AttachmentPanel::crowdsAForm();
        m_arquivos = new ArquivosDaRotina(
            {
                .origem =
                    [this] {
                        return files::Origem{
                            .tabela = m_parametros.tabelaArquivos, .codTipo = 0, .modulo = m_chamador.modulo};
                    },
                .topico = "Andamento",
                .areaDeSoltar = this,
                .repositorio =
                    [this] {
                        return AbreRepositorio{.modoOrigem = "FRMZUNTCAMPOSROTINA",
                                               .tabelaOrigem = "ROTINA_ZUNT",
                                               .modulo = m_chamador.modulo,
                                               .escolheModelo = {m_arquivos, [this](const ModeloEscolhido& modelo) {
                                                                     // The run has taken its files already.
                                                                     if (m_executando) {
                                                                         return messages::warn(
                                                                             topicoDoModo(m_chamador.modo),
                                                                             "Aguarde o fim da rotina em execução.");
                                                                     }
                                                                     m_arquivos->adicionaModelo(modelo);
                                                                 }}};
                    },
            },
            noFormulario ? conteudo : bodyParent());
        if (noFormulario)
            campos->addWidget(m_arquivos);
        else
            body->addWidget(m_arquivos);
    }
    body->addWidget(commands);
    setBody(body);
    resize(600, m_parametros.arquivos ? 620 : 460);
    m_campos->focusFirst();
}

TFrmZuntCamposRotina::~TFrmZuntCamposRotina() = default;

attachments::EditorPanel* TFrmZuntCamposRotina::arquivos() const
{
    return m_arquivos;
}

bool TFrmZuntCamposRotina::mayClose()
{
    if (m_executando) {
        messages::warn(topicoDoModo(m_chamador.modo), "Aguarde o fim da rotina em execução.");
        return false;
    }
    // Asked under the report module's word in the finance module's mode too.
    if (!messages::confirm("ZUNT", "Deseja Fechar esta janela?"))
        return false;
    // A run that stopped at a row in doubt leaves its log too, which tells what became of each row; the window
    // closes once the database has been asked.
    if (m_execucao && m_execucao->incerta) {
        encerraIncerta();
        return false;
    }
    return true;
}

void TFrmZuntCamposRotina::closeEvent(QCloseEvent* event)
{
    // A run that waits for its files has this window on its stack, and closes it itself when it ends; the picker or
    // the report that go meanwhile leave it to do so.
    if (m_executando)
        return event->ignore();
    Window::closeEvent(event);
}

void TFrmZuntCamposRotina::progresso(const QString& texto)
{
    m_progresso->setText(texto);
}

} // namespace quorvan::reports
