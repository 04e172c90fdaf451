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
    /// Where it stands decides how its value box takes keys: the module's takes digits and commas only.
    enum class Janela { Dialogo, Modulo };

    explicit RegistrationForm(QWidget* parent = nullptr, Janela janela = Janela::Dialogo);

    /// Checks the fields and registers the case, the procedure on a worker while the form takes no input, and gives
    /// `registrado` the case once it stands; otherwise the form keeps its input. Should the commit go unanswered, the
    /// input is locked until a later call, or confereDuvida(), has asked whether the case stands; a later call
    /// registers it only if it does not. A call while one runs does nothing.
    void salva(std::function<void(const ProcessoCadastrado&)> registrado);

    /// From salva() or confereDuvida() until the database has answered.
    bool salvando() const { return m_salvando; }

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

    /// Asks on a worker after the registration in doubt: `depois` gets its case, announced, once the database vouches
    /// for it. Empty when none is in doubt, when it did not go through, or when the database could not tell, which
    /// the user has been told and which leaves the doubt.
    void confereDuvida(std::function<void(const std::optional<ProcessoCadastrado>&)> depois);

    /// Tall enough for every field.
    QSize sizeHint() const override;

signals:
    void fieldsShown();
    /// As salvando() changes.
    void salvandoMudou(bool salvando);

private:
    void populaCarteira();
    void mostraListas(const Listas& listas);
    void escolheCarteira();
    void clearFields();
    void showFields(const Configuracao& configuracao);
    QLayout* layOutFields() const;

    int codCarteira() const;
    search::Contexto contexto() const;
    Valores valores() const;
    bool camposBusca();
    void registra(std::function<void(const ProcessoCadastrado&)> registrado);
    void trava(bool travado);
    /// The portfolio and the fields take nothing while the database answers.
    void setSalvando(bool salvando);

    Janela m_janela;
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
    bool m_salvando = false;
    Loader m_gravacao; ///< The registration, and the question after one in doubt.
};

} // namespace quorvan::registration
