#pragma once

#include "registration/campos.h"
#include "search/source.h"

#include <QWidget>

class QLabel;

namespace quorvan::registration {

/// One field of the registration form: its caption, its status beside that, and its input below.
class Field : public QWidget {
    Q_OBJECT

public:
    /// Null while the input is blank, or holds a text that stands for no value.
    virtual db::Value value() const = 0;

    /// A party's is the name of its role.
    QString caption() const { return m_input->accessibleName(); }

    /// Whether the input holds a name for which no record was chosen.
    virtual bool isUnresolved() const { return false; }

    /// Marks the field as lacking its value, and gives it the focus.
    virtual void complain();

    /// Puts a text taken from a document into the field: typed fields take it as it is, amounts and dates once read,
    /// fields that name a record search for it. False, having told the user why, when the text cannot be read.
    virtual bool defineTexto(const QString& texto) = 0;

    /// Puts a value found for the field elsewhere, as in a court page, as if the user had chosen it: a field that
    /// names a record takes its key and text, any other its text.
    virtual bool definePadrao(const Item& achado) { return defineTexto(achado.texto); }

protected:
    /// The input gets a caption "Lbl", a status "EdtSt" and a panel "Pnl", each followed by the name.
    Field(const QString& name, const QString& caption, bool obrigatorio, QWidget* input);

    void showStatus(const QString& text, const char* role);

    /// Takes back the mark of complain().
    void clearMark();

private:
    QWidget* m_input;
    QLabel* m_status;
};

/// What the fields need of their form.
struct FieldContext {
    QList<Item> origens;
    std::function<search::Contexto()> contexto; ///< Asked at every search.
    /// The registration module's value box takes only digits and commas, and is edited without "R$" and "."; the
    /// dialog's takes every key and marks what it cannot read.
    bool valorSoDigitos = false;
};

/// The field with its default in it. It is meant to go into a layout, which gives it its owner.
Field* createField(Campo campo, const Uso& uso, const FieldContext& form);

} // namespace quorvan::registration
