#pragma once

#include "files/typequeries.h"
#include "shared/loader.h"

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace quorvan::ui {
class StatePane;
}

namespace quorvan::files {

/// The document types that a record is offered for one file, under a filter that stays from file to file.
class TypeList : public QWidget {
    Q_OBJECT

public:
    explicit TypeList(Origem origem);

    void load(const QString& arquivo);

    /// Loads the list of the same file again, and selects that type in place of the default.
    void reload(int CodSelecionado = 0);

    const QList<TipoArquivo>& tipos() const { return m_tipos; }
    QString filterText() const;

    /// The selected types. When there are none, the user has been told why.
    QList<TipoArquivo> requireSelection();
    std::optional<TipoArquivo> requireOne();
    /// Whether more than one type is selected; then the user has been told to choose only one.
    bool refusesSeveral();

    /// Puts a button beside the filter.
    void addButton(QWidget* button);

signals:
    /// A double click, or Enter.
    void activated();
    void selectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraTipos(QList<TipoArquivo> tipos);
    void showFailure(const QString& error);
    void pegafiltro(int codigoASelecionar);
    int preselecionado() const;

    const Origem m_origem;
    QString m_arquivo;
    int m_codSelecionado = 0;
    QList<TipoArquivo> m_tipos;

    QLineEdit* m_filter;
    QListWidget* m_list;
    ui::StatePane* m_state;
    QLayout* m_filterRow;
    Loader m_loader;
};

} // namespace quorvan::files
