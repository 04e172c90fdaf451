#pragma once

#include "files/mail/compose.h"
#include "files/mail/sending.h"
#include "files/repository.h"
#include "shared/loader.h"
#include "ui/statepane.h"

class QListWidget;

namespace quorvan::files {

/// The files that the composer offers. A record's files go only when the user ticks them.
class AttachmentList : public ui::StatePane {
    Q_OBJECT

public:
    explicit AttachmentList(const NovoEmail& email);

    QList<Anexo> ticked() const;

private:
    AttachmentList(const NovoEmail& email, QListWidget* list);

    void mostraArquivos(const QList<ArquivoGuardado>& arquivos);
    void add(const Anexo& anexo, const QString& text, Qt::CheckState state);

    QList<Anexo> m_anexos; ///< One for each row.
    QListWidget* m_list;
    Loader m_loader;
};

} // namespace quorvan::files
