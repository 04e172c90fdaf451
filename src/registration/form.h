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

    /// Checks the fields and registers the case. Empty when it was not; the form then keeps its input. Should the
    /// commit go unanswered, the input is locked until a later call, or confereDuvida(), has asked whether the case
    /// stands; a later call registers it only if it does not.
    std::optional<ProcessoCadastrado> salva();

    bool emDuvida() const { return m_incerta.pendente(); }

    /// Back to no portfolio and no fields, as for a new registration. A registration in doubt stays so.
    void reinicia();

    /// The portfolio chosen, none while none is.
    std::optional<int> carteira() const;

    /// Chooses the portfolio and lays out its fields from a configuration read elsewhere, as from a court page, with
    /// its findings in them. Parties that it lacks keep those of the portfolio on show, when that is the same one.
    /// False, with nothing changed, for a portfolio that is not among the active ones.
    bool mostraConfiguracao(int codCarteira, Configuracao configuracao);

    /// Puts what was found elsewhere, as in a court page, into the fields on show, which keep what the user typed in
    /// them wherever nothing was found for them.
    void preenche(const Configuracao& achados);

    /// Whether the chosen portfolio shows the field.
    bool temCampo(Campo campo) const { return m_fields.contains(campo); }

    /// The field's caption; a party's is the name of its role in the portfolio.
    QString legenda(Campo campo) const;

    /// Puts a text taken from a document into a field that the portfolio shows (see Field::defineTexto).
    bool defineCampo(Campo campo, const QString& texto);

    /// The case of the registration in doubt, announced, once the database vouches for it. Empty when none is in
    /// doubt, when it did not go through, or when the database could not tell, which the user has been told and
    /// which leaves the doubt.
    std::optional<ProcessoCadastrado> confereDuvida();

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
    void trava(bool travado);

    QComboBox* m_carteira;
    QScrollArea* m_scroll;
    ui::StatePane* m_state;

    QList<Item> m_origens;
    Configuracao m_configuracao;
    QMap<Campo, Field*> m_fields;
    Loader m_buscaCarteira;
    Loader m_buscaCampos;
    GravacaoIncerta m_incerta;
    ProcessoCadastrado m_incerto; ///< What the registration in doubt answered.
};

} // namespace quorvan::registration
