#pragma once

#include "caseentries/queries.h"
#include "records/recordeditor.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;

namespace quorvan::records {
class OriginField;
}

namespace quorvan::search {
class LookupField;
struct Fonte;
} // namespace quorvan::search

namespace quorvan::ui {
class DateEdit;
class IntegerEdit;
class MoneyEdit;
} // namespace quorvan::ui

namespace quorvan::caseentries {

/// Creates or changes one financial entry of a case. The entry type chooses the nature, and so the panel: cost,
/// expense, reimbursement or fee, a fixed amount or hours times an hourly value.
class TFrmInfLancamento : public records::RecordEditor {
    Q_OBJECT

public:
    /// The fee measured by the stopwatch.
    struct Cronometro {
        int horas = 0;
        int minutos = 0;
        QString valorHora; ///< As the stopwatch shows it.
        int codTipo = 0;
        QString tipo;
    };

    struct Pedido {
        int codPasta = 0;
        int codLancamento = 0; ///< 0 for a new entry.
        std::optional<Cronometro> cronometro;
    };

    explicit TFrmInfLancamento(const Pedido& pedido);

protected:
    bool verificaCampos() override;
    /// verificaCampos() has taken the fields already, as it resolved them.
    void colhe() override {}
    int grava(db::Connection& db) override;
    void salvou() override;
    db::Value infoAdicional() const override;

private:
    /// Between the fields, in pixels.
    static constexpr int gap = 12;

    /// The fields that each nature has, named after it.
    struct Painel {
        Natureza natureza = Natureza::Nenhuma;
        QWidget* widget = nullptr;
        ui::MoneyEdit* valor = nullptr;
        records::OriginField* origem = nullptr;
        search::LookupField* solicitante = nullptr;
        QPlainTextEdit* descricao = nullptr;
    };

    /// Without `marcaNaoEncontrado`, a search that finds nothing leaves the typed text as it is.
    search::LookupField* lookup(const QString& objectName, const search::Fonte& fonte, const QString& caption,
                                bool comRegistro = true, bool marcaNaoEncontrado = true);
    /// `valor` stands apart in `proprios`, or when null gets a row of its own.
    Painel createPainel(Natureza natureza, const QString& nome, const QString& caption, QLayout* proprios,
                        ui::MoneyEdit* valor = nullptr);
    /// That nature's panel, built the first time.
    Painel& painelDe(Natureza natureza);
    Painel createHonorario();
    QLayout* createFields();
    QWidget* createRoteiros();
    void createArquivos();

    void mostraEdicao(const EdicaoLancamento& edicao);
    void mostraRoteiros(const QList<Roteiro>& roteiros, int codGuardado);
    void alteraGrupoSelecionado(int index);
    /// A type was chosen: its routines, and when its nature is another, its panel with its defaults.
    void verificaTpLancamento(int codTipo);
    void mostraTipo(int codTipo, const Tipo& tipo);
    void mostraNatureza(const Padrao& padrao, bool preenche);
    void mostraHonorario(const Padrao& padrao);
    void calculaHonorario();

    Painel* painel();
    bool porHora() const;
    std::optional<Roteiro> roteiro() const;
    bool esperaEvento() const;
    bool verificaPainel(Painel& painel);

    const Pedido m_pedido;
    int m_codTipo = 0;
    int m_codNatureza = 0;
    Natureza m_natureza = Natureza::Nenhuma;
    QList<Roteiro> m_roteiros;
    QString m_solicitante; ///< The default requester's name.

    // What verificaCampos() resolved, for grava().
    CamposLancamento m_campos;

    ui::DateEdit* m_data;
    search::LookupField* m_tipo;
    search::LookupField* m_cliente;
    QComboBox* m_numero;
    QComboBox* m_numeroCliente;
    QTabBar* m_grupos;
    QWidget* m_evento;
    search::LookupField* m_tpAndamento;
    QStackedWidget* m_paineis;
    QLabel* m_load;
    std::array<Painel, 4> m_porNatureza;
    // Those of a nature's panel, null until it is built.
    search::LookupField* m_guia = nullptr;
    QLineEdit* m_codigoRecolhimento = nullptr;
    search::LookupField* m_favorecido = nullptr;
    QWidget* m_valorFixo = nullptr;
    QWidget* m_valorHora = nullptr;
    ui::IntegerEdit* m_horas = nullptr;
    ui::IntegerEdit* m_minutos = nullptr;
    ui::MoneyEdit* m_vlrHora = nullptr;
    ui::MoneyEdit* m_total = nullptr;
    fieldform::InfoAdicionalPanel* m_extras;
    Loader m_tipoLido;
};

} // namespace quorvan::caseentries
