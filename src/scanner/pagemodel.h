#pragma once

#include "scanner/pagefiles.h"
#include "shared/loader.h"

#include <QAbstractListModel>

#include <deque>

namespace quorvan::scanner {

/// The collected pages, in the order in which they are handed back. An entry exists only once its file is whole.
/// Work on the files runs in the background, one piece at a time and in the order asked.
class PageModel : public QAbstractListModel {
    Q_OBJECT

public:
    /// Gets the failure's text, or an empty one.
    using Ended = std::function<void(const QString& error)>;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QStringList arquivos() const;
    bool isBusy() const { return !m_batches.empty(); }

    /// Takes in a file just written, as "imgSCAN<n>.bmp". Throws when it cannot.
    void append(Pagina pagina);

    /// The file stays in the folder.
    void remove(const QString& arquivo);

    /// Each step gives a new page, or a listed one anew. The first that fails ends its batch.
    using Step = std::function<Pagina()>;
    void add(QList<Step> steps, Ended ended);
    void refresh(QList<Step> steps, Ended ended);

signals:
    void busyChanged();

private:
    struct Batch {
        QList<Step> steps;
        void (PageModel::*take)(Pagina);
        Ended ended;
    };

    void replace(Pagina pagina);
    void enqueue(Batch batch);
    void runNext();
    void endBatch(const QString& error);

    QList<Pagina> m_paginas;
    std::deque<Batch> m_batches;
    Loader m_step;
};

} // namespace quorvan::scanner
