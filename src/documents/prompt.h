#pragma once

#include "ui/window.h"

#include <QPointer>
#include <QStringList>

class QToolButton;

#include <optional>

namespace quorvan::files {
class TtaskAcoes;
}

namespace quorvan::fieldform {
class FieldPanel;
}

namespace quorvan::documents {

/// One value that a model asks of the user when its document is made.
struct Pergunta {
    enum class Tipo { Texto, Valor, Data, DataHora, Lista };

    Tipo tipo = Tipo::Texto;
    QString rotulo;
    QStringList opcoes; ///< Of a list, in their order.

    bool operator==(const Pergunta&) const = default;
};

/// The answers in the order of the questions, as the placeholders take them: an amount as "2500,75", a date as
/// "31/12/2024", a moment as "31/12/2024 09:30:00", a text or a list's choice as it stands.
using Respostas = QStringList;

/// The form that asks a model's questions. Only "Confirmar" answers them: every other way of closing it cancels the
/// document.
class TFrmCamposRepositorio : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmCamposRepositorio(QList<Pergunta> perguntas);

signals:
    /// Just before the form closes.
    void respondido(const quorvan::documents::Respostas& respostas);

private:
    void confirma();

    QList<Pergunta> m_perguntas;
    fieldform::FieldPanel* m_campos;
    QToolButton* m_confirmar = nullptr;
};

/// From a job's worker: shows the form over that window, or the active one, and waits. Empty when the user closed it
/// without confirming, or when the job was cancelled meanwhile, which closes it.
std::optional<Respostas> pergunta(files::TtaskAcoes& task, const QList<Pergunta>& perguntas,
                                  QPointer<QWidget> janela = {});

} // namespace quorvan::documents
