#pragma once

#include "fieldform/extra/queries.h"
#include "records/queries.h"
#include "search/source.h"
#include "shared/formats.h"

#include <QColor>

/// The objects of the action, the loss assessments of a case and their claims.
namespace quorvan::objects {

inline const records::Tabela tabelaObjeto{"Db_Objeto", "Cod_Objeto"};
inline const records::Tabela tabelaAvaliacao{"Db_Avaliacao", "Cod_Avaliacao"};
inline const records::Tabela tabelaPedido{"db_Pedido", "Cod_Pedido"};

struct Objeto {
    int codigo = 0;
    QString tipo;
    QString descricao;
    bool temArquivos = false; ///< Its type carries files.
    int codTipo = 0;
    QString captionDescricao;
    QString infoAdicional;
    QString codDigi;
};

/// The active objects of a case, in the order of their creation.
QList<Objeto> listaObjetos(db::Connection& db, int codPasta);
db::Statement dadosObjeto(int codObjeto);
/// One active object of the case, as the list gives it. Throws db::Error when it is gone.
Objeto leObjeto(db::Connection& db, int codPasta, int codObjeto);

/// What the editor lays out by: whether its objects carry files, and the label of their description.
struct TipoObjeto {
    int codigo = 0;
    bool temArquivos = false;
    QString captionDescricao;
};

/// Throws db::Error when the type is not offered to that case.
TipoObjeto leTipoObjeto(db::Connection& db, int codPasta, int codTipo);

/// The server's judgement of a description for that type: empty when it passes.
QString validaDescricao(db::Connection& db, int codTipo, const QString& descricao);

struct CamposObjeto {
    int codPasta = 0;
    int codTipo = 0;
    QString descricao;
    db::Value infoAdicional; ///< Null: none to store.
};

/// A new object gets the audit columns of an insert; an update without extra text keeps the stored one.
int incluiObjeto(db::Connection& db, const CamposObjeto& campos);
void alteraObjeto(db::Connection& db, int codObjeto, const CamposObjeto& campos);
/// The columns that those two write.
QStringList colunasObjeto(const CamposObjeto& campos);

/// Their files stay active.
void removeObjeto(db::Connection& db, int codObjeto);

struct Avaliacao {
    int codigo = 0;
    QString data;
    QString titulo;
    QString situacao;
    Decimal valor;
    QColor corSituacao;
    int codTipo = 0;
};

QList<Avaliacao> listaAvaliacoes(db::Connection& db, int codPasta);
db::Statement dadosAvaliacao(int codAvaliacao);

/// An assessment as the fixed editor shows it.
struct AvaliacaoFixa {
    QDate data;
    int codTipo = 0;
    QString tipo;
    int codIndice = 0;
    QString indice;
    QString descricao;
};

/// Throws db::Error when the assessment is gone.
AvaliacaoFixa leAvaliacaoFixa(db::Connection& db, int codAvaliacao);

/// How the dynamic form writes an assessment, and the command that removes one.
struct VariaveisAvaliacao {
    QString fnCampos;
    QString fnRemove;
    QString tabela;
    QString coluna;
};

VariaveisAvaliacao leVariaveis(db::Connection& db, int codPasta);

/// Runs the database's command, with the placeholders bound.
void removeAvaliacao(db::Connection& db, const QString& comando, int codAvaliacao);
void aprovaAvaliacao(db::Connection& db, int codAvaliacao);

/// An item of the claim editor's lists.
struct Item {
    int codigo = 0;
    QString texto;
    bool operator==(const Item&) const = default;
};

/// A claim type with the estimate, method and index that its claims start with.
struct TipoPedido {
    int codigo = 0;
    QString nome;
    Item estimativa;
    Item modoCalc;
    Item indice;
};

/// The search behind the claim type's lookup: the types offered to one assessment.
search::Fonte fonteTiposPedido(int codAvaliacao);

/// The types offered to that assessment; none when that one is not.
std::optional<TipoPedido> leTipoPedido(db::Connection& db, int codAvaliacao, int codTipo);
QList<Item> listaEstimativas(db::Connection& db, int codTipo);
QList<Item> listaMetodos(db::Connection& db, int codTipo);
QList<Item> listaIndices(db::Connection& db, int codModoCalc);

/// A parameter of a calculation method, as the database describes it.
struct ParametroDoMetodo {
    int codigo = 0;
    QString caption;
    QString tipo; ///< The kind's word, such as "MONEY" or "CHECKBOX".
    int tamanho = 0;
    QString coluna;       ///< The column of db_Pedido, or "INFO_ADICIONAL".
    QString colunaBusca;  ///< Of a lookup: the name by which the other parameters' searches read it.
    QString busca;        ///< The statement of a lookup's rows.
    QString itensDoCombo; ///< The statement of a combo box's items.
};

/// In definition order.
QList<ParametroDoMetodo> listaParametros(db::Connection& db, int codModoCalc);

/// Every column of db_Pedido that some method keeps a parameter in.
QStringList colunasDeParametros(db::Connection& db);

/// The server's judgement of each parameter's value, in their order and in one statement: empty where it passes.
QList<std::optional<QString>> validaParametros(db::Connection& db, const QList<fieldform::ValorAJulgar>& valores);

/// An active claim as it is stored.
struct PedidoGravado {
    int codAvaliacao = 0;
    int codTpPedido = 0;
    QString descricao;
    int codEstimativaPerda = 0;
    int codModoCalc = 0;
    int codIndiceCorrecao = 0;
    /// Every column of its row, where a method keeps each parameter in the column that the parameter names.
    std::optional<db::Row> colunas;
};
/// Throws db::Error when the claim is gone.
PedidoGravado lePedidoGravado(db::Connection& db, int codPedido);
/// The name of a claim type, whether or not it is still offered; empty for none.
QString nomeDoTipoPedido(db::Connection& db, int codTpPedido);

/// The active claims of an assessment, as "type · amount".
QList<Item> listaPedidos(db::Connection& db, int codAvaliacao);

} // namespace quorvan::objects
