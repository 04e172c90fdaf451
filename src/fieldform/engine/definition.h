#pragma once

#include "db/value.h"

#include <QList>

/// The field engine builds every input that the database describes:
///
///     rows --an adapter (layouts.h)--> FieldDefinition --createField()--> Field, laid out by a FieldPanel
///     FieldPanel::values() --> FieldValue --> PendingStatement --commitPending()--> the database
///
/// A new host writes only the adapter for its own row layout.
namespace quorvan::fieldform {

enum class FieldType {
    String,
    Senha, ///< Typed unseen and never shown again; left blank, it is not written.
    CodigoBarra,
    CepBusca, ///< Text in a ui::ButtonEdit, whose button the host connects.
    Memo,
    Integer,
    Float,
    Money,
    Percent,
    Date,
    DateTime,
    Time,
    CheckBox,
    ComboBox,
    ComboColor,
    ComboFontStyle,
    ComboSql,
    FormBusca,
    FormPessoa,
    ArqImg,
    ArqBlob,
    SubForm,
    FormSeleciona, ///< A group; hidden, it stands for the key of the record that was chosen in a search.
    FormStep,
    CodigoExterno, ///< Always hidden: the key of the owning record.
    Comment,
    Titulo,
    Shape,
    FormEnd,
    Label, ///< Any unknown word: the caption alone.
};

/// The type of a word such as "COMBO_SQL", in any case.
FieldType fieldType(const QString& word);

bool isLookup(FieldType type);
bool isFile(FieldType type);
bool isGroup(FieldType type);

/// Whether a field of that type has a value of its own, unlike groups, titles and comments.
bool holdsValue(FieldType type);

struct ComboItem {
    QString key;
    QString text;
};

/// One field, whatever the layout of the row that described it.
struct FieldDefinition {
    FieldType type = FieldType::Label;
    int codigo = 0;
    QString name; ///< The control's objectName.
    QString labelName;
    QString caption;
    QString column;
    QString hint;
    int length = 0; ///< Of a text at most, 0 for any; the height of a comment or shape; the points of a title.

    std::optional<int> line; ///< Neighbours with the same number stand side by side.
    int step = 0;
    bool visible = true;
    bool enabled = true;
    bool advances = false; ///< Answering it presses a wizard's confirm button.

    QString query;      ///< Lists the items, searches, names a file's container, or defines the groups.
    QString validation; ///< A query that judges "@VALOR_CAMPO", or "NOT NULL".
    QString currency = "R$";

    /// As the column holds it: a lookup's key, a percent's fraction. What cannot be read as its type stays text.
    db::Value value;
    QString text;              ///< Of a lookup or item; a comment's HTML; the colour of a title or shape.
    bool omitWhenNull = false; ///< Not even an update writes its null.

    QList<ComboItem> items;
    QString itemsError; ///< Why there are none.
    int item = -1;      ///< The item that the value names, by the reader's rule: the value itself stays as it stood.

    /// The name by which "@COLUMN_" of the other fields' searches reads it, where that is not its column; empty: none.
    std::optional<QString> tag;
};

/// What a field held at one moment.
struct FieldValue {
    FieldType type = FieldType::Label;
    QString column;
    QString caption;
    db::Value value; ///< Of a file field, the path of a local file that was picked; else null.
    QString text;    ///< As shown: "Sim" or "Não", a lookup's text, an amount with its currency.
    bool omitWhenNull = false;
    QString container; ///< Where that file is to be stored.
};

/// What the fields need to know of the window that shows them.
struct FieldHost {
    /// How lookups search.
    struct Lookups {
        bool defined = true;            ///< FORM_BUSCA runs the search "tabela.column" in place of its own query.
        bool wildcards = false;         ///< A quick search sends the typed text between two "%".
        bool listByPosition = false;    ///< COMBO_SQL reads the key and the text from the first two columns.
        bool listsGiveText = false;     ///< A "@COLUMN_" of a list reads the item's text rather than its key.
        bool moneyWithCurrency = false; ///< A "@COLUMN_" of an amount reads it with its currency: "R$ 1.000,00".
        /// Esc in a lookup's list empties the field, and so its key; otherwise the text typed before it comes back.
        bool escapeEmpties = false;
        /// A text typed in a lookup and never chosen is searched for when the form is checked; otherwise it is blank.
        bool resolvesTyped = true;
        QString notFound = "<Não encontrado>";
        /// A COMBO_SQL's list is searched with "@COD_ATUAL" null, whatever record the form shows.
        bool listsWithoutCurrent = false;
        /// A lookup's key below 1 is none to the validations and the record, a stored one too; otherwise a lookup
        /// left alone gives back its stored key as it is.
        bool belowOneIsNone = false;
    };

    QString tabela;   ///< The table that the record belongs to.
    QString nomePK;   ///< The key column by which groups refer to the record.
    int codAtual = 0; ///< The record's key; 0 for a new one.
    /// A validation gets 0 for a new record, where it otherwise gets none: the assessments' wizard hands its form the
    /// key 0 for a new one, the other openers no key.
    bool novoEmZero = false;
    int codPasta = 0;
    int codCarteira = 0;
    int codModulo = 0;
    QString topico = "Aviso";          ///< Of the message boxes.
    bool modoStep = false;             ///< The fields are those of a wizard.
    bool moneyLeftEmptyIsZero = false; ///< An amount that the user leaves empty shows, and gives, 0,00.
    /// The field form's amounts take the full stop too, and are edited with their thousands separators.
    bool moneyTakesStops = false;
    /// An amount stays as typed when it is left: "2500,75" is not rewritten "2.500,75".
    bool moneyKeptAsTyped = false;
    /// A FLOAT shows its number as an amount, with two decimals at least: 0,00 rather than 0.
    bool floatShownAsAmount = false;
    Lookups lookups;
};

} // namespace quorvan::fieldform
