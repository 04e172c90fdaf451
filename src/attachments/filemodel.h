#pragma once

#include "attachments/anexo.h"

#include <QAbstractTableModel>

#include <functional>

namespace quorvan::attachments {

/// The files of a panel, for the strip and the grid. Commands name a file by its id, since rows come and go while a
/// message box waits.
class FileModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Icone, Tipo, CaminhoOrigem, Cadastro, Status, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    const QList<Anexo>& anexos() const { return m_anexos; }
    const Anexo& at(const QModelIndex& index) const { return m_anexos.at(index.row()); }

    /// -1 when the file is not listed.
    int rowOf(int id) const;

    void reset(QList<Anexo> anexos);
    void prepend(const Anexo& anexo);

    /// These do nothing for a file that is not listed.
    void change(int id, const std::function<void(Anexo&)>& edit);
    void setPrincipal(int id);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Anexo> m_anexos;
};

} // namespace quorvan::attachments
