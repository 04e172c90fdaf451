/*
 * Holds the pages in order for a view, and runs slow page work in the background, one step at a
 * time. add() and refresh() queue a batch that differs only in where its results go, append() or
 * replace(). runNext() takes steps from the front batch until it is empty or one fails, and
 * endBatch() then moves on to the next.
 */
#include "scanner/pagemodel.h"

#include "shared/temptree.h"

#include <QFile>

namespace quorvan::scanner {

int PageModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_paginas.size());
}

QVariant PageModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DecorationRole)
        return m_paginas[index.row()].miniatura;
    if (role == Qt::AccessibleTextRole)
        return QString("Página %1").arg(index.row() + 1);
    return {};
}

QStringList PageModel::arquivos() const
{
    QStringList arquivos;
    for (const Pagina& pagina : m_paginas)
        arquivos << pagina.arquivo;
    return arquivos;
}

void PageModel::append(Pagina pagina)
{
    const int row = rowCount();
    QString numerado;
    // Starts at the new page's number and skips names in use. remove() leaves the file on disk, so
    // with pages 1 to 3 and the first removed, imgSCAN3 is taken and the new page becomes
    // imgSCAN4.
    for (int n = row + 1; numerado.isEmpty() || QFile::exists(numerado); ++n)
        numerado = tempFolder(TempFolder::ImagensScanner) + QString("/imgSCAN%1.bmp").arg(n);
    // Renamed before the row is announced, so a failure leaves the list as it was.
    if (QFile file(pagina.arquivo); !file.rename(numerado))
        throw std::runtime_error(file.errorString().toStdString());

    beginInsertRows({}, row, row);
    m_paginas.append({numerado, std::move(pagina.miniatura)});
    endInsertRows();
}

void PageModel::replace(Pagina pagina)
{
    // It may have been removed meanwhile.
    if (const int row = int(arquivos().indexOf(pagina.arquivo)); row >= 0) {
        m_paginas[row] = std::move(pagina);
        emit dataChanged(index(row), index(row));
    }
}

void PageModel::remove(const QString& arquivo)
{
    if (const int row = int(arquivos().indexOf(arquivo)); row >= 0) {
        beginRemoveRows({}, row, row);
        m_paginas.removeAt(row);
        endRemoveRows();
    }
}

void PageModel::add(QList<Step> steps, Ended ended)
{
    enqueue({std::move(steps), &PageModel::append, std::move(ended)});
}

void PageModel::refresh(QList<Step> steps, Ended ended)
{
    enqueue({std::move(steps), &PageModel::replace, std::move(ended)});
}

void PageModel::enqueue(Batch batch)
{
    m_batches.push_back(std::move(batch));
    // A size of 1 means that nothing was running; otherwise the batch waits for endBatch() to
    // reach it.
    if (m_batches.size() == 1) {
        emit busyChanged();
        runNext();
    }
}

void PageModel::runNext()
{
    QList<Step>& steps = m_batches.front().steps;
    if (steps.isEmpty())
        return endBatch({});
    // The next step starts only after this page is taken, which keeps pages in the order of their
    // steps. An error drops the rest of the batch, but pages already taken stay.
    m_step.startTask([step = steps.takeFirst()](const std::stop_token&) { return step(); },
                     [this](Pagina pagina) {
                         (this->*m_batches.front().take)(std::move(pagina));
                         runNext();
                     },
                     [this](const QString& error) { endBatch(error); });
}

void PageModel::endBatch(const QString& error)
{
    // Moved out first, because pop_front() destroys the batch that holds it.
    const Ended ended = std::move(m_batches.front().ended);
    m_batches.pop_front();
    if (isBusy())
        runNext();
    else
        emit busyChanged();
    ended(error); // Last, since it may open a message box.
}

} // namespace quorvan::scanner
