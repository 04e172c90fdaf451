#include "records/recordeditor.h"

#include "shared/messages.h"

#include <QEventLoop>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

// How an editor closes, and settles a save whose commit went unanswered.
namespace quorvan::records {

void RecordEditor::afterItsWork(std::function<void()> step)
{
    // The close waits for the answer whether its record stands, which the question's own worker brings.
    if (m_conferindoAoFechar)
        return void(m_depoisDeConferir = std::move(step));
    m_gravacao.drop();
    m_gravacao.afterWork(std::move(step));
}

void RecordEditor::settle()
{
    // A save in doubt is settled as the close would settle it, without a question: the user has moved on.
    if (!m_gravando && !m_fechando && m_incerta.pendente() && !m_blokConsulta)
        confereAoSair();
    if (!m_gravando)
        return;
    // The user goes on working meanwhile: the save's questions and messages are theirs to answer.
    const QPointer<RecordEditor> self(this);
    QEventLoop espera;
    QTimer vigia;
    connect(&vigia, &QTimer::timeout, &espera, [&] {
        if (!self || (!self->m_gravando && !self->m_blokConsulta))
            espera.quit();
    });
    vigia.start(5);
    espera.exec();
}

void RecordEditor::confereGravacao()
{
    confereIncerta([this](std::optional<bool> gravado) {
        if (!gravado)
            return;
        if (!*gravado)
            return gravaRegistro();
        guardaArquivos([this] { finish(); });
    });
}

void RecordEditor::confereIncerta(std::function<void(std::optional<bool>)> depois)
{
    setGravando(true);
    m_incerta.confere(m_gravacao, m_options.topico, [this, depois = std::move(depois)](std::optional<bool> gravado) {
        setGravando(false);
        const QScopedValueRollback guard(m_blokConsulta, true);
        if (gravado)
            trava(false);
        if (gravado.value_or(false))
            gravou(m_codigoIncerto);
        depois(gravado);
    });
}

void RecordEditor::notify()
{
    // Replaced by a new editor of its class, the window closes without mayClose(), once settle() has let a running
    // save end; a save in doubt is settled here, so that a record that was stored after all still gets its files.
    m_gravacao.cancel();
    if (!m_fechando && m_incerta.pendente() && !m_blokConsulta && !m_gravando)
        return confereAoFechar();
    avisaGravado();
}

void RecordEditor::avisaGravado()
{
    if (!std::exchange(m_gravado, false))
        return;
    hide(); // The refresh may ask a question.
    messages::guarded(m_options.topico, [this] { salvou(); });
}

bool RecordEditor::mayClose()
{
    if (m_gravando) // It closes once saved, or stays with its input.
        return false;
    // A record that was stored after all gets its files and shows in its tab, as after any save. One that was not,
    // or that the database cannot vouch for, leaves as unsaved input does. The window closes once it knows.
    if (m_incerta.pendente() && !m_blokConsulta) {
        confereIncerta([this](std::optional<bool> gravado) {
            if (gravado.value_or(false))
                guardaArquivos([this] { finish(); });
            else if ((m_fechando = confirmaFechar()))
                finish();
        });
        return false;
    }
    m_fechando = confirmaFechar();
    return m_fechando;
}

void RecordEditor::confereAoSair()
{
    confereIncerta([this](std::optional<bool> gravado) {
        m_fechando = true; // What the database could not vouch for is not asked again as the window goes.
        if (gravado.value_or(false))
            guardaArquivos({});
    });
}

bool RecordEditor::confirmaFechar()
{
    const QString& topico = m_options.topicoFechar.isEmpty() ? m_options.topico : m_options.topicoFechar;
    return m_options.perguntaFechar.isEmpty() || messages::confirmDiscard(topico, m_options.perguntaFechar);
}

void RecordEditor::confereAoFechar()
{
    m_conferindoAoFechar = true;
    confereIncerta([this](std::optional<bool> gravado) {
        if (gravado.value_or(false))
            guardaArquivos({});
        m_conferindoAoFechar = false;
        avisaGravado();
        if (m_depoisDeConferir)
            afterItsWork(std::exchange(m_depoisDeConferir, {}));
    });
}

} // namespace quorvan::records
