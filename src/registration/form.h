#pragma once

#include "registration/queries.h"
#include "search/source.h"
#include "shared/loader.h"

#include <QWidget>

class QComboBox;
class QScrollArea;

namespace quorvan::ui {
class StatePane;
}

namespace quorvan::registration {

class Field;

/// The form that registers a case: a portfolio, and below it the fields and parties that this portfolio asks for.
/// They are built anew for each portfolio, so nothing typed, chosen or still being searched outlives a change.
class RegistrationForm : public QWidget {
    Q_OBJECT

public:
    RegistrationForm();

    /// Checks the fields and registers the case. Empty when it was not; the form then keeps its input.
    std::optional<ProcessoCadastrado> salva();

    /// Tall enough for every field.
    QSize sizeHint() const override;

signals:
    void fieldsShown();

private:
    void PopulaCarteira();
    void showListas(const Listas& listas);
    void CmbCarteiraChange();
    void clearFields();
    void showFields(const Configuracao& configuracao);
    QLayout* layOutFields() const;

    int codCarteira() const;
    search::Contexto contexto() const;
    Valores valores() const;
    bool CamposBusca();

    QComboBox* m_carteira;
    QScrollArea* m_scroll;
    ui::StatePane* m_state;

    QList<Item> m_origens;
    Configuracao m_configuracao;
    QMap<Campo, Field*> m_fields;
    Loader m_buscaCarteira;
    Loader m_buscaCampos;
};

} // namespace quorvan::registration
