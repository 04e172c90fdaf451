/*
 * Asks a model's questions in a form while the job's worker waits for the answers. pergunta()
 * posts the building of the form and sleeps on a record that both sides share; the form makes one
 * field for each question, and confirma() turns the fields' values back into texts. Question,
 * field and answer are matched by their index alone, so the three lists must keep one order. The
 * first ending counts, be it an answer, a close or the job's stop, and later ones are dropped.
 */
#include "documents/prompt.h"

#include "fieldform/engine/fieldpanel.h"
#include "files/job.h"
#include "shared/background.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>

#include <condition_variable>
#include <mutex>

namespace quorvan::documents {

namespace {

constexpr char topico[] = "Aviso";

// Makes the field for one question. The row ends each name, so two questions of one kind stay
// apart: an amount in row 2 is "edtFloatArray2", with the label "labelArray2".
fieldform::FieldDefinition definicao(const Pergunta& pergunta, int linha)
{
    using fieldform::FieldType;
    const QString r = QString::number(linha);
    fieldform::FieldDefinition campo{.labelName = "labelArray" + r, .caption = pergunta.rotulo};
    switch (pergunta.tipo) {
    case Pergunta::Tipo::Texto:
        campo.type = FieldType::String;
        campo.name = "EdtTBL" + r;
        break;
    case Pergunta::Tipo::Valor:
        campo.type = FieldType::Money;
        campo.name = "edtFloatArray" + r;
        campo.value = db::Decimal(); // Starts "R$ 0,00".
        break;
    case Pergunta::Tipo::Data:
    case Pergunta::Tipo::DataHora:
        campo.type = pergunta.tipo == Pergunta::Tipo::Data ? FieldType::Date : FieldType::DateTime;
        campo.name = "mskdtPicker" + r;
        break;
    case Pergunta::Tipo::Lista:
        campo.type = FieldType::ComboBox;
        campo.name = "COMBOBOX" + r;
        for (const QString& opcao : pergunta.opcoes)
            campo.items.append({opcao, opcao});
        break;
    }
    // The column repeats the name, which the row makes unique within the form.
    campo.column = campo.name;
    return campo;
}

/// An amount with its cents and a decimal comma, without thousands separators: what R$ 2.500,75 gives is 2500,75.
QString valorComoTexto(const db::Value& valor)
{
    // An amount left null counts as zero and gives "0,00". Rounding comes first, so that only
    // missing decimals remain to be filled in: 2500 becomes "2500.00", and 2500.5, whose point is
    // second from the end, becomes "2500.50".
    const db::Decimal numero = valor.isNull() ? db::Decimal() : valor.toDecimal().rounded(2);
    QString texto = numero.toString();
    if (!texto.contains('.'))
        texto += ".00";
    else if (texto.indexOf('.') == texto.size() - 2)
        texto += '0';
    return texto.replace('.', ',');
}

} // namespace

TFrmCamposRepositorio::TFrmCamposRepositorio(QList<Pergunta> perguntas)
    : Window("FrmCamposRepositorio")
    , m_perguntas(std::move(perguntas))
{
    setTitle("Repositório");
    // Each part is built where it stays, so that it is styled once.
    auto* rolagem = new QScrollArea(bodyParent());
    rolagem->setObjectName("ScrollTBL");
    rolagem->setWidgetResizable(true);
    QWidget* conteudo = ui::panelIn(rolagem->viewport(), "panel");
    m_campos = new fieldform::FieldPanel("PnlCampos", conteudo);
    QList<fieldform::FieldDefinition> definicoes;
    for (int linha = 0; linha < m_perguntas.size(); ++linha)
        definicoes.append(definicao(m_perguntas[linha], linha));
    // Its amounts take the money keys and stay as typed when left, as the routine window's.
    m_campos->build(definicoes, {.topico = topico, .moneyKeptAsTyped = true});
    conteudo->setLayout(
        ui::column({ui::label("LblCampos", "Campo(s)", "section"), m_campos, ui::stretch}, ui::spacing, ui::margin));
    rolagem->setWidget(conteudo);

    auto* comandos = new ui::CommandBar("PnlSalvar", this);
    m_confirmar = comandos->addCommand("Label1", "check", "Confirmar", [this] { confirma(); });
    setBody(ui::column({{rolagem, 1}, comandos}, 0));
    resize(577, 428);
    m_campos->focusFirst();
}

void TFrmCamposRepositorio::confirma()
{
    m_confirmar->setFocus(); // An input tidies its text when it is left.
    const QList<fieldform::Field*>& campos = m_campos->fields();
    const auto ehData = [](const Pergunta& pergunta) {
        return pergunta.tipo == Pergunta::Tipo::Data || pergunta.tipo == Pergunta::Tipo::DataHora;
    };
    // A date that is empty or no date has the form's own message, before the inputs' checks give theirs.
    for (int linha = 0; linha < m_perguntas.size(); ++linha) {
        // Relies on the fields standing in the order in which the constructor gave their
        // definitions.
        if (ehData(m_perguntas[linha]) && campos[linha]->value().isNull()) {
            campos[linha]->refuse(topico, m_perguntas[linha].rotulo + " invalida.", messages::Icon::Information);
            return;
        }
    }
    if (!m_campos->checkReadable())
        return;
    Respostas respostas;
    for (int linha = 0; linha < m_perguntas.size(); ++linha) {
        const db::Value valor = campos[linha]->value();
        switch (m_perguntas[linha].tipo) {
        case Pergunta::Tipo::Valor:
            respostas << valorComoTexto(valor);
            break;
        case Pergunta::Tipo::Data:
        case Pergunta::Tipo::DataHora:
            respostas << (m_perguntas[linha].tipo == Pergunta::Tipo::Data
                              ? valor.toDate().toString("dd/MM/yyyy")
                              : valor.toDateTime().toString("dd/MM/yyyy hh:mm:ss"));
            break;
        case Pergunta::Tipo::Texto:
        case Pergunta::Tipo::Lista:
            respostas << valor.toString();
            break;
        }
    }
    // The answers go out before the form closes: a close counts as a cancel, and pergunta() keeps
    // the first ending that it hears.
    emit respondido(respostas);
    finish();
}

std::optional<Respostas> pergunta(files::TtaskAcoes& task, const QList<Pergunta>& perguntas, QPointer<QWidget> janela)
{
    // Without questions no form is shown, and the empty list still means "go on"; a cancel is
    // std::nullopt.
    if (perguntas.isEmpty())
        return Respostas();

    // Held by shared pointers, since the worker may return on a stop while the form still has its
    // handlers. The mutex guards the end and the answers; the form's pointer is touched by the
    // posted functions alone.
    struct Espera {
        std::mutex mutex;
        std::condition_variable mudou;
        bool fim = false;
        std::optional<Respostas> respostas;
        QPointer<TFrmCamposRepositorio> form;
    };
    const auto espera = std::make_shared<Espera>();
    const auto termina = [espera](std::optional<Respostas> respostas) {
        const std::scoped_lock lock(espera->mutex);
        // The close that follows a confirmation arrives here too, and must not replace the answers
        // with nothing.
        if (!espera->fim)
            espera->respostas = std::move(respostas);
        espera->fim = true;
        espera->mudou.notify_all();
    };

    background::post([espera, termina, perguntas, janela] {
        auto* form = new TFrmCamposRepositorio(perguntas);
        espera->form = form;
        QObject::connect(form, &TFrmCamposRepositorio::respondido, form,
                         [termina](const Respostas& respostas) { termina(respostas); });
        QObject::connect(form, &ui::Window::closed, form, [termina] { termina(std::nullopt); });
        form->showCentred(janela ? janela->window() : QApplication::activeWindow());
    });

    const std::stop_token parada = task.control().stop;
    std::unique_lock lock(espera->mutex);
    // A stop does not wake the condition variable, so the wait goes in slices of 100 ms and looks
    // at the token between them.
    while (!espera->mudou.wait_for(lock, std::chrono::milliseconds(100), [&] { return espera->fim; })) {
        if (parada.stop_requested()) {
            // The lock is held again here, so an answer that comes after this finds the end set
            // and is dropped.
            espera->fim = true;
            background::post([espera] {
                if (espera->form)
                    espera->form->finish();
            });
            return std::nullopt;
        }
    }
    return espera->respostas;
}

} // namespace quorvan::documents
